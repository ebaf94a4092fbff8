// The real window against the simulated device through the real serial
// stack, with replies cut into random pieces.
#include "app/form_program.h"
#include "link/lazserial.h"
#include "sim_rig.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Pieces of 1 to 48 bytes; a quiet line between replies long enough that a
// busy test machine still reads each frame on its own.
static const QStringList Chunked = {u"--chunks"_s, u"1-48"_s, u"--gap"_s, u"150"_s, u"--seed"_s, u"7"_s};

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_SIM"), "PELMORA_SIM names the simulator");
    }

    // Opening: the device asks for the code through the logout marker, the
    // program prompts once, and the state requests after it fill the tabs.
    void openingLeadsThroughTheLoginAndFillsTheTabs()
    {
        SimRig rig(Chunked);
        QVERIFY(rig.sim.started());
        rig.modals.expect(Modals::type(rig.sim.code));
        rig.open();
        QVERIFY(rig.tabsFilled());
        QCOMPARE(rig.modals.seen.size(), 1);
        QCOMPARE(rig.modals.seen.first().text, u"Enter code:"_s);
        QCOMPARE(rig.form.PanelLogin->text(), u"Login status: LOG IN"_s);
        QCOMPARE(rig.form.EdAPN->text(),
                 QString::fromUtf8(rig.form.Settings.GPRSAPN).section(u'"', 1, 1));
        QCOMPARE(rig.form.EdURL->text(), QString::fromUtf8(rig.form.Settings.HTTPURL));
        QCOMPARE(rig.form.EdTime1->text(), QString::fromUtf8(rig.form.Settings.TIME));
        QVERIFY(rig.form.PanelOutputs->text().startsWith(u"OUT: "_s));
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // Cancel at the prompt brings no storm of prompts; the Login button logs
    // in, and the state requests after its code fill the tabs.
    void cancelThenLoginButton()
    {
        SimRig rig(Chunked);
        rig.modals.expect(Modals::cancel());
        rig.open();
        QVERIFY(rig.consoleHas("Not logged in"));
        QTest::qWait(300);
        QCOMPARE(rig.modals.seen.size(), 1);
        QVERIFY(rig.modals.unexpected.isEmpty());

        rig.modals.expect(Modals::type(rig.sim.code));
        rig.form.zaloguj->click();
        QVERIFY(rig.consoleHas("Login OK"));
        QVERIFY(rig.tabsFilled());
        QCOMPARE(rig.form.PanelLogin->text(), u"Login status: LOG IN"_s);
    }

    // Lines typed into the console change the device; the next frames show it.
    void typedCommandsShowInTheNextFrames()
    {
        SimRig rig(Chunked + QStringList{u"--logged-in"_s});
        rig.open();
        QVERIFY(rig.tabsFilled());
        rig.send(u"on=2"_s);
        rig.send(u"inpread"_s);
        QTRY_VERIFY_WITH_TIMEOUT(rig.form.CheckOUT->Checked(2), 5000);
        QCOMPARE(rig.form.StringGrid3->Cells(1, 8), u"1"_s);
        rig.send(u"off=2"_s);
        rig.send(u"inpread"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.form.CheckOUT->Checked(2), 5000);

        rig.send(u"name=Garage"_s);
        rig.send(u"setread"_s);
        QTRY_COMPARE_WITH_TIMEOUT(rig.form.Settings.NAME, "Garage"_ba, 5000);
    }

    // After an idle logout the prompt comes by itself, and the state is asked again.
    void idleLogoutPromptsAndRequestsTheStateAgain()
    {
        SimRig rig(Chunked + QStringList{u"--logged-in"_s, u"--logout-after"_s, u"1"_s});
        rig.open();
        QVERIFY(rig.tabsFilled());
        rig.form.ListBoxNumRead1->clear();
        rig.modals.expect(Modals::type(rig.sim.code));
        QTRY_COMPARE_WITH_TIMEOUT(rig.modals.seen.size(), 1, 8000);
        QTRY_COMPARE_WITH_TIMEOUT(rig.form.ListBoxNumRead1->count(), 4, 5000);
        QCOMPARE(rig.form.PanelLogin->text(), u"Login status: LOG IN"_s);
    }

    void hangUpReturnsToNotConnectedWithOneMessage()
    {
        SimRig rig({u"--logged-in"_s, u"--hangup-after"_s, u"1"_s});
        rig.open();
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: CONNECTED"_s);
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        QVERIFY(rig.modals.answered());
        QVERIFY(!rig.form.LazSerial->Active());
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: NOT CONNECT"_s);
        QTest::qWait(300);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
