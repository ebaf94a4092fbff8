// What a screen reader reads: the console as a text while the device talks,
// the sensor grids as tables with their headers, and the Trends, Profile and
// Device windows and the boxes with every control named and reached by Tab.
#include "app/device_window.h"
#include "app/dialogs.h"
#include "app/profile_window.h"
#include "app/trends_window.h"
#include "accessibility.h"
#include "app/widgets.h"
#include "chatter.h"
#include "console/console_accessible.h"
#include "console/console_memo.h"
#include "decode/samples_core.h"
#include "rig.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// An input-state frame: 29 fields, "1" to "29" unless changed.
QByteArray frame(const QMap<int, QByteArray> &changed = {})
{
    QByteArrayList f;
    // By index, fields 0 to 19 hold "1" to "20"; from 20 on they alternate, "0" at even and "1" at
    // odd indexes. A key in changed is this zero-based index.
    for (int i = 0; i < RowCount; ++i)
        f << changed.value(i, QByteArray::number(i < 20 ? i + 1 : i % 2));
    return '!' + f.join('\x1E') + "@@@@\r\n";
}

QAccessibleTextInterface *textOf(QWidget *w)
{
    // Null both when the widget has no accessible interface and when that interface offers no
    // text, so callers check one pointer.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->textInterface() : nullptr;
}

QString wholeText(QAccessibleTextInterface *text)
{
    return text->text(0, text->characterCount());
}

// Every control of window has a name of its own and its hint as its
// description, and Tab, from the control the window starts on, reaches each
// of them once in screen order (each to the right of or below the one
// before) before it comes back.
void checkSpeaks(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Tab only moves the focus in a window that receives the keys, so this is settled before the
    // walk. A failed check returns from this function alone; the calling test goes on to its next
    // line.
    QVERIFY2(keysReach(window), "the window has not got the keyboard focus");
    QVERIFY2(!interactiveControls(window).isEmpty(), qPrintable(window->objectName()));
    QCOMPARE(namelessControls(window), QStringList());
    QCOMPARE(repeatedNames(window), QStringList());
    QCOMPARE(undescribedControls(window), QStringList());

    const QList<QWidget *> stops = tabStops(window);
    // The walk starts at whatever control has the focus once the window is shown, so the window's
    // own choice of first control is part of what is tested.
    const QList<QWidget *> walk = tabWalk(QApplication::focusWidget());
    QVERIFY2(QApplication::focusWidget() == walk.first(), "Tab did not come back to the first control");
    // As sets, the two show a control that Tab misses or one it should not reach, whatever the
    // order. The equal sizes below then rule out a control visited twice.
    QCOMPARE(QSet<QWidget *>(walk.begin(), walk.end()), QSet<QWidget *>(stops.begin(), stops.end()));
    QCOMPARE(walk.size(), stops.size());
    for (qsizetype i = 1; i < walk.size(); ++i) {
        // Positions are mapped to the window because controls in different parents have unrelated
        // coordinates. A step from (200, 40) to (10, 80) passes since y grew; one from (200, 40)
        // to (10, 40) fails.
        const QPoint before = walk[i - 1]->mapTo(window, QPoint(0, 0));
        const QPoint after = walk[i]->mapTo(window, QPoint(0, 0));
        QVERIFY2(after.x() > before.x() || after.y() > before.y(),
                 qPrintable(walk[i]->objectName() + u" comes after "_s + walk[i - 1]->objectName()));
    }
}

}  // namespace

// Most tests put text or a frame into a real window, read it back through Qt's accessibility
// interfaces and compare it with what the widget itself holds. The announcement rule is tested
// without a window, from a table of byte strings. The tests of separate windows share
// checkSpeaks(), and each test builds its own window, so none depends on another having run.
class TestAccessibilityText : public QObject {
    Q_OBJECT
private slots:
    // The console reads as a text: what arrived, line by line and word by
    // word, while the device keeps talking.
    void consoleReadsWhatArrived()
    {
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device, 50);
        // Polish letters take two bytes and the bell four, but in a QString they count one and
        // two, so an offset counted in bytes would show up as a wrong answer below.
        QVERIFY(rig.deviceSays("Zażółć gęślą jaźń \xF0\x9F\x94\x94 OK\r\n"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(rig.form.Memo);
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY2(text, "the console has no Text interface");
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().readOnly);
        QVERIFY(iface->state().multiLine);

        // The rounds wait for more than 3, 6 and 9 lines of chatter, so the interface is compared
        // at growing lengths and a text kept from the first reading would fail. Both sides are
        // read with no return to the event loop between them.
        for (int round = 0; round < 3; ++round) {
            QVERIFY(QTest::qWaitFor([&] { return chatter.lines() > 3 * (round + 1); }, 20000));
            QCOMPARE(wholeText(text), QString::fromUtf8(rig.form.Memo->bytes()));
        }
        const QString all = wholeText(text);
        const int at = int(all.indexOf(u"gęślą"_s));
        QVERIFY(at > 0);
        int start = 0, end = 0;
        // The offset lies inside the word, so the answer must reach back to the word's start as
        // well as forward to its end.
        QCOMPARE(text->textAtOffset(at + 2, QAccessible::WordBoundary, &start, &end), u"gęślą"_s);
        QCOMPARE(start, at);
        QCOMPARE(text->textAtOffset(at + 1, QAccessible::CharBoundary, &start, &end), u"ę"_s);
        const QString line = u"Zażółć gęślą jaźń 🔔 OK\r\n"_s;
        QCOMPARE(text->textAtOffset(at, QAccessible::LineBoundary, &start, &end), line);
        QCOMPARE(text->text(start, end), line);
        const int bell = int(all.indexOf(u"🔔"_s));
        // The bell fills two QString positions, bell and bell + 1. Asked at the second, the
        // interface must still give the whole character, not half of a surrogate pair.
        QCOMPARE(text->textAtOffset(bell + 1, QAccessible::CharBoundary, &start, &end), u"🔔"_s);
        QCOMPARE(text->textAfterOffset(at, QAccessible::LineBoundary, &start, &end),
                 u"VIN=12.3 PT1000=21.5\r\n"_s);
        // start still holds the beginning of the chatter line found just above, so the line before
        // it is the one first looked up.
        QCOMPARE(text->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end), line);
    }

    // The caret and the selection are where the user's mouse put them, and
    // one set through the interface is the console's own.
    void caretAndSelectionFollowTheUser()
    {
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device, 50);
        QVERIFY(rig.deviceSays("first line of text\r\nsecond line of text\r\n"));
        QAccessibleTextInterface *text = textOf(rig.form.Memo);
        QVERIFY(text);
        rig.form.Memo->verticalScrollBar()->setValue(0);  // the first lines on top
        QWidget *view = rig.form.Memo->viewport();
        // About the middle of the top line: with a font 16 pixels high, y is 10.
        const int y = view->fontMetrics().height() / 2 + 2;
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(4, y));
        QTest::mouseMove(view, QPoint(60, y));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(60, y));
        // How many characters 56 pixels cover depends on the font, so the console's own selection
        // is the measure, not a fixed text.
        const QString selected = rig.form.Memo->selectedText();
        QVERIFY2(!selected.isEmpty(), "the drag selected nothing");
        QCOMPARE(text->selectionCount(), 1);
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(text->text(start, end), selected);
        // The drag went rightwards, so the caret stands at the end of the selection.
        QCOMPARE(text->cursorPosition(), end);

        // The end offset is exclusive: 6 to 10 of "first line of text" covers positions 6 to 9,
        // "line".
        text->setSelection(0, 6, 10);
        QCOMPARE(rig.form.Memo->selectedText(), u"line"_s);
        text->setCursorPosition(3);
        QCOMPARE(text->selectionCount(), 0);
        QCOMPARE(text->cursorPosition(), 3);
    }

    // What a screen reader hears of new text: from where it heard last, at
    // most the last bytes, never half a character.
    void announcements_data()
    {
        // heardBytes and heardChars give the same place, counted in bytes and in QString
        // positions. position is where the news starts in positions, endBytes where it ends in
        // bytes; a position of -1 means no announcement is expected.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("heardBytes");
        QTest::addColumn<qint64>("heardChars");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("endBytes");
        QTest::newRow("new line") << QByteArray("ab\r\ncd\r\n") << 4LL << 4LL << 4 << u"cd\r\n"_s << 8LL;
        // The first three letters take two bytes each and the w one, so 7 bytes are 4 positions;
        // three more bytes end at 10.
        QTest::newRow("after Polish") << QByteArray("żółw OK") << 7LL << 4LL << 4 << u" OK"_s << 10LL;
        // The last byte only opens a two-byte character, so the end stays at 2 and the next row
        // can start from there.
        QTest::newRow("half a character waits")
            << QByteArray("ab\xC5") << 0LL << 0LL << 0 << u"ab"_s << 2LL;
        QTest::newRow("the rest of it comes")
            << QByteArray("ab\xC5\xBC") << 2LL << 2LL << 2 << u"ż"_s << 4LL;
        QTest::newRow("emoji counts two")
            << QByteArray("\xF0\x9F\x94\x94x") << 4LL << 2LL << 2 << u"x"_s << 5LL;
        // Of 17 bytes, 2 were heard, but the limit of 8 moves the start to byte 9: the digit 9 and
        // the seven bytes of the word.
        QTest::newRow("only the last bytes")
            << QByteArray("0123456789żółw") << 2LL << 2LL << 9 << u"9żółw"_s << 17LL;
        // The last 8 of 11 bytes would start at byte 3, the second half of ż. That byte is
        // skipped, so the text starts at byte 4, which is position 3.
        QTest::newRow("cut inside a character")
            << QByteArray("abż1234567") << 0LL << 0LL << 3 << u"1234567"_s << 11LL;
        QTest::newRow("nothing new") << QByteArray("ab") << 2LL << 2LL << -1 << QString() << 2LL;
        QTest::newRow("only half a character new")
            << QByteArray("ab\xE2\x82") << 2LL << 2LL << -1 << QString() << 2LL;
    }
    void announcements()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, heardBytes);
        QFETCH(qint64, heardChars);
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(qint64, endBytes);
        // The last argument is the limit in bytes that the rows are worked out for.
        const auto news = nextAnnouncement(bytes, heardBytes, heardChars, 8);
        if (position < 0) {
            QVERIFY(!news);
            return;
        }
        QVERIFY(news);
        QCOMPARE(news->position, position);
        QCOMPARE(news->text, text);
        QCOMPARE(news->endBytes, endBytes);
        QCOMPARE(news->endChars, position + text.size());
    }

    // A sensor grid reads as a table: its first row are the column headers,
    // the rows after it the data, the cells what the last frame said.
    void gridsAreTablesWithHeaders()
    {
        Rig rig;
        rig.open();
        QVERIFY(rig.deviceSays(frame({{5, "3100"}})));
        TStringGrid *grid = rig.form.StringGrid1;
        // Field 5 shows in grid row 6, because grid row 0 holds the headers. The table leaves that
        // row out of its count, so the same value is in table row 5.
        QCOMPARE(grid->Cells(1, 6), u"3100"_s);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid);
        QCOMPARE(iface->role(), QAccessible::Table);
        QAccessibleTableInterface *table = iface->tableInterface();
        QVERIFY2(table, "the grid has no Table interface");
        QCOMPARE(table->rowCount(), grid->rowCount() - 1);
        QCOMPARE(table->columnCount(), 2);
        const QStringList headers{u"Sensor"_s, u"Value"_s};
        for (int c = 0; c < 2; ++c) {
            QCOMPARE(table->columnDescription(c), headers[c]);
            QAccessibleInterface *cell = table->cellAt(0, c);
            QVERIFY(cell && cell->tableCellInterface());
            const QList<QAccessibleInterface *> header = cell->tableCellInterface()->columnHeaderCells();
            QCOMPARE(header.size(), 1);
            QCOMPARE(header[0]->text(QAccessible::Name), headers[c]);
            QCOMPARE(header[0]->role(), QAccessible::ColumnHeader);
        }
        QAccessibleInterface *cell = table->cellAt(5, 1);
        QCOMPARE(cell->text(QAccessible::Name), u"3100"_s);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 5);
        QCOMPARE(cell->parent(), iface);
        // Going from cell to child index and back must end at the same interface, whatever number
        // the headers give it.
        QCOMPARE(iface->child(iface->indexOfChild(cell)), cell);
        QCOMPARE(table->cellAt(5, 0)->text(QAccessible::Name), grid->Cells(0, 6));
        // One row past the end gives null rather than a cell.
        QVERIFY(!table->cellAt(table->rowCount(), 0));

        // The table interface from before the second frame is asked again, so it must follow the
        // grid and not keep the old values.
        QVERIFY(rig.deviceSays(frame({{5, "3200"}})));
        QCOMPARE(table->cellAt(5, 1)->text(QAccessible::Name), u"3200"_s);
    }

    void trendsWindowSpeaks()
    {
        Rig rig;
        QAction *item = rig.form.findChild<QAction *>(u"MenuTrends"_s);
        QVERIFY(item);
        // The port is never opened here: the window is checked with no data from the device.
        item->trigger();
        auto *window = rig.form.findChild<TTrendsWindow *>();
        QVERIFY(window);
        checkSpeaks(window);
    }

    void profileWindowSpeaks()
    {
        TFormProgram form;  // no answerer: the window is a modal box
        TProfile profile;
        auto *window = new TProfileWindow(&form, TProfileWindow::Mode::Apply, profile, u"home.json"_s,
                                          profile, u"Device"_s);
        checkSpeaks(window);
        window->close();
    }

    void deviceWindowSpeaks()
    {
        Rig rig;
        for (QAction *action : rig.form.MainMenu->actions())
            if (action->objectName() == u"MenuDevice"_s)
                action->trigger();
        auto *window = rig.form.findChild<TDeviceWindow *>();
        QVERIFY(window);
        checkSpeaks(window);
    }

    // The boxes are named by their titles and tell what they say; the
    // entry of the text box is named by its prompt.
    void boxesAreNamed()
    {
        TFormProgram form;
        QString boxName, boxDescription, entryName;
        // A modal box returns to its caller only once it is closed, so it has to be read from
        // inside its own event loop. look() copies the names out while the box exists, then
        // rejects it, which lets the call below return.
        auto look = [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return false;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
            boxName = iface->text(QAccessible::Name);
            boxDescription = iface->text(QAccessible::Description);
            if (auto *entry = box->findChild<QLineEdit *>())
                entryName = QAccessible::queryAccessibleInterface(entry)->text(QAccessible::Name);
            qobject_cast<QDialog *>(box)->reject();
            return true;
        };
        QTimer poll;
        // With no box up yet look() does nothing, and the next tick, 20 ms later, tries again.
        connect(&poll, &QTimer::timeout, this, [&] { (void)look(); });
        poll.start(20);

        (void)AskText(&form, u"Login"_s, u"Code:"_s, {}, true);
        QCOMPARE(boxName, u"Login"_s);
        QCOMPARE(entryName, u"Code:"_s);

        // Called without a title, the box is expected to carry the program's name.
        MessageBox(&form, u"Nothing to do."_s);
        QCOMPARE(boxName, u"PelmoraTools"_s);
        QCOMPARE(boxDescription, u"Nothing to do."_s);

        (void)QuestionBox(&form, u"Send it?"_s, QMessageBox::Question, u"Reboot"_s);
        QCOMPARE(boxName, u"Reboot"_s);
        QCOMPARE(boxDescription, u"Send it?"_s);
    }
};

QTEST_MAIN(TestAccessibilityText)
#include "tst_accessibility_text.moc"
