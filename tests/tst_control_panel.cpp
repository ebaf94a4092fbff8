// The "Control Panel" tab: output switches, reboot, pulse counter, refresh,
// auto refresh and the requests on every tab change, through a real
// pseudo-terminal and real dialogs; one case against the simulated device.
#include "rig.h"
#include "sim_rig.h"
#include "tabs.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

using Ints = QList<int>;

static const QString NotConnected = u"Pelmora not connected. Do You like establish conection?"_s;

// The check box a user clicks for one output.
static QCheckBox *outputBox(TFormProgram &form, int output)
{
    for (QCheckBox *box : form.CheckOUT->findChildren<QCheckBox *>())
        if (box->text() == u"OUT"_s + QString::number(output))
            return box;
    return nullptr;
}

static void clickTab(TFormProgram &form, QWidget *page)
{
    QTabBar *bar = form.PageControl->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(form.PageControl->indexOf(page)).center());
}

static QStringList dialogTexts(const Modals &modals)
{
    QStringList texts;
    for (const Modals::Seen &s : modals.seen)
        texts << s.text;
    return texts;
}

class TestControlPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_SIM"), "PELMORA_SIM names the simulator");
    }

    // A click toggles the mark; the line says its new state and ends in CR
    // alone, then the input state is asked for.
    void outputSwitch_data()
    {
        QTest::addColumn<bool>("wasChecked");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("on") << false << "on=3\rinpread\r\n"_ba;
        QTest::newRow("off") << true << "off=3\rinpread\r\n"_ba;
    }
    void outputSwitch()
    {
        QFETCH(bool, wasChecked);
        QFETCH(QByteArray, written);
        Rig rig;
        rig.open();
        rig.form.CheckOUT->setChecked(3, wasChecked);  // as a decoded frame would: sends nothing
        QTest::mouseClick(outputBox(rig.form, 3), Qt::LeftButton);
        QCOMPARE(rig.device.read(written.size()), written);
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QCOMPARE(rig.form.CheckOUT->Checked(3), !wasChecked);
    }

    void outputSwitchDeclinedSendsNothing()
    {
        Rig rig;
        rig.modals.expect(Modals::press(QMessageBox::No));
        QTest::mouseClick(outputBox(rig.form, 1), Qt::LeftButton);
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QCOMPARE(dialogTexts(rig.modals), QStringList{NotConnected});
        QVERIFY(rig.form.CheckOUT->Checked(1));  // until the next frame sets it back
    }

    // Asked first; the input state is read after the line.
    void reboot_data()
    {
        QTest::addColumn<bool>("portOpen");
        QTest::addColumn<Ints>("checked");
        QTest::addColumn<QString>("delay");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QStringList>("dialogs");
        const QMessageBox::StandardButton yes = QMessageBox::Yes;
        QTest::newRow("OUT0, OUT2") << true << Ints{0, 2} << u"3"_s << yes
                                    << "reboot=0,2,t3\r\ninpread\r\n"_ba
                                    << QStringList{
                                           u"Switch OUT0, OUT2 off now, and on again after 3 s?"_s};
        QTest::newRow("OUT4, empty")
            << true << Ints{4} << QString() << yes << "reboot=4\r\ninpread\r\n"_ba
            << QStringList{u"Switch OUT4 off now, and on again after the device's delay?"_s};
        QTest::newRow("OUT1, OUT4") << true << Ints{1, 4} << u"5"_s << yes
                                    << "reboot=1,4,t5\r\ninpread\r\n"_ba
                                    << QStringList{
                                           u"Switch OUT1, OUT4 off now, and on again after 5 s?"_s};
        QTest::newRow("all")
            << true << Ints{0, 1, 2, 3, 4} << u"10"_s << yes << "reboot=0,1,2,3,4,t10\r\ninpread\r\n"_ba
            << QStringList{u"Switch OUT0, OUT1, OUT2, OUT3, OUT4 off now, and on again after 10 s?"_s};
        QTest::newRow("text delay") << true << Ints{2} << u"abc"_s << yes
                                    << "reboot=2,tabc\r\ninpread\r\n"_ba
                                    << QStringList{u"Switch OUT2 off now, and on again after abc s?"_s};
        QTest::newRow("declined") << true << Ints{2} << u"3"_s << QMessageBox::No << QByteArray()
                                  << QStringList{u"Switch OUT2 off now, and on again after 3 s?"_s};
        QTest::newRow("nothing checked") << true << Ints{} << u"3"_s << QMessageBox::Ok << QByteArray()
                                         << QStringList{u"Nothing to do."_s};
        QTest::newRow("nothing checked, closed")
            << false << Ints{} << u"3"_s << QMessageBox::Ok << StateRequestBytes
            << QStringList{NotConnected, u"Nothing to do."_s};
    }
    void reboot()
    {
        QFETCH(bool, portOpen);
        QFETCH(Ints, checked);
        QFETCH(QString, delay);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QByteArray, written);
        QFETCH(QStringList, dialogs);
        Rig rig;
        if (portOpen)
            rig.open();
        else
            rig.form.ComBox->setCurrentText(rig.device.path());
        for (int output : checked)
            rig.form.CheckOUT->setChecked(output, true);
        rig.form.EdTime1->setText(delay);
        if (!portOpen)
            rig.modals.expect(Modals::press(QMessageBox::Yes));
        rig.modals.expect(Modals::press(answer));
        rig.form.BtReboot->click();
        QCOMPARE(rig.device.readAvailable(), written);
        QCOMPARE(dialogTexts(rig.modals), dialogs);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // Against the device: the grid shows the output off while it is
    // rebooted, and on again once its delay is over.
    void rebootShowsItsEffect()
    {
        SimRig rig({u"--logged-in"_s});
        rig.open();
        QVERIFY(rig.tabsFilled());
        TFormProgram &f = rig.form;
        const auto out1 = [&] { return f.StringGrid3->Cells(1, 7); };
        QTest::mouseClick(outputBox(f, 1), Qt::LeftButton, {}, QPoint(8, outputBox(f, 1)->height() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(out1(), u"1"_s, 5000);
        retype(f.EdTime1, u"2"_s);
        rig.modals.expect(Modals::press(QMessageBox::Yes));
        QTest::mouseClick(f.BtReboot, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(out1(), u"0"_s, 5000);
        QVERIFY(f.CheckOUT->Checked(1) == false);
        QTRY_COMPARE_WITH_TIMEOUT(out1(), u"1"_s, 8000);  // nothing asked for it but the program
        QVERIFY(f.CheckOUT->Checked(1));
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // Fixed lines; the remount buttons have no command and cannot be clicked.
    void fixedButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("start counting") << u"BtINP4CON"_s << "inp4con=1\r\nsetread\r\n"_ba;
        QTest::newRow("reset counter") << u"inp4conReset"_s << "inp4con=0\r\nsetread\r\n"_ba;
        QTest::newRow("refresh") << u"odswiez"_s << "inpread\r\n"_ba;
        QTest::newRow("remountson") << u"remountson"_s << QByteArray();
        QTest::newRow("remountsoff") << u"remountsoff"_s << QByteArray();
    }
    void fixedButtons()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, written);
        Rig rig;
        rig.open();
        auto *b = rig.form.ControlPanel->findChild<QPushButton *>(button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(rig.device.readAvailable(), written);
        QCOMPARE(b->isEnabled(), !written.isEmpty());
        if (!b->isEnabled())
            QVERIFY(b->toolTip().contains(u"only reports"_s));  // says why
    }

    // Ticks ask for the input state while "Control Panel" is in front only.
    void autoRefreshTicksOnThisTabOnly()
    {
        Rig rig;
        rig.open();
        clickTab(rig.form, rig.form.ControlPanel);
        QCOMPARE(rig.device.read(18), "setread\r\ninpread\r\n"_ba);
        rig.form.EditS->setText(u"1"_s);
        QTest::mouseClick(rig.form.AutoRefresh, Qt::LeftButton);
        QVERIFY(rig.form.AutoRefresh->isChecked());
        QVERIFY(!rig.form.ClearBtn->isEnabled());
        QCOMPARE(rig.form.ClearBtn->toolTip(),
                 u"Auto refresh is on: switch it off to clear the console."_s);
        QCOMPARE(rig.device.read(9, 2500), "inpread\r\n"_ba);
        QCOMPARE(rig.device.read(9, 2500), "inpread\r\n"_ba);

        clickTab(rig.form, rig.form.Console);
        QSignalSpy ticks(rig.form.TimerAutoRefresh, &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 2, 4000);
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QVERIFY(!rig.form.ClearBtn->isEnabled());

        clickTab(rig.form, rig.form.ControlPanel);  // the page's own requests, then ticks again
        QCOMPARE(rig.device.read(27, 2500), "setread\r\ninpread\r\ninpread\r\n"_ba);

        QTest::mouseClick(rig.form.AutoRefresh, Qt::LeftButton);
        QVERIFY(!rig.form.TimerAutoRefresh->isActive());
        QVERIFY(rig.form.ClearBtn->isEnabled());
        QCOMPARE(rig.form.ClearBtn->toolTip(), QString());
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // A period that is no whole number of seconds from 1 up: a message that
    // names it, and auto refresh stays off until a good value is given.
    void autoRefreshPeriod_data()
    {
        QTest::addColumn<QString>("period");
        QTest::newRow("zero") << u"0"_s;
        QTest::newRow("negative") << u"-2"_s;
        QTest::newRow("fraction") << u"1.5"_s;
        QTest::newRow("text") << u"abc"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("too long for the timer") << u"2147484"_s;
    }
    void autoRefreshPeriod()
    {
        QFETCH(QString, period);
        Rig rig;
        rig.open();
        rig.form.EditS->setText(period);
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        QTest::mouseClick(rig.form.AutoRefresh, Qt::LeftButton);
        QVERIFY(rig.modals.answered());
        QVERIFY2(rig.modals.seen.first().text.contains(u'"' + period + u'"'),
                 qPrintable(rig.modals.seen.first().text));
        QVERIFY(!rig.form.AutoRefresh->isChecked());
        QVERIFY(!rig.form.TimerAutoRefresh->isActive());
        QVERIFY(rig.form.ClearBtn->isEnabled());

        rig.form.EditS->setText(u"2"_s);
        QTest::mouseClick(rig.form.AutoRefresh, Qt::LeftButton);
        QVERIFY(rig.form.TimerAutoRefresh->isActive());
        QCOMPARE(rig.form.TimerAutoRefresh->interval(), 2000);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // The box shows what runs: a declined prompt while switching, in either
    // direction, or a port that cannot be opened leaves auto refresh off.
    void autoRefreshSwitchFails_data()
    {
        QTest::addColumn<bool>("wasOn");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
        using Answers = QList<QMessageBox::StandardButton>;
        QTest::newRow("switching on, declined") << false << QString() << Answers{QMessageBox::No};
        QTest::newRow("switching on, port missing")
            << false << u"/dev/pelmora-none"_s << Answers{QMessageBox::Yes, QMessageBox::Ok};
        QTest::newRow("switching off, declined") << true << QString() << Answers{QMessageBox::No};
    }
    void autoRefreshSwitchFails()
    {
        QFETCH(bool, wasOn);
        QFETCH(QString, port);
        QFETCH(QList<QMessageBox::StandardButton>, answers);
        Rig rig;
        rig.form.EditS->setText(u"60"_s);
        if (wasOn) {
            rig.open();
            rig.form.AutoRefresh->click();
            QVERIFY(rig.form.TimerAutoRefresh->isActive());
            rig.form.OpenComBtn->click();  // closed again
            rig.device.readAvailable();
        }
        rig.form.ComBox->setCurrentText(port.isEmpty() ? rig.device.path() : port);
        for (QMessageBox::StandardButton answer : answers)
            rig.modals.expect(Modals::press(answer));
        rig.form.AutoRefresh->click();
        QVERIFY(rig.modals.answered());
        QCOMPARE(rig.modals.seen.first().text, NotConnected);
        QVERIFY(!rig.form.AutoRefresh->isChecked());
        QVERIFY(!rig.form.TimerAutoRefresh->isActive());
        QVERIFY(rig.form.ClearBtn->isEnabled());
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // Port closed while auto refresh runs: ticks that fall due while a
    // dialog is open are skipped, and declining the prompt of a tick
    // switches auto refresh off and says so.
    void ticksWhileClosedPromptOnce()
    {
        Rig rig;
        rig.open();
        clickTab(rig.form, rig.form.ControlPanel);
        rig.form.EditS->setText(u"1"_s);
        rig.form.AutoRefresh->click();
        QVERIFY(rig.form.TimerAutoRefresh->isActive());
        rig.form.OpenComBtn->click();  // closed again
        rig.device.readAvailable();

        QSignalSpy ticks(rig.form.TimerAutoRefresh, &QTimer::timeout);
        // The user's own Refresh prompt stays open while two ticks fall due
        // (or four seconds pass, should the ticks stop).
        rig.modals.expect([&ticks](QWidget *box) {
            auto *watch = new QTimer(box);
            const QDeadlineTimer deadline(4000);
            connect(watch, &QTimer::timeout, box, [&ticks, box, deadline] {
                if (ticks.size() >= 2 || deadline.hasExpired())
                    Modals::press(QMessageBox::No)(box);
            });
            watch->start(10);
        });
        rig.form.odswiez->click();
        QVERIFY(ticks.size() >= 2);
        QCOMPARE(rig.modals.seen.size(), 1);
        QVERIFY(rig.modals.unexpected.isEmpty());
        QVERIFY(rig.form.AutoRefresh->isChecked());

        rig.modals.expect(Modals::press(QMessageBox::No));  // the next tick's prompt
        QTRY_VERIFY_WITH_TIMEOUT(!rig.form.AutoRefresh->isChecked(), 3000);
        QCOMPARE(dialogTexts(rig.modals), (QStringList{NotConnected, NotConnected}));
        QVERIFY(!rig.form.TimerAutoRefresh->isActive());
        QVERIFY(rig.form.ClearBtn->isEnabled());
        QVERIFY(rig.form.StatusBar->currentMessage().contains(u"Auto refresh switched off"_s));
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    void tabChangeRequests_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("Control Panel") << u"ControlPanel"_s << "setread\r\ninpread\r\n"_ba;
        QTest::newRow("Events Config") << u"EventsConfig"_s << "setread\r\n"_ba;
        QTest::newRow("General Settings") << u"Setting"_s << "setread\r\n"_ba;
        QTest::newRow("GSM Settings") << u"GsmConfiguration"_s << "setread\r\n"_ba;
        QTest::newRow("Number Settings") << u"NumbersSettings"_s << "numread=1\r\n"_ba;
        QTest::newRow("Console") << u"Console"_s << QByteArray();
    }
    void tabChangeRequests()
    {
        QFETCH(QString, page);
        QFETCH(QByteArray, written);
        Rig rig;
        rig.open();
        clickTab(rig.form, page == u"Console" ? rig.form.EventsConfig : rig.form.Console);
        rig.device.readAvailable();
        clickTab(rig.form, rig.form.PageControl->findChild<QWidget *>(page));
        QCOMPARE(rig.form.PageControl->currentWidget()->objectName(), page);
        QCOMPARE(rig.device.readAvailable(), written);
    }

    // Against the simulated device: an output switched from the panel shows
    // in the device's next input-state frame, in the mark and in the grid.
    void outputFollowsTheDevicesFrame()
    {
        SimRig rig({u"--logged-in"_s});
        QVERIFY(rig.sim.started());
        TFormProgram &form = rig.form;
        rig.open();
        // The panel asks for the settings and the input state, which is
        // answered last.
        QVERIFY(form.PageControl->currentWidget() != form.ControlPanel);
        clickTab(form, form.ControlPanel);
        QTRY_COMPARE_WITH_TIMEOUT(form.StringGrid3->Cells(1, 7), u"0"_s, 5000);  // OUT1
        QVERIFY(!form.CheckOUT->Checked(1));

        QTest::mouseClick(outputBox(form, 1), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(form.StringGrid3->Cells(1, 7), u"1"_s, 5000);
        QVERIFY(form.CheckOUT->Checked(1));

        form.CheckOUT->setChecked(1, false);  // a stale mark: the next frame corrects it
        QTest::mouseClick(form.odswiez, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form.CheckOUT->Checked(1), 5000);

        QTest::mouseClick(outputBox(form, 1), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(form.StringGrid3->Cells(1, 7), u"0"_s, 5000);
        QVERIFY(!form.CheckOUT->Checked(1));
        QVERIFY(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty());
    }
};

QTEST_MAIN(TestControlPanel)
#include "tst_control_panel.moc"
