// Small widgets that the window layouts use: a check group and a radio group
// (group boxes with numbered items) and a string grid addressed by cell.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <QTableWidget>

class QAbstractButton;
class QButtonGroup;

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
};

// A grid whose first row and column are fixed titles; cells hold plain text.
class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget *parent = nullptr);
    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);
};
