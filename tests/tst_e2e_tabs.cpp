// The configuration tabs against the simulated device: what the tabs set
// comes back in the device's next frame.
#include "sim_process.h"
#include "tabs.h"

#include <QTest>

using namespace Qt::StringLiterals;

struct SimRig {
    // Replies in pieces of 1 to 48 bytes, with a quiet gap between replies.
    SimProcess sim{{u"--logged-in"_s, u"--chunks"_s, u"1-48"_s, u"--gap"_s, u"150"_s,
                    u"--seed"_s, u"11"_s}};
    TFormProgram form;
    Modals modals;

    // Opens the port and waits for the three frames of the state requests.
    bool open()
    {
        form.show();
        QCoreApplication::processEvents();
        form.ComBox->setCurrentText(sim.port);
        form.OpenComBtn->click();
        return QTest::qWaitFor([&] {
            return form.ListBoxNumRead1->count() == 4 && !form.Settings.HTTPURL.isEmpty()
                && !form.StringGrid1->Cells(1, 1).isEmpty();
        }, 8000);
    }
    // Brings a page to the front and waits for the frame it asks for.
    bool showPage(QWidget *page, QByteArrayView endMarker)
    {
        const qsizetype before = form.Memo->bytes().size();
        form.PageControl->setCurrentWidget(page);
        return QTest::qWaitFor([&] {
            const QByteArray &console = form.Memo->bytes();
            return console.size() > before && console.endsWith(endMarker.toByteArray() + "\r\n");
        }, 5000);
    }
};

class TestEndToEndTabs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_SIM"), "PELMORA_SIM names the simulator");
    }

    void savedNumberComesBackInTheList()
    {
        SimRig rig;
        QVERIFY(rig.open());
        TFormProgram &f = rig.form;
        QVERIFY(rig.showPage(f.NumbersSettings, "&&&&"));
        clickEntry(f.ListBoxNumRead1, 2);
        QVERIFY(f.ZapiszNumer->isEnabled());
        retype(f.Edit1, u"+48111222333"_s);
        f.ZapiszNumer->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.ListBoxNumRead1->item(2)->text(), u"+48111222333"_s, 5000);
        QVERIFY(f.Memo->bytes().contains("NUMBER 3: +48111222333"));
        QVERIFY(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty());
    }

    void savedSmsTextComesBackInTheSettings()
    {
        SimRig rig;
        QVERIFY(rig.open());
        TFormProgram &f = rig.form;
        QVERIFY(rig.showPage(f.EventsConfig, "####"));
        clickEntry(f.ListBox2, 0);
        clickItem(f.RadioGroup2, 1);  // low
        QCOMPARE(f.MemoDesinpd->toPlainText(), u"INP1D low"_s);
        retype(f.MemoDesinpd, u"Door open"_s);
        f.BtDesinpd->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.Settings.INPD1DES_L, "Door open"_ba, 5000);

        // Loaded again from the refreshed settings.
        clickEntry(f.ListBox2, 0);
        clickItem(f.RadioGroup2, 0);
        clickItem(f.RadioGroup2, 1);
        QCOMPARE(f.MemoDesinpd->toPlainText(), u"Door open"_s);
        QVERIFY(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty());
    }

    void gprsParametersAndUrlComeBackInTheEdits()
    {
        SimRig rig;
        QVERIFY(rig.open());
        TFormProgram &f = rig.form;
        QVERIFY(rig.showPage(f.GsmConfiguration, "####"));
        retype(f.EdAPN, u"web.apn"_s);
        retype(f.EdPWD, u"secret"_s);
        retype(f.EdUser, u"me"_s);
        f.BtAPN->click();

        QVERIFY(rig.showPage(f.Setting, "####"));
        QTest::keyClicks(f.Edit2, u"KEY1"_s);
        rig.modals.expect(Modals::type(u"1"_s));
        rig.modals.expect(Modals::type(u"2"_s));
        f.Button3->click();
        f.UstawURL->click();
        for (QLineEdit *edit : {f.EdAPN, f.EdPWD, f.EdUser, f.EdURL})
            edit->clear();

        QVERIFY(rig.showPage(f.GsmConfiguration, "####"));
        QCOMPARE(f.Settings.GPRSAPN, R"("web.apn","me","secret")"_ba);
        QCOMPARE(f.EdAPN->text(), u"web.apn"_s);
        QCOMPARE(f.EdUser->text(), u"me"_s);
        QCOMPARE(f.EdPWD->text(), u"secret"_s);
        QCOMPARE(f.EdURL->text(), u"api.thingspeak.com/update?key=KEY1&field1=#2"_s);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }
};

QTEST_MAIN(TestEndToEndTabs)
#include "tst_e2e_tabs.moc"
