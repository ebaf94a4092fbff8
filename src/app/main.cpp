#include "app/form_program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TFormProgram FormProgram;
    FormProgram.show();
    return app.exec();
}
