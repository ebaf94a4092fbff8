// The GPRS access parameters of the "GSM Settings" tab through a real
// pseudo-terminal.
#include "tabs.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestGsmSettings : public QObject {
    Q_OBJECT
private slots:
    // The user name goes before the password, although the password edit
    // stands higher on the tab.
    void gprsParameters_data()
    {
        QTest::addColumn<QString>("apn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("all empty, 18 bytes")
            << QString() << QString() << QString() << "gprsapn=\"\",\"\",\"\"\r\n"_ba;
        QTest::newRow("internet, 26 bytes")
            << u"internet"_s << QString() << QString() << "gprsapn=\"internet\",\"\",\"\"\r\n"_ba;
        QTest::newRow("all three, untrimmed") << u"web.apn"_s << u" user"_s << u"pa,ss"_s
                                              << "gprsapn=\"web.apn\",\" user\",\"pa,ss\"\r\n"_ba;
    }
    void gprsParameters()
    {
        QFETCH(QString, apn);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QByteArray, line);
        Rig rig;
        openOnPage(rig, rig.form.GsmConfiguration, "setread\r\n");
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
        openOnPage(rig, rig.form.GsmConfiguration, "setread\r\n", false);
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
