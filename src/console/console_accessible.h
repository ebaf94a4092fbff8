// What a screen reader reads of the console: its text, the caret and the
// selection through the Text interface. Offsets are characters of the text
// decoded from the console's bytes as UTF-8; a line is a line of the
// console's index, so no query decodes more than one line and the offset
// arithmetic only counts bytes.
#pragma once

#include <QAccessibleWidget>

#include <optional>

class TConsoleMemo;

class TConsoleAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TConsoleAccessible(TConsoleMemo *console);

    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    TConsoleMemo *console() const;
    qint64 byteAt(int offset) const;  // first byte of the character at offset
    int offsetOf(qint64 byte) const;  // character offset of the character at byte
};

// What to tell a screen reader of the bytes after the first heardBytes, of
// which it has heard (heardChars characters): at most the last atMost bytes
// of them, at the character offset where they start, up to the last whole
// character. Nothing when no whole character is new.
struct Announcement {
    int position;  // character offset of text
    QString text;
    qint64 endBytes;  // what has been heard after it
    qint64 endChars;
};
std::optional<Announcement> nextAnnouncement(QByteArrayView bytes, qint64 heardBytes, qint64 heardChars,
                                             qint64 atMost);

// The number of UTF-16 characters the UTF-8 bytes decode to; a character
// cut at the end of the bytes counts whole.
qint64 utf16Length(QByteArrayView utf8);
