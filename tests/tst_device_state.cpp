// The tabs show the state of the device on the open port, and only of that
// one: its input levels, monitored inputs, VIN monitoring and call response
// come from its settings, a choice the user has made stays until it is sent,
// and another port opened empties what the last device's frames filled. A
// port that opens but brings nothing is said in the status bar.
#include "chatter.h"
#include "link/lazserial.h"
#include "pages/command_lines_core.h"
#include "tabs.h"

#include <QTemporaryFile>
#include <QTest>

using namespace Qt::StringLiterals;

static QList<bool> marks(const TCheckGroup *group)
{
    return group->marks();
}

class TestDeviceState : public QObject {
    Q_OBJECT
private slots:
    // The core reads the device's forms; anything else shows nothing.
    void deviceForms_data()
    {
        QTest::addColumn<QByteArray>("callFunction");
        QTest::addColumn<int>("choice");  // -1: not understood
        QTest::addColumn<QList<int>>("outputs");
        QTest::addColumn<QByteArray>("delay");
        QTest::newRow("reboot") << "reboot=0,2,t3"_ba << 0 << QList<int>{0, 2} << "3"_ba;
        QTest::newRow("reboot, 15 s") << "reboot=1,t15"_ba << 0 << QList<int>{1} << "15"_ba;
        QTest::newRow("on") << "on=4"_ba << 1 << QList<int>{4} << QByteArray();
        QTest::newRow("off, unsorted") << "off=3,0,1"_ba << 2 << QList<int>{0, 1, 3} << QByteArray();
        QTest::newRow("reboot without delay") << "reboot=0,2"_ba << -1 << QList<int>() << QByteArray();
        QTest::newRow("delay no number") << "reboot=0,tx"_ba << -1 << QList<int>() << QByteArray();
        QTest::newRow("output 5") << "on=5"_ba << -1 << QList<int>() << QByteArray();
        QTest::newRow("empty") << ""_ba << -1 << QList<int>() << QByteArray();
        QTest::newRow("unknown") << "toggle=1"_ba << -1 << QList<int>() << QByteArray();
    }
    void deviceForms()
    {
        QFETCH(QByteArray, callFunction);
        QFETCH(int, choice);
        QFETCH(QList<int>, outputs);
        QFETCH(QByteArray, delay);
        const std::optional<CallResponse> response = callResponseOf(callFunction);
        QCOMPARE(response ? response->choice : -1, choice);
        QCOMPARE(response ? response->outputs : QList<int>(), outputs);
        QCOMPARE(response ? response->delay : QByteArray(), delay);

        QCOMPARE(monitoredInputs("0110"), (QList<bool>{false, true, true, false}));
        QVERIFY(!monitoredInputs("011"));
        QVERIFY(!monitoredInputs("01x0"));
        QCOMPARE(vinMonitoring("0"), false);
        QVERIFY(!vinMonitoring(" "));
        TSettings levels;
        levels.INPD1D_UPDOWN = levels.INPD3D_UPDOWN = "1";
        levels.INPD2D_UPDOWN = levels.INPD4D_UPDOWN = "0";
        QCOMPARE(inputLevels(levels), (QList<bool>{true, false, true, false}));
        levels.INPD4D_UPDOWN = " ";
        QVERIFY(!inputLevels(levels));
    }

    // Each settings frame sets the groups, the device talking meanwhile; a
    // group the user has changed keeps the user's choice until it is sent.
    void choicesFollowTheDevice()
    {
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        TFormProgram &f = rig.form;
        rig.device.write(settingsFrame({{"INPD1D_UPDOWN", "1"},
                                        {"INPD2D_UPDOWN", "0"},
                                        {"INPD3D_UPDOWN", "1"},
                                        {"INPD4D_UPDOWN", "0"},
                                        {"MONITOR_ONOFF", "0110"},
                                        {"VIN_MONITOR", "1"},
                                        {"CALL_FUNCTION", "on=1,3"}}));
        QTRY_COMPARE(marks(f.UpDownPD), (QList<bool>{true, false, true, false}));
        QCOMPARE(marks(f.CGmonitoron), (QList<bool>{false, true, true, false}));
        QVERIFY(f.vinmonon->isChecked() && !f.vinmonoff->isChecked());
        QCOMPARE(f.call->ItemIndex(), 1);
        QCOMPARE(marks(f.OUTx), (QList<bool>{false, true, false, true, false}));

        // The user changes two groups; the device's next settings differ.
        clickItem(f.UpDownPD, 1);
        clickItem(f.call, 2);
        const QByteArray next = settingsFrame({{"INPD1D_UPDOWN", "0"},
                                               {"INPD2D_UPDOWN", "0"},
                                               {"INPD3D_UPDOWN", "0"},
                                               {"INPD4D_UPDOWN", "0"},
                                               {"MONITOR_ONOFF", "1111"},
                                               {"VIN_MONITOR", "0"},
                                               {"CALL_FUNCTION", "reboot=0,t5"}});
        rig.device.write(next);
        QTRY_COMPARE(marks(f.CGmonitoron), (QList<bool>{true, true, true, true}));
        QVERIFY(!f.vinmonon->isChecked() && f.vinmonoff->isChecked());
        QCOMPARE(marks(f.UpDownPD), (QList<bool>{true, true, true, false}));
        QCOMPARE(f.call->ItemIndex(), 2);
        QCOMPARE(marks(f.OUTx), (QList<bool>{false, true, false, true, false}));
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() > 3; }, 10000));
        QCOMPARE(marks(f.UpDownPD), (QList<bool>{true, true, true, false}));

        // Sent, the groups show the device's settings again.
        f.downinpd->click();
        clickItem(f.OUTx, 0);  // ticked and unticked again: "Set" is enabled
        clickItem(f.OUTx, 0);
        f.Zastosuj->click();
        const QByteArray sent = "upinpd=0,1,2\r\ndowninpd=3\r\nsetread\r\ncall=off=1,3\r\nsetread\r\n";
        QCOMPARE(rig.device.read(sent.size()), sent);
        rig.device.write(next);
        QTRY_COMPARE(marks(f.UpDownPD), (QList<bool>{false, false, false, false}));
        QCOMPARE(f.call->ItemIndex(), 0);
        QCOMPARE(marks(f.OUTx), (QList<bool>{true, false, false, false, false}));
        // A click on a VIN button does not press it: the device's state stays shown.
        f.vinmonon->click();
        QVERIFY(!f.vinmonon->isChecked() && f.vinmonoff->isChecked());
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // Another port: every control that a frame fills is empty until the new
    // device's frames come, the user's own edit included; a frame still in
    // the console is the last device's and is not read again.
    void openingAPortEmptiesTheTabs()
    {
        Rig rig;
        rig.open();
        TFormProgram &f = rig.form;
        rig.device.write("!" + (QByteArrayList(20, "7") + QByteArrayList(9, "1")).join('\x1E')
                         + "@@@@\r\n");
        rig.device.write("^+48600100200\x1E+48600100201&&&&\r\n");
        const QByteArray first = settingsFrame({{"NAME", "Barn"},
                                                {"TIME", "9"},
                                                {"GPRSAPN", "\"apn\",\"user\",\"pass\""},
                                                {"HTTPURL", "example.org/a"},
                                                {"INPD1D_UPDOWN", "1"},
                                                {"INPD2D_UPDOWN", "1"},
                                                {"INPD3D_UPDOWN", "1"},
                                                {"INPD4D_UPDOWN", "1"},
                                                {"MONITOR_ONOFF", "1111"},
                                                {"VIN_MONITOR", "1"},
                                                {"CALL_FUNCTION", "off=2"}});
        rig.device.write(first);
        QTRY_COMPARE(f.EdAPN->text(), u"apn"_s);
        QCOMPARE(f.ListBoxNumRead1->count(), 2);
        QCOMPARE(f.StringGrid1->Cells(1, 1), u"7"_s);
        retype(f.EdURL, u"mine.example.org"_s);

        f.OpenComBtn->click();  // closed
        QCOMPARE(rig.open(), StateRequestBytes);
        QVERIFY(f.Memo->bytes().endsWith(first));  // the console keeps the last device's text
        QCOMPARE(f.Settings.NAME, QByteArray());
        for (QLineEdit *edit : {f.EdAPN, f.EdUser, f.EdPWD})
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
        QCOMPARE(f.EdTime1->text(), u"3"_s);  // as at start
        QCOMPARE(f.EdURL->text(), urlTemplate());
        for (TCheckGroup *group : {f.UpDownPD, f.CGmonitoron, f.OUTx, f.CheckOUT})
            QVERIFY2(!marks(group).contains(true), qPrintable(group->objectName()));
        QVERIFY(!f.vinmonon->isChecked() && !f.vinmonoff->isChecked());
        QCOMPARE(f.call->ItemIndex(), -1);
        QCOMPARE(f.StringGrid1->Cells(1, 1), QString());
        QCOMPARE(f.StringGrid2->Cells(1, 9), u"--"_s);  // not a value: stays
        QCOMPARE(f.ListBoxNumRead1->count(), 0);
        QCOMPARE(f.PanelOutputs->text(), u"OUTPUT's:"_s);

        QVERIFY(rig.deviceSays("Pelmora 2 ready\r\n"));
        QCOMPARE(f.Settings.NAME, QByteArray());
        QCOMPARE(f.EdAPN->text(), QString());

        // The new device's settings: an access point name it cut leaves no
        // user name or password of the last device.
        rig.device.write(
            settingsFrame({{"NAME", "Gate"},
                           {"GPRSAPN", "\"apn.internet.example.com.pl\",\"john\",\"secret\""},
                           {"HTTPURL", "example.org/b"}}));
        QTRY_COMPARE(f.Settings.NAME, "Gate"_ba);
        QCOMPARE(f.EdAPN->text(), u"apn.internet.example.com.pl"_s);
        QCOMPARE(f.EdUser->text(), QString());
        QCOMPARE(f.EdPWD->text(), QString());
        QCOMPARE(f.EdURL->text(), u"example.org/b"_s);
    }

    // A port that opens where nothing answers is said in the status bar
    // until something comes.
    void silentPortIsSaid()
    {
        Rig rig;
        rig.open();
        QVERIFY(!rig.form.PanelNoAnswer->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(rig.form.PanelNoAnswer->isVisible(), 15000);
        QCOMPARE(rig.form.PanelNoAnswer->text(), u"No answer from the device"_s);
        QVERIFY(rig.form.PanelNoAnswer->toolTip().contains(rig.device.path()));
        QVERIFY(rig.deviceSays("x"));
        QVERIFY(!rig.form.PanelNoAnswer->isVisible());
    }

    // A regular file is not a serial port, and the box says so.
    void regularFileIsRefused()
    {
        Rig rig;
        QTemporaryFile file;
        QVERIFY(file.open());
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        rig.form.ComBox->setCurrentText(file.fileName());
        rig.form.OpenComBtn->click();
        QVERIFY(!rig.form.LazSerial->Active());
        QCOMPARE(rig.modals.seen.size(), 1);
        const QString text = rig.modals.seen.first().text;
        QVERIFY2(text.contains(file.fileName() + u" is not a serial port: it is a regular file."_s),
                 qPrintable(text));
        QVERIFY2(!text.contains(u"ioctl"_s), qPrintable(text));
    }
};

QTEST_MAIN(TestDeviceState)
#include "tst_device_state.moc"
