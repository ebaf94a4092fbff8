// Opening and closing the port, sending command lines, receiving.
#include "app/dialogs.h"
#include "app/form_program.h"
#include "app/trends_window.h"
#include "link/lazserial.h"
#include "pages/command_lines_core.h"

#include <QScopeGuard>
#include <QTimer>

using namespace Qt::StringLiterals;

static const QByteArray StateRequests[] = {"inpread\r\n"_ba, "setread\r\n"_ba, "numread=1\r\n"_ba};

// How long an opened port has to bring anything before the status bar says
// that nothing answers.
static constexpr int AnswerMs = 3000;

void TFormProgram::wireSerialLink()
{
    on(OpenComBtn, &QPushButton::clicked, &TFormProgram::OpenComBtnClick);
    on(LazSerial, &TLazSerial::RxData, &TFormProgram::LazSerialRxData);
    on(LazSerial, &TLazSerial::PortLost, &TFormProgram::LazSerialPortLost);
    for (QLabel *panel : {PanelOutputs, PanelInputs})
        explainWhenDisabled(panel, u"Not connected: the states last read from the device."_s);
    wireReconnect();
    wireAnswers();

    // After the connection panel, only while nothing answers; it takes what
    // room there is rather than widening the window.
    PanelNoAnswer = new QLabel(u"No answer from the device"_s, StatusBar);
    PanelNoAnswer->setObjectName(u"PanelNoAnswer"_s);
    PanelNoAnswer->setMinimumWidth(1);
    PanelNoAnswer->setTextFormat(Qt::PlainText);
    PanelNoAnswer->setFrameShape(QFrame::Panel);
    PanelNoAnswer->setFrameShadow(QFrame::Sunken);
    StatusBar->insertWidget(3, PanelNoAnswer);
    PanelNoAnswer->hide();
    TimerNoAnswer = new QTimer(this);
    TimerNoAnswer->setObjectName(u"TimerNoAnswer"_s);
    TimerNoAnswer->setSingleShot(true);
    TimerNoAnswer->setInterval(AnswerMs);
    connect(TimerNoAnswer, &QTimer::timeout, this, [this] {
        PanelNoAnswer->setToolTip(
            u"The port %1 is open, but nothing has come from it since it was opened. Check that the "
            "device is switched on and connected to this port, or choose another port."_s.arg(
                TLazSerial::systemPath(LazSerial->Device)));
        PanelNoAnswer->setVisible(LazSerial->Active());
    });
}

// The port has brought something, or is closed: no more waiting for an answer.
static void stopAwaitingAnswer(TFormProgram *form)
{
    form->TimerNoAnswer->stop();
    form->PanelNoAnswer->hide();
}

// The status bar of a closed port: the last input-state values stay, greyed
// until the next frame.
static void showNotConnected(TFormProgram *form)
{
    form->PanelConnection->setText(u"Connection status: NOT CONNECT"_s);
    form->PanelOutputs->setEnabled(false);
    form->PanelInputs->setEnabled(false);
    stopAwaitingAnswer(form);
}

// A click while waiting for a lost port ends the waiting, then acts as on
// any closed port.
void TFormProgram::OpenComBtnClick()
{
    stopWaiting();
    if (LazSerial->Active()) {
        LazSerial->Close();
        showNotConnected(this);
        return;
    }
    LazSerial->Device = ComBox->currentText();
    LazSerial->Open();  // throws: nothing written, panel unchanged
    OpenedPort = listedPort(LazSerial->Device);
    forgetDevice();
    portOpened();
}

// The port has just been opened: the device is asked for its state.
void TFormProgram::portOpened()
{
    TTrends::of(this)->portOpened();
    dropLaterReadBacks();
    TimerNoAnswer->start();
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
