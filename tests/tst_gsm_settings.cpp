// The "GSM Settings" tab through a real pseudo-terminal: PIN, confirmation
// SMS, GPRS start and stop, and the GPRS access parameters.
#include "tabs.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Modals::Action)

// The page in front (which asks for the settings), then the port open or closed.
static void onGsmPage(Rig &rig, bool portOpen)
{
    rig.open();
    QCOMPARE(showPage(rig, rig.form.GsmConfiguration), "setread\r\n"_ba);
    if (!portOpen)
        rig.form.OpenComBtn->click();
}

class TestGsmSettings : public QObject {
    Q_OBJECT
private slots:
    void buttonsWriteTheirLines_data()
    {
        QTest::addColumn<QByteArray>("pin");  // in a settings frame first; empty: no frame
        QTest::addColumn<QString>("button");
        QTest::addColumn<Modals::Action>("answer");  // none: no box
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("PIN typed") << "1111"_ba << u"WprowadzPIN"_s << Modals::type(u"4321"_s)
                                   << "pin=4321\r\n"_ba;
        QTest::newRow("PIN cancelled: the device's PIN again")
            << "1111"_ba << u"WprowadzPIN"_s << Modals::cancel() << "pin=1111\r\n"_ba;
        QTest::newRow("PIN cancelled before any frame")
            << QByteArray() << u"WprowadzPIN"_s << Modals::cancel() << "pin=\r\n"_ba;
        QTest::newRow("confirmation on") << QByteArray() << u"BtConfirm"_s << Modals::Action()
                                         << "confirm=1\r\n"_ba;
        QTest::newRow("confirmation off") << QByteArray() << u"confirmoff"_s << Modals::Action()
                                          << "confirm=0\r\n"_ba;
        QTest::newRow("GPRS start") << QByteArray() << u"gprsstart"_s << Modals::Action()
                                    << "gprsstart\r\n"_ba;
        QTest::newRow("GPRS stop") << QByteArray() << u"gprsstop"_s << Modals::Action()
                                   << "gprsstop\r\n"_ba;
    }
    void buttonsWriteTheirLines()
    {
        QFETCH(QByteArray, pin);
        QFETCH(QString, button);
        QFETCH(Modals::Action, answer);
        QFETCH(QByteArray, line);
        Rig rig;
        onGsmPage(rig, true);
        if (!pin.isEmpty())
            QVERIFY(rig.deviceSays(settingsFrame({{"PIN", pin}})));
        if (answer)
            rig.modals.expect(answer);
        rig.form.findChild<QPushButton *>(button)->click();
        QCOMPARE(rig.device.readAvailable(), line);
        QCOMPARE(rig.modals.seen.size(), answer ? 1 : 0);
        if (answer) {
            QCOMPARE(rig.modals.seen[0].title, u"Pelmora Tools"_s);
            QCOMPARE(rig.modals.seen[0].text, u"Enter PIN number:"_s);
            QVERIFY(rig.modals.seen[0].masked);
        }
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    void declinedPromptShowsNoPinBox()
    {
        Rig rig;
        onGsmPage(rig, false);
        rig.modals.expect(Modals::press(QMessageBox::No));
        rig.form.WprowadzPIN->click();
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QCOMPARE(rig.modals.seen.size(), 1);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // The user name goes before the password, although the password edit
    // stands higher on the tab.
    void gprsParameters_data()
    {
        QTest::addColumn<QString>("apn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("all empty, 18 bytes") << QString() << QString() << QString()
                                             << "gprsapn=\"\",\"\",\"\"\r\n"_ba;
        QTest::newRow("internet, 26 bytes") << u"internet"_s << QString() << QString()
                                            << "gprsapn=\"internet\",\"\",\"\"\r\n"_ba;
        QTest::newRow("all three, untrimmed")
            << u"web.apn"_s << u" user"_s << u"pa,ss"_s
            << "gprsapn=\"web.apn\",\" user\",\"pa,ss\"\r\n"_ba;
    }
    void gprsParameters()
    {
        QFETCH(QString, apn);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QByteArray, line);
        Rig rig;
        onGsmPage(rig, true);
        QTest::keyClicks(rig.form.EdAPN, apn);
        QTest::keyClicks(rig.form.EdPWD, password);
        QTest::keyClicks(rig.form.EdUser, user);
        rig.form.BtAPN->click();
        QCOMPARE(rig.device.readAvailable(), line);
        QCOMPARE(rig.form.EdPWD->echoMode(), QLineEdit::Password);
    }

    // A double quote would end a value early on the device: refused before
    // the prompt, nothing written.
    void quoteInAParameterIsRefused_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("named");
        QTest::newRow("APN") << u"EdAPN"_s << u"The APN holds a double quote"_s;
        QTest::newRow("user name") << u"EdUser"_s << u"The user name holds a double quote"_s;
        QTest::newRow("password") << u"EdPWD"_s << u"The password holds a double quote"_s;
    }
    void quoteInAParameterIsRefused()
    {
        QFETCH(QString, edit);
        QFETCH(QString, named);
        Rig rig;
        onGsmPage(rig, false);
        QTest::keyClicks(rig.form.findChild<QLineEdit *>(edit), u"a\"b"_s);
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        rig.form.BtAPN->click();
        QCOMPARE(rig.modals.seen.size(), 1);
        QVERIFY2(rig.modals.seen[0].text.startsWith(named), qPrintable(rig.modals.seen[0].text));
        QVERIFY(rig.modals.unexpected.isEmpty());
        QCOMPARE(rig.device.readAvailable(), QByteArray());
    }
};

QTEST_MAIN(TestGsmSettings)
#include "tst_gsm_settings.moc"
