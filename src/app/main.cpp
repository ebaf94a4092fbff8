#include "app/form_program.h"

#include <QApplication>
#include <QIcon>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The window class and the desktop file name tie the windows to the menu
    // entry, however the program was started.
    QApplication::setApplicationName(u"pelmora-tools"_s);
    QApplication::setApplicationVersion(QString::fromLatin1(PELMORA_VERSION));
    QGuiApplication::setDesktopFileName(u"org.example.PelmoraTools"_s);
    QApplication::setWindowIcon(QIcon(u":/pelmora-tools.svg"_s));
    TFormProgram FormProgram;
    FormProgram.show();
    FormProgram.activateWindow();  // also where no window manager activates it
    return app.exec();
}
