// The console widget: byte-exact buffer, line index, selection and copy,
// keeping the end in view, clearing.
#include "console/console_memo.h"
#include "console/console_glyphs.h"
#include "console_lines.h"
#include "test_random.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

using Pieces = QList<QByteArray>;

namespace {

// Lowest row of the viewport that has a text-coloured pixel, or -1.
int lowestTextRow(TConsoleMemo &memo)
{
    const QImage img = memo.viewport()->grab().toImage();
    for (int y = img.height() - 1; y >= 0; --y)
        for (int x = 0; x < img.width(); ++x)
            if (qGreen(img.pixel(x, y)) > 40)
                return y;
    return -1;
}

// The viewport as it is on screen: what the window's backing store holds.
QImage onScreen(TConsoleMemo &memo)
{
    const QPoint at = memo.viewport()->mapTo(&memo, QPoint(0, 0));
    return memo.screen()
        ->grabWindow(memo.winId(), at.x(), at.y(), memo.viewport()->width(), memo.viewport()->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The viewport painted whole, from scratch.
QImage paintedWhole(TConsoleMemo &memo)
{
    return memo.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Paint events of a widget and the height of each.
struct PaintLog : QObject {
    QList<int> heights;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            heights << static_cast<QPaintEvent *>(e)->rect().height();
        return false;
    }
};

}  // namespace

class TestConsoleMemo : public QObject {
    Q_OBJECT
private slots:
    void appendIsOneChange();
    void selectAndCopy();
    void typedKeysDoNothing();
    void showEndKeepsLastLineInView();
    void streamKeepsEndInView();
    void clearReleasesAndResets();
    void paintsAnyBytes();
    void streamedPictureIsWhole();
    void viewAwayFromEndIsNotRepainted();
    void hintShowsOnceOverText();
    void contextMenu();
    void plainRowsLookLikeQtText_data();
    void plainRowsLookLikeQtText();
    void plainRowsWrap_data();
    void plainRowsWrap();
};

// Every append, even an empty one, is one change; the bytes are kept whole.
void TestConsoleMemo::appendIsOneChange()
{
    const Pieces pieces{"", "ab\r", "\ncd\xC5", "\xBC"};
    TConsoleMemo memo;
    QSignalSpy changes(&memo, &TConsoleMemo::Change);
    for (const QByteArray &p : pieces)
        memo.append(p);
    QCOMPARE(memo.bytes(), pieces.join());
    QCOMPARE(changes.size(), pieces.size());
    QCOMPARE(lines(memo), (QStringList{u"ab"_s, u"cd\u017c"_s}));
}

void TestConsoleMemo::selectAndCopy()
{
    TConsoleMemo memo;
    memo.resize(400, 120);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    memo.append("first line\r\nsecond \xC5\xBC\xC3\xB3\xC5\x82w\r\nthird");
    memo.showEnd();

    // Drag from the start of the first line to beyond the end of the second.
    QSignalSpy clicks(&memo, &TConsoleMemo::Click);
    QWidget *vp = memo.viewport();
    const int row = QFontMetrics(memo.font()).height();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(1, 2 + row / 2));
    QTest::mouseMove(vp, QPoint(100, 2 + row + row / 2));
    QTest::mouseMove(vp, QPoint(390, 2 + row + row / 2));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(390, 2 + row + row / 2));
    QCOMPARE(clicks.size(), 0);
    const QString selected = QString::fromUtf8("first line\r\nsecond \xC5\xBC\xC3\xB3\xC5\x82w");
    QCOMPARE(memo.selectedText(), selected);

    // The selection stays on the same bytes while text arrives.
    memo.append("\r\nfourth\r\n");
    memo.showEnd();
    QCOMPARE(memo.selectedText(), selected);

    memo.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), selected);

    memo.selectAll();
    memo.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(memo.bytes()));

    // A plain click is a click and leaves no selection.
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(20, 2 + row / 2));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(memo.selectionStart(), memo.selectionEnd());
    QCOMPARE(memo.selectedText(), QString());
}

void TestConsoleMemo::typedKeysDoNothing()
{
    TConsoleMemo memo;
    memo.resize(300, 100);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    memo.append("abc\r\ndef");
    memo.setFocus();

    QTest::keyClicks(&memo, u"xy\r"_s);
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QTest::keyClick(&memo, Qt::Key_Delete);
    QCOMPARE(memo.bytes(), QByteArray("abc\r\ndef"));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"abc\r\ndef"_s);
    QCOMPARE(memo.bytes(), QByteArray("abc\r\ndef"));
}

void TestConsoleMemo::showEndKeepsLastLineInView()
{
    TConsoleMemo memo;
    memo.resize(755, 156);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    QScrollBar *sb = memo.verticalScrollBar();
    for (int i = 0; i < 200; ++i) {
        memo.append("line " + QByteArray::number(i) + "\r\n");
        memo.showEnd();
    }
    memo.append(QByteArray(1000, 'w') + " last");  // wraps over several rows
    memo.showEnd();
    QTRY_VERIFY(sb->maximum() > 150 && sb->value() == sb->maximum());

    // Text reaches to within one row of the bottom, and not past it.
    const int row = QFontMetrics(memo.font()).height();
    const int lowest = lowestTextRow(memo);
    QVERIFY2(lowest < memo.viewport()->height() - 2 && lowest > memo.viewport()->height() - row - 4,
             qPrintable(QString::number(lowest)));

    // While the user holds the scroll bar, and after letting it go away from
    // the end, arrivals do not move the view.
    sb->setSliderDown(true);
    sb->setValue(10);
    for (int i = 0; i < 5; ++i) {
        memo.append("more\r\n");
        memo.showEnd();
        QTest::qWait(40);
    }
    QCOMPARE(sb->value(), 10);
    sb->setSliderDown(false);
    const int max = sb->maximum();
    memo.append("more\r\n");
    memo.showEnd();
    QTRY_COMPARE(sb->maximum(), max + 1);
    QCOMPARE(sb->value(), 10);
}

// While text streams in, the picture ends with the newest text even where the
// scroll bar follows later; once the text stops, the scroll bar is at the end.
void TestConsoleMemo::streamKeepsEndInView()
{
    TConsoleMemo memo;
    memo.resize(755, 156);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    QScrollBar *sb = memo.verticalScrollBar();
    int n = 0;
    auto say = [&] {
        memo.append("line " + QByteArray::number(n++) + "\r\n");
        memo.showEnd();
    };
    while (n < 100)
        say();
    QTRY_VERIFY(sb->maximum() > 0 && sb->value() == sb->maximum());
    const int max0 = sb->maximum();

    // A click at the bottom of the view lands at the end of the text.
    const QPoint bottom(5, memo.viewport()->height() - 5);
    for (int k = 0; k < 20; ++k) {
        say();
        QTest::qWait(35);
        QTest::mousePress(memo.viewport(), Qt::LeftButton, {}, bottom);
        QTest::mouseRelease(memo.viewport(), Qt::LeftButton, {}, bottom);
        QCOMPARE(memo.selectionStart(), memo.bytes().size());
    }
    QTRY_COMPARE(sb->maximum(), max0 + 20);  // one row per line
    QCOMPARE(sb->value(), sb->maximum());
}

void TestConsoleMemo::clearReleasesAndResets()
{
    TConsoleMemo memo;
    memo.resize(300, 100);
    memo.show();
    QByteArray line(62, 'q');
    line += "\r\n";
    for (int i = 0; i < 20000; ++i)
        memo.append(line);
    memo.showEnd();
    memo.selectAll();
    QTRY_VERIFY(memo.verticalScrollBar()->maximum() > 0);

    QSignalSpy changes(&memo, &TConsoleMemo::Change);
    memo.clear();
    QCOMPARE(changes.size(), 1);
    QCOMPARE(memo.bytes().size(), 0);
    QCOMPARE(memo.bytes().capacity(), 0);
    QCOMPARE(memo.lineCount(), 1);
    QCOMPARE(memo.lineText(0), QString());
    QCOMPARE(memo.selectedText(), QString());
    QCOMPARE(memo.verticalScrollBar()->maximum(), 0);

    // A CR before the clear does not join an LF after it.
    memo.append("a\r");
    memo.clear();
    memo.append("\nb");
    QCOMPARE(lines(memo), (QStringList{QString(), u"b"_s}));
    QCOMPARE(changes.size(), 4);
}

// Whatever the device sends, painting works and shows text.
void TestConsoleMemo::paintsAnyBytes()
{
    TConsoleMemo memo;
    memo.resize(755, 156);
    QByteArray noise;
    TestRandom random(2);
    auto *rng = &random;
    for (int i = 0; i < 20000; ++i)
        noise += char(rng->bounded(256));
    memo.append(noise);
    memo.append(QByteArray(3000, '\0'));
    memo.append(QByteArray("\xF0\x9F", 2));  // an unfinished character at the end
    memo.showEnd();
    QTRY_VERIFY(lowestTextRow(memo) > 0);
    memo.verticalScrollBar()->setValue(0);
    QVERIFY(lowestTextRow(memo) > 0);
}

// Text streaming in is shown by moving what is on screen and drawing only
// what is new; the result must be the picture a whole repaint gives, through
// the first lines of an empty view, wrapped lines, a character and a CR LF
// split over two arrivals, and a last line that grows.
void TestConsoleMemo::streamedPictureIsWhole()
{
    TConsoleMemo memo;
    memo.resize(400, 156);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    PaintLog log;
    memo.viewport()->installEventFilter(&log);
    const Pieces pieces = {"first", " line\r", "\nsecond za\xC5", "\xBC line\r\n",
                           QByteArray(700, 'w') + "\r\n"};
    auto arrive = [&](const QByteArray &bytes) {
        memo.append(bytes);
        memo.showEnd();
        QTest::qWait(12);  // the pace of a serial adapter
    };
    for (const QByteArray &piece : pieces)
        arrive(piece);
    for (int i = 0; i < 60; ++i)
        arrive("line " + QByteArray::number(i) + (i % 3 ? "\r\n" : " goes on"));
    QTRY_COMPARE(onScreen(memo), paintedWhole(memo));
    QCOMPARE(memo.verticalScrollBar()->value(), memo.verticalScrollBar()->maximum());
    // Most catch-ups drew a strip, not the whole view.
    const int strips = int(std::count_if(log.heights.begin(), log.heights.end(),
                                         [&](int h) { return h < memo.viewport()->height() / 2; }));
    QVERIFY2(strips > log.heights.size() / 2, qPrintable(QString::number(strips)));
}

// A view the user has scrolled away from the end does not change while text
// comes in: nothing of it is drawn again, only the scroll bar grows.
void TestConsoleMemo::viewAwayFromEndIsNotRepainted()
{
    TConsoleMemo memo;
    memo.resize(400, 156);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    for (int i = 0; i < 100; ++i)
        memo.append("line " + QByteArray::number(i) + "\r\n");
    memo.showEnd();
    QScrollBar *sb = memo.verticalScrollBar();
    QTRY_VERIFY(sb->maximum() > 0 && sb->value() == sb->maximum());
    sb->setValue(10);
    QTRY_COMPARE(onScreen(memo), paintedWhole(memo));

    PaintLog log;
    memo.viewport()->installEventFilter(&log);
    const int max = sb->maximum();
    for (int i = 0; i < 5; ++i) {
        memo.append("more\r\n");
        memo.showEnd();
        QTest::qWait(60);
    }
    QTRY_COMPARE(sb->maximum(), max + 5);
    QCOMPARE(sb->value(), 10);
    QCOMPARE(log.heights, QList<int>());
}

// The window sets a hover hint on the console. Over the text it shows only
// the first time, so that it does not cover what the user reads; over the
// scroll bar it shows whenever asked.
void TestConsoleMemo::hintShowsOnceOverText()
{
    TConsoleMemo memo;
    memo.resize(300, 100);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    memo.append("text");
    memo.setToolTip(u"hint"_s);
    auto askForHint = [&](QWidget *over) {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return false;
        const QPoint at(over->width() / 2, 10);
        QHelpEvent help(QEvent::ToolTip, at, over->mapToGlobal(at));
        QApplication::sendEvent(over, &help);
        return QToolTip::isVisible() && QToolTip::text() == u"hint"_s;
    };
    QVERIFY(askForHint(memo.viewport()));
    QVERIFY(!askForHint(memo.viewport()));
    QVERIFY(askForHint(memo.verticalScrollBar()));
    QVERIFY(askForHint(memo.verticalScrollBar()));
}

void TestConsoleMemo::contextMenu()
{
    TConsoleMemo memo;
    memo.resize(300, 100);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    memo.append("one\r\ntwo");

    QStringList seen;  // text and state of each item, read while the menu is open
    QTimer::singleShot(0, &memo, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions())
            seen << a->text() + (a->isEnabled() ? u"+"_s : u"-"_s);
        menu->actions().value(1)->trigger();
        menu->close();
    });
    const QPoint at(10, 10);
    QContextMenuEvent ev(QContextMenuEvent::Mouse, at, memo.viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo.viewport(), &ev);
    QCOMPARE(seen, (QStringList{u"Copy-"_s, u"Select All+"_s}));
    QCOMPARE(memo.selectedText(), u"one\r\ntwo"_s);
}

// Plain rows are put together from glyph pictures: the same ink where Qt's
// own text drawing puts it, selected characters in the selection colours.
void TestConsoleMemo::plainRowsLookLikeQtText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << u"Hello world, mmm iii WWW 0123"_s;
    QTest::newRow("descenders and brackets") << u"jfy_|{}[]()gqp"_s;
    QTest::newRow("Latin letters with marks") << u"za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105"_s;
    QTest::newRow("control pictures, replacement") << u"a\u2400\u241b\u2421\ufffdz"_s;
}

void TestConsoleMemo::plainRowsLookLikeQtText()
{
    QFETCH(QString, text);
    TConsoleMemo memo;
    ConsoleGlyphs glyphs(memo.font());
    QVERIFY(glyphs.plain(text));
    std::vector<qreal> x;
    std::vector<int> rows;
    glyphs.wrap(text, 10000, x, rows);
    QCOMPARE(rows, std::vector<int>{0});
    const ConsoleGlyphs::Colors colors{Qt::green, Qt::black, Qt::black, Qt::green};
    const auto canvas = [&] {
        QImage img(int(x.back()) + 20, glyphs.rowHeight() + 4, QImage::Format_RGB32);
        img.fill(Qt::black);
        return img;
    };
    QImage ours = canvas(), qts = canvas();
    {
        QPainter p(&ours);
        glyphs.drawRow(p, QPoint(2, 2), text, x, 0, int(text.size()), 0, 0, colors);
        QPainter q(&qts);
        q.setFont(memo.font());
        q.setPen(Qt::green);
        q.drawText(QPointF(2, 2 + QFontMetricsF(memo.font()).ascent()), text);
    }
    // Where the ink is: the same box within a pixel, about as much of it.
    const auto ink = [](const QImage &img, QRect &box) {
        qint64 sum = 0;
        for (int row = 0; row < img.height(); ++row)
            for (int col = 0; col < img.width(); ++col)
                if (const int g = qGreen(img.pixel(col, row)); g > 0) {
                    sum += g;
                    box |= QRect(col, row, 1, 1);
                }
        return sum;
    };
    QRect oursBox, qtsBox;
    const qint64 oursInk = ink(ours, oursBox), qtsInk = ink(qts, qtsBox);
    QVERIFY2(std::abs(oursBox.left() - qtsBox.left()) <= 1
                 && std::abs(oursBox.right() - qtsBox.right()) <= 2
                 && std::abs(oursBox.top() - qtsBox.top()) <= 1
                 && std::abs(oursBox.bottom() - qtsBox.bottom()) <= 1,
             qPrintable(u"ours %1,%2 %3x%4, Qt's %5,%6 %7x%8"_s.arg(oursBox.x())
                            .arg(oursBox.y())
                            .arg(oursBox.width())
                            .arg(oursBox.height())
                            .arg(qtsBox.x())
                            .arg(qtsBox.y())
                            .arg(qtsBox.width())
                            .arg(qtsBox.height())));
    QVERIFY2(std::abs(oursInk - qtsInk) <= qtsInk / 10,
             qPrintable(u"ink %1, Qt's %2"_s.arg(oursInk).arg(qtsInk)));

    // Selected characters: selection background behind, text colour swapped.
    QImage selected = canvas();
    {
        QPainter p(&selected);
        glyphs.drawRow(p, QPoint(2, 2), text, x, 0, int(text.size()), 1, 3, colors);
    }
    const int inside = 2 + int(x[1] + 1), outside = 2 + int(x[3] + 2);
    QCOMPARE(qGreen(selected.pixel(inside, 2)), 255);  // top of the row, above the letters
    QCOMPARE(qGreen(selected.pixel(outside, 2)), 0);
}

// Rows break after the last space that fits, else between any two
// characters; spaces hang past the edge.
void TestConsoleMemo::plainRowsWrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fitsChars");  // the width: that many characters of text
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("fits") << u"abc def"_s << 7 << QList<int>{0};
    QTest::newRow("after a space") << u"abc def ghi"_s << 8 << QList<int>{0, 8};
    QTest::newRow("spaces hang") << u"abc    def"_s << 4 << QList<int>{0, 7};
    QTest::newRow("word too long") << u"aaaaaaaaaa"_s << 4 << QList<int>{0, 4, 8};
    QTest::newRow("long word after a short one")
        << u"aa aaaaaaaa"_s << 5 << QList<int>{0, 3, 7};  // the width of "aa aa" holds four a, not five
    QTest::newRow("empty") << QString() << 3 << QList<int>{0};
}

void TestConsoleMemo::plainRowsWrap()
{
    QFETCH(QString, text);
    QFETCH(int, fitsChars);
    QFETCH(QList<int>, rows);
    TConsoleMemo memo;
    ConsoleGlyphs glyphs(memo.font());
    std::vector<qreal> x;
    std::vector<int> got;
    glyphs.wrap(text, 1e9, x, got);  // the pen positions alone
    const qreal width = x[std::size_t(std::min<qsizetype>(fitsChars, text.size()))];
    glyphs.wrap(text, width, x, got);
    QCOMPARE(QList<int>(got.begin(), got.end()), rows);
}

QTEST_MAIN(TestConsoleMemo)
#include "tst_console_memo.moc"
