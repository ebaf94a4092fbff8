// Logging in to the device and changing its authorisation code. The code is
// kept nowhere: it goes from the masked box to the port.
#include "app/dialogs.h"
#include "app/form_program.h"
#include "link/lazserial.h"

using namespace Qt::StringLiterals;

void TFormProgram::wireLogin()
{
    on(zaloguj, &QPushButton::clicked, &TFormProgram::zalogujClick);
    on(ZmienKodAutoryzacji, &QPushButton::clicked, &TFormProgram::ZmienKodAutoryzacjiClick);
}

void TFormProgram::zalogujClick()
{
    if (!connectionStep())
        return;
    const QString code = InputBox(this, u"Pelmora"_s, u"Enter code:"_s, QString(), true);
    const TLazSerial::Secret secret(LazSerial);
    writeStep(code.toUtf8() + "\r\n");
}

void TFormProgram::ZmienKodAutoryzacjiClick()
{
    if (!connectionStep())
        return;
    const QString code = InputBox(this, u"Pelmora Tools"_s, u"Enter new code:"_s, QString(), true);
    const QString again = InputBox(this, u"Pelmora Tools"_s, u"Enter new code again:"_s, QString(),
                                   true);
    if (code != again) {
        MessageBox(this, u"Change failed\nPlease try again"_s, QMessageBox::Critical);
        return;
    }
    {
        const TLazSerial::Secret secret(LazSerial);
        writeStep("code=" + code.toUtf8() + "\r\n");
    }
    MessageBox(this, u"Code change was succesfull"_s);
}
