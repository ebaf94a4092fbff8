// The language of the windows: English or Polish, with Qt's own dialogs in
// the same language.
#pragma once

#include <QString>

class TFormProgram;

// The language the user's system asks for: "pl" or "en".
QString systemLanguage();
// The language chosen in the Language menu, else the system's.
QString chosenLanguage();
// Loads the program's catalogue for language ("en" or "pl") and Qt's own,
// in place of any loaded before, and makes that language's locale the
// default for dates and numbers. Call before the first window is made.
void loadLanguage(const QString &language);
// The Language menu: each language named in its own words; a choice is kept
// for the next start.
void wireLanguageMenu(TFormProgram *form);
