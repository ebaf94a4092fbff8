// Every window test runs in English, whatever the machine's language, and
// keeps its settings in a folder of its own, away from the user's.
#include "app/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

static void startInEnglish()
{
    static QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    loadLanguage(u"en"_s);
}
Q_COREAPP_STARTUP_FUNCTION(startInEnglish)
