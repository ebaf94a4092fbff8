// Small widgets that the window layouts use: a check group and a radio group
// (group boxes with numbered items) and a string grid addressed by cell.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <QTableWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGridLayout;

// Group box of check boxes in columns. ItemClick(i) follows a user click that
// has toggled item i; setChecked from the program raises nothing.
class TCheckGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
public:
    explicit TCheckGroup(QWidget *parent = nullptr);
    QStringList items() const;
    void setItems(const QStringList &items);
    int columns() const;
    void setColumns(int columns);
    int count() const;
    bool Checked(int index) const;
    void setChecked(int index, bool checked);
signals:
    void ItemClick(int index);

private:
    void relayout();
    QGridLayout *m_grid;
    QList<QCheckBox *> m_boxes;
    int m_columns = 1;
};

// Group box of radio buttons. ItemIndex is -1 while nothing is chosen; Click
// is raised when the chosen item changes.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
public:
    explicit TRadioGroup(QWidget *parent = nullptr);
    QStringList items() const;
    void setItems(const QStringList &items);
    int columns() const;
    void setColumns(int columns);
    int ItemIndex() const;
    void setItemIndex(int index);
signals:
    void Click();

private:
    void relayout();
    QGridLayout *m_grid;
    QButtonGroup *m_group;
    int m_columns = 1;
    int m_index = -1;
};

// A grid whose first row and column are fixed titles; cells hold plain text.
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
