// The "GSM Settings" tab: PIN, confirmation SMS, GPRS.
#include "app/form_program.h"
#include "link/lazserial.h"
#include "pages/command_lines_core.h"

using namespace Qt::StringLiterals;

void TFormProgram::wireGsmSettings()
{
    on(WprowadzPIN, &QPushButton::clicked, &TFormProgram::WprowadzPINClick);
    on(BtConfirm, &QPushButton::clicked, &TFormProgram::BtConfirmClick);
    on(confirmoff, &QPushButton::clicked, &TFormProgram::confirmoffClick);
    on(gprsstart, &QPushButton::clicked, &TFormProgram::gprsstartClick);
    on(gprsstop, &QPushButton::clicked, &TFormProgram::gprsstopClick);
    on(BtAPN, &QPushButton::clicked, &TFormProgram::BtAPNClick);
}

void TFormProgram::WprowadzPINClick()
{
    if (!connectionStep())
        return;
    const QString entered = InputBox(this, u"Pelmora Tools"_s, u"Enter PIN number:"_s,
                                     QString::fromUtf8(Settings.PIN), true);
    const TLazSerial::Secret secret(LazSerial);
    writeStep(pinLine(entered.toUtf8()));
}

void TFormProgram::BtConfirmClick()
{
    SendCommand("confirm=1\r\n");
}

void TFormProgram::confirmoffClick()
{
    SendCommand("confirm=0\r\n");
}

void TFormProgram::gprsstartClick()
{
    SendCommand("gprsstart\r\n");
}

void TFormProgram::gprsstopClick()
{
    SendCommand("gprsstop\r\n");
}

// The device reads each parameter up to the next double quote, so a value
// that holds one is refused before anything is asked or sent.
void TFormProgram::BtAPNClick()
{
    const std::pair<const QLineEdit *, QString> params[] = {
        {EdAPN, u"APN"_s}, {EdUser, u"user name"_s}, {EdPWD, u"password"_s}};
    for (const auto &[edit, name] : params)
        if (edit->text().contains(u'"'))
            return MessageBox(this, u"The %1 holds a double quote (\"), which the device would take "
                                    "as the end of the value. Remove it and try again."_s.arg(name));
    if (!connectionStep())
        return;
    const TLazSerial::Secret secret(LazSerial);  // the password
    writeStep(gprsapnLine(EdAPN->text().toUtf8(), EdUser->text().toUtf8(), EdPWD->text().toUtf8()));
    for (QLineEdit *edit : {EdAPN, EdUser, EdPWD})
        edit->setModified(false);  // the device's next settings show what it took
}
