// What a screen reader finds in a window, through Qt's accessibility
// interface: the interactive controls under a widget, the name each is
// announced by, and where Tab goes. The checks return what is wrong, one
// line per control; an empty list passes.
#pragma once

#include <QAccessible>
#include <QList>
#include <QStringList>

class QWidget;

// The interactive controls shown under `root` (buttons, boxes, fields,
// lists, tables, tabs), in the order of the accessible tree; the parts of
// a list, a table or a combo box are not counted apart.
QList<QAccessibleInterface *> interactiveControls(QWidget *root);

// The name a screen reader announces: the control's name, or the label that
// names it (a buddy label, a group box's title). A combo box is named by a
// buddy label or by a name that is not its value.
QString spokenName(QAccessibleInterface *control);

// Controls under `root` without a name.
QStringList namelessControls(QWidget *root);
// Names that more than one control under `root` has.
QStringList repeatedNames(QWidget *root);
// Controls under `root` whose description is not their tooltip.
QStringList undescribedControls(QWidget *root);

// The controls under `root` that Tab stops at, in the order of making:
// visible and enabled, once each (a radio group is one stop: its first
// item, while none is chosen), no inner part of another control.
QList<QWidget *> tabStops(QWidget *root);
// Presses Tab (to the focused widget) from `first` until the focus comes
// back to it, at most `limit` times; the widgets the focus was on, in order,
// `first` at the front.
QList<QWidget *> tabWalk(QWidget *first, int limit = 300);
