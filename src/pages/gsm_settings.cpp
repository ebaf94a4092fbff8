// The "GSM Settings" tab: PIN, confirmation SMS, GPRS.
#include "app/form_program.h"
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
    changeSetting({.title = u"Pelmora Tools"_s,
                   .prompt = tr("Enter PIN number:"),
                   .note = tr("The SIM card's PIN: %1 digits.").arg(PinRange.digits),
                   .field = &TSettings::PIN,
                   .what = u"PIN"_s,
                   .line = pinLine,
                   .range = PinRange,
                   .secret = true});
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
// that holds one is refused before anything is asked or sent; so are
// parameters whose quoted line is longer than the device keeps.
void TFormProgram::BtAPNClick()
{
    const std::pair<const QLineEdit *, QString> params[] = {
        {EdAPN, u"APN"_s}, {EdUser, tr("user name")}, {EdPWD, tr("password")}};
    for (const auto &[edit, name] : params)
        if (edit->text().contains(u'"'))
            return MessageBox(this,
                              tr("The %1 holds a double quote (\"), which the device would take "
                                 "as the end of the value. Remove it and try again.")
                                  .arg(name),
                              QMessageBox::Warning);
    const QByteArray apn = EdAPN->text().toUtf8(), user = EdUser->text().toUtf8(),
                     password = EdPWD->text().toUtf8();
    if (refusedAsTooLong(this, &TSettings::GPRSAPN, gprsapnValue(apn, user, password),
                         tr("quoted line of the GPRS parameters (\"APN\",\"user name\",\"password\")"))
        || !connectionStep())
        return;
    writeStep(gprsapnLine(apn, user, password));
    for (QLineEdit *edit : {EdAPN, EdUser, EdPWD})
        setUnsent(edit, false);  // the device's next settings show what it took
}
