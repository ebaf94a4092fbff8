// The windows in Polish, as on a Polish desktop: no text left in English but
// the device's own words and the names of commands, Polish plural forms, Qt's
// own buttons in Polish, and the language chosen in the menu kept for the
// next start.
#include "app/device_window.h"
#include "app/form_licencje.h"
#include "app/language.h"
#include "app/profile_window.h"
#include "app/trends_window.h"
#include "decode/samples_core.h"
#include "decode/settings_core.h"
#include "rig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// The program's name, the same in every language.
const QSet<QString> Kept = {u"pelmoratools"_s, u"pelmora"_s};

// The device's own words, as it writes them: its settings' field keys and
// its sensors' names.
const QSet<QString> &deviceWords()
{
    static const QSet<QString> kept = [] {
        QStringList names;
        for (const SettingsField &field : SettingsFields)
            names << QString::fromLatin1(field.name);
        for (QLatin1StringView title : RowTitles)
            names << title;
        names << u"call"_s;  // the device's command word, the title of its answers' group
        static const QRegularExpression word(u"\\p{L}+"_s);
        QSet<QString> words;
        for (const QRegularExpressionMatch &m : word.globalMatch(names.join(u' ')))
            words.insert(m.captured());
        return words;
    }();
    return kept;
}

// A command line on a button: "reboot", "code?", "adcprint=1".
bool isCommand(const QString &caption)
{
    static const QRegularExpression command(u"^[a-z][a-z0-9]*(\\?|=[0-9]+)?$"_s);
    return command.match(caption).hasMatch();
}

// The words of a text in lower case, but those in skipped as they are
// written. Words of letters alone: "OUT0" and "INP1D" are tokens.
QSet<QString> wordsOf(const QString &text, const QSet<QString> &skipped = {})
{
    static const QRegularExpression word(u"(?<![\\p{L}\\p{N}_])\\p{L}{3,}(?![\\p{L}\\p{N}_])"_s);
    QSet<QString> words;
    for (const QRegularExpressionMatch &m : word.globalMatch(text)) {
        if (!skipped.contains(m.captured()))
            words.insert(m.captured().toLower());
    }
    return words;
}

// The English words of the catalogue: those of its sources that no Polish
// translation uses.
QSet<QString> englishWords()
{
    QFile file(QStringLiteral(PELMORA_SOURCE_DIR "/translations/pelmora-tools_pl.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QSet<QString> sources, translations;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"source")
            sources += wordsOf(xml.readElementText());
        else if (xml.name() == u"translation")  // with its plural forms
            translations += wordsOf(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    return sources - translations - Kept;
}

void addTexts(QStringList &texts, QWidget *widget)
{
    texts << widget->toolTip() << widget->windowTitle();
    if (auto *label = qobject_cast<QLabel *>(widget))
        texts << label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget); button && !isCommand(button->text()))
        texts << button->text();
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        texts << group->title();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        texts << edit->placeholderText();
    if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabVisible(i))
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        }
    }
    if (auto *list = qobject_cast<QListWidget *>(widget)) {
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text() << list->item(i)->toolTip();
    }
    if (auto *table = qobject_cast<QTableWidget *>(widget)) {
        for (int c = 0; c < table->columnCount(); ++c) {
            if (const QTableWidgetItem *header = table->horizontalHeaderItem(c))
                texts << header->text();
            for (int r = 0; r < table->rowCount(); ++r) {
                if (const QTableWidgetItem *cell = table->item(r, c))
                    texts << cell->text() << cell->toolTip();
            }
        }
    }
}

void addTexts(QStringList &texts, QMenu *menu)
{
    texts << menu->title();
    for (QAction *action : menu->actions()) {
        texts << action->text() << action->toolTip();
        if (action->menu())
            addTexts(texts, action->menu());
    }
}

// Every text the window shows: its visible widgets', those of every tab
// page as it shows when in front, its menus'.
QStringList shownTexts(QWidget *window)
{
    QStringList texts;
    addTexts(texts, window);
    const auto shown = [window](QWidget *widget) {
        for (QWidget *w = widget; w != window; w = w->parentWidget()) {
            auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget()
                                                                      : nullptr);
            const int tab = tabs ? tabs->indexOf(w) : -1;
            if (tab >= 0 ? !tabs->isTabVisible(tab) : w->isHidden())
                return false;
        }
        return true;
    };
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (shown(widget))
            addTexts(texts, widget);
    }
    if (auto *bar = window->findChild<QMenuBar *>()) {
        for (QAction *action : bar->actions()) {
            texts << action->text();
            if (action->menu())
                addTexts(texts, action->menu());
        }
    }
    return texts;
}

// The texts that hold an English word, each with the words.
QStringList leftInEnglish(const QStringList &texts)
{
    static const QSet<QString> english = englishWords();
    QStringList found;
    for (const QString &text : texts) {
        const QSet<QString> words = wordsOf(text, deviceWords()) & english;
        if (!words.isEmpty())
            found << u"\"%1\" (%2)"_s.arg(text, QStringList(words.begin(), words.end()).join(u", "_s));
    }
    found.removeDuplicates();
    return found;
}

// An input-state frame: 29 fields.
QByteArray inputStateFrame()
{
    QByteArrayList fields;
    for (int i = 0; i < 29; ++i)
        fields << QByteArray::number(i < 20 ? i + 1 : i % 2);
    return '!' + fields.join('\x1E') + "@@@@\r\n";
}

}  // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QSettings().remove(u"language"_s);
        loadLanguage(chosenLanguage());  // as the program starts
    }

    void cleanupTestCase() { QSettings().remove(u"language"_s); }

    void polishOnAPolishDesktop()
    {
        QCOMPARE(chosenLanguage(), u"pl"_s);
        QCOMPARE(QLocale().language(), QLocale::Polish);
        QVERIFY2(!englishWords().isEmpty(), "the Polish catalogue was not read");
        Rig rig;
        QStringList texts = shownTexts(&rig.form);
        rig.form.findChild<QAction *>(u"MenuTrends"_s)->trigger();
        texts << shownTexts(TTrends::of(&rig.form)->window);
        rig.form.findChild<QAction *>(u"MenuDevice"_s)->trigger();
        texts << shownTexts(rig.form.findChild<TDeviceWindow *>());
        TProfileWindow profile(&rig.form, TProfileWindow::Mode::Apply, TProfile(), u"a.json"_s,
                               TProfile(), {});
        profile.show();
        texts << shownTexts(&profile);
        rig.form.FormLicencje->show();
        texts << shownTexts(rig.form.FormLicencje);
        const QStringList english = leftInEnglish(texts);
        for (const QString &text : english)
            qWarning("left in English: %s", qPrintable(text));
        QVERIFY2(english.isEmpty(),
                 qPrintable(u"%1 texts left in English, listed above"_s.arg(english.size())));
    }

    // Qt's own buttons come in Polish too.
    void qtsOwnTextsInPolish()
    {
        QMessageBox box(QMessageBox::Question, u"PelmoraTools"_s, u"?"_s,
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), u"&Tak"_s);
        QCOMPARE(box.button(QMessageBox::No)->text(), u"&Nie"_s);
    }

    void polishPluralForms()
    {
        Rig rig;
        rig.open();
        rig.form.findChild<QAction *>(u"MenuTrends"_s)->trigger();
        const TTrendsWindow *window = TTrends::of(&rig.form)->window;
        const QString expected[] = {u"1 próbka"_s, u"2 próbki"_s, u"3 próbki"_s, u"4 próbki"_s,
                                    u"5 próbek"_s};
        for (const QString &count : expected) {
            QVERIFY(rig.deviceSays(inputStateFrame()));
            QTRY_COMPARE(window->CountLabel->text(), count);
        }
    }

    // The Alt letters of the menu bar, and of the items of each menu, differ
    // in Polish too.
    void polishAltLettersDiffer()
    {
        TFormProgram form;
        // The texts of the actions that share an Alt letter with another.
        const auto sharedLetters = [](const QList<QAction *> &actions) {
            QHash<QChar, QStringList> byLetter;
            for (const QAction *action : actions) {
                const qsizetype amp = action->text().indexOf(u'&');
                if (amp >= 0 && amp + 1 < action->text().size())
                    byLetter[action->text().at(amp + 1).toLower()] << action->text();
            }
            QStringList shared;
            for (const QStringList &texts : std::as_const(byLetter))
                if (texts.size() > 1)
                    shared << texts.join(u", "_s);
            return shared;
        };
        QCOMPARE(sharedLetters(form.MainMenu->actions()), QStringList());
        for (const QAction *item : form.MainMenu->actions())
            if (item->menu())
                QCOMPARE(sharedLetters(item->menu()->actions()), QStringList());
    }

    // Chosen in the menu, the language comes at the next start; a message says so.
    void chosenLanguageKeptForTheNextStart()
    {
        {
            Rig rig;
            QAction *english = rig.form.findChild<QAction *>(u"MenuLanguage_en"_s);
            QAction *polish = rig.form.findChild<QAction *>(u"MenuLanguage_pl"_s);
            QVERIFY(english && polish);
            QCOMPARE(english->text(), u"English"_s);
            QCOMPARE(polish->text(), u"Polski"_s);
            QVERIFY(polish->isChecked());
            rig.modals.expect(Modals::press(QMessageBox::Ok));
            english->trigger();
            QVERIFY(rig.modals.answered());
            QCOMPARE(rig.modals.seen.constFirst().text,
                     u"Nowy język będzie używany od następnego uruchomienia programu PelmoraTools."_s);
            QVERIFY(english->isChecked());
            QCOMPARE(rig.form.findChild<QMenu *>(u"MenuLanguage"_s)->title(),
                     u"&Język"_s);  // still Polish
        }
        loadLanguage(chosenLanguage());
        QCOMPARE(chosenLanguage(), u"en"_s);
        QCOMPARE(QLocale().language(), QLocale::English);
        Rig rig;
        QCOMPARE(rig.form.findChild<QMenu *>(u"MenuLanguage"_s)->title(), u"&Language"_s);
        QVERIFY(rig.form.findChild<QAction *>(u"MenuLanguage_en"_s)->isChecked());
        // Choosing the language already in use needs no restart.
        rig.form.findChild<QAction *>(u"MenuLanguage_en"_s)->trigger();
        QVERIFY(rig.modals.unexpected.isEmpty());
        QCOMPARE(chosenLanguage(), u"en"_s);
    }
};

int main(int argc, char *argv[])
{
    // The environment of a Polish desktop.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        qunsetenv(name);
    qputenv("LANG", "pl_PL.UTF-8");
    // The ports of this machine stay out of sight: their paths are in no language.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    TestLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_language.moc"
