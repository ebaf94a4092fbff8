/*
 * Reads a window's controls through Qt's accessibility interfaces and walks its keyboard focus,
 * returning lists for a test to check. One recursive walk gathers the interactive controls, and
 * the name and tooltip checks run over its result, giving one text line per finding and an empty
 * list when there is none. The tab order is covered from two sides: the stops expected from widget
 * properties, and those reached by really pressing Tab, which moves the application's focus.
 */
#include "accessibility.h"

#include "rig.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

using namespace Qt::StringLiterals;

static bool interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// Depth first. An invisible node is skipped with its whole subtree, and an interactive one is
// taken without descending, so the cells of a table or the inner edit of a spin box are not listed
// as controls of their own.
static void collect(QAccessibleInterface *node, QList<QAccessibleInterface *> &found)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        if (!child || child->state().invisible)
            continue;
        if (interactive(child->role()))
            found << child;
        else
            collect(child, found);
    }
}

QList<QAccessibleInterface *> interactiveControls(QWidget *root)
{
    QList<QAccessibleInterface *> found;
    collect(QAccessible::queryAccessibleInterface(root), found);
    return found;
}

// A combo box showing "COM3", with no label and "COM3" as its own name, yields an empty string and
// so counts as nameless.
QString spokenName(QAccessibleInterface *control)
{
    const auto labels = control->relations(QAccessible::Label);
    const QString label = labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    const QString own = control->text(QAccessible::Name);
    if (control->role() == QAccessible::ComboBox)  // a name that is its value names nothing
        return !label.isEmpty() ? label : own != control->text(QAccessible::Value) ? own : QString();
    return own.isEmpty() ? label : own;
}

// A control as a failure line shows it: its object name and role.
static QString described(QAccessibleInterface *control)
{
    const QObject *object = control->object();
    return (object ? object->objectName() : u"?"_s) + u" (role "_s
           + QString::number(int(control->role()), 16) + u')';
}

QStringList namelessControls(QWidget *root)
{
    QStringList nameless;
    for (QAccessibleInterface *control : interactiveControls(root))
        if (spokenName(control).trimmed().isEmpty())
            nameless << described(control);
    return nameless;
}

QStringList repeatedNames(QWidget *root)
{
    // Nameless controls share the empty key, so two of them are reported here too. The hash gives
    // the findings no fixed order.
    QHash<QString, QStringList> byName;
    for (QAccessibleInterface *control : interactiveControls(root))
        byName[spokenName(control)] << described(control);
    QStringList repeated;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (it.value().size() > 1)
            repeated << u'"' + it.key() + u"\": "_s + it.value().join(u", "_s);
    return repeated;
}

QStringList undescribedControls(QWidget *root)
{
    QStringList undescribed;
    for (QAccessibleInterface *control : interactiveControls(root)) {
        const auto *widget = qobject_cast<const QWidget *>(control->object());
        if (widget && !widget->toolTip().isEmpty()
            && control->text(QAccessible::Description) != widget->toolTip())
            undescribed << described(control) + u": \""_s + control->text(QAccessible::Description)
                               + u"\" for the hint \""_s + widget->toolTip() + u'"';
    }
    return undescribed;
}

// The result follows the object tree, not the tab order.
QList<QWidget *> tabStops(QWidget *root)
{
    const auto takesTab = [](const QWidget *w) { return bool(w->focusPolicy() & Qt::TabFocus); };
    QList<QWidget *> stops;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        bool inner = qobject_cast<QScrollBar *>(w) != nullptr;
        // A widget inside another that takes Tab is part of that one; root itself is not counted.
        for (const QWidget *up = w->parentWidget(); up && up != root && !inner; up = up->parentWidget())
            inner = takesTab(up);
        // Of radio buttons, just the one whose name ends in "_item0" can stand for its group.
        if (qobject_cast<QRadioButton *>(w))
            inner = inner || !w->objectName().endsWith(u"_item0"_s);
        if (takesTab(w) && !inner && w->isVisibleTo(root) && w->isEnabled())
            stops << w;
    }
    return stops;
}

QList<QWidget *> tabWalk(QWidget *first, int limit)
{
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget *> visited;
    // With stops A, B and C the walk ends at i = 3, back on A; the limit ends a cycle that never
    // returns to first.
    for (int i = 0; i < limit; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || (i > 0 && focus == first))
            break;
        visited << focus;
        pressKey(Qt::Key_Tab);
    }
    return visited;
}
