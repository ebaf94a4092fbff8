#include "console/console_memo.h"

#include "app/accessibility.h"
#include "console/console_accessible.h"
#include "console/console_glyphs.h"
#include "console/session_log_core.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Margin = 2;  // pixels around the text
// The view catches up with new text at most every ShowEvery ms: at once
// when the last catch-up is that long ago, else by a timer when it is.
constexpr int ShowEvery = 30;
constexpr int ScrollBarInterval = 1000;  // the scroll bar, while the view stays at the end
constexpr std::size_t LayoutCacheLimit = 256;
// A screen reader hears of new text at most every AnnounceEvery ms, and of
// at most the last AnnounceAtMost bytes of it.
constexpr int AnnounceEvery = 250;
constexpr qint64 AnnounceAtMost = 16 * 1024;

const QColor Background(0, 0, 0);
const QColor Foreground(0, 255, 0);
const QColor TimeColor(150, 150, 150);

// One line laid out for the current width: plain text in rows of glyph
// pictures, anything else by Qt's text engine.
struct LineLayout {
    qint64 start = 0;  // first byte
    qint64 end = 0;    // end of the shown bytes (the line break excluded)
    qint64 next = 0;   // start of the next line (the line break included)
    QString text;
    std::vector<int> offs;  // see decodeLine
    qreal height = 0;
    std::vector<qreal> x;   // plain text: pen position of each character
    std::vector<int> rows;  // plain text: first character of each row
    int rowHeight = 0;
    std::unique_ptr<QTextLayout> layout;  // other text

    // UTF-16 position of the first character that starts at or after byte.
    int positionOf(qint64 byte) const
    {
        const int rel = int(std::clamp<qint64>(byte - start, 0, end - start));
        return int(std::lower_bound(offs.begin(), offs.end(), rel) - offs.begin());
    }

    int rowEnd(std::size_t r) const { return r + 1 < rows.size() ? rows[r + 1] : int(text.size()); }

    // UTF-16 position nearest to a point relative to the line's top left.
    int cursorAt(QPointF pos) const
    {
        if (layout) {
            QTextLine line = layout->lineAt(layout->lineCount() - 1);
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine t = layout->lineAt(i);
                if (pos.y() < t.y() + t.height()) {
                    line = t;
                    break;
                }
            }
            return line.xToCursor(pos.x());
        }
        const auto r = std::size_t(
            std::clamp<qreal>(std::floor(pos.y() / rowHeight), 0, qreal(rows.size() - 1)));
        const int from = rows[r], to = rowEnd(r);
        const qreal target = x[std::size_t(from)] + pos.x();
        const int after = int(std::upper_bound(x.begin() + from, x.begin() + to + 1, target)
                              - x.begin());
        if (after > to)
            return to;
        if (after == from)
            return from;
        return target - x[std::size_t(after - 1)] < x[std::size_t(after)] - target ? after - 1 : after;
    }

    // Where the last row's text ends: x, and the row's top and height.
    QRectF endOfText() const
    {
        if (layout) {
            const QTextLine last = layout->lineAt(layout->lineCount() - 1);
            return {last.naturalTextWidth(), last.y(), 0, last.height()};
        }
        return {x.back() - x[std::size_t(rows.back())],
                qreal((rows.size() - 1) * std::size_t(rowHeight)), 0, qreal(rowHeight)};
    }
};

}  // namespace

struct TConsoleMemo::Private {
    TConsoleMemo *q;
    ConsoleText text;

    qint64 anchor = 0;  // selection, as byte offsets
    qint64 cursor = 0;

    QTimer flushTimer;
    QElapsedTimer sinceFlush;
    QTimer scrollBarTimer;
    QElapsedTimer sinceScrollBar;
    bool quietScroll = false;  // the scroll bar moves, the picture does not
    bool hintShown = false;    // the hover hint shows over the text only once

    bool mouseDown = false;
    bool dragging = false;
    QPoint pressPos;

    std::unordered_map<qsizetype, std::unique_ptr<LineLayout>> layouts;
    int layoutWidth = -1;
    std::optional<ConsoleGlyphs> glyphs;  // for the current font
    bool showTimes = false;
    int timeWidth = 0;  // the margin the times take, 0 while they are hidden

    QTimer announceTimer;
    qint64 announcedBytes = 0;  // the text a screen reader has heard of
    qint64 announcedChars = 0;  // the same in characters

    explicit Private(TConsoleMemo *owner) : q(owner) {}

    // New text is announced in batches, and only while a screen reader (or
    // another assistive tool) listens.
    void announceLater()
    {
        if (QAccessible::isActive() && !announceTimer.isActive())
            announceTimer.start(AnnounceEvery);
    }

    void announceText()
    {
        const auto news = nextAnnouncement(text.bytes(), announcedBytes, announcedChars, AnnounceAtMost);
        if (!news)
            return;
        QAccessibleTextInsertEvent event(q, news->position, news->text);
        QAccessible::updateAccessibility(&event);
        announcedBytes = news->endBytes;
        announcedChars = news->endChars;
    }

    // The caret and the selection, as a screen reader follows them.
    void announceCaret()
    {
        if (!QAccessible::isActive())
            return;
        const QByteArrayView all(text.bytes());
        const auto at = [&](qint64 byte) {
            return int(std::min<qint64>(utf16Length(all.first(byte)), INT_MAX));
        };
        QAccessibleTextCursorEvent caret(q, at(cursor));
        QAccessible::updateAccessibility(&caret);
        QAccessibleTextSelectionEvent selection(q, at(selStart()), at(selEnd()));
        QAccessible::updateAccessibility(&selection);
    }

    qint64 selStart() const { return std::min(anchor, cursor); }
    qint64 selEnd() const { return std::max(anchor, cursor); }

    int textWidth() const { return std::max(1, q->viewport()->width() - 2 * Margin - timeWidth); }
    int textLeft() const { return Margin + timeWidth; }

    // The arrival time shown before line i: only where a device line
    // begins, not on the later pieces of a long one.
    QString timeText(qsizetype i) const
    {
        const qint64 s = text.lineStart(i);
        const QByteArray &b = text.bytes();
        if (s >= b.size() || (s > 0 && b[s - 1] != '\n' && b[s - 1] != '\r'))
            return {};
        const qint64 msecs = text.timeAt(s);
        return msecs < 0 ? QString() : timeOfDay(msecs);
    }

    void dropLayouts()
    {
        glyphs.reset();
        layouts.clear();
        layoutWidth = -1;
        shown.clear();
    }

    // The layout of line i for the current width, built on demand.
    const LineLayout &layout(qsizetype i)
    {
        const int width = textWidth();
        if (width != layoutWidth) {
            layouts.clear();
            layoutWidth = width;
        }
        const qint64 s = text.lineStart(i);
        const qint64 next = text.lineEndWithBreak(i);
        auto it = layouts.find(i);
        if (it != layouts.end() && it->second->start == s && it->second->next == next)
            return *it->second;
        if (layouts.size() >= LayoutCacheLimit)
            layouts.clear();
        auto l = std::make_unique<LineLayout>();
        l->start = s;
        l->next = next;
        text.decode(i, l->text, l->offs);
        // The shown bytes stop where the decoded text stops (a held tail).
        l->end = s + l->offs.back();
        if (!glyphs)
            glyphs.emplace(q->font());
        if (glyphs->plain(l->text)) {
            glyphs->wrap(l->text, width, l->x, l->rows);
            l->rowHeight = glyphs->rowHeight();
            l->height = qreal(l->rows.size() * std::size_t(l->rowHeight));
        } else {
            l->layout = std::make_unique<QTextLayout>(l->text, q->font());
            QTextOption opt;
            opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            l->layout->setTextOption(opt);
            l->layout->setCacheEnabled(true);
            l->layout->beginLayout();
            qreal y = 0;
            for (QTextLine line = l->layout->createLine(); line.isValid();
                 line = l->layout->createLine()) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, y));
                y += line.height();
            }
            l->layout->endLayout();
            l->height = std::max<qreal>(1, std::ceil(y));
        }
        auto &slot = layouts[i];
        slot = std::move(l);
        return *slot;
    }

    int viewHeight() const { return std::max(1, q->viewport()->height() - 2 * Margin); }

    // First line of the view that shows the last line whole at the bottom.
    qsizetype lastTop()
    {
        const qreal avail = viewHeight();
        qreal h = 0;
        qsizetype i = text.lineCount() - 1;
        for (; i >= 0; --i) {
            h += layout(i).height;
            if (h > avail)
                break;
        }
        return std::min(i + 1, text.lineCount() - 1);
    }

    bool userHoldsView() const
    {
        return q->verticalScrollBar()->isSliderDown() || (mouseDown && dragging);
    }

    // Brings the picture up to date with the buffer, and the scroll bar too,
    // except while the view stays at the end: the picture is then drawn from
    // the last line up whatever the range, and the scroll bar catches up
    // every ScrollBarInterval, in a catch-up while text streams in, else by
    // a timer. Repainting the styled scroll bar costs more than the text, and
    // while text streams in its range changes every time.
    void flush(bool scrollBarNow = false)
    {
        flushTimer.stop();
        sinceFlush.start();
        const QScrollBar *sb = q->verticalScrollBar();
        const bool staysAtEnd = sb->maximum() > 0 && sb->value() >= sb->maximum() && !userHoldsView();
        if (!scrollBarNow && staysAtEnd && sinceScrollBar.isValid()
            && sinceScrollBar.elapsed() < ScrollBarInterval) {
            if (!scrollBarTimer.isActive())
                scrollBarTimer.start(int(ScrollBarInterval - sinceScrollBar.elapsed()) + ShowEvery);
        } else {
            updateScrollBar();
        }
        showChanges();
    }

    void updateScrollBar()
    {
        scrollBarTimer.stop();
        sinceScrollBar.start();
        QScrollBar *sb = q->verticalScrollBar();
        const int max = int(std::min<qsizetype>(lastTop(), INT_MAX));
        // A view at the end stays there; one the user has scrolled away from
        // (wheel, keys, scroll bar) stays where the user left it.
        const bool toEnd = sb->value() >= sb->maximum() && !userHoldsView();
        // Drawn from the end before and after: the picture stays as it is.
        quietScroll = toEnd && sb->maximum() > 0 && max > 0;
        const QFontMetrics fm(q->font());
        sb->setPageStep(std::max(1, viewHeight() / std::max(1, fm.lineSpacing())));
        sb->setSingleStep(1);
        sb->setRange(0, max);
        if (toEnd)
            sb->setValue(max);
        quietScroll = false;
    }

    // The view catches up now or later (see ShowEvery); never from inside
    // append itself.
    void requestFlush(bool mayRunNow)
    {
        const qint64 since = sinceFlush.isValid() ? sinceFlush.elapsed() : ShowEvery;
        if (mayRunNow && since >= ShowEvery)
            flush();
        else if (!flushTimer.isActive())
            flushTimer.start(int(std::max<qint64>(0, ShowEvery - since)));
    }

    // The lines on screen and the top of each. At the end of the scroll range
    // the last line sits on the bottom edge; elsewhere the line of the scroll
    // bar's value is on top. Each carries what its picture depends on.
    struct Placed {
        qsizetype line;
        int y;
        qint64 start, end, next;
        int height;

        bool looksLike(const Placed &o) const
        {
            return start == o.start && end == o.end && next == o.next && height == o.height;
        }
    };
    Placed place(qsizetype i, int y)
    {
        const LineLayout &l = layout(i);
        return {i, y, l.start, l.end, l.next, int(l.height)};
    }
    std::vector<Placed> placeLines()
    {
        std::vector<Placed> out;
        const QScrollBar *sb = q->verticalScrollBar();
        const qsizetype n = text.lineCount();
        const int height = q->viewport()->height();
        if (sb->maximum() > 0 && sb->value() >= sb->maximum()) {
            int y = height - Margin;
            for (qsizetype i = n - 1; i >= 0 && y > 0; --i) {
                y -= int(layout(i).height);
                out.push_back(place(i, y));
            }
            std::reverse(out.begin(), out.end());
        } else {
            int y = Margin;
            for (qsizetype i = std::clamp<qsizetype>(sb->value(), 0, n - 1); i < n && y < height; ++i) {
                out.push_back(place(i, y));
                y += out.back().height;
            }
        }
        return out;
    }

    // Paints draw these lines: the placement of the last catch-up.
    std::vector<Placed> shown;
    int shownWidth = -1;  // the text width they were laid out for

    // Everything is drawn again, from the current placement.
    void showAll()
    {
        shown = placeLines();
        shownWidth = textWidth();
        q->viewport()->update();
    }

    // Brings the picture to the current placement at the least cost: lines
    // that only moved (text scrolling up at the end of the view) move as
    // pixels, and only new or changed lines are laid out and drawn. Nothing
    // is drawn when nothing on screen changed.
    void showChanges()
    {
        if (shown.empty() || shownWidth != textWidth())
            return showAll();
        std::vector<Placed> now = placeLines();
        const auto before = [this](qsizetype line) -> const Placed * {
            const qsizetype k = line - shown.front().line;  // shown lines are consecutive
            return k >= 0 && k < qsizetype(shown.size()) ? &shown[std::size_t(k)] : nullptr;
        };
        std::optional<int> dy;
        for (const Placed &n : now) {
            if (const Placed *o = before(n.line); o && o->looksLike(n)) {
                dy = n.y - o->y;
                break;
            }
        }
        QWidget *view = q->viewport();
        if (!dy || std::abs(*dy) >= view->height())
            return showAll();
        QRegion dirty;
        for (const Placed &n : now) {
            const Placed *o = before(n.line);
            if (!o || !o->looksLike(n) || n.y - o->y != *dy)
                dirty += QRect(0, n.y, view->width(), n.height);
        }
        // Below the last line: what was drawn there before is gone.
        const int bottom = now.back().y + now.back().height;
        const int oldBottom = shown.back().y + shown.back().height + *dy;
        if (oldBottom > bottom)
            dirty += QRect(0, bottom, view->width(), oldBottom - bottom);
        shown = std::move(now);
        if (*dy)
            view->scroll(0, *dy);  // also repaints the strip it uncovers
        if (!dirty.isEmpty())
            view->update(dirty);
    }

    // Byte offset under a viewport point; points above or below the lines on
    // screen give the first or last of them.
    qint64 offsetAt(QPoint pos)
    {
        const std::vector<Placed> placed = placeLines();
        std::size_t k = 0;
        while (k + 1 < placed.size() && pos.y() >= placed[k + 1].y)
            ++k;
        const LineLayout &l = layout(placed[k].line);
        const int pos16 = l.cursorAt(QPointF(pos.x() - textLeft(), pos.y() - placed[k].y));
        return l.start + l.offs[std::size_t(std::clamp<int>(pos16, 0, int(l.offs.size()) - 1))];
    }

    void selectWordAt(QPoint pos)
    {
        const qint64 at = offsetAt(pos);
        const qsizetype i = text.lineAt(at);
        const LineLayout &l = layout(i);
        const QString &words = l.text;
        int a = l.positionOf(at);
        int b = a;
        while (a > 0 && !words.at(a - 1).isSpace())
            --a;
        while (b < words.size() && !words.at(b).isSpace())
            ++b;
        anchor = l.start + l.offs[std::size_t(a)];
        cursor = l.start + l.offs[std::size_t(b)];
    }
};

TConsoleMemo::TConsoleMemo(QWidget *parent)
    : QAbstractScrollArea(parent), d(std::make_unique<Private>(this))
{
    QFont f(u"Arial"_s);
    f.setStyleHint(QFont::SansSerif);
    // Device text is mostly plain Latin: skip the shaping engine where the
    // script does not need it; shaping was most of the cost of a line's layout.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setKerning(false);  // plain lines are drawn glyph by glyph, without pairs
    f.setPixelSize(11);
    setFont(f);

    QPalette pal = palette();
    pal.setColor(QPalette::Base, Background);
    pal.setColor(QPalette::Text, Foreground);
    pal.setColor(QPalette::Highlight, Foreground);
    pal.setColor(QPalette::HighlightedText, Background);
    setPalette(pal);
    viewport()->setAutoFillBackground(false);
    // paintEvent fills what it paints: Qt may then scroll the view by a blit.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled, false);

    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab and clicks take focus (a screen reader reads it there; Ctrl+C after
    // a drag); the window moves typed text on.
    setFocusPolicy(Qt::StrongFocus);

    d->flushTimer.setSingleShot(true);
    connect(&d->flushTimer, &QTimer::timeout, this, [this] { d->flush(); });
    d->scrollBarTimer.setSingleShot(true);
    connect(&d->scrollBarTimer, &QTimer::timeout, this, [this] { d->updateScrollBar(); });
    d->announceTimer.setSingleShot(true);
    connect(&d->announceTimer, &QTimer::timeout, this, [this] { d->announceText(); });
    installAccessibility();
}

TConsoleMemo::~TConsoleMemo() = default;

const QByteArray &TConsoleMemo::bytes() const
{
    return d->text.bytes();
}

void TConsoleMemo::append(QByteArrayView received)
{
    if (!received.isEmpty()) {
        d->text.append(received);
        d->requestFlush(false);
        d->announceLater();
    }
    emit Change();
}

void TConsoleMemo::append(QByteArrayView received, qint64 msecs)
{
    if (!received.isEmpty()) {
        d->text.append(received, msecs);
        d->requestFlush(false);
        d->announceLater();
    }
    emit Change();
}

void TConsoleMemo::append(QByteArrayView received, const QList<std::pair<qsizetype, qint64>> &times)
{
    for (qsizetype i = 0; i < times.size(); ++i) {
        const qsizetype from = times[i].first;
        const qsizetype to = i + 1 < times.size() ? times[i + 1].first : received.size();
        d->text.append(received.sliced(from, to - from), times[i].second);
    }
    if (!received.isEmpty()) {
        d->requestFlush(false);
        d->announceLater();
    }
    emit Change();
}

const std::vector<ConsoleText::Stamp> &TConsoleMemo::stamps() const
{
    return d->text.stamps();
}

void TConsoleMemo::setShowTimes(bool on)
{
    if (on == d->showTimes)
        return;
    d->showTimes = on;
    d->timeWidth = on ? QFontMetrics(font()).horizontalAdvance(u"00:00:00.000  "_s) : 0;
    d->flush(true);
    d->showAll();
}

bool TConsoleMemo::showTimes() const
{
    return d->showTimes;
}

void TConsoleMemo::clear()
{
    emit AboutToClear();
    d->announceTimer.stop();
    if (QAccessible::isActive() && d->announcedBytes > 0) {
        QAccessibleTextRemoveEvent event(
            this, 0, QString::fromUtf8(QByteArrayView(d->text.bytes()).first(d->announcedBytes)));
        QAccessible::updateAccessibility(&event);
    }
    d->announcedBytes = d->announcedChars = 0;
    d->text.clear();
    d->anchor = d->cursor = 0;
    d->dropLayouts();
    d->flush(true);
    emit Change();
}

void TConsoleMemo::showEnd()
{
    if (d->anchor == d->cursor)
        d->anchor = d->cursor = d->text.bytes().size();
    d->requestFlush(true);
}

QString TConsoleMemo::selectedText() const
{
    const qint64 a = d->selStart();
    return QString::fromUtf8(d->text.bytes().constData() + a, d->selEnd() - a);
}

void TConsoleMemo::selectAll()
{
    d->anchor = 0;
    d->cursor = d->text.bytes().size();
    viewport()->update();
    d->announceCaret();
}

void TConsoleMemo::copy() const
{
    const qint64 size = d->selEnd() - d->selStart();
    if (size > MaxCopy) {
        QLocale locale;  // the user's decimal mark, without grouping
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        QMessageBox box(QMessageBox::Information, window()->windowTitle(),
                        tr("The selection is too large to copy: %1 MiB, at most %2 MiB.\n"
                           "Save the console to a file instead (Memo, Save).")
                            .arg(locale.toString(double(size) / (1024 * 1024), 'f', 1))
                            .arg(MaxCopy / (1024 * 1024)),
                        QMessageBox::Ok, window());
        box.exec();
    } else if (size > 0) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

qint64 TConsoleMemo::selectionStart() const
{
    return d->selStart();
}
qint64 TConsoleMemo::selectionEnd() const
{
    return d->selEnd();
}
qint64 TConsoleMemo::cursorPosition() const
{
    return d->cursor;
}

void TConsoleMemo::setSelection(qint64 anchor, qint64 position)
{
    d->anchor = std::clamp<qint64>(anchor, 0, d->text.bytes().size());
    d->cursor = std::clamp<qint64>(position, 0, d->text.bytes().size());
    viewport()->update();
    d->announceCaret();
}

qsizetype TConsoleMemo::lineCount() const
{
    return d->text.lineCount();
}

QString TConsoleMemo::lineText(qsizetype line) const
{
    return d->text.lineText(line);
}

const ConsoleText &TConsoleMemo::consoleText() const
{
    return d->text;
}

bool TConsoleMemo::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(e);
        if (ke == QKeySequence::Copy || ke == QKeySequence::SelectAll) {
            e->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

// The hover hint would cover the very text it describes: over the text it
// shows once; over the scroll bar, whenever asked.
bool TConsoleMemo::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        if (d->hintShown)
            return true;
        d->hintShown = !toolTip().isEmpty();
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void TConsoleMemo::paintEvent(QPaintEvent *e)
{
    QPainter p(viewport());
    const QRect r = e->rect();
    p.fillRect(r, palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Text));

    const qint64 selA = d->selStart(), selB = d->selEnd();
    QTextCharFormat selFormat;
    selFormat.setBackground(palette().color(QPalette::Highlight));
    selFormat.setForeground(palette().color(QPalette::HighlightedText));
    const int breakWidth = QFontMetrics(font()).horizontalAdvance(QLatin1Char(' '));
    const ConsoleGlyphs::Colors colors{palette().color(QPalette::Text), palette().color(QPalette::Base),
                                       palette().color(QPalette::HighlightedText),
                                       palette().color(QPalette::Highlight)};

    for (const Private::Placed &pl : d->shown) {
        if (pl.y > r.bottom() || pl.y + pl.height <= r.top())
            continue;
        const LineLayout &l = d->layout(pl.line);
        QList<QTextLayout::FormatRange> sel;
        if (selB > selA && selA < l.next && selB > l.start) {
            const int a = l.positionOf(selA), b = l.positionOf(selB);
            if (b > a)
                sel.append({a, b - a, selFormat});
        }
        const QPoint at(d->textLeft(), pl.y);
        if (d->showTimes) {
            p.setPen(TimeColor);
            p.drawText(QRect(Margin, pl.y, d->timeWidth, pl.height), Qt::AlignLeft | Qt::AlignTop,
                       d->timeText(pl.line));
            p.setPen(palette().color(QPalette::Text));
        }
        if (l.layout) {
            l.layout->draw(&p, at, sel);
        } else {
            const int a = sel.isEmpty() ? 0 : sel[0].start, b = sel.isEmpty() ? 0 : a + sel[0].length;
            for (std::size_t row = 0; row < l.rows.size(); ++row) {
                const QPoint top = at + QPoint(0, int(row) * l.rowHeight);
                if (top.y() <= r.bottom() && top.y() + l.rowHeight > r.top())
                    d->glyphs->drawRow(p, top, l.text, l.x, l.rows[row], l.rowEnd(row), a, b, colors);
            }
        }
        if (selB > selA && selA <= l.end && selB > l.end && l.next > l.end) {
            // The selection takes in this line's break: show it as one space.
            const QRectF end = l.endOfText();
            p.fillRect(QRectF(at.x() + end.x(), at.y() + end.y(), breakWidth, end.height()),
                       selFormat.background());
        }
    }
}

void TConsoleMemo::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    d->flush(true);
}

void TConsoleMemo::changeEvent(QEvent *e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        if (d->showTimes)
            d->timeWidth = QFontMetrics(font()).horizontalAdvance(u"00:00:00.000  "_s);
        d->dropLayouts();
        d->flush(true);
    }
}

void TConsoleMemo::scrollContentsBy(int, int)
{
    if (!d->quietScroll)
        d->showAll();
}

void TConsoleMemo::keyPressEvent(QKeyEvent *e)
{
    if (e == QKeySequence::Copy) {
        copy();
        return;
    }
    if (e == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    QScrollBar *sb = verticalScrollBar();
    if (e == QKeySequence::MoveToStartOfDocument) {
        sb->setValue(0);
        return;
    }
    if (e == QKeySequence::MoveToEndOfDocument) {
        sb->setValue(sb->maximum());
        return;
    }
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QAbstractScrollArea::keyPressEvent(e);  // scrolls the view
        return;
    default:
        e->ignore();  // read-only: typed keys do nothing here
    }
}

void TConsoleMemo::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    d->mouseDown = true;
    d->dragging = false;
    d->pressPos = e->position().toPoint();
    const qint64 at = d->offsetAt(d->pressPos);
    d->cursor = at;
    if (!(e->modifiers() & Qt::ShiftModifier))
        d->anchor = at;
    viewport()->update();
    d->announceCaret();
}

void TConsoleMemo::mouseMoveEvent(QMouseEvent *e)
{
    if (!d->mouseDown || !(e->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = e->position().toPoint();
    if (!d->dragging
        && (pos - d->pressPos).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
        return;
    d->dragging = true;
    QScrollBar *sb = verticalScrollBar();
    if (pos.y() < 0)
        sb->setValue(sb->value() - 1);
    else if (pos.y() >= viewport()->height())
        sb->setValue(sb->value() + 1);
    d->cursor = d->offsetAt(pos);
    viewport()->update();
    d->announceCaret();
}

void TConsoleMemo::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !d->mouseDown) {
        e->ignore();
        return;
    }
    const bool click = !d->dragging && d->anchor == d->cursor;
    d->mouseDown = false;
    d->dragging = false;
    if (click)
        emit Click();
}

void TConsoleMemo::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    d->selectWordAt(e->position().toPoint());
    d->mouseDown = true;
    d->dragging = true;  // the release ends a selection, it is no click
    viewport()->update();
    d->announceCaret();
}

void TConsoleMemo::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu menu(this);
    QAction *copyAction = menu.addAction(tr("Copy"), this, &TConsoleMemo::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(d->selEnd() > d->selStart());
    QAction *all = menu.addAction(tr("Select All"), this, &TConsoleMemo::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(!d->text.bytes().isEmpty());
    menu.exec(e->globalPos());
}
