// The configuration tabs against the simulated device: what the tabs set
// comes back in the device's next frame.
#include "sim_rig.h"
#include "tabs.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Replies in pieces of 1 to 48 bytes, with a quiet gap between replies.
const QStringList Chunked{u"--logged-in"_s, u"--chunks"_s, u"1-48"_s, u"--gap"_s,
                          u"150"_s,         u"--seed"_s,   u"11"_s};

class TestEndToEndTabs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_SIM"), "PELMORA_SIM names the simulator");
    }

    void savedNumberComesBackInTheList()
    {
        SimRig rig(Chunked);
        rig.open();
        QVERIFY(rig.tabsFilled());
        TFormProgram &f = rig.form;
        QVERIFY(rig.showPage(f.NumbersSettings, ReplyKind::NumberList));
        clickEntry(f.ListBoxNumRead1, 2);
        QVERIFY(f.ZapiszNumer->isEnabled());
        retype(f.Edit1, u"+48111222333"_s);
        f.ZapiszNumer->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.ListBoxNumRead1->item(2)->text(), u"3: +48111222333"_s, 5000);
        QVERIFY(f.Memo->bytes().contains("NUMBER 3: +48111222333"));
        QVERIFY(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty());
    }

    void savedSmsTextComesBackInTheSettings()
    {
        SimRig rig(Chunked);
        rig.open();
        QVERIFY(rig.tabsFilled());
        TFormProgram &f = rig.form;
        QVERIFY(rig.showPage(f.EventsConfig, ReplyKind::Settings));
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

    // A line typed in the command entry that changes numbers, settings or
    // outputs is followed by a fresh read: the tabs show what the device
    // now holds. An error the device answers with is shown in the status bar.
    void typedLinesShowTheirEffect()
    {
        SimRig rig(Chunked + QStringList{u"--noise"_s});
        rig.open();
        QVERIFY(rig.tabsFilled());
        TFormProgram &f = rig.form;
        const auto typeLine = [&](const QString &line) {
            QTest::mouseClick(f.ComboBox, Qt::LeftButton);
            QVERIFY(typeKeys(line) && pressKey(Qt::Key_Return));
        };
        typeLine(u"number=2:+48111222333"_s);
        QTRY_COMPARE_WITH_TIMEOUT(f.ListBoxNumRead1->item(1)->text(), u"2: +48111222333"_s, 5000);
        typeLine(u"on=2"_s);
        QTRY_COMPARE_WITH_TIMEOUT(f.StringGrid3->Cells(1, 8), u"1"_s, 5000);
        QVERIFY(f.CheckOUT->Checked(2));
        typeLine(u"call=on=3"_s);
        QTRY_COMPARE_WITH_TIMEOUT(f.call->ItemIndex(), 1, 5000);
        QVERIFY(f.OUTx->Checked(3));
        QCOMPARE(f.StatusBar->currentMessage(), QString());

        typeLine(u"acnumber=7"_s);
        QTRY_COMPARE_WITH_TIMEOUT(f.StatusBar->currentMessage(),
                                  u"The device answered: ERROR: acnumber=<1..4>"_s, 5000);
        QVERIFY(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty());
    }

    // After a change in a box, the next box offers what the device then
    // holds, not the value read before the change.
    void nextBoxOffersTheDevicesNewValue_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("name") << u"ZmienNazwe"_s << "NAME"_ba << u"Garage ż"_s;
        QTest::newRow("PIN") << u"WprowadzPIN"_s << "PIN"_ba << u"4321"_s;
        QTest::newRow("SMS count") << u"IloscNumerow"_s << "ACNUMBER"_ba << u"3"_s;
        QTest::newRow("voltage") << u"BtVIN"_s << "VIN_COMPARE"_ba << u"1150"_s;
    }
    void nextBoxOffersTheDevicesNewValue()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, field);
        QFETCH(QString, typed);
        SimRig rig(Chunked + QStringList{u"--noise"_s});
        rig.open();
        QVERIFY(rig.tabsFilled());
        auto *control = rig.form.findChild<QPushButton *>(button);
        QString offered;
        const auto offer = [&](QWidget *box) { offered = box->findChild<QLineEdit *>()->text(); };
        rig.modals.expect([&](QWidget *box) {
            offer(box);
            Modals::type(typed)(box);
        });
        control->click();
        QVERIFY(offered != typed);
        // The device's settings, which the program asked for after the change.
        const auto held = [&] {
            for (const SettingsField &f : SettingsFields)
                if (field == f.name)
                    return rig.form.Settings.*f.member;
            return QByteArray();
        };
        QTRY_COMPARE_WITH_TIMEOUT(held(), typed.toUtf8(), 5000);
        rig.modals.expect([&](QWidget *box) {
            offer(box);
            Modals::cancel()(box);
        });
        control->click();
        QCOMPARE(offered, typed);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    void gprsParametersAndUrlComeBackInTheEdits()
    {
        SimRig rig(Chunked);
        rig.open();
        QVERIFY(rig.tabsFilled());
        TFormProgram &f = rig.form;
        QVERIFY(rig.showPage(f.GsmConfiguration, ReplyKind::Settings));
        retype(f.EdAPN, u"web.apn"_s);
        retype(f.EdPWD, u"secret"_s);
        retype(f.EdUser, u"me"_s);
        f.BtAPN->click();

        QVERIFY(rig.showPage(f.Setting, ReplyKind::Settings));
        QTest::keyClicks(f.Edit2, u"KEY1"_s);
        rig.modals.expect(Modals::type(u"1"_s));
        rig.modals.expect(Modals::type(u"2"_s));
        f.Button3->click();
        f.UstawURL->click();
        // Emptied by the program, not typed: sent edits follow the device's
        // next settings, so what they show now can only come from it.
        for (QLineEdit *edit : {f.EdAPN, f.EdPWD, f.EdUser, f.EdURL})
            edit->setText(QString());

        // The settings read after each line, and the page's.
        QVERIFY(rig.showPage(f.GsmConfiguration, ReplyKind::Settings));
        QTRY_COMPARE_WITH_TIMEOUT(f.EdURL->text(), u"api.example.com/update?key=KEY1&field1=#2"_s,
                                  5000);  // the device's server kept
        QCOMPARE(f.Settings.GPRSAPN, R"("web.apn","me","secret")"_ba);
        QCOMPARE(f.EdAPN->text(), u"web.apn"_s);
        QCOMPARE(f.EdUser->text(), u"me"_s);
        QCOMPARE(f.EdPWD->text(), u"secret"_s);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }
};

QTEST_MAIN(TestEndToEndTabs)
#include "tst_e2e_tabs.moc"
