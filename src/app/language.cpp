/*
 * Settles whether the program speaks English or Polish, installs the matching translators and
 * offers the choice in a menu. At start, main hands the result of chosenLanguage to loadLanguage
 * before any window exists; the menu only writes the setting, which the next start reads. The
 * language in use is held in one function-level static, which the menu compares against. QSettings
 * is made without arguments, so the application and organization names must be set first.
 */
#include "app/language.h"

#include "app/dialogs.h"
#include "app/form_program.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

const QString LanguageKey = u"language"_s;

// The language loaded now.
QString &loadedLanguage()
{
    static QString language = u"en"_s;
    return language;
}

}  // namespace

QString systemLanguage()
{
    // A system in a third language, German for instance, gets "en".
    return QLocale::system().language() == QLocale::Polish ? u"pl"_s : u"en"_s;
}

QString chosenLanguage()
{
    const QString chosen = QSettings().value(LanguageKey).toString();
    // A missing or unknown stored value, say "de", counts as no choice and the system decides.
    return chosen == u"en" || chosen == u"pl" ? chosen : systemLanguage();
}

void loadLanguage(const QString &language)
{
    // Static because installTranslator takes no ownership: the translators must live as long as
    // the application uses them.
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
    // The system's own conventions where it speaks the language (en_GB stays
    // en_GB), else the language's own.
    const QLocale::Language wanted = language == u"pl" ? QLocale::Polish : QLocale::English;
    QLocale::setDefault(QLocale::system().language() == wanted ? QLocale::system() : QLocale(wanted));
    loadedLanguage() = language;
}

void wireLanguageMenu(TFormProgram *form)
{
    auto *menu = new QMenu(TFormProgram::tr("&Language"), form->MainMenu);
    menu->setObjectName(u"MenuLanguage"_s);
    form->MainMenu->insertMenu(form->MenuItem9, menu);
    auto *group = new QActionGroup(menu);
    // Each language in its own words, whatever the language of the windows.
    const std::pair<QString, QString> languages[] = {{u"en"_s, u"English"_s}, {u"pl"_s, u"Polski"_s}};
    for (const auto &[language, name] : languages) {
        QAction *action = menu->addAction(name);
        action->setObjectName(u"MenuLanguage_"_s + language);
        action->setCheckable(true);
        // Set before triggered is connected; the group, exclusive by default, then moves the tick
        // on a click.
        action->setChecked(language == loadedLanguage());
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, form, [form, language] {
            // Saved even when it equals the loaded language, so that choosing another and then
            // going back undoes the first choice; only a real change brings the message.
            QSettings().setValue(LanguageKey, language);
            if (language != loadedLanguage())
                MessageBox(form, TFormProgram::tr("The new language is used from the next start of "
                                                  "PelmoraTools."));
        });
    }
}
