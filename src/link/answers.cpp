// What follows a line sent: the frames it changed on the device are asked
// for again (at once, and once a reboot or restart is over), and an error
// the device answers with is shown in the status bar.
#include "app/form_program.h"
#include "console/session_log_core.h"
#include "link/lazserial.h"

#include <QTimer>

using namespace Qt::StringLiterals;

// How soon after a line the device's error counts as its answer, and how
// long the status bar shows it.
static constexpr int AnswerMs = 3000;
static constexpr int ErrorShownMs = 10000;
// After a reboot's delay, the moment the device takes to switch the outputs back.
static constexpr int SettleMs = 1000;

void TFormProgram::wireAnswers()
{
    LaterReadBacks = new QObject(this);
    connect(Session, &TSession::lineWritten, this, &TFormProgram::readBackAfter);

    connect(LazSerial, &TLazSerial::Written, this, [this](QByteArrayView line, bool secret) {
        LineSentAt.start();
        if (secret || sentLineText(line, false) != lineBody(line))
            SecretSentAt.start();
    });
    connect(LazSerial, &TLazSerial::Received, this, [this](QByteArrayView bytes) {
        for (const QByteArray &error : DeviceErrors.append(bytes))
            showDeviceError(error);
    });
}

// Shown only as the answer to a line just sent, not when a device talks
// by itself; the device's words only when no line just sent held a secret,
// which an echo of it would repeat.
void TFormProgram::showDeviceError(const QByteArray &error)
{
    if (!LineSentAt.isValid() || LineSentAt.elapsed() > AnswerMs)
        return;
    const bool afterSecret = SecretSentAt.isValid() && SecretSentAt.elapsed() <= AnswerMs;
    const QString text = afterSecret
                             ? tr("The device answered with an error (see the console).")
                             : tr("The device answered: %1").arg(QString::fromUtf8(error.trimmed()));
    StatusBar->showMessage(text, ErrorShownMs);  // over the panels, which come back after it
}

// The frames the line changed are asked for after it; within a
// ReadBackTogether, once at its end. A request sent meanwhile counts.
void TFormProgram::readBackAfter(QByteArrayView line)
{
    if (const std::optional<QByteArray> request = requestOf(line))
        ReadBackDue.removeAll(*request);
    for (const QByteArray &request : readBackRequests(line))
        if (!ReadBackDue.contains(request))
            ReadBackDue << request;
    if (const std::optional<LaterReadBack> later = laterReadBack(line, Settings.TIME))
        QTimer::singleShot(later->seconds * 1000 + SettleMs, LaterReadBacks, [this, later] {
            if (LazSerial->Active())
                for (const QByteArray &request : later->requests)
                    LazSerial->WriteData(request);
        });
    if (ReadBackHeld == 0)
        sendReadBacks();
}

// A device that has logged out answers nothing else; its state is read
// after the login.
void TFormProgram::sendReadBacks()
{
    for (const QByteArray &request : std::exchange(ReadBackDue, {}))
        if (Session->login() != TSession::LoginState::LoggedOut)
            LazSerial->WriteData(request);
}

// A port opened again has been asked for its state: the requests due after
// a reboot or restart on the port before are dropped.
void TFormProgram::dropLaterReadBacks()
{
    delete LaterReadBacks;
    LaterReadBacks = new QObject(this);
}

TFormProgram::ReadBackTogether::ReadBackTogether(TFormProgram *form) : form_(form)
{
    ++form_->ReadBackHeld;
}

TFormProgram::ReadBackTogether::~ReadBackTogether()
{
    if (--form_->ReadBackHeld > 0)
        return;
    if (form_->LazSerial->Active())
        form_->sendReadBacks();
    form_->ReadBackDue.clear();
}
