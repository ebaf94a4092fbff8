#include "app/widgets.h"

#include "app/accessibility.h"

#include "pages/command_lines_core.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QToolTip>
#include <QValidator>

using namespace Qt::StringLiterals;

namespace {

// Tight margins so that a row of items fits under the title of a low group
// box, as the page layouts place them.
QGridLayout *makeItemLayout(QGroupBox *box)
{
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(6, 0, 4, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    return grid;
}

// Places buttons in `columns` columns, filling row by row, each column and
// row taking an equal share of the box.
void placeItems(QGridLayout *grid, const QList<QAbstractButton *> &buttons, int columns)
{
    for (QAbstractButton *b : buttons)
        grid->removeWidget(b);
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnStretch(c, 0);
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowStretch(r, 0);
    const int cols = qMax(1, columns);
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons[i], i / cols, i % cols);
    const int rows = (int(buttons.size()) + cols - 1) / cols;
    for (int c = 0; c < qMin(cols, int(buttons.size())); ++c)
        grid->setColumnStretch(c, 1);
    for (int r = 0; r < rows; ++r)
        grid->setRowStretch(r, 1);
}

QString itemName(const QObject *group, int index)
{
    return group->objectName() + u"_item"_s + QString::number(index);
}

}  // namespace

// ----------------------------------------------------------------- TItemGroup

TItemGroup::TItemGroup(QWidget *parent) : QGroupBox(parent), m_grid(makeItemLayout(this))
{
    connect(this, &QObject::objectNameChanged, this, [this] {
        for (int i = 0; i < m_items.size(); ++i)
            m_items[i]->setObjectName(itemName(this, i));
    });
}

QStringList TItemGroup::items() const
{
    QStringList texts;
    for (const QAbstractButton *b : m_items)
        texts << b->text();
    return texts;
}

void TItemGroup::setItems(const QStringList &items)
{
    // Same number of items (a retranslation): keep the marks, change texts.
    if (items.size() == m_items.size()) {
        for (int i = 0; i < m_items.size(); ++i)
            m_items[i]->setText(items[i]);
        nameItems();
        return;
    }
    dropItems();
    qDeleteAll(m_items);
    m_items.clear();
    for (int i = 0; i < items.size(); ++i) {
        QAbstractButton *item = makeItem(items[i], i);
        item->setObjectName(itemName(this, i));
        m_items << item;
    }
    nameItems();
    relayout();
}

QString TItemGroup::accessibleItemName() const
{
    return m_accessibleItemName;
}

void TItemGroup::setAccessibleItemName(const QString &name)
{
    m_accessibleItemName = name;
    nameItems();
}

void TItemGroup::nameItems()
{
    for (QAbstractButton *b : std::as_const(m_items))
        b->setAccessibleName(m_accessibleItemName.isEmpty() ? QString()
                                                            : m_accessibleItemName.arg(b->text()));
}

int TItemGroup::columns() const
{
    return m_columns;
}

void TItemGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    relayout();
}

int TItemGroup::count() const
{
    return int(m_items.size());
}

void TItemGroup::setModified(bool modified)
{
    m_modified = modified;
    emit ModifiedChanged();
}

void TItemGroup::relayout()
{
    placeItems(m_grid, m_items, m_columns);
}

// ---------------------------------------------------------------- TCheckGroup

TCheckGroup::TCheckGroup(QWidget *parent) : TItemGroup(parent) {}

QAbstractButton *TCheckGroup::makeItem(const QString &text, int index)
{
    auto *box = new QCheckBox(text, this);
    // clicked, not toggled: only a user click raises ItemClick.
    connect(box, &QCheckBox::clicked, this, [this, index] {
        setModified(true);
        emit ItemClick(index);
    });
    return box;
}

bool TCheckGroup::Checked(int index) const
{
    return index >= 0 && index < m_items.size() && m_items[index]->isChecked();
}

void TCheckGroup::setChecked(int index, bool checked)
{
    if (index >= 0 && index < m_items.size())
        m_items[index]->setChecked(checked);
}

QList<int> TCheckGroup::checkedItems() const
{
    QList<int> indices;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i]->isChecked())
            indices << i;
    return indices;
}

QList<bool> TCheckGroup::marks() const
{
    QList<bool> marks;
    for (const QAbstractButton *item : m_items)
        marks << item->isChecked();
    return marks;
}

// ---------------------------------------------------------------- TRadioGroup

TRadioGroup::TRadioGroup(QWidget *parent) : TItemGroup(parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this] { setModified(true); });
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && id != m_index) {
            m_index = id;
            emit Click();
        }
    });
}

QAbstractButton *TRadioGroup::makeItem(const QString &text, int index)
{
    auto *radio = new QRadioButton(text, this);
    m_group->addButton(radio, index);
    return radio;
}

void TRadioGroup::dropItems()
{
    setItemIndex(-1);
}

int TRadioGroup::ItemIndex() const
{
    return m_index;
}

void TRadioGroup::setItemIndex(int index)
{
    QAbstractButton *target = m_group->button(index);
    if (target) {
        target->setChecked(true);  // idToggled updates m_index and raises Click
        return;
    }
    // Anything but a valid item clears the choice. An exclusive group does
    // not let its checked button be unchecked, so lift exclusivity meanwhile.
    if (QAbstractButton *current = m_group->checkedButton()) {
        m_group->setExclusive(false);
        current->setChecked(false);
        m_group->setExclusive(true);
    }
    if (m_index != -1) {
        m_index = -1;
        emit Click();
    }
}

// ---------------------------------------------------------------- TStringGrid

namespace {

// Paints cells as plain text 2 pixels from the left edge, the first row and
// column on the button colour like fixed title cells, whatever item (if any)
// the cell holds. The current cell of a focused grid has the style's focus
// frame, as Qt's own item views draw it.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const bool fixed = index.row() == 0 || index.column() == 0;
        painter->save();
        const QBrush fill = fixed ? opt.palette.button() : opt.palette.base();
        painter->fillRect(opt.rect, fill);
        painter->setPen(opt.palette.color(fixed ? QPalette::ButtonText : QPalette::Text));
        painter->drawText(opt.rect.adjusted(TStringGrid::TextMargin, 0, -1, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, opt.text);
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(opt);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor = fill.color();
            opt.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, opt.widget);
        }
        painter->restore();
    }
};

}  // namespace

TStringGrid::TStringGrid(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(16);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Tab reaches the grid, so that a screen reader reads it, and leaves it
    // again: the arrow keys go from cell to cell.
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setItemDelegate(new GridCellDelegate(this));
    // Column widths may be set before the columns exist (the layout sets
    // them as a property); apply them whenever columns appear.
    connect(model(), &QAbstractItemModel::columnsInserted, this, &TStringGrid::applyColWidths);
    installAccessibility();
}

QString TStringGrid::Cells(int col, int row) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell ? cell->text() : QString();
}

void TStringGrid::setCells(int col, int row, const QString &text)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    QTableWidgetItem *cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled);
        setItem(row, col, cell);
    }
    cell->setText(text);
}

QString TStringGrid::colWidths() const
{
    QStringList parts;
    for (int w : m_colWidths)
        parts << QString::number(w);
    return parts.join(QLatin1Char(','));
}

void TStringGrid::setColWidths(const QString &widths)
{
    m_colWidths.clear();
    const QStringList parts = widths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &p : parts)
        m_colWidths << p.trimmed().toInt();
    applyColWidths();
}

void TStringGrid::applyColWidths()
{
    for (int c = 0; c < m_colWidths.size() && c < columnCount(); ++c)
        setColumnWidth(c, m_colWidths[c]);
}

// --- TElidedLabel ------------------------------------------------------------

void TElidedLabel::setText(const QString &head, const QString &middle, const QString &tail)
{
    m_head = head;
    m_middle = middle;
    m_tail = tail;
    QLabel::setText(head + middle + tail);
}

QString TElidedLabel::shownText() const
{
    const QFontMetrics metrics = fontMetrics();
    const int width = contentsRect().width() - 2 * margin();
    const int room = width - metrics.horizontalAdvance(m_head + m_tail);
    // Too narrow for head and tail: what fits of the whole, cut at its end.
    if (room < metrics.horizontalAdvance(u'…'))
        return metrics.elidedText(text(), Qt::ElideRight, width);
    return m_head + metrics.elidedText(m_middle, Qt::ElideMiddle, room) + m_tail;
}

void TElidedLabel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);  // the frame; the text is drawn here
    QPainter painter(this);
    painter.drawText(contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin())),
                     Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

// --- TDropDownBox ------------------------------------------------------------

void TDropDownBox::showPopup()
{
    emit aboutToShowPopup();
    QComboBox::showPopup();
}

// --- TStatusPanel ------------------------------------------------------------

namespace {

// A status panel reads as status: its text, under the status bar's role.
class TStatusPanelAccessible : public QAccessibleWidget {
public:
    explicit TStatusPanelAccessible(QLabel *panel) : QAccessibleWidget(panel, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *statusPanelAccessible(const QString &className, QObject *object)
{
    if (className == u"TStatusPanel"_s && object && object->isWidgetType())
        return new TStatusPanelAccessible(static_cast<QLabel *>(object));
    return nullptr;
}

}  // namespace

// The least a panel shows of a text: the value after its label, behind an
// ellipsis ("…CONNECTED"); the whole text when it has no label.
static QString leastShown(const QString &text)
{
    const qsizetype colon = text.indexOf(u": "_s);
    return colon < 0 ? text : u"…"_s + text.mid(colon + 2);
}

TStatusPanel::TStatusPanel(const QString &text, int width, const QStringList &otherTexts,
                           QWidget *parent)
    : QLabel(text, parent), m_width(width), m_texts(otherTexts + QStringList{text})
{
    static const bool readAsStatus = [] {
        QAccessible::installFactory(&statusPanelAccessible);
        return true;
    }();
    Q_UNUSED(readAsStatus)
}

// The frame and the label's indent around the text.
int TStatusPanel::frameRoom() const
{
    return QLabel::sizeHint().width() - fontMetrics().horizontalAdvance(text());
}

int TStatusPanel::wholeWidth() const
{
    int widest = 0;
    for (const QString &text : m_texts)
        widest = std::max(widest, fontMetrics().horizontalAdvance(text));
    return widest + frameRoom();
}

QSize TStatusPanel::sizeHint() const
{
    return {m_width > 0 ? m_width : wholeWidth(), QLabel::sizeHint().height()};
}

QSize TStatusPanel::minimumSizeHint() const
{
    int widest = 0;
    for (const QString &text : m_texts)
        widest = std::max(widest, fontMetrics().horizontalAdvance(leastShown(text)));
    return {widest + frameRoom() + 2, QLabel::sizeHint().height()};  // 2: rounding of the parts
}

QString TStatusPanel::shownText() const
{
    const int room = width() - frameRoom();
    if (fontMetrics().horizontalAdvance(text()) <= room)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideLeft, room);
}

void TStatusPanel::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text())
        return QLabel::paintEvent(event);
    QFrame::paintEvent(event);  // the frame; the text is drawn here
    QPainter painter(this);
    const int indent = frameRoom() - 2 * frameWidth();
    painter.drawText(contentsRect().adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// --- Status bar ---------------------------------------------------------------

namespace {

class TStatusBarShare : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            share(static_cast<QStatusBar *>(watched));
        return false;
    }

private:
    struct Share {
        QWidget *widget;
        int width, whole, designed;
        bool panel, note;
    };
    static int least(const QWidget *w)
    {
        return w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width();
    }
    // Each widget is held to its share by its maximum width; the status bar's
    // layout then sets it there, and puts the gaps between.
    static void share(QStatusBar *bar)
    {
        if (!bar->layout())
            return;
        QList<Share> shares;
        int leastSum = 0;
        for (QWidget *w : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w->isHidden() || w->objectName().startsWith(u"qt_"_s))
                continue;
            const auto *panel = qobject_cast<const TStatusPanel *>(w);
            const int designed = std::max(least(w), w->sizeHint().width());
            shares.append({w, least(w), panel ? panel->wholeWidth() : designed, designed, bool(panel),
                           w->property(StatusNote).toBool()});
            leastSum += least(w);
        }
        // What the layout adds around and between them.
        const int gaps = bar->layout()->minimumSize().width() - leastSum;
        int room = bar->width() - gaps - leastSum;
        const auto give = [&](auto goal) {
            for (bool wanting = true; room > 0 && wanting;) {
                wanting = false;
                for (Share &s : shares)
                    if (room > 0 && s.width < goal(s)) {
                        ++s.width;
                        --room;
                        wanting = true;
                    }
            }
        };
        give([](const Share &s) { return s.note ? s.whole : 0; });
        give([](const Share &s) { return s.panel ? s.whole : 0; });
        give([](const Share &s) { return s.panel ? 0 : s.whole; });
        give([](const Share &s) { return s.panel ? s.designed : 0; });
        bool changed = false;
        for (const Share &s : shares) {
            changed = changed || s.widget->maximumWidth() != s.width;
            s.widget->setMaximumWidth(s.width);
        }
        if (changed)
            bar->layout()->activate();  // now, not one event later
    }
};

}  // namespace

void keepStatusBarShared(QStatusBar *bar)
{
    bar->installEventFilter(new TStatusBarShare(bar));
}

// --- TMiddleElidedEdit -------------------------------------------------------

// Where QLineEdit puts its text: the style's contents rectangle less the text
// margins and the edit's own small margins.
QRect TMiddleElidedEdit::textRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    return contents.marginsRemoved(textMargins()).adjusted(2, 1, -2, -1);
}

QString TMiddleElidedEdit::shownText() const
{
    if (hasFocus() || echoMode() != QLineEdit::Normal)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textRect().width());
}

void TMiddleElidedEdit::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text())
        return QLineEdit::paintEvent(event);
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// --- Centred pages -----------------------------------------------------------

namespace {

// Moves a page's children right by half of what the window has grown. Each
// child's place in the design is taken when it is first seen.
class CentredContents : public QObject {
public:
    CentredContents(QWidget *page, const QWidget *window, int designedWidth)
        : QObject(page), m_window(window), m_designedWidth(designedWidth)
    {
        page->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            place(static_cast<QWidget *>(watched));
        return false;
    }

private:
    void place(QWidget *page)
    {
        const int offset = qMax(0, (m_window->width() - m_designedWidth) / 2);
        for (QObject *child : page->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (!w || w->isWindow())
                continue;
            QVariant home = w->property(HomeProperty);
            if (!home.isValid()) {
                home = w->pos() - QPoint(m_offset, 0);
                w->setProperty(HomeProperty, home);
            }
            w->move(home.toPoint() + QPoint(offset, 0));
        }
        m_offset = offset;
    }

    static constexpr const char *HomeProperty = "pelmoraDesignedPos";
    const QWidget *m_window;
    int m_designedWidth;
    int m_offset = 0;
};

}  // namespace

void keepCentred(QWidget *page, const QWidget *window, int designedWidth)
{
    // A page whose layout holds one panel that fills it: the panel's contents move.
    if (QLayout *layout = page->layout(); layout && layout->count() == 1 && layout->itemAt(0)->widget())
        page = layout->itemAt(0)->widget();
    new CentredContents(page, window, designedWidth);
}

// --- One-line editors --------------------------------------------------------

QString oneLineHint()
{
    return QCoreApplication::translate(
        "TFormProgram", "Line breaks cannot be used here: the device takes this text as one "
                        "line. The line break was left out.");
}

namespace {

bool holdsBreak(const QString &text)
{
    return oneLine(text) != text;
}

// Next to the editor the user is at; a combo box's entry speaks for the box.
void showOneLineHint(QWidget *editor)
{
    if (!editor->hasFocus())
        return;
    if (auto *box = qobject_cast<QComboBox *>(editor->parentWidget()))
        editor = box;
    QToolTip::showText(editor->mapToGlobal(QPoint(0, editor->height())), oneLineHint(), editor);
}

// Every change of a line edit's text passes here, pasted text included.
class OneLineValidator : public QValidator {
public:
    explicit OneLineValidator(QLineEdit *edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString &input, int &pos) const override
    {
        if (holdsBreak(input)) {
            qsizetype cursor = pos;
            input = oneLine(input, &cursor);
            pos = int(cursor);
            showOneLineHint(m_edit);
        }
        return Acceptable;
    }

private:
    QLineEdit *m_edit;
};

}  // namespace

void keepOneLine(QLineEdit *edit)
{
    edit->setValidator(new OneLineValidator(edit));
    // A text the validator changes counts as set anew, not modified: what the
    // user pasted is still the user's.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->setModified(true); });
}

void keepOneLine(QPlainTextEdit *memo)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QString text = memo->document()->toRawText();
        if (!holdsBreak(text))
            return;
        qsizetype cursor = memo->textCursor().position();
        const QString line = oneLine(text, &cursor);
        QTextCursor all(memo->document());
        all.select(QTextCursor::Document);
        all.insertText(line);
        QTextCursor at = memo->textCursor();
        at.setPosition(int(cursor));
        memo->setTextCursor(at);
        showOneLineHint(memo);
    });
}

namespace {

const QColor UnsentTint(255, 226, 150);
QString unsentHint()
{
    return QCoreApplication::translate(
        "TFormProgram", "Edited, not sent: the device's settings do not replace this until you "
                        "send it.");
}

// The mark: the background role tinted, and the hint after the control's own.
void showUnsent(QWidget *control, QPalette::ColorRole background, bool unsent)
{
    if (control->property("unsent").toBool() == unsent)
        return;
    control->setProperty("unsent", unsent);
    QPalette palette = control->palette();
    palette.setColor(background,
                     unsent ? UnsentTint : control->parentWidget()->palette().color(background));
    control->setPalette(palette);
    if (background == QPalette::Window)
        control->setAutoFillBackground(unsent);  // a group box draws no background of its own
    const QString own = control->property("ownToolTip").toString();
    control->setToolTip(unsent ? (own.isEmpty() ? unsentHint() : own + u'\n' + unsentHint()) : own);
}

}  // namespace

void markUnsent(QLineEdit *edit)
{
    edit->setProperty("ownToolTip", edit->toolTip());
    const auto show = [edit] { showUnsent(edit, QPalette::Base, edit->isModified()); };
    // textChanged comes also from setText, which ends the user's change.
    QObject::connect(edit, &QLineEdit::textChanged, edit, show);
    QObject::connect(edit, &QLineEdit::textEdited, edit, show);
}

void markUnsent(TItemGroup *group)
{
    group->setProperty("ownToolTip", group->toolTip());
    QObject::connect(group, &TItemGroup::ModifiedChanged, group,
                     [group] { showUnsent(group, QPalette::Window, group->isModified()); });
}

void setUnsent(QLineEdit *edit, bool unsent)
{
    edit->setModified(unsent);
    showUnsent(edit, QPalette::Base, unsent);
}

void makeReadOnlyTable(QTableWidget *table)
{
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setTabKeyNavigation(false);  // Tab goes on to the next control; arrows move in the table
}

namespace {

// Swaps a widget's tooltip for the reason it is disabled, and back.
class DisabledReason : public QObject {
public:
    DisabledReason(QWidget *widget, const QString &why)
        : QObject(widget), m_why(why), m_own(widget->toolTip())
    {
        widget->installEventFilter(this);
        show(widget);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            show(static_cast<QWidget *>(watched));
        return false;
    }

private:
    void show(QWidget *widget) const { widget->setToolTip(widget->isEnabled() ? m_own : m_why); }

    QString m_why;
    QString m_own;
};

}  // namespace

void explainWhenDisabled(QWidget *widget, const QString &why)
{
    new DisabledReason(widget, why);
}
