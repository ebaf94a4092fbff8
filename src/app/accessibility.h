// What screen readers are told of the program's own widgets: the console
// reads as a text (console_accessible.h), a string grid as a table whose
// first row holds the column headers, a combo box is named by its accessible
// name where it has one. The widgets and windows install it themselves.
#pragma once

void installAccessibility();
