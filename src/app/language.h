// The language of the windows: English or Polish, with Qt's own dialogs in
// the same language.
#pragma once

#include <QString>

// The language the user's system asks for: "pl" or "en".
QString systemLanguage();
// Loads the program's catalogue for language ("en" or "pl") and Qt's own,
// in place of any loaded before. Call before the first window is made.
void loadLanguage(const QString &language);
