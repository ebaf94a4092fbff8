/*
 * Describes the console, string grids and combo boxes to screen readers and other assistive tools
 * through Qt's accessibility framework. Installing the factory is the entry point: Qt then passes
 * it an object when it needs that object's interface, and the object's type decides which one is
 * built. A grid's table makes its cells on demand, registers them with Qt and remembers their ids,
 * while each cell reads its text and position from the live grid. Two row numberings meet here:
 * children and the cell map count the header as row 0, whereas the table interface counts from the
 * first data row.
 */
#include "app/accessibility.h"

#include "app/widgets.h"
#include "console/console_accessible.h"
#include "console/console_memo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <map>

namespace {

// Table and cell refer to each other, so the cell methods that need the complete table class are
// defined after it.
class GridAccessible;

// One cell of a string grid; the cells of its first row are the column
// headers.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(GridAccessible *table, TStringGrid *grid, int row, int column)
        : m_table(table), m_grid(grid), m_row(row), m_column(column)
    {
    }

    // The size is compared on every call, so a cell beyond a shrunken grid turns invalid at once,
    // even before the table removes it. The null test must come first, as the grid may already be
    // destroyed.
    bool isValid() const override
    {
        return m_grid && m_row < m_grid->rowCount() && m_column < m_grid->columnCount();
    }
    // A cell has no QObject behind it, so Qt cannot find or create it by object; the table has to
    // register it by hand.
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        // Cells takes the column first, the reverse of the order used elsewhere here.
        return t == QAccessible::Name && isValid() ? m_grid->Cells(m_column, m_row) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect answers in viewport coordinates, while accessibility clients expect screen
        // coordinates, so the corner is mapped through the viewport and not the grid's frame.
        const QRect r = m_grid->visualRect(m_grid->model()->index(m_row, m_column));
        return {m_grid->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override
    {
        return m_row == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !isValid() || !m_grid->isVisible();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Header cells do not offer the cell interface, since they lie outside the table's data
        // rows. The cast is needed because the second base class sits at another address than the
        // object itself.
        if (t == QAccessible::TableCellInterface && m_row > 0)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    // Grid row 1 is data row 0, matching cellAt, which adds the one back.
    int rowIndex() const override { return m_row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

private:
    GridAccessible *m_table;
    // Becomes null when the grid is destroyed, which isValid relies on.
    QPointer<TStringGrid> m_grid;
    int m_row, m_column;
};

// A string grid as a table: the first row gives the column headers, the
// rows after it are the data. Its children are the cells, row by row, the
// header row first.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(TStringGrid *grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    // The cells hold a plain pointer to this table, so they must go with it. Registration gave
    // them to Qt's cache, hence deletion by id and not with delete.
    ~GridAccessible() override
    {
        for (const auto &[at, id] : m_cells)
            QAccessible::deleteAccessibleInterface(id);
    }

    TStringGrid *grid() const { return static_cast<TStringGrid *>(widget()); }

    // The cell at row and column of the grid itself (row 0: the headers).
    QAccessibleInterface *gridCell(int row, int column) const
    {
        if (row < 0 || column < 0 || row >= grid()->rowCount() || column >= grid()->columnCount())
            return nullptr;
        // A remembered id may no longer lead to an interface; then a new cell is made and its id
        // replaces the old one. Otherwise the same cell is returned each time, so clients keep a
        // stable object for a position.
        const auto found = m_cells.find({row, column});
        if (found != m_cells.end())
            if (QAccessibleInterface *cell = QAccessible::accessibleInterface(found->second))
                return cell;
        auto *cell = new GridCellAccessible(const_cast<GridAccessible *>(this), grid(), row, column);
        m_cells[{row, column}] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    int childCount() const override { return grid()->rowCount() * grid()->columnCount(); }
    QAccessibleInterface *child(int index) const override
    {
        // Row by row: with 3 columns, index 7 is row 2, column 1. The test for zero columns
        // prevents a division by zero, and an index past the end gives a row that gridCell
        // rejects.
        const int columns = grid()->columnCount();
        return index < 0 || columns == 0 ? nullptr : gridCell(index / columns, index % columns);
    }
    // The inverse of child: row 2, column 1 of 3 columns gives 7. Only cells already handed out
    // are in the map, so the search creates none.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (const auto &[at, id] : m_cells)
            if (QAccessible::accessibleInterface(id) == child)
                return at.first * grid()->columnCount() + at.second;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint at = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = grid()->indexAt(at);
        return index.isValid() ? gridCell(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // Row -1 is refused here, as adding one would turn it into the header row.
        return row < 0 ? nullptr : gridCell(row + 1, column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return grid()->Cells(column, 0); }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return grid()->columnCount(); }
    // Without the lower bound, a grid with no rows would report -1.
    int rowCount() const override { return std::max(0, grid()->rowCount() - 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Cells keep their place; those beyond the grid's new size go.
    void modelChange(QAccessibleTableModelChangeEvent *) override
    {
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            if (it->first.first >= grid()->rowCount() || it->first.second >= grid()->columnCount()) {
                // The id is read from the entry, so the interface is deleted before the entry is
                // erased; erase then supplies the next valid iterator.
                QAccessible::deleteAccessibleInterface(it->second);
                it = m_cells.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    // Keyed by grid row and column, header included. Mutable because const queries create cells on
    // first use.
    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;
};

QAccessibleInterface *GridCellAccessible::parent() const
{
    return m_table;
}

QAccessibleInterface *GridCellAccessible::table() const
{
    return m_table;
}

QList<QAccessibleInterface *> GridCellAccessible::columnHeaderCells() const
{
    if (QAccessibleInterface *header = m_table->gridCell(0, m_column))
        return {header};
    return {};
}

// A combo box as Qt presents it, but named by its accessible name where it
// has one: on Linux Qt names a combo box by its current text, so a box
// without a label of its own would be announced by its value alone. Its
// parts are the popup list and, when editable, the entry.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // Only the name uses the accessible name; the value stays the current text. A box named
        // "Speed" showing "9600" gives both, each in its own role.
        if (t == QAccessible::Name && !box()->accessibleName().isEmpty())
            return box()->accessibleName();
        if (t == QAccessible::Name || t == QAccessible::Value) {
            // In an editable box the typed text may match no item, so the entry is asked. An empty
            // text falls through to Qt's own answer.
            const QString value = box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
            if (!value.isEmpty())
                return value;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }

    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Children are recognised by the widget behind them, not by comparing interface pointers.
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }
    // The entry of an editable box has the keys, though the box has the focus.
    QAccessibleInterface *focusChild() const override
    {
        return box()->isEditable() ? child(1) : nullptr;
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }
    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return QAccessibleWidget::doAction(action);
        // Both actions toggle the popup, so a second press closes it.
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
};

// The class name is ignored: qobject_cast also accepts subclasses. Null leaves the object to Qt's
// other factories and its built-in interfaces.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *console = qobject_cast<TConsoleMemo *>(object))
        return new TConsoleAccessible(console);
    if (auto *grid = qobject_cast<TStringGrid *>(object))
        return new GridAccessible(grid);
    if (auto *box = qobject_cast<QComboBox *>(object))
        return new ComboAccessible(box);
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    // The initialiser of a static local runs once, so later calls leave the factory as it is.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}
