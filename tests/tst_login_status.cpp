// The login status follows what the device shows: its logout marker, the
// code going out, and the frames only a logged-in device sends; a code the
// device refuses is said in the prompt that follows. The device talks in
// the background throughout.
#include "tabs.h"
#include "chatter.h"

#include <QTest>

using namespace Qt::StringLiterals;

static QString status(const Rig &rig)
{
    return rig.form.PanelLogin->text();
}

class TestLoginStatus : public QObject {
    Q_OBJECT
private slots:
    // Logged out, the code sent, logged in: each shows as it happens.
    void followsTheDevice()
    {
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        QCOMPARE(status(rig), u"Login status:"_s);
        QString atPrompt;
        rig.modals.expect([&](QWidget *dialog) {
            atPrompt = status(rig);
            Modals::type(u"1234"_s)(dialog);
        });
        rig.device.write("----\r\n");
        const QByteArray sent = "1234\r\n" + StateRequestBytes;
        QCOMPARE(rig.device.read(sent.size(), 10000), sent);
        QCOMPARE(atPrompt, u"Login status: LOG OUT"_s);
        QCOMPARE(rig.modals.seen.first().text, u"Enter code:"_s);
        QCOMPARE(status(rig), u"Login status: WAITING…"_s);
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() > 3; }, 10000));
        QCOMPARE(status(rig), u"Login status: WAITING…"_s);  // plain text proves nothing

        rig.device.write(settingsFrame({{"NAME", "Pelmora"}}));
        QTRY_COMPARE(status(rig), u"Login status: LOG IN"_s);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // The device logs out again right after the code: the next prompt says
    // it did not take the code, the one after a good code does not.
    void refusedCodeIsSaid()
    {
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        rig.modals.expect(Modals::type(u"9999"_s));
        rig.modals.expect(Modals::type(u"1234"_s));
        rig.device.write("----\r\n");
        const QByteArray sent = "9999\r\n" + StateRequestBytes;
        QCOMPARE(rig.device.read(sent.size(), 10000), sent);
        rig.device.write("Wrong code\r\n----\r\n");
        const QByteArray again = "1234\r\n" + StateRequestBytes;
        QCOMPARE(rig.device.read(again.size(), 10000), again);
        QCOMPARE(rig.modals.seen.size(), 2);
        QCOMPARE(rig.modals.seen[0].text, u"Enter code:"_s);
        QCOMPARE(rig.modals.seen[1].text, u"The device did not accept the code.\nEnter code:"_s);
        QVERIFY(rig.modals.seen[1].masked);
        rig.device.write(settingsFrame({}));
        QTRY_COMPARE(status(rig), u"Login status: LOG IN"_s);

        // Logged in, a later logout (the device's idle time) is no refusal.
        rig.modals.expect(Modals::type(u"1234"_s));
        rig.device.write("----\r\n");
        QCOMPARE(rig.device.read(again.size(), 10000), again);
        QCOMPARE(rig.modals.seen.size(), 3);
        QCOMPARE(rig.modals.seen[2].text, u"Enter code:"_s);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // Another port opened: what was known of the last device's login goes.
    void openingAPortForgetsTheLogin()
    {
        Rig rig;
        rig.open();
        rig.device.write(settingsFrame({}));
        QTRY_COMPARE(status(rig), u"Login status: LOG IN"_s);
        rig.form.OpenComBtn->click();  // closed
        rig.open();
        QCOMPARE(status(rig), u"Login status:"_s);
    }
};

QTEST_MAIN(TestLoginStatus)
#include "tst_login_status.moc"
