#include "app/form_program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TFormProgram FormProgram;
    FormProgram.show();
    FormProgram.activateWindow();  // also where no window manager activates it
    return app.exec();
}
