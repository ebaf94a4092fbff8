// The buttons of the configuration tabs that write one line, with or without
// an input box, through a real pseudo-terminal: the box's title, prompt,
// masking and default, and what OK and Cancel send.
#include "chatter.h"
#include "tabs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

// An answer is stored in a table column and fetched back through QVariant, so its type must be
// known to Qt's meta-type system. The macro has to stand at global scope, ahead of the first
// addColumn that uses the type.
Q_DECLARE_METATYPE(Modals::Action)
using Setup = std::function<void(TFormProgram &)>;
// The setup steps of a page travel as a table column too, so one test body can prepare quite
// different pages.
Q_DECLARE_METATYPE(Setup)

// The tab page that holds a control.
static QWidget *pageOf(TFormProgram &form, const QWidget *control)
{
    // isAncestorOf looks through every level of nesting, so a button inside group boxes is still
    // traced to its page.
    for (int i = 0; i < form.PageControl->count(); ++i)
        if (form.PageControl->widget(i)->isAncestorOf(control))
            return form.PageControl->widget(i);
    // Null tells onItsPage that the button sits outside the tabs, so there is no page to bring to
    // the front.
    return nullptr;
}

// The line the page sends for its own data. onItsPage hands it to openOnPage, so that the tests
// can afterwards compare the port's bytes exactly.
static QByteArray requestOf(TFormProgram &form, const QWidget *page)
{
    if (page == form.Console)
        return {};
    return page == form.NumbersSettings ? "numread=1\r\n"_ba : "setread\r\n"_ba;
}

// A button with its page in front (the page's request answered nothing),
// then the port left open or closed. A button on no page: the port opened.
static QPushButton *onItsPage(Rig &rig, const QString &button, bool portOpen = true)
{
    // The string must be the object name of a push button in the form. The tests use the pointer
    // without a null check.
    auto *control = rig.form.findChild<QPushButton *>(button);
    if (QWidget *page = pageOf(rig.form, control))
        openOnPage(rig, page, requestOf(rig.form, page), portOpen);
    else
        rig.open();
    return control;
}

// Each test is paired with a _data slot, and Qt Test runs the body once per row. Each run builds
// its own Rig, so no port state, queued answer or box record passes from one row to the next.
class TestTabButtons : public QObject {
    Q_OBJECT
private slots:
    void buttonWritesItsLine_data()
    {
        // The names and types here must match the QFETCH lines in the test body, and the order
        // must match the << chain in row below.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("before");      // from the device first
        QTest::addColumn<Modals::Action>("answer");  // none: no box
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QByteArray>("line");
        const QString tools = u"Pelmora Tools"_s;
        // Rows that pass this as "before" have the device report a name, PIN and count ahead of
        // the click, so their box opens with the device's values already received.
        const QByteArray device = settingsFrame(
            {{"NAME", "Pelmora 7"}, {"PIN", "1111"}, {"ACNUMBER", "2"}});
        // A default-constructed action tests false, and the body reads that as "this button must
        // open no box".
        const Modals::Action none;
        // Keeps the column order in one place. An empty "before" sends no frame, and an empty
        // "line" requires that the click writes nothing at all.
        auto row = [&](const char *name, const char *button, const QByteArray &before,
                       const Modals::Action &answer, const QString &title, const QString &prompt,
                       const QByteArray &line) {
            QTest::newRow(name) << QString::fromLatin1(button) << before << answer << title << prompt
                                << line;
        };

        // A change in a box is followed by the settings request: the next box
        // offers what the device then holds.

        // Events Config
        const QString voltage = u"Enter value of voltage:"_s;
        const QString hysteresis = u"Enter value of histeresis:"_s;
        row("vinset typed", "BtVIN", {}, Modals::type(u"1150"_s), tools, voltage,
            "vinset=1150\r\nsetread\r\n");
        row("vinset cancelled", "BtVIN", {}, Modals::cancel(), tools, voltage, "");
        row("vinhis typed", "BtHis", {}, Modals::type(u"50"_s), tools, hysteresis,
            "vinhis=50\r\nsetread\r\n");
        row("vinhis cancelled", "BtHis", {}, Modals::cancel(), tools, hysteresis, "");
        // Buttons without a box leave title and prompt empty, and the body skips both comparisons
        // for them.
        row("start VIN monitoring", "vinmonon", {}, none, {}, {}, "vinmon=1\r\nsetread\r\n");
        row("stop VIN monitoring", "vinmonoff", {}, none, {}, {}, "vinmon=0\r\nsetread\r\n");

        // General Settings
        const QString rename = u"Enter new name:"_s;
        const QString interval =
            u"Enter time interval at which data will be sent.\r\nNumber 0 cancel automatic sending:"_s;
        row("name typed", "ZmienNazwe", device, Modals::type(u"Garage 2"_s), tools, rename,
            "name=Garage 2\r\nsetread\r\n");
        row("name cancelled", "ZmienNazwe", device, Modals::cancel(), tools, rename, "");
        // OK on an emptied box is not the same as Cancel: it sends "name=" with no value, while
        // Cancel sends nothing.
        row("name emptied", "ZmienNazwe", device, Modals::type(QString()), tools, rename,
            "name=\r\nsetread\r\n");
        // The limit counts UTF-8 bytes, not letters: ż takes two, so 16 letters make exactly 32
        // bytes and still pass. The 17-letter row of tooLongValueInABoxIsRefused is the other side
        // of this limit.
        row("name of 32 bytes, the most the device keeps", "ZmienNazwe", device,
            Modals::type(QString(16, u'ż')), tools, rename,
            "name=" + QString(16, u'ż').toUtf8() + "\r\nsetread\r\n");
        row("autosend typed", "Bthttpautosend", {}, Modals::type(u"60"_s), tools, interval,
            "httpautosend=60\r\nsetread\r\n");
        row("autosend cancelled", "Bthttpautosend", {}, Modals::cancel(), tools, interval, "");
        row("HTTP 1.0", "httpver10", {}, none, {}, {}, "httpver=0\r\nsetread\r\n");
        row("HTTP 1.1", "httpver11", {}, none, {}, {}, "httpver=1\r\nsetread\r\n");
        // No settings request follows this line, unlike the other switches above. The same goes
        // for the upgrade and GPRS start and stop rows, so an added "setread" would fail them.
        row("reset on", "reseton", {}, none, {}, {}, "settingsreset=1\r\n");
        row("reset off", "resetoff", {}, none, {}, {}, "settingsreset=0\r\n");
        const QString upgrade = u"Are you sure to switch the device to UPGRADE mode? It then waits for "
                                "the Tarvik_upgrade.exe software."_s;
        // This box asks a question instead of taking text, so the answer is a button press: Yes
        // writes the line and No leaves the port silent.
        row("upgrade", "BtUpgrade", {}, Modals::press(QMessageBox::Yes), u"Upgrade mode"_s, upgrade,
            "upgrade\r\n");
        row("upgrade declined", "BtUpgrade", {}, Modals::press(QMessageBox::No), u"Upgrade mode"_s,
            upgrade, "");

        // GSM Settings
        const QString pin = u"Enter PIN number:"_s;
        row("PIN typed", "WprowadzPIN", device, Modals::type(u"4321"_s), tools, pin,
            "pin=4321\r\nsetread\r\n");
        row("PIN cancelled", "WprowadzPIN", device, Modals::cancel(), tools, pin, "");
        row("confirmation on", "BtConfirm", {}, none, {}, {}, "confirm=1\r\nsetread\r\n");
        row("confirmation off", "confirmoff", {}, none, {}, {}, "confirm=0\r\nsetread\r\n");
        row("GPRS start", "gprsstart", {}, none, {}, {}, "gprsstart\r\n");
        row("GPRS stop", "gprsstop", {}, none, {}, {}, "gprsstop\r\n");

        // Number Settings
        const QString count = u"Enter number of phone numbers in range 1.. 4:"_s;
        // The title of this box is "Pelmora", not the "Pelmora Tools" of the other input boxes.
        row("SMS count typed", "IloscNumerow", device, Modals::type(u"4"_s), u"Pelmora"_s, count,
            "acnumber=4\r\nsetread\r\n");
        row("SMS count cancelled", "IloscNumerow", device, Modals::cancel(), u"Pelmora"_s, count, "");
    }
    void buttonWritesItsLine()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, before);
        QFETCH(Modals::Action, answer);
        QFETCH(QString, title);
        QFETCH(QString, prompt);
        QFETCH(QByteArray, line);
        Rig rig;
        QPushButton *control = onItsPage(rig, button);
        if (!before.isEmpty())
            QVERIFY(rig.deviceSays(before));
        // The answer is queued before the click, because the box opens and closes while click() is
        // still running and nothing after it could reply in time.
        if (answer)
            rig.modals.expect(answer);
        control->click();
        // Everything written is compared as one piece, so a missing settings request, a repeated
        // line or a wrong line end fails here.
        QCOMPARE(rig.device.readAvailable(), line);
        QCOMPARE(rig.modals.seen.size(), answer ? 1 : 0);
        if (answer) {
            QCOMPARE(rig.modals.seen[0].title, title);
            QCOMPARE(rig.modals.seen[0].text, prompt);
            // Masking is checked both ways: the PIN box must hide its entry and each other box in
            // the table must show it.
            QCOMPARE(rig.modals.seen[0].masked, button == u"WprowadzPIN"_s);
        }
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // Escape in any input box of the program ends the action: nothing is
    // sent and nothing more is shown, while the device talks.
    void escapeInAnyBoxSendsNothing_data()
    {
        QTest::addColumn<QString>("button");
        for (const char *button :
             {"BtVIN", "BtHis", "ZmienNazwe", "Bthttpautosend", "Button3", "ZmienKodAutoryzacji",
              "WprowadzPIN", "IloscNumerow", "cuds", "zaloguj"})
            QTest::newRow(button) << QString::fromLatin1(button);
    }
    void escapeInAnyBoxSendsNothing()
    {
        QFETCH(QString, button);
        Rig rig;
        QPushButton *control = onItsPage(rig, button);
        QVERIFY(
            rig.deviceSays(settingsFrame({{"NAME", "Pelmora 7"}, {"PIN", "1111"}, {"ACNUMBER", "2"}})));
        Chatter chatter(&rig.device);
        // Kept for the last comparison: leaving a box with Escape must not change the URL entry on
        // the form.
        const QString url = rig.form.EdURL->text();
        bool escaped = false;
        // Presses the real key instead of using Modals::cancel(). The && sends Escape only once
        // keys reach the box; if they don't, or if no box appears, escaped stays false and the
        // test fails.
        rig.modals.expect([&](QWidget *box) { escaped = keysReach(box) && pressKey(Qt::Key_Escape); });
        QTest::mouseClick(control, Qt::LeftButton);
        QVERIFY(escaped);
        // Waiting for more than three lines from the device gives a late write or a second box
        // time to show up before the checks below.
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() > 3; }));
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QCOMPARE(rig.modals.seen.size(), 1);
        QVERIFY(rig.modals.unexpected.isEmpty());
        QCOMPARE(rig.form.EdURL->text(), url);
    }

    // A value longer than the device keeps is refused with its size and the
    // limit; the box comes again with it, and Cancel there sends nothing.
    void tooLongValueInABoxIsRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // 17 letters of two bytes are 34 bytes. A limit counted in letters would let this through,
        // since 17 is below 32.
        QTest::newRow("name") << u"ZmienNazwe"_s << QString(17, u'ż')
                              << u"The name is 34 bytes long; the device keeps at most 32 bytes."_s;
    }
    void tooLongValueInABoxIsRefused()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Rig rig;
        QPushButton *control = onItsPage(rig, button);
        // Answers are queued in the order the boxes come: the entry, the warning, then the entry
        // again.
        rig.modals.expect(Modals::type(typed));
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        QString offeredAgain;
        // The text is read before cancelling, as the box can't be asked once it has closed.
        rig.modals.expect([&](QWidget *box) {
            offeredAgain = box->findChild<QLineEdit *>()->text();
            Modals::cancel()(box);
        });
        QTest::mouseClick(control, Qt::LeftButton);
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QCOMPARE(rig.modals.seen.size(), 3);
        // Index 1 is the warning, between the two input boxes.
        QCOMPARE(rig.modals.seen[1].text, message + u"\nNothing was sent. Shorten it and try again."_s);
        QCOMPARE(offeredAgain, typed);
        QVERIFY(rig.modals.answered() && rig.modals.unexpected.isEmpty());
    }

    // A value outside the range the device takes is refused, saying the
    // range (a secret is not repeated); the box comes again with it, and a
    // corrected value goes out. Each box says what its value means.
    void valueOutOfRangeIsRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("note");  // under the entry
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QByteArray>("line");
        // 7 lies above the range and is corrected to 4, its upper end; the next row goes from 0 to
        // 1, the lower end. The null note means that this box has no label under its entry.
        QTest::newRow("SMS count 7")
            << u"IloscNumerow"_s << u"7"_s
            << u"The number of phone numbers \"7\" must be a whole number from 1 to 4."_s << QString()
            << u"4"_s << "acnumber=4\r\nsetread\r\n"_ba;
        QTest::newRow("SMS count 0") << u"IloscNumerow"_s << u"0"_s
                                     << u"The number of phone numbers \"0\" must be a whole number "
                                        "from 1 to 4."_s
                                     << QString() << u"1"_s << "acnumber=1\r\nsetread\r\n"_ba;
        // 11.5 is refused for not being whole. The same voltage in hundredths is 1150.
        QTest::newRow("voltage in volts")
            << u"BtVIN"_s << u"11.5"_s
            << u"The voltage \"11.5\" must be a whole number from 0 to 99999."_s
            << u"In hundredths of a volt, 0 to 99999: 1150 is 11.50 V."_s << u"1150"_s
            << "vinset=1150\r\nsetread\r\n"_ba;
        // 1000 is the first value past the limit of 999.
        QTest::newRow("hysteresis 1000")
            << u"BtHis"_s << u"1000"_s
            << u"The hysteresis \"1000\" must be a whole number from 0 to 999."_s
            << u"In hundredths of a volt, like the voltage, 0 to 999: 50 is 0.50 V."_s << u"50"_s
            << "vinhis=50\r\nsetread\r\n"_ba;
        // -1 is one below the range. The correction shows that 0 itself is accepted and sent.
        QTest::newRow("interval -1")
            << u"Bthttpautosend"_s << u"-1"_s
            << u"The interval \"-1\" must be a whole number from 0 to 999999."_s
            << u"In seconds, 0 to 999999."_s << u"0"_s << "httpautosend=0\r\nsetread\r\n"_ba;
        // The message leaves out the digits typed, unlike the other rows. The corrected 0123 must
        // keep its leading zero, so a PIN has to be handled as text: as a number it would go out
        // as 123.
        QTest::newRow("PIN of 5 digits, not repeated")
            << u"WprowadzPIN"_s << u"12345"_s << u"The PIN must be 4 digits."_s
            << u"The SIM card's PIN: 4 digits."_s << u"0123"_s << "pin=0123\r\nsetread\r\n"_ba;
    }
    void valueOutOfRangeIsRefused()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, note);
        QFETCH(QString, corrected);
        QFETCH(QByteArray, line);
        Rig rig;
        QPushButton *control = onItsPage(rig, button);
        Chatter chatter(&rig.device);
        // Stays as it is when the box has no label named "Note", which keeps a missing label apart
        // from an empty one.
        QString shownNote = u"(none)"_s;
        // The note is read first because typing the answer also closes the box.
        rig.modals.expect([&](QWidget *box) {
            if (auto *label = box->findChild<QLabel *>(u"Note"_s))
                shownNote = label->text();
            Modals::type(typed)(box);
        });
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        QString offeredAgain;
        rig.modals.expect([&](QWidget *box) {
            offeredAgain = box->findChild<QLineEdit *>()->text();
            Modals::type(corrected)(box);
        });
        QTest::mouseClick(control, Qt::LeftButton);
        // Only the corrected value may appear; the refused one must never have reached the port.
        QCOMPARE(rig.device.readAvailable(), line);
        QCOMPARE(rig.modals.seen.size(), 3);
        QCOMPARE(rig.modals.seen[1].text, message + u"\nNothing was sent. Correct it and try again."_s);
        QCOMPARE(rig.modals.seen[1].icon, QMessageBox::Warning);
        QCOMPARE(offeredAgain, typed);
        // Tests isNull and not isEmpty, so only a row with QString() expects the label to be
        // missing.
        QCOMPARE(shownNote, note.isNull() ? u"(none)"_s : note);
        QVERIFY(rig.modals.answered() && rig.modals.unexpected.isEmpty());
    }

    // Texts and parameters typed on a page that are longer than the device
    // keeps are refused before the port is asked for; what was typed stays.
    void tooLongTextOnAPageIsRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("message");
        // 101 one-byte letters are one byte over the limit of 100.
        QTest::newRow("VIN text") << u"BtDesanalog"_s << Setup([](TFormProgram &f) {
            clickEntry(f.ListBox1, 0);
            clickItem(f.RadioGroup1, 1);
            retype(f.MemoDesanalog, QString(101, u'x'));
        }) << u"The text is 101 bytes long; the device keeps at most 100 bytes."_s;
        // 51 letters of two bytes make 102; 50 of them would be exactly 100 and fit.
        QTest::newRow("input text, two bytes a letter") << u"BtDesinpd"_s << Setup([](TFormProgram &f) {
            clickEntry(f.ListBox2, 3);
            clickItem(f.RadioGroup2, 0);
            for (int i = 0; i < 51; ++i)  // into the empty memo, key by key
                QTest::sendKeyEvent(QTest::Click, f.MemoDesinpd, Qt::Key_unknown, u"ż"_s, {});
            // Confirms that each key arrived. A failure here leaves only this lambda: it is
            // recorded, but the test body carries on.
            QCOMPARE(f.MemoDesinpd->toPlainText(), QString(51, u'ż'));
        }) << u"The text is 102 bytes long; the device keeps at most 100 bytes."_s;
        QTest::newRow("GPRS parameters, quoted")
            << u"BtAPN"_s << Setup([](TFormProgram &f) {
                   // The values are 12, 4 and 9 bytes, 25 together. Six quotes and two commas
                   // bring the line to 33; without the quotes it would be 27 and fit into 30.
                   retype(f.EdAPN, u"internet.apn"_s);
                   retype(f.EdUser, u"user"_s);
                   retype(f.EdPWD, u"password1"_s);
               })
            << u"The quoted line of the GPRS parameters (\"APN\",\"user name\",\"password\") is 33 "
               "bytes long; the device keeps at most 30 bytes."_s;
        QTest::newRow("URL") << u"UstawURL"_s << Setup([](TFormProgram &f) {
            // The typed "httpurl=" is not counted: "h.example/u?key=" is 16 bytes, and 185 more
            // make 201, one over the limit.
            retype(f.EdURL, u"httpurl=h.example/u?key="_s + QString(185, u'k'));
        }) << u"The URL is 201 bytes long; the device keeps at most 200 bytes."_s;
        QTest::newRow("call response") << u"Zastosuj"_s << Setup([](TFormProgram &f) {
            clickItem(f.call, 0);
            clickItem(f.OUTx, 0);
            // The rest of the response adds 10 bytes to the 91 digits, which gives 101.
            retype(f.EdCallDelay, QString(91, u'9'));
        }) << u"The call response is 101 bytes long; the device keeps at most 100 bytes."_s;
    }
    void tooLongTextOnAPageIsRefused()
    {
        QFETCH(QString, button);
        QFETCH(Setup, setup);
        QFETCH(QString, message);
        Rig rig;
        // The port stays closed on purpose: a not-connected prompt ahead of the size check would
        // be a second box and fail the count below.
        QPushButton *control = onItsPage(rig, button, false);
        setup(rig.form);
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        QTest::mouseClick(control, Qt::LeftButton);
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QCOMPARE(rig.modals.seen.size(), 1);
        QCOMPARE(rig.modals.seen[0].text, message + u"\nNothing was sent. Shorten it and try again."_s);
        QCOMPARE(rig.modals.seen[0].icon, QMessageBox::Warning);
        QVERIFY(rig.modals.unexpected.isEmpty());
        QVERIFY(control->isEnabled());  // the editor stays open with its text
    }

    // With the port closed, No at the not-connected prompt ends the action:
    // no input box, nothing written.
    void declinedPromptEndsTheAction_data()
    {
        QTest::addColumn<QString>("button");
        // The list mixes buttons that open an input box with some that send what is on their page;
        // all of them must stop at the same prompt.
        for (const char *button : {"BtVIN", "BtHis", "downinpd", "ZmienNazwe", "Bthttpautosend",
                                   "UstawURL", "WprowadzPIN", "BtAPN", "IloscNumerow"})
            QTest::newRow(button) << QString::fromLatin1(button);
    }
    void declinedPromptEndsTheAction()
    {
        QFETCH(QString, button);
        Rig rig;
        QPushButton *control = onItsPage(rig, button, false);
        rig.modals.expect(Modals::press(QMessageBox::No));
        control->click();
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        // One box means the prompt alone: no input box came before it or after the No.
        QCOMPARE(rig.modals.seen.size(), 1);
        // Compared letter for letter, so a change to the program's wording has to be made here as
        // well.
        QCOMPARE(rig.modals.seen[0].text, u"Pelmora not connected. Do You like establish conection?"_s);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }
};

// Supplies main(), which creates the application object and runs the slots. The .moc include after
// it is needed because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTabButtons)
#include "tst_tab_buttons.moc"
