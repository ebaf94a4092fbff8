// Logging in to the device and changing its authorisation code. The code is
// kept nowhere: it goes from the masked box to the port.
#include "app/dialogs.h"
#include "app/form_program.h"
#include "link/lazserial.h"
#include "pages/command_lines_core.h"

#include <QDateTime>
#include <QProgressDialog>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

// How long the device has to show the new code in its settings.
static constexpr int CodeConfirmMs = 5000;
// A logout within this time after the code went out is the device refusing it.
static constexpr int CodeRefusalMs = 5000;

void TFormProgram::wireLogin()
{
    on(zaloguj, &QPushButton::clicked, &TFormProgram::zalogujClick);
    on(ZmienKodAutoryzacji, &QPushButton::clicked, &TFormProgram::ZmienKodAutoryzacjiClick);
}

void TFormProgram::zalogujClick()
{
    logIn(false);
}

// Asks for the code and sends it; true when a code went out. The prompt
// that a logout brings comes by itself. After a code the device refused,
// the prompt says so: the logout has cleared the console, and the device's
// answer with it.
bool TFormProgram::logIn(bool byItself)
{
    const bool refused = std::exchange(CodeRefused, false);
    if (!connectionStep())
        return false;
    const QString prompt = refused ? u"The device did not accept the code.\nEnter code:"_s
                                   : u"Enter code:"_s;
    const std::optional<QString> code = AskText(this, u"Pelmora"_s, prompt, {}, true, {}, byItself);
    LoginAnsweredAt = QDateTime::currentMSecsSinceEpoch();
    if (!code)
        return false;
    {
        const TLazSerial::Secret secret(LazSerial);
        writeStep(code->toUtf8() + "\r\n");
    }
    if (code->isEmpty())
        return false;
    codeSent();
    return true;
}

// A code has gone out, by the prompt or typed in the command entry: the
// device is asked for its state, and the frames that answer tell the login.
void TFormProgram::codeSent()
{
    setLoginState(LoginState::CodeSent);
    writeStateRequests();
}

// A logout that answers a code, before any frame and within CodeRefusalMs,
// is the device refusing it: the next prompt says so. The refusal is
// forgotten once the login moves on.
void TFormProgram::setLoginState(LoginState state)
{
    static const QString Texts[] = {u"Login status:"_s, u"Login status: LOG OUT"_s,
                                    u"Login status: WAITING…"_s, u"Login status: LOG IN"_s};
    static const QString Hints[] = {
        QString(), u"The device has logged the user out."_s,
        u"The code was sent; waiting for the device's answer."_s,
        u"The device answers as it does only to a user who has logged in."_s};
    if (state == LoginState::CodeSent)
        CodeSentAt.start();
    CodeRefused = state == LoginState::LoggedOut
                  && (CodeRefused
                      || (Login == LoginState::CodeSent && CodeSentAt.elapsed() < CodeRefusalMs));
    Login = state;
    PanelLogin->setText(Texts[int(state)]);
    PanelLogin->setToolTip(Hints[int(state)]);
}

// Cancel in either box changes nothing. The change is reported as done only
// when the device's settings show the new code.
void TFormProgram::ZmienKodAutoryzacjiClick()
{
    if (!connectionStep())
        return;
    const std::optional<QString> code = AskText(this, u"Pelmora Tools"_s, u"Enter new code:"_s, {},
                                                true);
    if (!code)
        return;
    if (code->isEmpty())
        return MessageBox(this, u"The new code is empty. Nothing was sent; the device keeps its code."_s,
                          QMessageBox::Warning);
    if (refusedAsTooLong(this, &TSettings::CODE, code->toUtf8(), u"new code"_s))
        return;
    const std::optional<QString> again = AskText(this, u"Pelmora Tools"_s, u"Enter new code again:"_s,
                                                 {}, true);
    if (!again)
        return;
    if (*code != *again)
        return MessageBox(this, u"Change failed\nPlease try again"_s, QMessageBox::Critical);
    writeStep(codeLine(code->toUtf8()));  // and the settings after it
    switch (awaitCode(code->toUtf8())) {
    case CodeAnswer::Confirmed:
        return MessageBox(this, u"Code change was succesfull"_s);
    case CodeAnswer::OtherCode:
        return MessageBox(this,
                          u"The device did not confirm the new code: its settings still show "
                          "another code.\nIts answer is in the console."_s,
                          QMessageBox::Warning);
    case CodeAnswer::NoAnswer:
        return MessageBox(
            this,
            u"The device did not confirm the new code: its settings did not come "
            "within %1 seconds.\nIts answer is in the console."_s.arg(CodeConfirmMs / 1000),
            QMessageBox::Warning);
    }
}

// Waits, in a box the user sees, for the next complete settings frame and
// compares its code with the one sent.
TFormProgram::CodeAnswer TFormProgram::awaitCode(const QByteArray &code)
{
    QProgressDialog wait(u"Waiting for the device to confirm the new code…"_s, QString(), 0, 0, this);
    wait.setWindowTitle(u"Pelmora Tools"_s);
    wait.setCancelButton(nullptr);
    wait.setMinimumDuration(0);
    CodeAnswer answer = CodeAnswer::NoAnswer;
    connect(this, &TFormProgram::SettingsFrameArrived, &wait, [&] {
        answer = Settings.CODE == code ? CodeAnswer::Confirmed : CodeAnswer::OtherCode;
        wait.accept();
    });
    QTimer::singleShot(CodeConfirmMs, &wait, &QDialog::reject);
    wait.exec();
    return answer;
}
