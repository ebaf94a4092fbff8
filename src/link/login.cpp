// Logging in to the device and changing its authorisation code. The code is
// kept nowhere: it goes from the masked box to the port.
#include "app/dialogs.h"
#include "app/form_program.h"
#include "pages/command_lines_core.h"

#include <QProgressDialog>
#include <QTimer>

using namespace Qt::StringLiterals;

// How long the device has to show the new code in its settings.
static constexpr int CodeConfirmMs = 5000;

void TFormProgram::wireLogin()
{
    on(zaloguj, &QPushButton::clicked, &TFormProgram::zalogujClick);
    on(ZmienKodAutoryzacji, &QPushButton::clicked, &TFormProgram::ZmienKodAutoryzacjiClick);
    on(Session, &TSession::loginChanged, &TFormProgram::showLogin);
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
    const bool refused = Session->takeRefusal();
    if (!connectionStep())
        return false;
    const QString prompt = refused ? tr("The device did not accept the code.\nEnter code:")
                                   : tr("Enter code:");
    const std::optional<QString> code = AskText(this, u"Pelmora"_s, prompt, {}, true, {}, byItself);
    Session->loginAnswered();
    if (!code)
        return false;
    if (!Session->sendCode(code->toUtf8()))
        throw notSent();
    return !code->isEmpty();
}

// The login state in the status bar.
void TFormProgram::showLogin(TSession::LoginState state)
{
    static const QString Texts[] = {tr("Login status:"), tr("Login status: LOG OUT"),
                                    tr("Login status: WAITING…"), tr("Login status: LOG IN")};
    static const QString Hints[] = {
        QString(), tr("The device has logged the user out."),
        tr("The code was sent; waiting for the device's answer."),
        tr("The device answers as it does only to a user who has logged in.")};
    PanelLogin->setText(Texts[int(state)]);
    PanelLogin->setToolTip(Hints[int(state)]);
}

// Cancel in either box changes nothing. The change is reported as done only
// when the device's settings show the new code.
void TFormProgram::ZmienKodAutoryzacjiClick()
{
    if (!connectionStep())
        return;
    const std::optional<QString> code = AskText(this, u"Pelmora Tools"_s, tr("Enter new code:"), {},
                                                true);
    if (!code)
        return;
    if (code->isEmpty())
        return MessageBox(this,
                          tr("The new code is empty. Nothing was sent; the device keeps its code."),
                          QMessageBox::Warning);
    if (refusedAsTooLong(this, &TSettings::CODE, code->toUtf8(), tr("new code")))
        return;
    const std::optional<QString> again = AskText(this, u"Pelmora Tools"_s, tr("Enter new code again:"),
                                                 {}, true);
    if (!again)
        return;
    if (*code != *again)
        return MessageBox(this, tr("Change failed\nPlease try again"), QMessageBox::Critical);
    writeStep(codeLine(code->toUtf8()));  // and the settings after it
    switch (awaitCode(code->toUtf8())) {
    case CodeAnswer::Confirmed:
        return MessageBox(this, tr("Code change was succesfull"));
    case CodeAnswer::OtherCode:
        return MessageBox(this,
                          tr("The device did not confirm the new code: its settings still show "
                             "another code.\nIts answer is in the console."),
                          QMessageBox::Warning);
    case CodeAnswer::NoAnswer:
        return MessageBox(this,
                          tr("The device did not confirm the new code: its settings did not come "
                             "within %n seconds.\nIts answer is in the console.",
                             nullptr, CodeConfirmMs / 1000),
                          QMessageBox::Warning);
    }
}

// Waits, in a box the user sees, for the next complete settings frame and
// compares its code with the one sent.
TFormProgram::CodeAnswer TFormProgram::awaitCode(const QByteArray &code)
{
    QProgressDialog wait(tr("Waiting for the device to confirm the new code…"), QString(), 0, 0, this);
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
