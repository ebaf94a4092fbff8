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

static const QByteArray StateRequests[] = {"inpread\r\n"_ba, "setread\r\n"_ba, "numread=1\r\n"_ba};

// How long an opened port has to bring anything before the status bar says
// that nothing answers.
static constexpr int AnswerMs = 3000;
// How long an opened port may bring only what a Pelmora does not send before
// the status bar says so.
static constexpr int GarbageMs = 5000;

void TFormProgram::wireSerialLink()
{
    on(OpenComBtn, &QPushButton::clicked, &TFormProgram::OpenComBtnClick);
    on(LazSerial, &TLazSerial::RxData, &TFormProgram::LazSerialRxData);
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
    std::tie(PanelNoAnswer, TimerNoAnswer) = addNote(u"No answer from the device"_s, u"NoAnswer"_s,
                                                     AnswerMs);
    connect(TimerNoAnswer, &QTimer::timeout, this, [this] {
        PanelNoAnswer->setToolTip(
            u"The port %1 is open, but nothing has come from it since it was opened. Check that the "
            "device is switched on and connected to this port, or choose another port."_s.arg(
                TLazSerial::systemPath(LazSerial->Device)));
        PanelNoAnswer->setVisible(LazSerial->Active());
    });
    std::tie(PanelNotPelmora, TimerNotPelmora) = addNote(u"This does not look like a Pelmora"_s,
                                                         u"NotPelmora"_s, GarbageMs);
    connect(TimerNotPelmora, &QTimer::timeout, this, [this] {
        PanelNotPelmora->setToolTip(
            u"Since %1 was opened, only bytes that a Pelmora does not send have come from it: no "
            "frame and no logout notice. Nothing of it is taken for the device's state. Check that "
            "this port is the Pelmora's and not another program's terminal or another device, or "
            "choose another port."_s.arg(TLazSerial::systemPath(LazSerial->Device)));
        PanelNotPelmora->setVisible(LazSerial->Active() && !DeviceAnswered);
    });
}

// A note of the status bar after the connection panel ("Panel" + name),
// hidden until its timer ("Timer" + name, single shot) has run; it takes
// what room there is rather than widening the window.
std::pair<QLabel *, QTimer *> TFormProgram::addNote(const QString &text, const QString &name, int ms)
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
    auto *timer = new QTimer(this);
    timer->setObjectName(u"Timer"_s + name);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    return {panel, timer};
}

// Bytes that are not the device's have come: unless the device has answered
// since the port was opened, the status bar says so when nothing else comes.
void TFormProgram::garbageArrived()
{
    if (!DeviceAnswered && !TimerNotPelmora->isActive() && !PanelNotPelmora->isVisible())
        TimerNotPelmora->start();
}

// A frame of the device's, or its logout notice, has come.
void TFormProgram::deviceAnswered()
{
    DeviceAnswered = true;
    TimerNotPelmora->stop();
    PanelNotPelmora->hide();
}

// The port has brought something, or is closed: no more waiting for an answer.
static void stopAwaitingAnswer(TFormProgram *form)
{
    form->TimerNoAnswer->stop();
    form->PanelNoAnswer->hide();
}

// The port is closed: what came from it is judged again after the next open.
static void stopJudgingPort(TFormProgram *form)
{
    form->TimerNotPelmora->stop();
    form->PanelNotPelmora->hide();
}

// The status bar of a closed port: the last input-state values stay, greyed
// until the next frame; with no connection there is no login.
static void showNotConnected(TFormProgram *form)
{
    form->PanelConnection->setText(u"Connection status: NOT CONNECT"_s);
    form->setLoginState(TFormProgram::LoginState::Unknown);
    form->PanelOutputs->setEnabled(false);
    form->PanelInputs->setEnabled(false);
    stopAwaitingAnswer(form);
    stopJudgingPort(form);
}

// A click while waiting for a lost port ends the waiting, then acts as on
// any closed port.
void TFormProgram::OpenComBtnClick()
{
    stopWaiting();
    if (LazSerial->Active()) {
        LazSerial->Close();
        showNotConnected(this);
        tellUnanswered();
        return;
    }
    LazSerial->Device = ComBox->currentText();
    LazSerial->Open();  // throws: nothing written, panel unchanged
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

// The port has just been opened: the device is asked for its state.
void TFormProgram::portOpened()
{
    TTrends::of(this)->portOpened();
    dropLaterReadBacks();
    TimerNoAnswer->start();
    DeviceAnswered = false;
    writeStateRequests();
    PanelConnection->setText(u"Connection status: CONNECTED"_s);
}

// The input-state, settings and number-list requests, in this order.
void TFormProgram::writeStateRequests()
{
    for (const QByteArray &request : StateRequests)
        LazSerial->WriteData(request);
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

// Writes one command line; the frames it changes on the device are asked
// for again after it. A line break before the line's own end would make the
// device take the rest as a command of its own: such a line is refused and
// nothing is written. A write that fails ends the action with
// the reason the line was not sent: the port failed the write, the port is
// being waited for after a loss, or the port was closed (lost for good)
// while the handler's box was open.
void TFormProgram::writeStep(QByteArrayView line)
{
    QByteArrayView body = line;
    body.chop(body.endsWith("\r\n") ? 2 : body.endsWith('\r') ? 1 : 0);
    if (holdsLineBreak(body))
        throw UserError(u"The command holds a line break, which would split it into two commands "
                        "on the device."_s,
                        u"Nothing was sent. Write the text on one line."_s);
    if (LazSerial->WriteData(line) == line.size())
        return readBackAfter(line);
    const QString path = TLazSerial::systemPath(LazSerial->Device);
    if (LazSerial->Active())
        throw UserError(u"Could not write to device "_s + path, u"The command was not sent."_s);
    if (TimerReconnect->isActive())
        throw UserError(u"The command was not sent: the connection to "_s + path + u" was lost."_s,
                        u"The port is opened again as soon as it is back; then send the command "
                        "again."_s);
    throw UserError(u"The command was not sent: the port "_s + path + u" is closed."_s,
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

// The arrival times of bytes [from, to) of a read, counted from from.
static QList<TLazSerial::Arrival> timesOf(const QList<TLazSerial::Arrival> &times, qsizetype from,
                                          qsizetype to)
{
    QList<TLazSerial::Arrival> piece;
    for (qsizetype i = 0; i < times.size(); ++i) {
        const bool endsBefore = i + 1 < times.size() && times[i + 1].first <= from;
        if (!endsBefore && times[i].first < to)
            piece.append({std::max(times[i].first, from) - from, times[i].second});
    }
    return piece;
}

// One arrival: everything waiting goes to the end of the console, which
// runs the reply decoder (the session log has had the bytes when they were
// taken from the line). Each end marker in it ends a piece that the
// console takes on its own, as if it had come alone: every frame and every
// logout marker is acted on, however the device's answers were cut into
// reads (three answers may come in one). Of several logout markers in one
// read, only the last asks for the code.
void TFormProgram::LazSerialRxData()
{
    if (!LazSerial->Active())
        return;
    const QByteArray received = LazSerial->ReadData();
    if (received.isEmpty())
        return;
    stopAwaitingAnswer(this);
    if (holdsBinary(received))
        garbageArrived();
    const QList<TLazSerial::Arrival> times = LazSerial->ReadTimes();
    QList<qsizetype> cuts = endMarkerCuts(Memo->bytes(), received);  // looks at the console's last bytes
    if (cuts.isEmpty())
        return Memo->append(received, times);
    // Where the last piece that ends in a logout marker ends: the rest of the
    // read, or a cut (each follows an end marker, perhaps begun in the
    // previous read, and its line end).
    qsizetype lastLogout = -1;
    if (lineBody(QByteArrayView(received).sliced(cuts.last())).endsWith(endMarker(ReplyKind::Logout)))
        lastLogout = received.size();
    for (qsizetype i = cuts.size() - 1; lastLogout < 0 && i >= 0; --i) {
        if (lineBody(QByteArrayView(received).first(cuts[i])).endsWith('-'))
            lastLogout = cuts[i];
    }
    cuts.append(received.size());
    const auto done = qScopeGuard([this] { LogoutFollows = false; });
    qsizetype from = 0;
    for (const qsizetype to : std::as_const(cuts)) {
        LogoutFollows = to < lastLogout;
        Memo->append(QByteArrayView(received).sliced(from, to - from), timesOf(times, from, to));
        from = to;
    }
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
