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
        explainWhenDisabled(panel, u"Not connected: the states last read from the device."_s);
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
    PanelNoAnswer = addNote(u"No answer from the device"_s, u"NoAnswer"_s);
    PanelNotPelmora = addNote(u"This does not look like a Pelmora"_s, u"NotPelmora"_s);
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
        u"The port %1 is open, but nothing has come from it since it was opened. Check that the "
        "device is switched on and connected to this port, or choose another port."_s.arg(path));
    PanelNoAnswer->setVisible(Session->noAnswer());
    PanelNotPelmora->setToolTip(
        u"Since %1 was opened, only bytes that a Pelmora does not send have come from it: no "
        "frame and no logout notice. Nothing of it is taken for the device's state. Check that "
        "this port is the Pelmora's and not another program's terminal or another device, or "
        "choose another port."_s.arg(path));
    PanelNotPelmora->setVisible(Session->notPelmora());
}

// The status bar of a closed port: the last input-state values stay, greyed
// until the next frame.
static void showNotConnected(TFormProgram *form)
{
    form->PanelConnection->setText(u"Connection status: NOT CONNECT"_s);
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
        list += u"\n    … and %1 before them"_s.arg(lines.size() - Shown);
    for (qsizetype i = std::max<qsizetype>(0, lines.size() - Shown); i < lines.size(); ++i)
        list += u"\n    "_s + QString::fromUtf8(lines[i]);
    const QString path = TLazSerial::systemPath(LazSerial->Device);
    MessageBox(
        this,
        (lines.size() == 1
             ? u"The port %1 was closed before the device answered the last line sent:"_s.arg(path)
             : u"The port %1 was closed before the device answered the last %2 lines sent:"_s.arg(
                 path, QString::number(lines.size())))
            + list
            + u"\n\nThe device may not have received %1. Open the port to see the device's "
              "state, and send again what is missing."_s.arg(lines.size() == 1 ? u"it"_s : u"them"_s),
        QMessageBox::Information);
}

// The port has just been opened, and the session has asked the device for
// its state.
void TFormProgram::portOpened()
{
    TTrends::of(this)->portOpened();
    dropLaterReadBacks();
    PanelConnection->setText(u"Connection status: CONNECTED"_s);
}

// Asks to connect while the port is closed; false when the user declines.
// A lost port that came back while the question was open is not clicked
// closed again.
bool TFormProgram::connectionStep()
{
    while (!LazSerial->Active()) {
        if (!QuestionBox(this, u"Pelmora not connected. Do You like establish conection?"_s,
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
        return UserError(u"The command was not sent: the connection to "_s + path + u" was lost."_s,
                         u"The port is opened again as soon as it is back; then send the command "
                         "again."_s);
    return UserError(u"The command was not sent: the port "_s + path + u" is closed."_s,
                     u"Open the port and send the command again."_s);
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
    const QString lost = u"The connection to "_s + path + u" was lost: "_s
                         + (reason.isEmpty() ? u"the device or its adapter was disconnected."_s
                                             : reason);
    if (MenuItem10->isChecked() && canComeBack(path))
        return waitForPort(lost);
    MessageBox(this, lost + u"\nThe port has been closed."_s, QMessageBox::Critical);
}
