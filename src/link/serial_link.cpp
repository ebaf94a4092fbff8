// Opening and closing the port, sending command lines, receiving.
#include "app/dialogs.h"
#include "app/form_program.h"
#include "app/trends_window.h"
#include "console/session_log_core.h"
#include "link/lazserial.h"
#include "pages/command_lines_core.h"

#include <QScopeGuard>
#include <QTimer>

#include <tuple>

using namespace Qt::StringLiterals;

void TFormProgram::wireSerialLink()
{
    on(OpenComBtn, &QPushButton::clicked, &TFormProgram::OpenComBtnClick);
    on(LazSerial, &TLazSerial::PortLost, &TFormProgram::LazSerialPortLost);
    for (QLabel *panel : {PanelOutputs, PanelInputs})
        explainWhenDisabled(panel, tr("Not connected: the states last read from the device."));
    // The lines sent that nothing has come after since, to be named when the
    // user closes the port. The state requests change nothing on the
    // device (and go out by themselves): they are left out.
    connect(LazSerial, &TLazSerial::Opened, this, [this] { Unanswered.clear(); });
    connect(LazSerial, &TLazSerial::Received, this, [this] { Unanswered.clear(); });
    connect(LazSerial, &TLazSerial::Written, this, [this](QByteArrayView written, bool secret, qint64) {
        const QByteArray line = sentLineText(written, secret);
        const auto isRequest = [&](const QByteArray &request) { return request.chopped(2) == line; };
        if (!line.isEmpty() && std::ranges::none_of(StateRequests, isRequest))
            Unanswered.append(line);
    });

    wireReconnect();
    wireAnswers();

    // After the connection panel: while nothing answers, and while only
    // bytes that are not the device's come.
    PanelNoAnswer = addNote(tr("No answer from the device"), u"NoAnswer"_s);
    PanelNotPelmora = addNote(tr("This does not look like a Pelmora"), u"NotPelmora"_s);
    on(Session, &TSession::judged, &TFormProgram::showJudgement);
}

// A note of the status bar after the connection panel ("Panel" + name),
// hidden until the session's judgement shows it; it takes what room there
// is rather than widening the window.
QLabel *TFormProgram::addNote(const QString &text, const QString &name)
{
    auto *panel = new QLabel(text, StatusBar);
    panel->setObjectName(u"Panel"_s + name);
    panel->setMinimumWidth(1);
    panel->setProperty(StatusNote, true);
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    StatusBar->insertWidget(3, panel);
    panel->hide();
    return panel;
}

void TFormProgram::showJudgement()
{
    const QString path = TLazSerial::systemPath(LazSerial->Device);
    PanelNoAnswer->setToolTip(
        tr("The port %1 is open, but nothing has come from it since it was opened. Check that the "
           "device is switched on and connected to this port, or choose another port.")
            .arg(path));
    PanelNoAnswer->setVisible(Session->noAnswer());
    PanelNotPelmora->setToolTip(
        tr("Since %1 was opened, only bytes that a Pelmora does not send have come from it: no "
           "frame and no logout notice. Nothing of it is taken for the device's state. Check that "
           "this port is the Pelmora's and not another program's terminal or another device, or "
           "choose another port.")
            .arg(path));
    PanelNotPelmora->setVisible(Session->notPelmora());
}

// The status bar of a closed port: the last input-state values stay, greyed
// until the next frame.
static void showNotConnected(TFormProgram *form)
{
    form->PanelConnection->setText(TFormProgram::tr("Connection status: NOT CONNECT"));
    form->PanelOutputs->setEnabled(false);
    form->PanelInputs->setEnabled(false);
}

// A click while waiting for a lost port ends the waiting, then acts as on
// any closed port.
void TFormProgram::OpenComBtnClick()
{
    stopWaiting();
    if (LazSerial->Active()) {
        Session->close();
        showNotConnected(this);
        tellUnanswered();
        return;
    }
    Session->open(ComBox->currentText());  // throws: nothing written, panel unchanged
    OpenedPort = listedPort(LazSerial->Device);
    forgetDevice();
    portOpened();
}

// The port has been closed by the user: the lines sent that nothing came
// after are named, since the device may not have had them (secrets
// starred).
void TFormProgram::tellUnanswered()
{
    const QByteArrayList lines = std::exchange(Unanswered, {});
    if (lines.isEmpty())
        return;
    constexpr qsizetype Shown = 5;
    QString list;
    if (lines.size() > Shown)
        list += tr("\n    … and %n before them", nullptr, int(lines.size() - Shown));
    for (qsizetype i = std::max<qsizetype>(0, lines.size() - Shown); i < lines.size(); ++i)
        list += u"\n    "_s + QString::fromUtf8(lines[i]);
    const QString path = TLazSerial::systemPath(LazSerial->Device);
    MessageBox(this,
               tr("The port %1 was closed before the device answered the last %n lines sent:%2\n\n"
                  "The device may not have received them. Open the port to see the device's state, "
                  "and send again what is missing.",
                  nullptr, int(lines.size()))
                   .arg(path, list),
               QMessageBox::Information);
}

// The port has just been opened, and the session has asked the device for
// its state.
void TFormProgram::portOpened()
{
    TTrends::of(this)->portOpened();
    dropLaterReadBacks();
    PanelConnection->setText(tr("Connection status: CONNECTED"));
}

// Asks to connect while the port is closed; false when the user declines.
// A lost port that came back while the question was open is not clicked
// closed again.
bool TFormProgram::connectionStep()
{
    while (!LazSerial->Active()) {
        if (!QuestionBox(this, tr("Pelmora not connected. Do You like establish conection?"),
                         QMessageBox::Warning))
            return false;
        if (!LazSerial->Active())
            OpenComBtnClick();
    }
    return true;
}

// Writes one command line (see TSession::writeLine); the frames it changes
// on the device are asked for again after it. A write that fails ends the
// action with the reason the line was not sent.
void TFormProgram::writeStep(QByteArrayView line, bool secret)
{
    if (!Session->writeLine(line, secret))
        throw notSent();
}

// Why a line was not sent on a closed port: it is being waited for after a
// loss, or it was closed (lost for good) while the handler's box was open.
UserError TFormProgram::notSent() const
{
    const QString path = TLazSerial::systemPath(LazSerial->Device);
    if (TimerReconnect->isActive())
        return UserError(tr("The command was not sent: the connection to %1 was lost.").arg(path),
                         tr("The port is opened again as soon as it is back; then send the command "
                            "again."));
    return UserError(tr("The command was not sent: the port %1 is closed.").arg(path),
                     tr("Open the port and send the command again."));
}

void TFormProgram::SendCommand(QByteArrayView line)
{
    if (connectionStep())
        writeStep(line);
}

void ReadSettingsProtect(TFormProgram *form)
{
    form->SendCommand("setread\r\n");
}

// A pseudo-terminal named by its number never comes back: the number goes
// to the next terminal opened on this machine, which is not the device.
static bool canComeBack(const QString &path)
{
    return !path.startsWith(u"/dev/pts/"_s);
}

// The port went away. With "Reconnect automatically" on, the status bar
// says so and the port is opened again when it comes back; otherwise the
// user is told once.
void TFormProgram::LazSerialPortLost(const QString &reason)
{
    showNotConnected(this);
    const QString path = TLazSerial::systemPath(LazSerial->Device);
    const QString lost =
        reason.isEmpty()
            ? tr("The connection to %1 was lost: the device or its adapter was disconnected.").arg(path)
            : tr("The connection to %1 was lost: %2").arg(path, reason);
    if (MenuItem10->isChecked() && canComeBack(path))
        return waitForPort(lost);
    MessageBox(this, tr("%1\nThe port has been closed.").arg(lost), QMessageBox::Critical);
}
