// The "Events Config" tab through a real pseudo-terminal: the two
// notification-text editors and the input lists.
#include "app/widgets.h"
#include "tabs.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

// Clicks and types through the events tab, then checks the exact bytes that reach the device and
// what the tab shows afterwards. Each test makes its own Rig, opens the page with openOnPage, acts
// on the widgets and reads rig.device. The request that opening the page sends is gone by then, so
// the bytes compared come from the test's own steps. The notification-text tests take an Editor,
// picked by the analog flag, so that the same steps can run on both editors. A box that a click
// will open needs its answer queued in rig.modals before that click.
static const QString NotConnected = u"Pelmora not connected. Do You like establish conection?"_s;

// One notification-text editor: its list, its radio group, its memo, its Save.
struct Editor {
    // Borrowed pointers to widgets of the form: an Editor is of use only while the Rig it was
    // taken from lives.
    QListWidget *list;
    TRadioGroup *radio;
    QPlainTextEdit *memo;
    QPushButton *save;
};

static Editor editor(TFormProgram &form, bool analog)
{
    if (analog)
        return {form.ListBox1, form.RadioGroup1, form.MemoDesanalog, form.BtDesanalog};
    return {form.ListBox2, form.RadioGroup2, form.MemoDesinpd, form.BtDesinpd};
}

// Types text into a widget key by key, Return for a line break.
static void typeInto(QWidget *widget, const QString &text)
{
    // The events go straight to the widget, so no focus or click is needed and the cursor stays
    // where it was: after a text has been loaded, typing lands in front of it. The character
    // travels as the event's text with Key_unknown, since QTest::keyClicks goes through Latin-1
    // and would lose a letter such as ż.
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Qt Test runs a slot once for each row of the slot with the same name plus _data. A QFETCH
// variable must match its column in both name and type, or the test stops there.
class TestEventsConfig : public QObject {
    Q_OBJECT
private slots:
    void saveNotificationText_data()
    {
        QTest::addColumn<bool>("analog");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("choice");  // -1: none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("Vin rises above")
            << true << 0 << 0 << u"Power back"_s << "desanalog=0:0:Power back\r\n"_ba;
        // With no direction chosen the save still goes out, and the line carries the radio group's
        // index as it is, -1.
        QTest::newRow("Vin, no direction")
            << true << 0 << -1 << u"Low supply"_s << "desanalog=0:-1:Low supply\r\n"_ba;
        // The input number on the line counts from 1, so list row 2 becomes 3, while the radio
        // index goes out unchanged (1 for low). The desanalog rows above keep channel 0 as 0.
        QTest::newRow("INP3D low") << false << 2 << 1 << u"Door open"_s
                                   << "desinpd=3:1:Door open\r\n"_ba;
        // The colon inside the text is sent as typed, without escaping, and ż goes out as its two
        // UTF-8 bytes, C5 BC.
        QTest::newRow("INP1D high") << false << 0 << 0 << u"a:b ż"_s
                                    << "desinpd=1:0:a:b \xC5\xBC\r\n"_ba;
    }
    void saveNotificationText()
    {
        QFETCH(bool, analog);
        QFETCH(int, row);
        QFETCH(int, choice);
        QFETCH(QString, typed);
        QFETCH(QByteArray, line);
        Rig rig;
        openOnPage(rig, rig.form.EventsConfig, "setread\r\n");
        const Editor e = editor(rig.form, analog);
        // Memo and Save are locked until an entry is chosen in the list; typing before clickEntry
        // would go to a disabled memo.
        QVERIFY(!e.memo->isEnabled() && !e.save->isEnabled());
        clickEntry(e.list, row);
        QVERIFY(e.memo->isEnabled() && e.save->isEnabled());
        if (choice >= 0)
            clickItem(e.radio, choice);
        typeInto(e.memo, typed);
        e.save->click();
        // The save writes its line first and then asks for the settings, so the answer to setread
        // can already hold the new text.
        QCOMPARE(rig.device.readAvailable(), line + "setread\r\n");
        // A successful save empties the memo and locks the editor again, which is how it differs
        // from the refused saves below.
        QCOMPARE(e.memo->toPlainText(), QString());
        QVERIFY(!e.memo->isEnabled() && !e.save->isEnabled());
        QVERIFY(rig.modals.seen.isEmpty());
    }

    // A refused save writes nothing and leaves the editor open with its text.
    void refusedSaveKeepsTheEditor_data()
    {
        QTest::addColumn<bool>("analog");
        QTest::addColumn<bool>("portOpen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // the one box seen, its start
        // The port is closed here, yet the only box expected is the one about the empty text. This
        // pins the order of the checks: content first, connection second.
        QTest::newRow("desanalog empty, before any prompt")
            << true << false << QString() << u"You have not entered the content."_s;
        QTest::newRow("desinpd empty, before any prompt")
            << false << false << QString() << u"No text."_s;
        QTest::newRow("prompt declined") << false << false << u"Door open"_s << NotConnected;
    }
    void refusedSaveKeepsTheEditor()
    {
        QFETCH(bool, analog);
        QFETCH(bool, portOpen);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Rig rig;
        openOnPage(rig, rig.form.EventsConfig, "setread\r\n", portOpen);
        const Editor e = editor(rig.form, analog);
        clickEntry(e.list, 0);
        typeInto(e.memo, typed);
        // The connection prompt is a question and is declined with No; the messages about an empty
        // text have just Ok to press.
        rig.modals.expect(Modals::press(message == NotConnected ? QMessageBox::No : QMessageBox::Ok));
        e.save->click();
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        // Exactly one box: neither refusal may lead on to a second message.
        QCOMPARE(rig.modals.seen.size(), 1);
        QVERIFY2(rig.modals.seen[0].text.startsWith(message), qPrintable(rig.modals.seen[0].text));
        QCOMPARE(e.memo->toPlainText(), typed);
        QVERIFY(e.memo->isEnabled() && e.save->isEnabled());
    }

    // Enter starts no new line in a notification text, and a pasted line
    // break is left out (one between two words becomes a space); the editor
    // says why, next to it. What it shows is what Save sends.
    void lineBreaksAreLeftOutWhereTyped()
    {
        Rig rig;
        openOnPage(rig, rig.form.EventsConfig, "setread\r\n");
        const Editor e = editor(rig.form, false);
        clickEntry(e.list, 2);
        clickItem(e.radio, 1);
        // typeKeys and pressKey name no widget, so the memo must really hold the focus. The click
        // goes to the viewport because that is the part of a QPlainTextEdit that receives mouse
        // events.
        QTest::mouseClick(e.memo->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), e.memo);
        QVERIFY(typeKeys(u"Door"_s));
        QVERIFY(pressKey(Qt::Key_Return));
        QCOMPARE(e.memo->toPlainText(), u"Door"_s);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), oneLineHint());
        QVERIFY(pressKey(Qt::Key_Return, Qt::ShiftModifier));  // a line separator
        QVERIFY(typeKeys(u" open"_s));
        // The clipboard text starts and ends with a break. The first one stands between "open" and
        // "at" and turns into a single space; the last has no word after it and vanishes, which
        // gives "Door open at night".
        QGuiApplication::clipboard()->setText(u"\r\nat night\r\n"_s);
        QVERIFY(pressKey(Qt::Key_V, Qt::ControlModifier));
        QCOMPARE(e.memo->toPlainText(), u"Door open at night"_s);
        QVERIFY(typeKeys(u"!"_s));  // the cursor stays at the end
        e.save->click();
        QCOMPARE(rig.device.readAvailable(), "desinpd=3:1:Door open at night!\r\nsetread\r\n"_ba);
        QVERIFY(rig.modals.seen.isEmpty());
    }

    // A change of the radio choice loads the stored text; a list click or the
    // choice clicked again does not.
    void radioChoiceLoadsTheStoredText()
    {
        Rig rig;
        openOnPage(rig, rig.form.EventsConfig, "setread\r\n");
        const Editor vin = editor(rig.form, true);
        clickEntry(vin.list, 0);
        typeInto(vin.memo, u"typed"_s);
        // Going from no choice to choice 0 counts as a change, so the unsaved "typed" is replaced,
        // here by an empty text.
        clickItem(vin.radio, 0);  // no settings frame yet: empty texts
        QCOMPARE(vin.memo->toPlainText(), QString());

        // The frame fills both directions of Vin but only one state each for inputs 2 and 3, so a
        // text loaded from the wrong input or state would show up as a mismatch.
        QVERIFY(rig.deviceSays(settingsFrame({{"VIN_UP", "Power back"},
                                              {"VIN_DOWN", "Low supply"},
                                              {"INPD2DES_L", "Two low"},
                                              {"INPD3DES_H", "Three high"}})));
        // Choice 0 is still set from before the frame, and clicking it again would load nothing.
        // The test therefore goes to 1 first and then back to 0.
        clickItem(vin.radio, 1);
        QCOMPARE(vin.memo->toPlainText(), u"Low supply"_s);
        clickItem(vin.radio, 0);
        QCOMPARE(vin.memo->toPlainText(), u"Power back"_s);

        const Editor inp = editor(rig.form, false);
        clickEntry(inp.list, 1);
        clickItem(inp.radio, 1);
        QCOMPARE(inp.memo->toPlainText(), u"Two low"_s);
        // Moving to input 3 leaves the text of input 2 in the memo. Only the change of state that
        // follows loads INPD3DES_H, using the row chosen by then.
        clickEntry(inp.list, 2);
        QCOMPARE(inp.memo->toPlainText(), u"Two low"_s);
        clickItem(inp.radio, 0);
        QCOMPARE(inp.memo->toPlainText(), u"Three high"_s);
        typeInto(inp.memo, u"!"_s);
        clickItem(inp.radio, 0);
        QCOMPARE(inp.memo->toPlainText(), u"!Three high"_s);  // typed at the start
        // Loading stored texts works from the settings already held and asks the device for
        // nothing.
        QCOMPARE(rig.device.readAvailable(), QByteArray());
    }

    // After a save, choosing the other direction or state with the entry
    // still chosen in the list opens the editor with that text; a locked
    // editor says why in its tooltip.
    void otherChoiceAfterSaveOpensTheEditor_data()
    {
        QTest::addColumn<bool>("analog");
        QTest::addColumn<QString>("stored");  // for the other choice
        QTest::addColumn<QString>("why");
        QTest::newRow("desanalog") << true << u"Low supply"_s
                                   << u"Choose the channel in the list to edit its text."_s;
        QTest::newRow("desinpd") << false << u"One low"_s
                                 << u"Choose an input in the list to edit its text."_s;
    }
    void otherChoiceAfterSaveOpensTheEditor()
    {
        QFETCH(bool, analog);
        QFETCH(QString, stored);
        QFETCH(QString, why);
        Rig rig;
        openOnPage(rig, rig.form.EventsConfig, "setread\r\n");
        // One frame holds the choice 1 text for both editors, so the same setup serves both rows.
        QVERIFY(rig.deviceSays(settingsFrame({{"VIN_DOWN", "Low supply"}, {"INPD1DES_L", "One low"}})));
        const Editor e = editor(rig.form, analog);
        QCOMPARE(e.save->toolTip(), why);
        QCOMPARE(e.memo->toolTip(), why);
        clickEntry(e.list, 0);
        QCOMPARE(e.save->toolTip(), QString());
        // Choice 0 is set before the first save so that the later click on 1 is a real change,
        // which is what loads the text and opens the editor.
        clickItem(e.radio, 0);
        typeInto(e.memo, u"Saved"_s);
        e.save->click();
        QVERIFY(!e.memo->isEnabled() && !e.save->isEnabled());
        QCOMPARE(e.save->toolTip(), why);
        // No list click comes before this one: the entry chosen earlier outlives the save and
        // tells the editor which text to load.
        clickItem(e.radio, 1);
        QVERIFY(e.memo->isEnabled() && e.save->isEnabled());
        QCOMPARE(e.memo->toPlainText(), stored);
        typeInto(e.memo, u"!"_s);
        e.save->click();
        const QByteArray prefix = analog ? "desanalog=0:1:" : "desinpd=1:1:";
        // The first save's line and its setread are still unread, so only the end is compared. For
        // the input row that end is "desinpd=1:1:!One low" and the request; the "!" leads because
        // the cursor stood at the start.
        QVERIFY(rig.device.readAvailable().endsWith(prefix + "!" + stored.toUtf8() + "\r\nsetread\r\n"));
        QVERIFY(rig.modals.seen.isEmpty());
    }

    void inputLists_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QByteArray>("levelLines");
        QTest::addColumn<QByteArray>("monitorLines");
        // Ticked rows 0 and 2 give "upinpd=0,2" but "monitoron=1,3": the level lines count inputs
        // from 0, the monitor lines from 1. The unticked rows make up the second line of each
        // pair.
        QTest::newRow("INP1D, INP3D") << QList<int>{0, 2} << "upinpd=0,2\r\ndowninpd=1,3\r\n"_ba
                                      << "monitoron=1,3\r\nmonitoroff=2,4\r\n"_ba;
        // When one side has no inputs its line is left out altogether, rather than sent with an
        // empty list.
        QTest::newRow("all four") << QList<int>{0, 1, 2, 3} << "upinpd=0,1,2,3\r\n"_ba
                                  << "monitoron=1,2,3,4\r\n"_ba;
        QTest::newRow("none") << QList<int>{} << "downinpd=0,1,2,3\r\n"_ba
                              << "monitoroff=1,2,3,4\r\n"_ba;
    }
    void inputLists()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(QByteArray, levelLines);
        QFETCH(QByteArray, monitorLines);
        Rig rig;
        openOnPage(rig, rig.form.EventsConfig, "setread\r\n");
        // Both groups get the same ticks, and each is sent by its own button. The lists start
        // unticked, as the "none" row relies on.
        for (int i : ticked) {
            clickItem(rig.form.UpDownPD, i);
            clickItem(rig.form.CGmonitoron, i);
        }
        rig.form.downinpd->click();
        // Both lines, then the settings once.
        QCOMPARE(rig.device.readAvailable(), levelLines + "setread\r\n");
        // The earlier read took everything out of the buffer, so this one sees just what Button1
        // wrote.
        rig.form.Button1->click();
        QCOMPARE(rig.device.readAvailable(), monitorLines + "setread\r\n");
    }
};

QTEST_MAIN(TestEventsConfig)
#include "tst_events_config.moc"
