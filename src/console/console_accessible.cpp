#include "console/console_accessible.h"

#include "console/console_memo.h"

#include <QScrollBar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <climits>

namespace {

bool isContinuation(char c)
{
    return (uchar(c) & 0xC0) == 0x80;
}

// UTF-16 characters of the character whose lead byte is c: two for those
// beyond the Basic Multilingual Plane, one for the others.
int widthOf(char c)
{
    return uchar(c) >= 0xF0 ? 2 : 1;
}

int clampToInt(qint64 v)
{
    return int(std::clamp<qint64>(v, 0, INT_MAX));
}

}  // namespace

qint64 utf16Length(QByteArrayView utf8)
{
    qint64 n = 0;
    for (const char c : utf8)
        if (!isContinuation(c))
            n += widthOf(c);
    return n;
}

std::optional<Announcement> nextAnnouncement(QByteArrayView bytes, qint64 heardBytes, qint64 heardChars,
                                             qint64 atMost)
{
    // A character whose last bytes have not come yet waits for them.
    qint64 end = bytes.size();
    for (qint64 i = end - 1; i >= 0 && i >= end - 3; --i) {
        const auto c = uchar(bytes[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qint64 need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (end - i < need)
            end = i;
        break;
    }
    qint64 from = std::max(heardBytes, end - atMost);
    while (from < end && isContinuation(bytes[from]))
        ++from;
    if (from >= end)
        return std::nullopt;
    const qint64 position = heardChars + utf16Length(bytes.sliced(heardBytes, from - heardBytes));
    const QByteArrayView added = bytes.sliced(from, end - from);
    return Announcement{clampToInt(position), QString::fromUtf8(added), end,
                        position + utf16Length(added)};
}

TConsoleAccessible::TConsoleAccessible(TConsoleMemo *console)
    : QAccessibleWidget(console, QAccessible::EditableText)
{
}

TConsoleMemo *TConsoleAccessible::console() const
{
    return static_cast<TConsoleMemo *>(widget());
}

QAccessible::State TConsoleAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
}

void *TConsoleAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

qint64 TConsoleAccessible::byteAt(int offset) const
{
    const QByteArray &b = console()->bytes();
    qint64 n = 0;
    for (qint64 i = 0; i < b.size(); ++i) {
        if (isContinuation(b[i]))
            continue;
        n += widthOf(b[i]);
        if (n > offset)
            return i;
    }
    return b.size();
}

int TConsoleAccessible::offsetOf(qint64 byte) const
{
    return clampToInt(utf16Length(QByteArrayView(console()->bytes()).first(byte)));
}

void TConsoleAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && selectionCount() == 1) {
        *startOffset = offsetOf(console()->selectionStart());
        *endOffset = offsetOf(console()->selectionEnd());
    }
}

int TConsoleAccessible::selectionCount() const
{
    return console()->selectionEnd() > console()->selectionStart() ? 1 : 0;
}

void TConsoleAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TConsoleAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void TConsoleAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        console()->setSelection(byteAt(startOffset), byteAt(endOffset));
}

int TConsoleAccessible::cursorPosition() const
{
    return offsetOf(console()->cursorPosition());
}

void TConsoleAccessible::setCursorPosition(int position)
{
    const qint64 at = byteAt(position);
    console()->setSelection(at, at);
}

QString TConsoleAccessible::text(int startOffset, int endOffset) const
{
    const qint64 a = byteAt(startOffset), b = byteAt(endOffset);
    return b > a ? QString::fromUtf8(QByteArrayView(console()->bytes()).sliced(a, b - a)) : QString();
}

int TConsoleAccessible::characterCount() const
{
    return clampToInt(utf16Length(console()->bytes()));
}

// The piece of the given kind that holds offset: a line of the console (its
// line break included), the whole text, or a character, word or sentence
// found within the offset's line.
QString TConsoleAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    const int count = characterCount();
    if (offset < 0 || offset > count)
        return {};
    if (boundaryType == QAccessible::NoBoundary) {
        *startOffset = 0;
        *endOffset = count;
        return text(0, count);
    }
    const ConsoleText &t = console()->consoleText();
    const qsizetype line = t.lineAt(byteAt(offset));
    const int lineStart = offsetOf(t.lineStart(line));
    const int lineEnd = offsetOf(t.lineEndWithBreak(line));
    const QString lineText = text(lineStart, lineEnd);
    if (boundaryType == QAccessible::LineBoundary || boundaryType == QAccessible::ParagraphBoundary
        || lineText.isEmpty()) {
        *startOffset = lineStart;
        *endOffset = lineEnd;
        return lineText;
    }
    const auto kind = boundaryType == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                      : boundaryType == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                  : QTextBoundaryFinder::Sentence;
    QTextBoundaryFinder finder(kind, lineText);
    finder.setPosition(std::min(offset - lineStart, int(lineText.size()) - 1));
    const qsizetype from = finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
    const qsizetype to = finder.toNextBoundary();
    *startOffset = lineStart + int(from);
    *endOffset = lineStart + int(to < 0 ? lineText.size() : to);
    return lineText.mid(from, *endOffset - *startOffset);
}

QString TConsoleAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    int start = 0, end = 0;
    textAtOffset(offset, boundaryType, &start, &end);
    if (start <= 0) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
}

QString TConsoleAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    int start = 0, end = 0;
    textAtOffset(offset, boundaryType, &start, &end);
    if (end < 0 || end >= characterCount()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return textAtOffset(end, boundaryType, startOffset, endOffset);
}

QRect TConsoleAccessible::characterRect(int) const
{
    return {};
}

int TConsoleAccessible::offsetAtPoint(const QPoint &) const
{
    return -1;
}

void TConsoleAccessible::scrollToSubstring(int startIndex, int)
{
    const qsizetype line = console()->consoleText().lineAt(byteAt(startIndex));
    console()->verticalScrollBar()->setValue(int(std::min<qsizetype>(line, INT_MAX)));
}

QString TConsoleAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
