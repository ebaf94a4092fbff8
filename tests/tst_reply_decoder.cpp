// Framed replies that come over the serial line end up in the controls, in
// any chunking; the logout marker leads through the login.
#include "link/lazserial.h"
#include "tabs.h"
#include "chatter.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Feeds device bytes to the form and checks what reaches the controls, the console and the device.
// The helpers build frames as a start character, fields parted by 0x1E, a four-character end mark
// and CR LF. Each test makes its own Rig and opens the port before the device speaks, so that the
// answers run through the real reading path. The logout tests also queue answers for modal boxes
// before the step that opens them, because the answer has to run while the box is up.
static QByteArray frame(char start, const QList<QByteArray> &fields, const char *end)
{
    // The separator stands only between fields, so a list ending in an empty field yields a
    // separator right before the end mark.
    return start + fields.join('\x1E') + end + "\r\n"_ba;
}

// Gives 42 fields, "s0" to "s41", so a value that lands in the wrong place shows its index. Field
// 0 keeps "s0" and is what the tests expect in VERSION. The overwritten ones are those whose
// length, quoting or use in an edit matters.
static QList<QByteArray> settingsFields()
{
    QList<QByteArray> fields;
    for (int i = 0; i < 42; ++i)
        fields << "s" + QByteArray::number(i);
    fields[1] = "1234";                             // CODE
    fields[2] = "1111";                             // PIN
    fields[3] = "7";                                // TIME
    fields[4] = "0";                                // REMOUNTS
    fields[5] = "2";                                // ACNUMBER
    fields[18] = "50";                              // VINHIS
    // With 40 characters against a limit of 32, the test sees the cut and not just a copy.
    fields[6] = QByteArray(40, 'N');                // NAME, cut to 32
    fields[19] = "\"internet\",\"user\",\"pass\"";  // GPRSAPN
    fields[41] = "api.example.org/update?key=K";    // HTTPURL
    return fields;
}

// Gives 29 fields: 0 to 11 are plain readings from 100 up, 12 to 19 temperatures, 20 to 23 inputs,
// 24 to 28 outputs. Tests cut this list by index, so a field added in the middle shifts their
// expectations.
static QList<QByteArray> inputFields()
{
    QList<QByteArray> fields;
    for (int i = 0; i < 12; ++i)
        fields << QByteArray::number(100 + i);
    fields[10] = "-600";  // DHT temperature: shown as it is
    // In these eight fields -600 is expected on screen as "n/a", unlike in field 10, where the
    // same text stays. The single 215 proves that a real value gets through between them.
    fields << "-600"
           << "215"
           << "-600"
           << "-600"
           << "-600"
           << "-600"
           << "-600"
           << "-600";
    fields << "0"
           << "1"
           << "1"
           << "0";  // INP1D..INP4D
    fields << "1"
           << "0"
           << "1"
           << "0"
           << "1";  // OUT0..OUT4
    return fields;
}

// Reads column 1 for the rows from..to, both ends included, so list index 0 is row "from".
static QStringList column(TStringGrid *grid, int from, int to)
{
    QStringList cells;
    for (int r = from; r <= to; ++r)
        cells << grid->Cells(1, r);
    return cells;
}

class TestReplyDecoder : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls the _data slot first and then runs the slot of the same name once per row. The
    // three sizes cover a frame in one read, cuts inside fields and the end mark, and a cut after
    // each byte.
    void settingsFrameInAnyChunking_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::newRow("whole") << 100000;
        QTest::newRow("7 bytes") << 7;
        QTest::newRow("1 byte") << 1;
    }
    void settingsFrameInAnyChunking()
    {
        QFETCH(int, chunk);
        Rig rig;
        rig.open();
        // The leading line checks that a frame is found when other text comes before its start
        // character.
        const QByteArray bytes = "noise before\r\n" + frame('*', settingsFields(), "####");
        // mid() clamps the last piece to what is left, so a chunk larger than the stream sends it
        // whole in a single pass.
        for (qsizetype at = 0; at < bytes.size(); at += chunk)
            QVERIFY(rig.deviceSays(bytes.mid(at, chunk)));
        const TSettings &s = rig.form.Settings;
        QCOMPARE(s.VERSION, "s0"_ba);
        QCOMPARE(s.NAME, QByteArray(32, 'N'));
        QCOMPARE(s.HTTPURL, "api.example.org/update?key=K"_ba);
        QCOMPARE(rig.form.EdAPN->text(), u"internet"_s);
        QCOMPARE(rig.form.EdUser->text(), u"user"_s);
        QCOMPARE(rig.form.EdPWD->text(), u"pass"_s);
        QCOMPARE(rig.form.EdURL->text(), u"api.example.org/update?key=K"_s);
        QCOMPARE(rig.form.EdTime1->text(), u"7"_s);
    }

    // What the user types into an edit that the settings fill survives a
    // talking device and new settings, until the user sends it; an edit the
    // user left alone follows the device.
    void typedSettingsSurviveTheTalkingDevice_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("typedInto");
        QTest::addColumn<QString>("shownIn");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("deviceValue");  // in shownIn, from the frame after the send
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("user name") << u"GsmConfiguration"_s << u"EdUser"_s << u"EdUser"_s << u"BtAPN"_s
                                   << u"user3"_s
                                   << "gprsapn=\"apn2\",\"typed\",\"pass2\"\r\nsetread\r\n"_ba;
        // The expected line joins the ticked output 0 with the edit's text after a "t": output 0
        // and "typed" give "reboot=0,ttyped".
        QTest::newRow("reboot delay") << u"ControlPanel"_s << u"EdTime1"_s << u"EdTime1"_s
                                      << u"BtReboot"_s << u"3"_s << "reboot=0,ttyped\r\ninpread\r\n"_ba;
        // Typing goes into Edit2 while the result is watched in EdURL, which is why the row names
        // two edits.
        QTest::newRow("URL key") << u"Setting"_s << u"Edit2"_s << u"EdURL"_s << u"UstawURL"_s
                                 << u"url3"_s << "key=typed\r\nsetread\r\n"_ba;
    }
    void typedSettingsSurviveTheTalkingDevice()
    {
        QFETCH(QString, page);
        QFETCH(QString, typedInto);
        QFETCH(QString, shownIn);
        QFETCH(QString, button);
        QFETCH(QString, deviceValue);
        QFETCH(QByteArray, sent);
        Rig rig;
        TFormProgram &f = rig.form;
        auto *typed = f.findChild<QLineEdit *>(typedInto);
        auto *shown = f.findChild<QLineEdit *>(shownIn);
        // The number marks which frame a value came from: frame 1 gives TIME "11" and "user1",
        // frame 2 gives "12" and "user2". Frame 3 has the plain TIME "3" that the reboot row waits
        // for.
        auto frameOf = [](int n) {
            const QByteArray i = QByteArray::number(n);
            return settingsFrame({{"TIME", n == 3 ? "3" : "1" + i},
                                  {"GPRSAPN", "\"apn" + i + "\",\"user" + i + "\",\"pass" + i + '"'},
                                  {"HTTPURL", "url" + i}});
        };
        rig.open();
        Chatter chatter(&rig.device);
        // The page has to be in front before the click, since an edit on a hidden page cannot take
        // the keyboard focus.
        f.PageControl->setCurrentWidget(f.findChild<QWidget *>(page));
        QVERIFY(rig.deviceSays(frameOf(1)));
        QTRY_COMPARE(f.EdAPN->text(), u"apn1"_s);
        if (page == u"ControlPanel"_s)
            clickItem(f.CheckOUT, 0);  // an output for the reboot

        QTest::mouseClick(typed, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), typed);
        // Selects the old text so that typing replaces it; otherwise "typed" would be added to
        // what frame 1 put there.
        QVERIFY(pressKey(Qt::Key_A, Qt::ControlModifier));
        QVERIFY(typeKeys(u"typed"_s));
        // Taken from the watched edit, which may hold more than the typed word, hence endsWith
        // below and the full comparison later.
        const QString typedText = shown->text();
        QVERIFY(typedText.endsWith(u"typed"_s));
        const int heard = chatter.lines();
        // Lets at least six more device lines arrive, so the typed text is tested against ongoing
        // traffic and not a silent line.
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() >= heard + 6; }, 10000));
        QVERIFY(rig.deviceSays(frameOf(2)));
        QTRY_COMPARE(f.EdAPN->text(), u"apn2"_s);  // left alone: follows the device
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() >= heard + 10; }, 10000));
        QCOMPARE(shown->text(), typedText);

        (void)rig.device.readAvailable();
        if (button == u"BtReboot"_s)
            rig.modals.expect(Modals::press(QMessageBox::Yes));
        QTest::mouseClick(f.findChild<QPushButton *>(button), Qt::LeftButton);
        const QByteArray written = rig.device.readAvailable(300);
        // For the user name row the line mixes sources: "apn2" and "pass2" come from frame 2,
        // "typed" from the user. This shows that untouched edits had moved on before the send.
        QVERIFY2(written.endsWith(sent), written.constData());
        // After the send the edit follows the device again, so frame 3 must replace the typed
        // text, for example with "user3".
        QVERIFY(rig.deviceSays(frameOf(3)));
        QTRY_COMPARE(shown->text(), deviceValue);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    void shortSettingsFrameLeavesTheEdits()
    {
        Rig rig;
        rig.open();
        QVERIFY(rig.deviceSays(frame('*', settingsFields(), "####")));
        rig.form.EdURL->setText(u"kept"_s);
        // Fields 0 to 19 reach GPRSAPN but stop well before HTTPURL at 41. Fields that did arrive
        // are stored, the URL keeps its earlier value, and the edit is not refilled.
        QList<QByteArray> twenty = settingsFields().mid(0, 20);
        twenty[0] = "new";
        QVERIFY(rig.deviceSays(frame('*', twenty, "####")));
        QCOMPARE(rig.form.Settings.VERSION, "new"_ba);
        QCOMPARE(rig.form.Settings.HTTPURL, "api.example.org/update?key=K"_ba);
        QCOMPARE(rig.form.EdURL->text(), u"kept"_s);
    }

    void inputStateFrameFillsGridsPanelsAndMarksWithoutWriting()
    {
        Rig rig;
        rig.open();
        QVERIFY(rig.deviceSays(frame('!', inputFields(), "@@@@")));
        // Index 10 is grid row 11, which holds field 10.
        QCOMPARE(column(rig.form.StringGrid1, 1, 12).at(10), u"-600"_s);
        QCOMPARE(column(rig.form.StringGrid2, 1, 8),
                 (QStringList{u"n/a"_s, u"215"_s, u"n/a"_s, u"n/a"_s, u"n/a"_s, u"n/a"_s, u"n/a"_s,
                              u"n/a"_s}));
        // Rows 1 to 4 are the inputs and rows 6 to 10 the outputs; rows 5, 11 and 12 show "--".
        QCOMPARE(column(rig.form.StringGrid3, 1, 12),
                 (QStringList{u"0"_s, u"1"_s, u"1"_s, u"0"_s, u"--"_s, u"1"_s, u"0"_s, u"1"_s, u"0"_s,
                              u"1"_s, u"--"_s, u"--"_s}));
        QCOMPARE(rig.form.PanelInputs->text(), u"INPUTS: 0 , 1 , 1 ,0"_s);
        QCOMPARE(rig.form.PanelOutputs->text(), u"OUT: 1 , 0 , 1 ,0 , 1"_s);
        const bool marks[5] = {true, false, true, false, true};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(rig.form.CheckOUT->Checked(i), marks[i]);
        // Ticking the marks from a frame must not act like a user's click, which would send the
        // state back to the device as a command.
        QCOMPARE(rig.device.readAvailable(200), QByteArray());  // no "on=" or "off="
    }

    void shortInputStateFrameStopsBeforePanelZero()
    {
        Rig rig;
        rig.open();
        // Cuts right after the fourth input, field 23. The input rows and panel must be filled,
        // while row 6, the output panel and the marks show nothing of the missing outputs.
        QList<QByteArray> fields = inputFields().mid(0, 24);
        QVERIFY(rig.deviceSays(frame('!', fields, "@@@@")));
        QCOMPARE(rig.form.StringGrid3->Cells(1, 4), u"0"_s);
        QCOMPARE(rig.form.PanelInputs->text(), u"INPUTS: 0 , 1 , 1 ,0"_s);
        QCOMPARE(rig.form.StringGrid3->Cells(1, 6), QString());
        QCOMPARE(rig.form.PanelOutputs->text(), u"OUTPUT's:"_s);
        QVERIFY(!rig.form.CheckOUT->Checked(0));
    }

    void numberListFrame_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("four") << "^+481\x1E+482\x1E+483\x1E+484&&&&\r\n"_ba
                              << QStringList{u"1: +481"_s, u"2: +482"_s, u"3: +483"_s, u"4: +484"_s};
        // The literal is split after \x1E because a hex escape takes in any hex digits that
        // follow: "\x1E2" would be one escape. The separator before the end mark counts as opening
        // a fifth, empty item.
        QTest::newRow("trailing separator")
            << "^1\x1E"
               "2\x1E"
               "3\x1E"
               "4\x1E&&&&"_ba
            << QStringList{u"1: 1"_s, u"2: 2"_s, u"3: 3"_s, u"4: 4"_s, u"5: (empty)"_s};
        QTest::newRow("empty second") << "^1\x1E\x1E"
                                         "3&&&&\r\n"_ba
                                      << QStringList{u"1: 1"_s, u"2: (empty)"_s, u"3: 3"_s};
    }
    void numberListFrame()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, items);
        Rig rig;
        rig.open();
        QVERIFY(rig.deviceSays(bytes));
        QStringList shown;
        for (int i = 0; i < rig.form.ListBoxNumRead1->count(); ++i)
            shown << rig.form.ListBoxNumRead1->item(i)->text();
        QCOMPARE(shown, items);
        // Neither later text nor a new list drops the choice.
        rig.form.ListBoxNumRead1->setCurrentRow(1);
        QVERIFY(rig.deviceSays("OK\r\n"));
        QVERIFY(rig.deviceSays(bytes));
        QCOMPARE(rig.form.ListBoxNumRead1->currentRow(), 1);
    }

    // The answers to the three state requests in one read: each is decoded,
    // as when they come one by one.
    void everyFrameOfOneReadIsDecoded()
    {
        Rig rig;
        rig.open();
        int settingsArrived = 0;
        // Counts the signal, so a settings frame decoded twice out of the one read would be
        // noticed.
        connect(&rig.form, &TFormProgram::SettingsFrameArrived, &rig.form, [&] { ++settingsArrived; });
        QVERIFY(rig.deviceSays(frame('!', inputFields(), "@@@@") + frame('*', settingsFields(), "####")
                               + frame('^', {"+481", "+482"}, "&&&&") + "OK - done\r\n"));
        QCOMPARE(rig.form.PanelOutputs->text(), u"OUT: 1 , 0 , 1 ,0 , 1"_s);
        QCOMPARE(rig.form.Settings.VERSION, "s0"_ba);
        QCOMPARE(rig.form.EdAPN->text(), u"internet"_s);
        QCOMPARE(settingsArrived, 1);
        QCOMPARE(rig.form.ListBoxNumRead1->count(), 2);
        // The single dash in "OK - done" must not be taken for a logout, which would have cleared
        // the console.
        QVERIFY(rig.form.Memo->bytes().endsWith("&&&&\r\nOK - done\r\n"));
    }

    // The logout marker: console cleared, status, the code prompt without a
    // click, then the state requests; what the device sends while the prompt
    // is open reaches the console only after them.
    // Text after the marker in the same read follows the state requests.
    void logoutLeadsThroughTheLogin_data()
    {
        QTest::addColumn<QByteArray>("marker");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("marker") << "----\r\n"_ba
                                << ""_ba;
        QTest::newRow("ten dashes, then letters") << "----------\r\n"_ba
                                                  << "abc 12\r\n"_ba;
        QTest::newRow("a dash in the text after it") << "----\r\n"_ba
                                                     << "GSM - OK\r\n"_ba;
        // "boot" lies between the two markers and is expected nowhere: the second marker clears it
        // too, yet only one prompt opens.
        QTest::newRow("two in one read: one prompt") << "----\r\nboot\r\n----\r\n"_ba
                                                     << ""_ba;
        // A dash at the end of a read could be the start of a marker, but must still be shown. The
        // console is expected to read "VIN -during prompt".
        QTest::newRow("a lone dash at the end") << "----\r\n"_ba
                                                << "VIN -"_ba;
    }
    void logoutLeadsThroughTheLogin()
    {
        QFETCH(QByteArray, marker);
        QFETCH(QByteArray, after);
        Rig rig;
        rig.open();
        QVERIFY(rig.deviceSays("earlier text\r\n"));
        // Starts from "unset" so that the later comparison with an empty console fails if the
        // prompt never opened.
        QByteArray consoleAtPrompt = "unset", consoleAfterDeviceSpoke = "unset";
        rig.modals.expect([&](QWidget *dialog) {
            consoleAtPrompt = rig.form.Memo->bytes();
            rig.device.write("during prompt\r\n");
            // Runs the event loop under the open prompt, giving the new bytes time to arrive; the
            // console must still be empty afterwards.
            QTest::qWait(100);
            consoleAfterDeviceSpoke = rig.form.Memo->bytes();
            Modals::type(u"1234"_s)(dialog);
        });
        rig.device.write(marker + after);
        const QByteArray expected = "1234\r\n" + StateRequestBytes;
        QCOMPARE(rig.device.read(expected.size()), expected);
        QCOMPARE(consoleAtPrompt, QByteArray());
        QCOMPARE(consoleAfterDeviceSpoke, QByteArray());
        QCOMPARE(rig.modals.seen.size(), 1);
        QCOMPARE(rig.modals.seen.first().text, u"Enter code:"_s);
        QCOMPARE(rig.form.PanelLogin->text(), u"Login status: WAITING…"_s);  // the code went out
        // Text that shared a read with the marker comes before text sent during the prompt, so the
        // device's order is kept.
        QTRY_COMPARE(rig.form.Memo->bytes(), after + "during prompt\r\n");
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // Logouts while another box is open, the device talking: each clears the
    // console at once; the code prompt comes once, after that box closed.
    void logoutWaitsForTheOpenBox()
    {
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        int clears = 0;
        // Counts the changes that leave the console empty. Looking at the console later would not
        // do, as the talking device soon fills it again.
        connect(rig.form.Memo, &TConsoleMemo::Change, &rig.form,
                [&] { clears += rig.form.Memo->bytes().isEmpty(); });
        bool clearedUnderTheBox = false;
        rig.modals.expect([&](QWidget *dialog) {  // "Enter new code:"
            rig.device.write("----\r\n");
            const bool first = QTest::qWaitFor([&] { return clears >= 1; }, 10000);
            rig.device.write("VIN=1\r\n----------\r\n");
            // If the first clear never came, the second wait is skipped and the flag stays false.
            clearedUnderTheBox = first && QTest::qWaitFor([&] { return clears >= 2; }, 10000);
            // Cancelling ends the code change without a line of its own, so the bytes read below
            // come from the login alone.
            Modals::cancel()(dialog);
        });
        rig.modals.expect(Modals::type(u"1234"_s));
        rig.form.ZmienKodAutoryzacji->click();
        QVERIFY(clearedUnderTheBox);
        const QByteArray expected = "1234\r\n" + StateRequestBytes;
        QCOMPARE(rig.device.read(expected.size(), 10000), expected);
        QCOMPARE(rig.form.PanelLogin->text(), u"Login status: WAITING…"_s);  // the code went out
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() > 3; }, 10000));
        // Two boxes for two logouts: the cancelled one and a single code prompt.
        QCOMPARE(rig.modals.seen.size(), 2);
        QCOMPARE(rig.modals.seen[1].text, u"Enter code:"_s);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestReplyDecoder)
#include "tst_reply_decoder.moc"
