// The Device window shows every setting of the device's last settings frame
// under its plain name, the secrets starred, the call response in words and
// the telephone numbers, following the frames as they arrive while the
// device talks; "Read again" asks for both. On the tabs, what the user has
// changed and not sent is marked until it is sent or the device holds it.
#include "app/device_window.h"
#include "chatter.h"
#include "tabs.h"

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString Dots = u"\u2022\u2022\u2022\u2022"_s;

TDeviceWindow *openDeviceWindow(TFormProgram &form)
{
    for (QAction *action : form.MainMenu->actions()) {
        if (action->text() == u"&Device"_s)
            action->trigger();
    }
    auto *window = form.findChild<TDeviceWindow *>();
    return window && window->isVisible() ? window : nullptr;
}

QString valueOf(const TDeviceWindow *window, const char *key)
{
    for (int r = 0; r < window->SettingsTable->rowCount(); ++r) {
        if (window->SettingsTable->item(r, TDeviceWindow::ColKey)->text() == QLatin1StringView(key))
            return window->SettingsTable->item(r, TDeviceWindow::ColValue)->text();
    }
    return u"(no row)"_s;
}

QStringList entries(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The mark of a control not sent: a background unlike its neighbour's, and
// the hint.
bool marked(const QWidget *control, const QWidget *neighbour, QPalette::ColorRole role)
{
    return control->palette().color(role) != neighbour->palette().color(role)
           && control->toolTip().contains(u"not sent"_s);
}

}  // namespace

class TestDeviceWindow : public QObject {
    Q_OBJECT
private slots:
    void showsTheLastFrame()
    {
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        TDeviceWindow *window = openDeviceWindow(rig.form);
        QVERIFY(window);
        QCOMPARE(window->SettingsTable->rowCount(), SettingsFieldCount);
        QVERIFY(window->SettingsTime->text().contains(u"not read yet"_s));
        QCOMPARE(valueOf(window, "NAME"), QString());
        QCOMPARE(window->NumbersList->count(), 0);

        const QHash<QByteArray, QByteArray> first = {{"NAME", "<b>Gate</b>"},
                                                     {"CODE", "4321"},
                                                     {"PIN", "1111"},
                                                     {"GPRSAPN", "\"inet\",\"user\",\"p@ss\""},
                                                     {"CALL_FUNCTION", "reboot=1,t5"},
                                                     {"ACNUMBER", "3"},
                                                     {"VINHIS", "40"},
                                                     {"HTTPVER", "1"}};
        rig.device.write(settingsFrame(first));
        rig.device.write("^+48600100200\x1E \x1E+48600100202\x1E&&&&\r\n");
        QTRY_VERIFY(window->SettingsTime->text().startsWith(u"Settings: read at "_s));
        QTRY_VERIFY(window->NumbersTime->text().startsWith(u"Telephone numbers: read at "_s));
        const QTableWidget *table = window->SettingsTable;
        QCOMPARE(table->item(6, TDeviceWindow::ColName)->text(), u"Device name"_s);
        QCOMPARE(table->item(6, TDeviceWindow::ColKey)->text(), u"NAME"_s);
        QCOMPARE(valueOf(window, "NAME"), u"<b>Gate</b>"_s);
        QCOMPARE(valueOf(window, "VINHIS"), u"40"_s);
        QCOMPARE(valueOf(window, "HTTPVER"), u"1"_s);
        QCOMPARE(valueOf(window, "VERSION"), u"(empty)"_s);
        QCOMPARE(valueOf(window, "CODE"), Dots);
        QCOMPARE(valueOf(window, "PIN"), Dots);
        QCOMPARE(valueOf(window, "GPRSAPN"), u"\"inet\",\"user\","_s + Dots + u"\u2022\u2022"_s);
        for (int r = 0; r < table->rowCount(); ++r) {
            QVERIFY(!table->item(r, TDeviceWindow::ColValue)->toolTip().contains(u"p@ss"_s));
            QVERIFY(!table->item(r, TDeviceWindow::ColValue)->text().contains(u"4321"_s));
        }
        QCOMPARE(window->CallResponse->text(),
                 u"Response to a call: reboot OUT1 (off for 5 s, then on)"_s);
        QCOMPARE(window->CallResponse->textFormat(), Qt::PlainText);
        QCOMPARE(entries(window->NumbersList), (QStringList{u"1: +48600100200"_s, u"2: (empty)"_s,
                                                            u"3: +48600100202"_s, u"4: (empty)"_s}));

        // The talk goes on; a frame cut short changes nothing; the next whole
        // one is shown.
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() > 3; }, 10000));
        rig.device.write("*" + QByteArrayList{"HW 2", "1234", "2222", "3", "0", "1", "Barn"}.join('\x1E')
                         + "####\r\n");
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() > 6; }, 10000));
        QCOMPARE(valueOf(window, "NAME"), u"<b>Gate</b>"_s);
        QCOMPARE(valueOf(window, "VERSION"), u"(empty)"_s);
        rig.device.write(settingsFrame({{"NAME", "Barn"}, {"CALL_FUNCTION", "on=0,4"}}));
        QTRY_COMPARE(valueOf(window, "NAME"), u"Barn"_s);
        QCOMPARE(window->CallResponse->text(), u"Response to a call: switch on OUT0, OUT4"_s);

        // Read again asks for both frames.
        rig.device.readAvailable();
        window->ReadAgainBtn->click();
        const QByteArray requests = "setread\r\nnumread=1\r\n";
        QCOMPARE(rig.device.read(requests.size()), requests);

        // Another port opened: nothing of the last device stays.
        rig.form.OpenComBtn->click();
        rig.open();
        QVERIFY(window->SettingsTime->text().contains(u"not read yet"_s));
        QCOMPARE(valueOf(window, "NAME"), QString());
        QCOMPARE(window->NumbersList->count(), 0);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // Typed and not sent: marked, whatever the device says meanwhile, until
    // it is sent or the device's settings hold the same text. A group clicked
    // is marked until "Turn checked".
    void unsentChangesAreMarked()
    {
        Rig rig;
        rig.open();
        TFormProgram &f = rig.form;
        const QByteArray frame = settingsFrame(
            {{"GPRSAPN", "\"inet\",\"\",\"\""}, {"MONITOR_ONOFF", "0000"}});
        rig.device.write(frame);
        QTRY_COMPARE(f.EdAPN->text(), u"inet"_s);
        Chatter chatter(&rig.device);
        f.PageControl->setCurrentWidget(f.GsmConfiguration);
        f.EdAPN->setFocus();
        QVERIFY(pressKey(Qt::Key_End) && typeKeys(u"2"_s));
        QVERIFY(marked(f.EdAPN, f.EdUser, QPalette::Base));
        QVERIFY(!marked(f.EdUser, f.EdPWD, QPalette::Base));
        rig.device.write(frame);
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() > 3; }, 10000));
        QCOMPARE(f.EdAPN->text(), u"inet2"_s);
        QVERIFY(marked(f.EdAPN, f.EdUser, QPalette::Base));

        // Typed back to what the device holds: its next settings end the mark.
        QVERIFY(pressKey(Qt::Key_Backspace));
        QVERIFY(marked(f.EdAPN, f.EdUser, QPalette::Base));
        rig.device.write(frame);
        QTRY_VERIFY(!marked(f.EdAPN, f.EdUser, QPalette::Base));
        QVERIFY(!f.EdAPN->isModified());

        // Sent: the mark goes at once.
        QVERIFY(typeKeys(u"3"_s));
        QVERIFY(marked(f.EdAPN, f.EdUser, QPalette::Base));
        rig.device.readAvailable();
        QVERIFY(pressKey(Qt::Key_Return));  // runs "Set GPRS parameters"
        const QByteArray sent = "gprsapn=\"inet3\",\"\",\"\"\r\nsetread\r\n";  // and its read-back
        QCOMPARE(rig.device.read(sent.size()), sent);
        QVERIFY(!marked(f.EdAPN, f.EdUser, QPalette::Base));

        f.PageControl->setCurrentWidget(f.EventsConfig);
        clickItem(f.CGmonitoron, 0);
        QVERIFY(marked(f.CGmonitoron, f.UpDownPD, QPalette::Window));
        rig.device.write(frame);
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() > 6; }, 10000));
        QVERIFY(marked(f.CGmonitoron, f.UpDownPD, QPalette::Window));
        f.Button1->click();
        QVERIFY(!marked(f.CGmonitoron, f.UpDownPD, QPalette::Window));
        QVERIFY(rig.modals.unexpected.isEmpty());
    }
};

QTEST_MAIN(TestDeviceWindow)
#include "tst_device_window.moc"
