// What screen readers are told of the program's own widgets: the console
// reads as a text (console_accessible.h), a string grid as a table whose
// first row holds the column headers. The widgets install it themselves.
#pragma once

void installAccessibility();
