// The "Number Settings" tab through a real pseudo-terminal: choosing and
// saving a telephone number, and the call response.
#include "chatter.h"
#include "tabs.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

// One list frame: ^ opens it, &&&& closes it and \x1E stands between the entries. The third entry
// is a single space, which the list shows as "(empty)". The hex escape takes in every hex digit
// that follows it, so it ends correctly here only because a plus sign or a space comes next.
static const QByteArray FourNumbers = "^+48600100200\x1E+48600100201\x1E \x1E+48600100203&&&&\r\n";
static const QString NoContent = u"You have not entered the content."_s;
static const QString NoPosition = u"Choose the position of the number in the list first."_s;

// The page in front (which asks for the numbers), the list filled, then the
// port open or closed.
static void onNumbersPage(Rig &rig, bool portOpen, const QByteArray &numbers = FourNumbers)
{
    // The third argument is the request that belongs to this page. The same line goes out again
    // after each save, so the tests below expect it behind every "number=" line.
    openOnPage(rig, rig.form.NumbersSettings, "numread=1\r\n");
    QVERIFY(rig.deviceSays(numbers));
    // Closed only after the list has been filled, so that a test with the port closed still has
    // entries to click.
    if (!portOpen)
        rig.form.OpenComBtn->click();
}

// Enter, sent to whatever has the keyboard focus.
static void pressEnter()
{
    // Asking for the focused widget instead of naming the edit makes the tests fail when the focus
    // is not where the user would have it.
    QWidget *focused = QApplication::focusWidget();
    // QVERIFY returns from here on failure, so keyClick never gets a null widget.
    QVERIFY(focused);
    QTest::keyClick(focused, Qt::Key_Return);
}

class TestNumberSettings : public QObject {
    Q_OBJECT
private slots:
    void saveNumber_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("number");  // in the edit once chosen
        QTest::addColumn<QString>("typed");   // appended to it
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QByteArray>("line");
        // List rows count from 0, positions on the wire from 1: row 1 gives "number=2:". The typed
        // text is added to the number already there, so +48600100201 and 9 make +486001002019.
        QTest::newRow("second entry, Save")
            << 1 << u"+48600100201"_s << u"9"_s << false << "number=2:+486001002019\r\n"_ba;
        QTest::newRow("fourth entry, Enter")
            << 3 << u"+48600100203"_s << u"0"_s << true << "number=4:+486001002030\r\n"_ba;
        // The entry is a space in the frame, yet the edit must come up empty. A space taken over
        // would end up in front of the number sent.
        QTest::newRow("empty position: an empty edit")
            << 2 << QString() << u"+48600100999"_s << false << "number=3:+48600100999\r\n"_ba;
    }
    void saveNumber()
    {
        QFETCH(int, row);
        QFETCH(QString, number);
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QByteArray, line);
        Rig rig;
        onNumbersPage(rig, true);
        TFormProgram &f = rig.form;
        QVERIFY(!f.ZapiszNumer->isEnabled());
        clickEntry(f.ListBoxNumRead1, row);
        QCOMPARE(f.Edit1->text(), number);
        QVERIFY(f.ZapiszNumer->isEnabled());
        // The focus may reach the edit only after the click has been handled, so this polls
        // instead of comparing once.
        QTRY_COMPARE(QApplication::focusWidget(), f.Edit1);
        // End drops a selection and puts the cursor behind the number; otherwise the typed digit
        // could replace the text or land inside it.
        QTest::keyClick(f.Edit1, Qt::Key_End);
        QTest::keyClicks(f.Edit1, typed);
        if (byEnter)
            pressEnter();
        else
            f.ZapiszNumer->click();
        QCOMPARE(rig.device.readAvailable(), line + "numread=1\r\n");
        QCOMPARE(f.Edit1->text(), QString());
        QVERIFY(!f.ZapiszNumer->isEnabled());
        // Checked for Enter only: the focus goes back to the list, ready for the next choice.
        if (byEnter)
            QCOMPARE(QApplication::focusWidget(), f.ListBoxNumRead1);
        QVERIFY(rig.modals.seen.isEmpty());
    }

    // A refused save writes nothing and leaves the edit and "Save" as they were.
    void refusedSave_data()
    {
        QTest::addColumn<bool>("choose");  // click the second entry first
        QTest::addColumn<bool>("portOpen");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<bool>("emptyEdit");
        QTest::addColumn<QString>("message");
        QTest::newRow("clearing declined") << true << true << false << true << u"Clear position 2?"_s;
        // Nothing is chosen and the port is closed here as well, so this row also fixes the order:
        // missing content is named ahead of a missing position and ahead of the connection prompt.
        QTest::newRow("empty edit by Enter") << false << false << true << true << NoContent;
        QTest::newRow("nothing chosen, Enter") << false << true << true << false << NoPosition;
        // Position and number are both in order, so the closed port is the only thing left to stop
        // the save.
        QTest::newRow("prompt declined") << true << false << false << false
                                         << u"Pelmora not connected. Do You like establish conection?"_s;
    }
    void refusedSave()
    {
        QFETCH(bool, choose);
        QFETCH(bool, portOpen);
        QFETCH(bool, byEnter);
        QFETCH(bool, emptyEdit);
        QFETCH(QString, message);
        Rig rig;
        onNumbersPage(rig, portOpen);
        TFormProgram &f = rig.form;
        // Passing through the list marks its first entry as current, which
        // is no choice.
        f.ListBoxNumRead1->setFocus();
        if (choose)
            clickEntry(f.ListBoxNumRead1, 1);
        f.Edit1->setFocus();
        retype(f.Edit1, emptyEdit ? QString() : u"+48123"_s);
        const bool saveEnabled = f.ZapiszNumer->isEnabled();
        // "Save" follows the choice, not the text: with +48123 typed but no entry clicked it stays
        // disabled. That is why the rows without a choice go by Enter.
        QCOMPARE(saveEnabled, choose);
        // The two fixed messages only inform and are closed with OK; the other two are questions,
        // declined with No.
        rig.modals.expect(Modals::press(
            message == NoContent || message == NoPosition ? QMessageBox::Ok : QMessageBox::No));
        if (byEnter)
            pressEnter();
        else
            f.ZapiszNumer->click();
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QCOMPARE(rig.modals.seen.size(), 1);
        QCOMPARE(rig.modals.seen[0].text, message);
        QCOMPARE(f.Edit1->text(), emptyEdit ? QString() : u"+48123"_s);
        QCOMPARE(f.ZapiszNumer->isEnabled(), saveEnabled);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // A chosen position whose edit the user empties is cleared once the user
    // says Yes, while the device talks.
    void emptiedPositionIsCleared_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Save") << false;
        QTest::newRow("Enter") << true;
    }
    void emptiedPositionIsCleared()
    {
        QFETCH(bool, byEnter);
        Rig rig;
        onNumbersPage(rig, true);
        Chatter chatter(&rig.device);
        TFormProgram &f = rig.form;
        clickEntry(f.ListBoxNumRead1, 1);
        // The keys below name no widget, so the edit must have the focus before they are pressed.
        QTRY_COMPARE(QApplication::focusWidget(), f.Edit1);
        QVERIFY(pressKey(Qt::Key_A, Qt::ControlModifier) && pressKey(Qt::Key_Delete));
        // Lets more than two lines from the device arrive between emptying and saving, to show
        // that they do not put the old number back.
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() > 2; }));
        QCOMPARE(f.Edit1->text(), QString());
        rig.modals.expect(Modals::press(QMessageBox::Yes));
        if (byEnter)
            pressEnter();
        else
            QTest::mouseClick(f.ZapiszNumer, Qt::LeftButton);
        // Nothing after the colon clears the position; the list is then asked for again, as after
        // any other save.
        QCOMPARE(rig.device.readAvailable(), "number=2:\r\nnumread=1\r\n"_ba);
        QCOMPARE(rig.modals.seen.size(), 1);
        QCOMPARE(rig.modals.seen[0].text, u"Clear position 2?"_s);
        QVERIFY(!f.ZapiszNumer->isEnabled());
        QCOMPARE(f.ZapiszNumer->toolTip(), u"Choose a position in the list first."_s);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // The device talks and sends its list again while the user chooses a
    // position and types: the choice and the typed number stay.
    void choiceSurvivesTheTalkingDevice()
    {
        Rig rig;
        onNumbersPage(rig, true);
        TFormProgram &f = rig.form;
        QStringList shown;
        for (int i = 0; i < f.ListBoxNumRead1->count(); ++i)
            shown << f.ListBoxNumRead1->item(i)->text();
        QCOMPARE(shown, (QStringList{u"1: +48600100200"_s, u"2: +48600100201"_s, u"3: (empty)"_s,
                                     u"4: +48600100203"_s}));
        // Started only after the list has been compared, so that check runs without background
        // text.
        Chatter chatter(&rig.device);
        clickEntry(f.ListBoxNumRead1, 2);
        QTRY_COMPARE(QApplication::focusWidget(), f.Edit1);
        QCOMPARE(f.Edit1->text(), QString());
        QVERIFY(typeKeys(u"+48600"_s));
        // The full list comes in halfway through the number. If it reset the choice, the edit or
        // the focus, "+48600" and "100999" would no longer join to +48600100999 for position 3.
        QVERIFY(rig.deviceSays(FourNumbers));
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() >= 8; }, 10000));
        QVERIFY(typeKeys(u"100999"_s));
        QCOMPARE(f.ListBoxNumRead1->currentRow(), 2);
        (void)rig.device.readAvailable();
        // What the program had sent so far was read away just above, so the next comparison sees
        // the save alone.
        QVERIFY(pressKey(Qt::Key_Return));
        QCOMPARE(rig.device.readAvailable(300), "number=3:+48600100999\r\nnumread=1\r\n"_ba);
        QVERIFY(rig.modals.seen.isEmpty());
    }

    // A frame with one number and no \x1E: clicking its entry makes no choice, so the edit stays
    // empty and "Save" disabled.
    void clickOnASingleEntryDoesNothing()
    {
        Rig rig;
        onNumbersPage(rig, true, "^+48600100200&&&&\r\n");
        clickEntry(rig.form.ListBoxNumRead1, 0);
        QCOMPARE(rig.form.Edit1->text(), QString());
        QVERIFY(!rig.form.ZapiszNumer->isEnabled());
    }

    // "Set" is enabled by the first click on an output. A choice that makes
    // no command is named before any prompt and nothing goes out, also when
    // a complete response went out before: that one is not sent again.
    void incompleteCallResponse_data()
    {
        QTest::addColumn<bool>("onBefore");  // "on" with OUT1 sent first, OUT1 then unticked
        QTest::addColumn<int>("choice");     // -1: none
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("delay");  // typed into the call's delay; null: left empty
        QTest::addColumn<bool>("portOpen");
        QTest::addColumn<QString>("missing");
        const QString output = u"tick at least one output"_s;
        QTest::newRow("off after on OUT1") << true << 2 << QList<int>{} << QString() << true << output;
        QTest::newRow("on, nothing ticked") << false << 1 << QList<int>{} << QString() << true << output;
        QTest::newRow("no choice") << false << -1 << QList<int>{0} << QString() << true
                                   << u"choose reboot, on or off"_s;
        QTest::newRow("reboot, no delay") << false << 0 << QList<int>{1} << QString() << true
                                          << u"enter the reboot delay in whole seconds"_s;
        QTest::newRow("reboot, delay not whole seconds")
            << false << 0 << QList<int>{1} << u"2.5"_s << true
            << u"enter the reboot delay in whole seconds"_s;
        QTest::newRow("nothing, port closed: no prompt")
            << false << -1 << QList<int>{} << QString() << false
            << u"choose reboot, on or off; tick at least one output"_s;
    }
    void incompleteCallResponse()
    {
        QFETCH(bool, onBefore);
        QFETCH(int, choice);
        QFETCH(QList<int>, ticked);
        QFETCH(QString, delay);
        QFETCH(bool, portOpen);
        QFETCH(QString, missing);
        Rig rig;
        Chatter chatter(&rig.device);
        onNumbersPage(rig, portOpen);
        TFormProgram &f = rig.form;
        QVERIFY(!f.Zastosuj->isEnabled());
        clickItem(f.OUTx, 1);
        clickItem(f.OUTx, 1);  // ticked and unticked: "Set" is enabled for good
        QVERIFY(f.Zastosuj->isEnabled());
        if (onBefore) {
            clickItem(f.call, 1);
            clickItem(f.OUTx, 1);
            f.Zastosuj->click();
            QCOMPARE(rig.device.readAvailable(), "call=on=1\r\nsetread\r\n"_ba);
            clickItem(f.OUTx, 1);
        }
        if (choice >= 0)
            clickItem(f.call, choice);
        for (int i : ticked)
            clickItem(f.OUTx, i);
        if (!delay.isNull())
            retype(f.EdCallDelay, delay);
        QTRY_VERIFY(chatter.lines() >= 2);

        rig.modals.expect(Modals::press(QMessageBox::Ok));
        f.Zastosuj->click();
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QVERIFY(rig.modals.answered() && rig.modals.unexpected.isEmpty());
        QCOMPARE(rig.modals.seen.size(), 1);
        QCOMPARE(rig.modals.seen[0].text,
                 u"The call response is not complete: "_s + missing + u".\nNothing was sent."_s);
    }

    // The call's delay is the device's (CALL_FUNCTION), not the reboot
    // command's (TIME): "Set" sends what the tab shows. Typed, it stays while
    // the device talks and sends its settings, until it is sent.
    void callDelayIsTheCallResponses()
    {
        Rig rig;
        onNumbersPage(rig, true);
        Chatter chatter(&rig.device);
        TFormProgram &f = rig.form;
        const QByteArray settings = settingsFrame({{"TIME", "7"}, {"CALL_FUNCTION", "reboot=1,t5"}});
        QVERIFY(rig.deviceSays(settings));
        QCOMPARE(f.EdTime1->text(), u"7"_s);
        QCOMPARE(f.EdCallDelay->text(), u"5"_s);
        QCOMPARE(f.call->ItemIndex(), 0);

        // A delay typed is enough for "Set", and stays while the device talks.
        QVERIFY(!f.Zastosuj->isEnabled());
        QTest::mouseClick(f.EdCallDelay, Qt::LeftButton);
        QVERIFY(pressKey(Qt::Key_A, Qt::ControlModifier) && typeKeys(u"9"_s));
        QVERIFY(f.Zastosuj->isEnabled());
        QVERIFY(rig.deviceSays(settings));
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() > 4; }));
        QCOMPARE(f.EdCallDelay->text(), u"9"_s);
        QTest::mouseClick(f.Zastosuj, Qt::LeftButton);
        QCOMPARE(rig.device.readAvailable(), "call=reboot=1,t9\r\nsetread\r\n"_ba);
        QVERIFY(rig.deviceSays(settings));
        QCOMPARE(f.EdCallDelay->text(), u"5"_s);  // sent: the device's again

        clickItem(f.OUTx, 1);
        clickItem(f.OUTx, 1);  // OUT1 ticked as the device has it
        QTest::mouseClick(f.Zastosuj, Qt::LeftButton);
        QCOMPARE(rig.device.readAvailable(), "call=reboot=1,t5\r\nsetread\r\n"_ba);
        QCOMPARE(f.EdTime1->text(), u"7"_s);
        QVERIFY(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty());
    }

    void callResponse_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("delay");  // typed into the call's delay; null: left empty
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("reboot OUT0, OUT2")
            << 0 << QList<int>{2, 0} << u"3"_s << "call=reboot=0,2,t3\r\nsetread\r\n"_ba;
        QTest::newRow("reboot, delay 10")
            << 0 << QList<int>{4} << u"10"_s << "call=reboot=4,t10\r\nsetread\r\n"_ba;
        QTest::newRow("on OUT4") << 1 << QList<int>{4} << QString() << "call=on=4\r\nsetread\r\n"_ba;
        QTest::newRow("off all five")
            << 2 << QList<int>{0, 1, 2, 3, 4} << QString() << "call=off=0,1,2,3,4\r\nsetread\r\n"_ba;
    }
    void callResponse()
    {
        QFETCH(int, choice);
        QFETCH(QList<int>, ticked);
        QFETCH(QString, delay);
        QFETCH(QByteArray, line);
        Rig rig;
        onNumbersPage(rig, true);
        TFormProgram &f = rig.form;
        QCOMPARE(f.EdCallDelay->text(), QString());
        clickItem(f.call, choice);
        QVERIFY(!f.Zastosuj->isEnabled());  // a response choice does not enable "Set"
        if (!delay.isNull())
            retype(f.EdCallDelay, delay);
        for (int i : ticked)
            clickItem(f.OUTx, i);
        f.Zastosuj->click();
        QCOMPARE(rig.device.readAvailable(), line);
        QVERIFY(rig.modals.seen.isEmpty());
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below,
// after the class; without it the program does not link.
QTEST_MAIN(TestNumberSettings)
#include "tst_number_settings.moc"
