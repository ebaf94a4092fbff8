#include "session/session.h"

#include "link/user_error.h"
#include "pages/command_lines_core.h"

#include <QDateTime>
#include <QEventLoop>
#include <QScopeGuard>

#include <algorithm>

using namespace Qt::StringLiterals;

// The session's own reply text, for a program without a console.
class TSession::OwnText : public TReplyText {
public:
    explicit OwnText(TSession *session) : session_(session) {}
    const QByteArray &bytes() const override { return text_.bytes(); }
    const std::vector<ConsoleText::Stamp> &stamps() const override { return text_.stamps(); }
    void append(QByteArrayView received, const QList<TLazSerial::Arrival> &times) override
    {
        for (qsizetype i = 0; i < times.size(); ++i) {
            const qsizetype end = i + 1 < times.size() ? times[i + 1].first : received.size();
            text_.append(received.sliced(times[i].first, end - times[i].first), times[i].second);
        }
        if (times.isEmpty())
            text_.append(received);
        session_->textChanged();
    }
    void clear() override
    {
        text_.clear();
        session_->textChanged();
    }

private:
    TSession *session_;
    ConsoleText text_;
};

static QTimer *singleShot(QObject *parent, const QString &name, int ms)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    return timer;
}

TSession::TSession(QObject *parent)
    : QObject(parent), Serial(new TLazSerial(this)), Own(new OwnText(this)), Text(Own),
      TimerNoAnswer(singleShot(this, u"TimerNoAnswer"_s, AnswerMs)),
      TimerNotPelmora(singleShot(this, u"TimerNotPelmora"_s, GarbageMs))
{
    Serial->setObjectName(u"LazSerial"_s);
    connect(Serial, &TLazSerial::RxData, this, &TSession::received);
    connect(Serial, &TLazSerial::Received, this,
            [this](QByteArrayView, qint64 msecs) { LastTakenAt = msecs; });
    connect(Serial, &TLazSerial::PortLost, this, &TSession::notConnected);
    connect(TimerNoAnswer, &QTimer::timeout, this,
            [this] { setJudgement(Serial->Active(), NotPelmora); });
    connect(TimerNotPelmora, &QTimer::timeout, this,
            [this] { setJudgement(NoAnswer, Serial->Active() && !DeviceAnswered); });
}

TSession::~TSession()
{
    delete Own;
}

void TSession::setText(TReplyText *text)
{
    Text = text;
}

void TSession::open(const QString &device)
{
    Serial->Device = device;
    Serial->Open();  // throws: nothing written
    forgetDevice();
    portOpened();
}

void TSession::close()
{
    Serial->Close();
    notConnected();
}

// The frames already in the text came from another device, or an earlier
// session: they are not decoded, and what the last device said is forgotten.
void TSession::forgetDevice()
{
    FrameWatch.portOpened(Text->bytes().size());
    Settings = TSettings();
    InputStates.clear();
    Numbers.clear();
    setLoginState(LoginState::Unknown);
}

void TSession::portOpened()
{
    TimerNoAnswer->start();
    DeviceAnswered = false;
    writeStateRequests();
}

// A closed port: what came from it is judged again after the next open;
// with no connection there is no login.
void TSession::notConnected()
{
    setLoginState(LoginState::Unknown);
    TimerNoAnswer->stop();
    TimerNotPelmora->stop();
    setJudgement(false, false);
}

void TSession::writeStateRequests()
{
    for (const QByteArray &request : StateRequests)
        Serial->WriteData(request);
}

bool TSession::writeLine(QByteArrayView line, bool secret)
{
    QByteArrayView body = line;
    body.chop(body.endsWith("\r\n") ? 2 : body.endsWith('\r') ? 1 : 0);
    if (holdsLineBreak(body))
        throw UserError(tr("The command holds a line break, which would split it into two commands "
                           "on the device."),
                        tr("Nothing was sent. Write the text on one line."));
    qint64 written;
    {
        std::optional<TLazSerial::Secret> marked;
        if (secret)
            marked.emplace(Serial);
        written = Serial->WriteData(line);
    }
    if (written == line.size()) {
        emit lineWritten(line);
        return true;
    }
    if (Serial->Active())
        throw UserError(tr("Could not write to device %1").arg(TLazSerial::systemPath(Serial->Device)),
                        tr("The command was not sent."));
    return false;
}

bool TSession::sendCode(QByteArrayView code)
{
    if (!writeLine(code.toByteArray() + "\r\n", true))
        return false;
    if (!code.isEmpty())
        codeSent();
    return true;
}

void TSession::codeSent()
{
    setLoginState(LoginState::CodeSent);
    writeStateRequests();
}

// Times are whole milliseconds: bytes taken in the millisecond of the answer,
// and handed on before it, are from before it too.
void TSession::loginAnswered()
{
    LoginAnsweredAt = std::max(QDateTime::currentMSecsSinceEpoch(), LastTakenAt + 1);
}

// A logout that answers a code, before any frame and within RefusalMs, is
// the device refusing it. The refusal is forgotten once the login moves on.
void TSession::setLoginState(LoginState state)
{
    if (state == LoginState::CodeSent)
        CodeSentAt.start();
    CodeRefused = state == LoginState::LoggedOut
                  && (CodeRefused
                      || (Login == LoginState::CodeSent && CodeSentAt.elapsed() < RefusalMs));
    Login = state;
    emit loginChanged(state);
}

void TSession::setJudgement(bool noAnswer, bool notPelmora)
{
    if (noAnswer == NoAnswer && notPelmora == NotPelmora)
        return;
    NoAnswer = noAnswer;
    NotPelmora = notPelmora;
    emit judged();
}

// Bytes that are not the device's have come: unless the device has answered
// since the port was opened, that is said when nothing else comes.
void TSession::garbageArrived()
{
    if (!DeviceAnswered && !TimerNotPelmora->isActive() && !NotPelmora)
        TimerNotPelmora->start();
}

// A frame of the device's, or its logout marker, has come.
void TSession::deviceAnswered()
{
    DeviceAnswered = true;
    TimerNotPelmora->stop();
    setJudgement(NoAnswer, false);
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

// One arrival: everything waiting goes to the end of the text, whose change
// runs the decoding. Each end marker in it ends a piece that the text takes
// on its own, as if it had come alone: every frame and every logout marker
// is acted on, however the device's answers were cut into reads (three
// answers may come in one). Of several logout markers in one read, all but
// the last say that more follow.
void TSession::received()
{
    if (!Serial->Active())
        return;
    const QByteArray received = Serial->ReadData();
    if (received.isEmpty())
        return;
    TimerNoAnswer->stop();
    setJudgement(false, NotPelmora);
    if (holdsBinary(received))
        garbageArrived();
    const QList<TLazSerial::Arrival> times = Serial->ReadTimes();
    QList<qsizetype> cuts = endMarkerCuts(Text->bytes(), received);  // looks at the text's last bytes
    if (cuts.isEmpty())
        return Text->append(received, times);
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
        Text->append(QByteArrayView(received).sliced(from, to - from), timesOf(times, from, to));
        from = to;
    }
}

// Runs after every change of the text and acts on the framed reply or
// logout marker at its end. A frame is read again on every later change
// that brings no marker; frames from before the port was opened are not
// this device's; a frame that cannot be the device's stays text.
void TSession::textChanged()
{
    const QByteArray &text = Text->bytes();
    Reply reply = readReply(text);
    const bool arrived = FrameWatch.isNew(reply);
    if (!FrameWatch.isCurrent(reply))
        reply.kind = ReplyKind::None;
    FrameWatch.consoleChanged(text.size());
    if (reply.kind != ReplyKind::None && !isDeviceFrame(reply)) {
        reply.kind = ReplyKind::None;
        if (arrived)
            garbageArrived();
    }
    if (arrived && reply.kind != ReplyKind::None)
        deviceAnswered();
    if (arrived && reply.kind != ReplyKind::None && reply.kind != ReplyKind::Logout)
        setLoginState(LoginState::LoggedIn);
    switch (reply.kind) {
    case ReplyKind::None:
        break;
    case ReplyKind::Logout:
        logout();
        break;
    case ReplyKind::Settings: {
        const bool complete = storeSettings(Settings, reply.fields) == SettingsFieldCount;
        emit settingsFrame(reply.fields, complete, arrived);
        break;
    }
    case ReplyKind::InputState:
        InputStates = reply.fields;
        emit inputStateFrame(reply.fields, arrived);
        break;
    case ReplyKind::NumberList:
        if (arrived) {
            Numbers = reply.fields;
            emit numberListFrame(reply.fields);
        }
        break;
    }
    if (AwaitingAnswer)
        checkAnswer();
}

// The device has logged the user out: the text is cleared at once. A
// marker taken from the line before the code prompt was last answered (or
// a code typed after a logout went out) is the logout that answer was for,
// though it is read only now: it changes nothing more.
void TSession::logout()
{
    const auto &stamps = Text->stamps();
    const qint64 takenAt = stamps.empty() || stamps.back().msecs < 0
                               ? QDateTime::currentMSecsSinceEpoch()
                               : stamps.back().msecs;
    Text->clear();
    if (takenAt < LoginAnsweredAt)
        return;
    setLoginState(LoginState::LoggedOut);
    emit loggedOut(takenAt, LogoutFollows);
}

TSession::FrameWait TSession::awaitFrame(ReplyKind kind)
{
    QEventLoop loop;
    AwaitingFrame = &loop;
    FrameWaited = FrameWait::NotCome;
    const auto done = qScopeGuard([this] { AwaitingFrame = nullptr; });
    QObject watches;  // end with this wait
    const auto arrived = [this, &loop] {
        FrameWaited = FrameWait::Arrived;
        loop.quit();
    };
    if (kind == ReplyKind::Settings)
        connect(this, &TSession::settingsFrame, &watches,
                [arrived](const QList<QByteArray> &, bool complete, bool isNew) {
                    if (complete && isNew)
                        arrived();
                });
    else
        connect(this, &TSession::numberListFrame, &watches, arrived);
    connect(this, &TSession::loggedOut, &loop, &QEventLoop::quit);
    connect(Serial, &TLazSerial::PortLost, &loop, &QEventLoop::quit);
    QTimer::singleShot(FrameWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return FrameWaited;
}

void TSession::endWait(bool cancelled)
{
    if (!AwaitingFrame || FrameWaited != FrameWait::NotCome)
        return;
    if (cancelled)
        FrameWaited = FrameWait::Cancelled;
    AwaitingFrame->quit();
}

TSession::ApplyResult TSession::sendRows(const QList<ProfileRow> &rows)
{
    ApplyResult result;
    for (const ProfileRow &row : rows)
        result.total += int(row.set.lines.size());
    Stop = ApplyStop::None;
    QObject watches;  // end with this apply
    connect(Serial, &TLazSerial::PortLost, &watches, [this] { Stop = ApplyStop::PortLost; });
    connect(this, &TSession::loggedOut, &watches, [this] { Stop = ApplyStop::LoggedOut; });
    for (const ProfileRow &row : rows) {
        int sentOfRow = 0;
        for (const QByteArray &line : row.set.lines) {
            if (Stop != ApplyStop::None)
                break;
            emit applyLine(result.sent, result.total, row.item, line);
            if (!sendAndWait(line))
                break;
            ++result.sent;
            ++sentOfRow;
            emit applyLineDone(result.sent);
        }
        if (sentOfRow > 0)
            emit applyRowSent(row.item, sentOfRow == row.set.lines.size());
        if (sentOfRow < row.set.lines.size())
            break;
    }
    result.stop = Stop;
    return result;
}

// Writes one line and waits for the device's answer line (the text grows
// by a line end), a short time at most, or until the apply is stopped.
bool TSession::sendAndWait(const QByteArray &line)
{
    AnswerMark = Text->bytes().size();
    if (!writeLine(line)) {
        Stop = ApplyStop::NotWritten;
        return false;
    }
    QEventLoop loop;
    AwaitingAnswer = &loop;
    const auto done = qScopeGuard([this] { AwaitingAnswer = nullptr; });
    QTimer stopWatch;  // a stop from the caller, a lost port or a logout
    connect(&stopWatch, &QTimer::timeout, this, &TSession::checkAnswer);
    stopWatch.start(50);
    QTimer::singleShot(AnswerWaitMs, &loop, &QEventLoop::quit);
    checkAnswer();
    loop.exec();
    return true;
}

void TSession::checkAnswer()
{
    const QByteArray &text = Text->bytes();
    if (text.size() < AnswerMark)
        AnswerMark = 0;  // the text was cleared
    if (Stop != ApplyStop::None || text.indexOf('\n', AnswerMark) >= 0)
        AwaitingAnswer->quit();
}

TSession::Confirmation TSession::confirm(const QList<ProfileRow> &sent, const QList<ProfileRow> &rows)
{
    Confirmation c;
    QStringList titles;
    for (const ProfileRow &row : sent) {
        if (rows[row.item].device != row.wanted) {
            c.notTaken << row.item;
            titles << itemTitle(row.item);
        }
    }
    c.summary = tr("%1 of %n changes confirmed by the device.", nullptr, int(sent.size()))
                    .arg(sent.size() - c.notTaken.size());
    if (!titles.isEmpty())
        c.summary = tr("%1 Did not take: %2 (the device's answers are in the console).")
                        .arg(c.summary, titles.join(u", "_s));
    return c;
}
