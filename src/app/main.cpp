#include "app/form_program.h"
#include "app/language.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The window class and the desktop file name tie the windows to the menu
    // entry, however the program was started.
    QApplication::setApplicationName(u"pelmora-tools"_s);
    QApplication::setOrganizationName(u"PelmoraTools"_s);  // where QSettings keeps the settings
    QApplication::setApplicationVersion(QString::fromLatin1(PELMORA_VERSION));
    QGuiApplication::setDesktopFileName(u"org.example.PelmoraTools"_s);
    // Drawn by Qt's SVG plug-in; where there is none (the Windows build), the
    // windows keep the executable's own icon.
    const QIcon icon(u":/pelmora-tools.svg"_s);
    if (!icon.pixmap(32).isNull())
        QApplication::setWindowIcon(icon);
    // Started from its own folder (a double click in the file manager), the
    // file dialogs would open among the program's DLLs: they start in the
    // user's documents instead.
    if (QDir::current() == QDir(QCoreApplication::applicationDirPath()))
        QDir::setCurrent(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    loadLanguage(chosenLanguage());
    TFormProgram FormProgram;
    FormProgram.show();
    FormProgram.activateWindow();  // also where no window manager activates it
    return app.exec();
}
