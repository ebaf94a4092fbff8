// The console: keeps the received bytes exactly as they came and shows them.
// The bytes are the truth; the view lays out only the lines on screen, so an
// append costs the same with a 1 KB or a 200 MB console.
//
//   append(bytes) -> ConsoleText: buffer and line index (console_text_core.h)
//                 -> coalesced repaint: only the visible lines are decoded
//                    and laid out, each wrapped to the viewport width; text
//                    that only moved is moved as pixels, so a catch-up at
//                    the end of the view draws just the new lines.
//
// A "line" below is a line of ConsoleText's index. The scroll bar counts
// these lines.
#pragma once

#include "console/console_text_core.h"
#include "session/session.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <memory>

class TConsoleMemo : public QAbstractScrollArea, public TReplyText {
    Q_OBJECT
public:
    // Longest run of bytes shown as one line (see ConsoleText).
    static constexpr qsizetype MaxSegment = ConsoleText::MaxSegment;
    // Largest selection that copy() puts on the clipboard; a larger one
    // would hold the window for seconds and is refused with a message.
    static constexpr qsizetype MaxCopy = 16 * 1024 * 1024;

    explicit TConsoleMemo(QWidget *parent = nullptr);
    ~TConsoleMemo() override;

    // Exactly the bytes appended since the last clear. Do not keep a copy:
    // a copy makes the next append duplicate the whole buffer.
    const QByteArray &bytes() const override;

    void append(QByteArrayView received);  // then emits Change once
    // The same, noting that the bytes arrived at msecs (since the epoch).
    void append(QByteArrayView received, qint64 msecs);
    // The same, the bytes from each offset on arrived at its msecs.
    void append(QByteArrayView received, const QList<std::pair<qsizetype, qint64>> &times) override;
    void clear() override;  // emits AboutToClear, then Change once

    // When the bytes came, one time per arrival (see ConsoleText::Stamp).
    const std::vector<ConsoleText::Stamp> &stamps() const override;
    // Shows each line's arrival time before it, in a margin of its own; the
    // bytes, the selection and Copy stay as they are.
    void setShowTimes(bool on);
    bool showTimes() const;
    // Caret to the end; the view follows the end unless the user has
    // scrolled away from it.
    void showEnd();

    QString selectedText() const;
    void selectAll();
    void copy() const;

    // The selection as byte offsets into bytes(): [selectionStart, selectionEnd).
    qint64 selectionStart() const;
    qint64 selectionEnd() const;
    qint64 cursorPosition() const;  // the caret: the selection's moving end
    void setSelection(qint64 anchor, qint64 position);

    // The line index: how many lines, and the text shown for one of them
    // (without its line break).
    qsizetype lineCount() const;
    QString lineText(qsizetype line) const;
    const ConsoleText &consoleText() const;

signals:
    void Change();        // after every change of the text
    void AboutToClear();  // the bytes are still there
    void Click();         // the user clicked into the console

protected:
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
