#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

QString systemLanguage()
{
    return QLocale::system().language() == QLocale::Polish ? u"pl"_s : u"en"_s;
}

void loadLanguage(const QString &language)
{
    static QTranslator program;
    static QTranslator qt;
    QCoreApplication::removeTranslator(&program);
    QCoreApplication::removeTranslator(&qt);
    if (program.load(u":/i18n/pelmora-tools_"_s + language))
        QCoreApplication::installTranslator(&program);
    // Qt's catalogues: beside the program (the Windows package), else Qt's own folder.
    if (language != u"en"
        && (qt.load(u"qtbase_"_s + language, QCoreApplication::applicationDirPath() + u"/translations"_s)
            || qt.load(u"qtbase_"_s + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))))
        QCoreApplication::installTranslator(&qt);
}
