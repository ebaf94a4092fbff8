// One device on one serial port, without widgets: the port, the login, the
// device's state as its framed answers tell it, and sending lines. The
// window shows what it holds and follows its signals; a program without
// windows can use it the same way.
//
//   TLazSerial -> received() -> the reply text (append, cut at end markers)
//   -> textChanged() -> readReply -> the frame judgement -> the record,
//   the input states, the numbers, the login state -> signals
#pragma once

#include "console/console_text_core.h"
#include "decode/frames_core.h"
#include "decode/profile_core.h"
#include "decode/settings_core.h"
#include "link/lazserial.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include <utility>
#include <vector>

class QEventLoop;

// The input-state, settings and number-list requests, in this order.
inline const QByteArray StateRequests[] = {QByteArrayLiteral("inpread\r\n"),
                                           QByteArrayLiteral("setread\r\n"),
                                           QByteArrayLiteral("numread=1\r\n")};

// Where the received text goes and the replies are read from, at its end.
// Its owner tells the session of every change (TSession::textChanged).
class TReplyText {
public:
    virtual ~TReplyText() = default;
    virtual const QByteArray &bytes() const = 0;
    virtual const std::vector<ConsoleText::Stamp> &stamps() const = 0;
    virtual void append(QByteArrayView received, const QList<TLazSerial::Arrival> &times) = 0;
    virtual void clear() = 0;
};

class TSession : public QObject {
    Q_OBJECT
public:
    explicit TSession(QObject *parent = nullptr);
    ~TSession() override;

    TLazSerial *const Serial;

    // The text the replies are read from: the session's own until another
    // is given (which must then call textChanged after every change).
    void setText(TReplyText *text);
    void textChanged();

    // Opens the device (throws UserError with the open-failure advice),
    // forgets what the last device said and asks this one for its state.
    void open(const QString &device);
    void close();
    // The port is open again (a lost one back): the device is asked for its
    // state, and what comes is judged afresh.
    void portOpened();
    // The StateRequests.
    void writeStateRequests();

    // Writes one line, secret ones marked so that no log keeps them. A line
    // break before the line's own end is refused (UserError), as is a write
    // the open port fails; false when the port is closed.
    bool writeLine(QByteArrayView line, bool secret = false);
    // Sends a code; when it is not empty, the state requests follow and the
    // frames that answer tell the login. False when the port is closed.
    bool sendCode(QByteArrayView code);
    // A code sent by other means (typed as a line of its own).
    void codeSent();
    // A code prompt has been answered, or a code typed after a logout went out.
    void loginAnswered();
    qint64 loginAnsweredAt() const { return LoginAnsweredAt; }

    // What the device's answers tell of the login: the logout marker logs
    // out, a code sent waits for the answer, a frame comes only from a
    // device the user is logged in to; with no connection there is none.
    enum class LoginState { Unknown, LoggedOut, CodeSent, LoggedIn };
    LoginState login() const { return Login; }
    // The device logged out right after the last code (once: the refusal
    // is told once).
    bool takeRefusal() { return std::exchange(CodeRefused, false); }

    // What the device said last; emptied when a port is opened.
    TSettings Settings;
    QList<QByteArray> InputStates;
    QList<QByteArray> Numbers;

    // The port's judgement: nothing has come since it was opened, or only
    // bytes that a Pelmora does not send.
    bool noAnswer() const { return NoAnswer; }
    bool notPelmora() const { return NotPelmora; }

    // Waits for the next complete settings frame or number list (kind),
    // FrameWaitMs at most. It does not come when the time is up, the port is
    // lost, the device logs out or endWait(false) is called; endWait(true)
    // cancels the wait.
    enum class FrameWait { Arrived, NotCome, Cancelled };
    FrameWait awaitFrame(ReplyKind kind);
    void endWait(bool cancelled);

    // Send and confirm: the rows' lines one at a time, each waiting for the
    // device's answer line (AnswerWaitMs at most); ends at a stop. Write
    // failures throw as writeLine does.
    enum class ApplyStop { None, Cancelled, PortLost, LoggedOut, NotWritten };
    struct ApplyResult {
        int sent = 0;
        int total = 0;
        ApplyStop stop = ApplyStop::None;
    };
    ApplyResult sendRows(const QList<ProfileRow> &rows);
    void stopApply() { Stop = ApplyStop::Cancelled; }
    // Which of the rows sent the device holds now (rows: the profile compared
    // with the device read again), and the summary saying so.
    struct Confirmation {
        QList<int> notTaken;  // items
        QString summary;
    };
    static Confirmation confirm(const QList<ProfileRow> &sent, const QList<ProfileRow> &rows);

    static constexpr int AnswerMs = 3000;      // for a first byte after the port opened
    static constexpr int GarbageMs = 5000;     // of only bytes not a Pelmora's
    static constexpr int RefusalMs = 5000;     // a logout this soon after the code refuses it
    static constexpr int AnswerWaitMs = 3000;  // for the answer to a line of an apply
    static constexpr int FrameWaitMs = 5000;   // for a frame asked for

signals:
    void loginChanged(TSession::LoginState state);
    void judged();  // noAnswer or notPelmora changed
    // A settings frame, complete or not, each time it is read; arrived:
    // it has just come (not a repeat).
    void settingsFrame(const QList<QByteArray> &fields, bool complete, bool arrived);
    void inputStateFrame(const QList<QByteArray> &fields, bool arrived);
    void numberListFrame(const QList<QByteArray> &fields);
    // The logout marker, taken from the line at takenAt; more: a later piece
    // of the same read ends in one too.
    void loggedOut(qint64 takenAt, bool more);
    // A line has gone out by writeLine.
    void lineWritten(QByteArrayView line);
    // Send and confirm: before each line, and after each row.
    void applyLine(int index, int total, int item, const QByteArray &line);
    void applyLineDone(int sent);
    void applyRowSent(int item, bool whole);

private:
    class OwnText;
    void received();
    void notConnected();
    void forgetDevice();
    void setLoginState(LoginState state);
    void logout();
    void deviceAnswered();
    void garbageArrived();
    void setJudgement(bool noAnswer, bool notPelmora);
    bool sendAndWait(const QByteArray &line);
    void checkAnswer();

    OwnText *const Own;
    TReplyText *Text;
    TFrameWatch FrameWatch;
    LoginState Login = LoginState::Unknown;
    QElapsedTimer CodeSentAt;
    bool CodeRefused = false;
    qint64 LoginAnsweredAt = 0;
    qint64 LastTakenAt = 0;  // when the newest bytes handed on were taken from the line
    bool LogoutFollows = false;
    bool DeviceAnswered = false;
    bool NoAnswer = false;
    bool NotPelmora = false;
    QTimer *TimerNoAnswer;
    QTimer *TimerNotPelmora;
    ApplyStop Stop = ApplyStop::None;
    QEventLoop *AwaitingAnswer = nullptr;
    QEventLoop *AwaitingFrame = nullptr;
    FrameWait FrameWaited = FrameWait::NotCome;
    qsizetype AnswerMark = 0;
};
