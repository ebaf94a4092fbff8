// Writes pictures of the program for a look by eye: the window with each tab
// in front and at 1280x1024, the About window with each of its tabs, the
// Trends and Device windows, and each tab page alone at its design size; in
// English, or in the language given ("pl").
//
//   pelmora-screenshots FOLDER [LANGUAGE]   (QT_QPA_PLATFORM=offscreen: no display needed)
#include "app/device_window.h"
#include "app/form_licencje.h"
#include "app/form_program.h"
#include "app/language.h"
#include "app/trends_window.h"
#include "console/console_memo.h"

// The page layouts, compiled by uic from their .ui files.
#include "../src/pages/ui_console_queries.h"
#include "../src/pages/ui_control_panel.h"
#include "../src/pages/ui_events_config.h"
#include "../src/pages/ui_general_settings.h"
#include "../src/pages/ui_gsm_settings.h"
#include "../src/pages/ui_number_settings.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QString folder;
bool allWritten = true;

void save(QWidget *widget, const QString &name)
{
    QCoreApplication::processEvents();  // laid out as on screen
    const QString path = folder + u'/' + name + u".png"_s;
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "pelmora-screenshots: cannot write %s\n", qPrintable(path));
        allWritten = false;
    }
}

void resizeTo(QWidget *window, QSize size)
{
    window->resize(size);
    const QDeadlineTimer deadline(2000);
    while (window->size() != size && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

template <typename Ui>
void savePage(const QString &name)
{
    QWidget page;
    Ui ui;
    ui.setupUi(&page);
    page.show();
    resizeTo(&page, QSize(755, 305));
    save(&page, u"page_"_s + name);
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fprintf(stderr, "usage: pelmora-screenshots FOLDER [en|pl]\n");
        return 2;
    }
    folder = arguments.at(1);
    loadLanguage(arguments.value(2, u"en"_s));
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "pelmora-screenshots: cannot make %s\n", qPrintable(folder));
        return 1;
    }

    // A tab brought to the front asks to connect, and there is no device
    // here: every such question is declined.
    QTimer decline;
    QObject::connect(&decline, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    decline.start(10);

    TFormProgram form;
    form.show();
    form.Memo->append(
        "Pelmora ready\r\nza\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84\r\n");
    for (int i = 0; i < form.PageControl->count(); ++i) {
        if (!form.PageControl->isTabVisible(i))
            continue;
        form.PageControl->setCurrentIndex(i);
        save(&form, u"window-%1"_s.arg(i));
    }
    resizeTo(&form, QSize(1280, 1024));
    save(&form, u"window-1280x1024"_s);
    form.MenuItem9->trigger();
    save(form.FormLicencje, u"about"_s);
    form.findChild<QAction *>(u"MenuTrends"_s)->trigger();
    save(TTrends::of(&form)->window, u"trends"_s);
    form.findChild<QAction *>(u"MenuDevice"_s)->trigger();
    save(form.findChild<TDeviceWindow *>(), u"device"_s);

    TFormLicencje about;
    about.show();
    auto *tabs = about.findChild<QTabWidget *>(u"PageControl1"_s);
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        save(&about, u"about_"_s + tabs->widget(i)->objectName());
    }

    savePage<Ui::ControlPanelPage>(u"ControlPanel"_s);
    savePage<Ui::EventsConfigPage>(u"EventsConfig"_s);
    savePage<Ui::GeneralSettingsPage>(u"Setting"_s);
    savePage<Ui::GsmSettingsPage>(u"GsmConfiguration"_s);
    savePage<Ui::NumberSettingsPage>(u"NumbersSettings"_s);
    savePage<Ui::ConsoleQueriesPage>(u"Console"_s);
    return allWritten ? 0 : 1;
}
