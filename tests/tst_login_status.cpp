// The login status follows what the device shows: its logout marker, the
// code going out, and the frames only a logged-in device sends; a code the
// device refuses is said in the prompt that follows. The device talks in
// the background throughout.
#include "tabs.h"
#include "chatter.h"
#include "link/lazserial.h"
#include "port_link.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

static QString status(const Rig &rig)
{
    return rig.form.PanelLogin->text();
}

static QAbstractButton *okButton(QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

// Waits, as a user looks, until the prompt has the keys and takes them (its
// OK button is no longer greyed).
static bool takesKeys(QWidget *dialog)
{
    return keysReach(dialog) && QTest::qWaitFor([&] { return okButton(dialog)->isEnabled(); }, 5000);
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

    // After a cancelled code prompt the user logs in another way: the Login
    // button, or the code typed into the command entry. Either code is
    // followed by the state requests, as the prompt's is; the frames that
    // answer show the login, and a logout right after it is a refusal.
    void everyLoginAsksForTheState_data()
    {
        QTest::addColumn<bool>("button");  // else the command entry
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Login button, accepted") << true << true;
        QTest::newRow("Login button, refused") << true << false;
        QTest::newRow("command entry, accepted") << false << true;
        QTest::newRow("command entry, refused") << false << false;
    }
    void everyLoginAsksForTheState()
    {
        QFETCH(bool, button);
        QFETCH(bool, accepted);
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        rig.modals.expect([&](QWidget *dialog) {
            if (takesKeys(dialog))
                pressKey(Qt::Key_Escape);
        });
        rig.device.write("----\r\n");
        QCOMPARE(rig.device.read(StateRequestBytes.size(), 10000), StateRequestBytes);
        rig.device.write("Not logged in: send the authorization code\r\n");
        QVERIFY(rig.modals.answered());

        QByteArray line = "1234\r";
        if (button) {
            rig.modals.expect([&](QWidget *dialog) {
                if (takesKeys(dialog)) {
                    typeKeys(u"1234"_s);
                    pressKey(Qt::Key_Return);
                }
            });
            QTest::mouseClick(rig.form.zaloguj, Qt::LeftButton);
            line += '\n';
        } else {
            rig.form.activateWindow();  // back from the prompt, as on a desktop
            QVERIFY(QTest::qWaitForWindowActive(&rig.form));
            QTest::mouseClick(rig.form.ComboBox, Qt::LeftButton);
            QVERIFY(keysReach(rig.form.ComboBox));
            QVERIFY(typeKeys(u"1234"_s));
            QVERIFY(pressKey(Qt::Key_Return));
        }
        QCOMPARE(rig.device.read(line.size() + StateRequestBytes.size(), 10000),
                 line + StateRequestBytes);
        QCOMPARE(status(rig), u"Login status: WAITING…"_s);
        if (accepted) {
            rig.device.write("Login OK\r\n" + settingsFrame({{"NAME", "Pelmora"}}));
            QTRY_COMPARE(status(rig), u"Login status: LOG IN"_s);
        } else {
            rig.modals.expect(Modals::cancel());
            rig.device.write("Wrong code\r\n----\r\n");
            QVERIFY(rig.modals.answered());
            QCOMPARE(rig.modals.seen.last().text, u"The device did not accept the code.\nEnter code:"_s);
        }
        QCOMPARE(rig.form.ComboBox->findText(u"1234"_s), -1);  // a code stays out of the history
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // The device logs out just as the user opens another box and types for
    // it: the code prompt that came meanwhile takes none of those keys, nor
    // their Enter. It takes what is typed once it is shown.
    void promptTakesOnlyKeysTypedOnceShown()
    {
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        bool greyedAtFirst = false, ready = false;
        QString fieldWhenReady = u"unset"_s;
        rig.modals.expect([&](QWidget *dialog) {
            if (!keysReach(dialog))
                return;
            greyedAtFirst = !okButton(dialog)->isEnabled();
            typeKeys(u"9876"_s);  // the new code for "Change autorization code"
            pressKey(Qt::Key_Return);
            ready = takesKeys(dialog);
            fieldWhenReady = dialog->findChild<QLineEdit *>()->text();
            typeKeys(u"1234"_s);
            pressKey(Qt::Key_Return);
        });
        rig.device.write("----\r\n");
        const QByteArray sent = "1234\r\n" + StateRequestBytes;
        QCOMPARE(rig.device.read(sent.size(), 10000), sent);
        QVERIFY(greyedAtFirst);
        QVERIFY(ready);
        QCOMPARE(fieldWhenReady, QString());
        QCOMPARE(rig.modals.seen.size(), 1);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // Logout markers pile up while a code prompt is open (a device gone
    // wild). Those taken from the line before the prompt was answered are
    // the logout it answered, whatever the answer: no further prompt comes,
    // none says the code was refused, and the status keeps the answer's.
    void backlogOfLogoutsBringsOnePrompt_data()
    {
        QTest::addColumn<bool>("button");  // the prompt is the Login button's, else a logout's
        QTest::addColumn<bool>("escape");  // else the code
        QTest::newRow("logout's prompt, Escape") << false << true;
        QTest::newRow("logout's prompt, the code") << false << false;
        QTest::newRow("Login button's prompt, the code") << true << false;
    }
    void backlogOfLogoutsBringsOnePrompt()
    {
        QFETCH(bool, button);
        QFETCH(bool, escape);
        Rig rig;
        rig.open();
        qsizetype taken = 0;
        connect(rig.form.LazSerial, &TLazSerial::Received, &rig.form,
                [&](QByteArrayView bytes, qint64) { taken += bytes.size(); });
        QByteArray backlog;
        for (int i = 0; i < 20; ++i)
            backlog += "Not logged in\r\n----\r\n";
        backlog += "END\r\n";
        bool allTaken = false;
        rig.modals.expect([&](QWidget *dialog) {
            const qsizetype before = taken;
            rig.device.write(backlog);
            allTaken = QTest::qWaitFor([&] { return taken >= before + backlog.size(); }, 10000);
            if (!takesKeys(dialog))
                return;
            if (!escape)
                typeKeys(u"1234"_s);
            pressKey(escape ? Qt::Key_Escape : Qt::Key_Return);
        });
        if (button)
            QTest::mouseClick(rig.form.zaloguj, Qt::LeftButton);
        else
            rig.device.write("----\r\n");
        const QByteArray sent = (escape ? ""_ba : "1234\r\n"_ba) + StateRequestBytes;
        QCOMPARE(rig.device.read(sent.size(), 10000), sent);
        QVERIFY(allTaken);
        QTRY_COMPARE(rig.form.Memo->bytes(), "END\r\n"_ba);
        Chatter chatter(&rig.device);  // time for a prompt that would follow
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() > 5; }, 10000));
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QCOMPARE(rig.modals.seen.size(), 1);
        QVERIFY(rig.modals.unexpected.isEmpty());
        QCOMPARE(status(rig), escape ? u"Login status: LOG OUT"_s : u"Login status: WAITING…"_s);
    }

    // With no connection there is no login: closing the port, a pulled
    // cable and a device restart (its port back under its name) each leave
    // the status as at start, until the device's answers tell again.
    void noLoginWithoutAConnection_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("closed") << u"closed"_s;
        QTest::newRow("cable pulled") << u"pulled"_s;
        QTest::newRow("device restart") << u"restart"_s;
    }
    void noLoginWithoutAConnection()
    {
        QFETCH(QString, how);
        Rig rig;
        PortLink link;
        link.pointTo(rig.device.path());
        QCoreApplication::processEvents();
        rig.form.ComBox->setCurrentText(link.path);
        rig.form.OpenComBtn->click();
        QCOMPARE(rig.device.read(StateRequestBytes.size()), StateRequestBytes);
        rig.device.write(settingsFrame({}));
        QTRY_COMPARE(status(rig), u"Login status: LOG IN"_s);

        PtyDevice back;
        if (how == u"closed"_s) {
            rig.form.OpenComBtn->click();
        } else if (how == u"pulled"_s) {
            rig.form.MenuItem10->setChecked(false);  // no reconnect: the loss is told
            rig.modals.expect(Modals::press(QMessageBox::Ok));
            rig.device.hangUp();
        } else {
            link.pull(rig.device);
        }
        QTRY_COMPARE(rig.form.PanelConnection->text(), u"Connection status: NOT CONNECT"_s);
        QCOMPARE(status(rig), u"Login status:"_s);
        if (how == u"restart"_s) {
            link.pointTo(back.path());
            QCOMPARE(back.read(StateRequestBytes.size(), 5000), StateRequestBytes);
            QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: CONNECTED"_s);
            QCOMPARE(status(rig), u"Login status:"_s);
        }
        QVERIFY(rig.modals.answered());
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
