// Small widgets that the window layouts use: a check group and a radio group
// (group boxes with numbered items), a string grid addressed by cell, a line
// edit that shortens a long text in the middle, a combo box that tells when
// its drop-down opens, status bar panels, a memo that is never shown, pages
// that keep their contents centred, and editors that keep their text on one
// line.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableWidget>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QStatusBar;

// Group box of numbered items (check boxes or radio buttons) in columns,
// filled row by row.
class TItemGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    // The items' accessible name, "%1" standing for an item's caption, where
    // two groups of a page have items of the same captions; empty: the
    // caption alone.
    Q_PROPERTY(QString accessibleItemName READ accessibleItemName WRITE setAccessibleItemName)
public:
    QStringList items() const;
    void setItems(const QStringList &items);
    int columns() const;
    void setColumns(int columns);
    QString accessibleItemName() const;
    void setAccessibleItemName(const QString &name);
    int count() const;
    // Whether the user has changed the choice since the program last said
    // it was not (as QLineEdit::isModified): a user's click sets it.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);
signals:
    void ModifiedChanged();  // setModified() has run

protected:
    explicit TItemGroup(QWidget *parent);
    virtual QAbstractButton *makeItem(const QString &text, int index) = 0;
    virtual void dropItems() {}  // before the items are replaced
    QList<QAbstractButton *> m_items;

private:
    void relayout();
    void nameItems();
    QGridLayout *m_grid;
    int m_columns = 1;
    QString m_accessibleItemName;
    bool m_modified = false;
};

// Check boxes. ItemClick(i) follows a user click that has toggled item i;
// setChecked from the program raises nothing.
class TCheckGroup : public TItemGroup {
    Q_OBJECT
public:
    explicit TCheckGroup(QWidget *parent = nullptr);
    bool Checked(int index) const;
    void setChecked(int index, bool checked);
    QList<int> checkedItems() const;  // indices, ascending
    QList<bool> marks() const;        // one per item
signals:
    void ItemClick(int index);

private:
    QAbstractButton *makeItem(const QString &text, int index) override;
};

// Radio buttons. ItemIndex is -1 while nothing is chosen; Click is raised
// when the chosen item changes.
class TRadioGroup : public TItemGroup {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget *parent = nullptr);
    int ItemIndex() const;
    void setItemIndex(int index);
signals:
    void Click();

private:
    QAbstractButton *makeItem(const QString &text, int index) override;
    void dropItems() override;
    QButtonGroup *m_group;
    int m_index = -1;
};

// Rows are 16 pixels high; colWidths ("87,57") sets the column widths.
class TStringGrid : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(QString colWidths READ colWidths WRITE setColWidths)
public:
    // Gap between a cell's left edge and its text.
    static constexpr int TextMargin = 2;

    explicit TStringGrid(QWidget *parent = nullptr);
    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);
    QString colWidths() const;
    void setColWidths(const QString &widths);

private:
    void applyColWidths();
    QList<int> m_colWidths;
};

// A line edit that, without the keyboard focus, shows a text too long for it
// shortened in the middle ("/run/user/1000/pel…ports/sim-7306"), so that both
// ends stay in sight. With the focus it shows and edits the whole text.
class TMiddleElidedEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;
};

// A label whose text is head + middle + tail: where its width is too small,
// the middle is shortened ("Log 4 KiB · ses…on.txt"), so that head and
// tail stay whole; narrower still, the whole is cut at its end ("Log 4 K…").
// It never asks for more room.
class TElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setText(const QString &head, const QString &middle, const QString &tail);
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_head, m_middle, m_tail;
};

// A combo box that says when its drop-down is about to open, so that its
// items can be read again first.
class TDropDownBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
signals:
    void aboutToShowPopup();
};

// A status bar panel of the width its design gives it (`width`; without
// one, what its widest text needs, of `otherTexts` and the text it starts
// with). Narrower, it shortens the label in front of the value from the left
// ("…tus: CONNECTED"); the value after ": " always shows whole. What it asks
// for never depends on the text it shows now. A screen reader reads it as
// status.
class TStatusPanel : public QLabel {
    Q_OBJECT
public:
    TStatusPanel(const QString &text, int width, const QStringList &otherTexts, QWidget *parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QString shownText() const;
    int wholeWidth() const;  // what its widest text needs

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int frameRoom() const;
    int m_width;
    QStringList m_texts;
};

// A memo that is never shown: it keeps its lines as text, without the text
// layout a shown editor does on every change.
class THiddenMemo : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText WRITE setPlainText)
public:
    explicit THiddenMemo(QWidget *parent = nullptr) : QWidget(parent) { setVisible(false); }
    QString toPlainText() const { return m_text; }
    void setPlainText(const QString &text) { m_text = text; }
    void clear() { m_text.clear(); }

private:
    QString m_text;
};

// Keeps the children of `page` (or of the one panel that fills it, where the
// page has such a layout) where its design puts them while `window` is
// `designedWidth` wide, moved right by half of what `window` is wider.
void keepCentred(QWidget *page, const QWidget *window, int designedWidth);

// Shares the status bar's width among what it shows, in turn: the least
// each takes; the whole text of a note (a widget with the property
// StatusNote: it is shown because it matters now); the status panels' whole
// texts; the other widgets' (the log's file name); the panels' designed
// widths. So the status bar takes what its least sizes need and no more,
// whatever it shows.
inline constexpr char StatusNote[] = "statusNote";
void keepStatusBarShared(QStatusBar *bar);

// Keeps an editor's text on one line, as the device takes it (oneLine()): a
// line break typed or pasted is left out, and a hint next to the editor says
// why. Text the program sets is kept on one line too, without the hint.
void keepOneLine(QLineEdit *edit);
void keepOneLine(QPlainTextEdit *memo);

// The hint that keepOneLine shows.
QString oneLineHint();

// Marks a control that keeps the user's text or choice until it is sent
// while its isModified() holds: a tinted background and the hint "Edited,
// not sent". Typing and clicks set the mark by themselves; where the program
// sets or clears an edit's flag, setUnsent() does both.
void markUnsent(QLineEdit *edit);
void markUnsent(TItemGroup *group);
void setUnsent(QLineEdit *edit, bool unsent);

// A table of text to read: whole rows chosen, nothing edited, one line a
// row, the last column taking the spare width.
void makeReadOnlyTable(QTableWidget *table);

// Shows `why` as the widget's tooltip while it is disabled, and its own
// tooltip while it is enabled, however it comes to be either.
void explainWhenDisabled(QWidget *widget, const QString &why);
