// The console: keeps the received bytes exactly as they came and shows them.
// The bytes are the truth; the view lays out only the lines on screen, so an
// append costs the same with a 1 KB or a 200 MB console.
#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>

class TConsoleMemo : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TConsoleMemo(QWidget *parent = nullptr);
    ~TConsoleMemo() override;

    // Exactly the bytes appended since the last clear. Do not keep a copy:
    // a copy makes the next append duplicate the whole buffer.
    const QByteArray &bytes() const;

    void append(QByteArrayView data);  // then emits Change once
    void clear();                      // then emits Change once
    void showEnd();                    // caret to the end, end in view

    QString selectedText() const;
    void selectAll();
    void copy() const;

signals:
    void Change();  // after every change of the text
    void Click();   // the user clicked into the console

    // (implementation details are private)
};
