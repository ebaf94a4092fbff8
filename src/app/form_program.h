// The main window: every control of the program and the handlers; the
// device session (session/session.h: the port, the login, the device's
// state, sending lines) is its part without widgets, whose signals the
// handlers follow. Each area's handlers live in their own file:
//
//   app/form_program.cpp      start-up, menus, closing
//   link/port_list.cpp        the port list and its descriptions
//   link/serial_link.cpp      open/close, SendCommand, the port notes, a lost port
//   link/reconnect.cpp        reopening a lost port when it comes back
//   link/answers.cpp          what follows a line sent: read-backs, the device's errors
//   console/console.cpp       the console and its command entry
//   console/capture.cpp       the session log, arrival times, saving the console
//   link/login.cpp            login and code change
//   app/replies.cpp           the session's decoded replies into the controls
//   pages/*.cpp               the tabs, one file each
//   pages/command_lines_core  the command lines that follow rules (no widgets)
//
// Each area connects its own handlers in its wire...() function, which the
// constructor calls once.
//
// Received bytes flow: LazSerial -> TSession::received (cut at end markers)
// -> Memo (append) -> MemoChange -> TSession::textChanged -> readReply -> the
// record and the session's signals -> app/replies.cpp -> controls.
#pragma once

#include "app/dialogs.h"
#include "decode/frames_core.h"
#include "decode/settings_core.h"
#include "link/port_list_core.h"
#include "link/user_error.h"
#include "session/session.h"
#include "pages/command_lines_core.h"

#include "ui_form_program.h"
#include "ui_control_panel.h"
#include "ui_events_config.h"
#include "ui_general_settings.h"
#include "ui_gsm_settings.h"
#include "ui_number_settings.h"
#include "ui_console_queries.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>

#include <functional>
#include <utility>
#include <optional>

class TFormLicencje;
class TSessionLog;
class QAction;
class QTimer;

class TFormProgram : public QMainWindow,
                     public Ui::FormProgram,
                     public Ui::ControlPanelPage,
                     public Ui::EventsConfigPage,
                     public Ui::GeneralSettingsPage,
                     public Ui::GsmSettingsPage,
                     public Ui::NumberSettingsPage,
                     public Ui::ConsoleQueriesPage {
    Q_OBJECT
public:
    explicit TFormProgram(QWidget *parent = nullptr);
    ~TFormProgram() override;

    // The device: the port, the login, what its answers said.
    TSession *const Session;
    // The device's settings as last decoded.
    const TSettings &Settings;

    // The pages in their order of design, the Scheduler page (which has no
    // tab) included; PageIndex() is the place of the page in front there.
    QList<QWidget *> Pages;
    int PageIndex() const;

    // Where the port list comes from: the system's ports (systemPorts) unless
    // another list is handed in.
    std::function<std::optional<QList<SerialPortEntry>>()> ListPorts;
    // The port the user opened, as listed then; a known adapter is looked
    // for under any name when the port is lost.
    SerialPortEntry OpenedPort;
    // The ports the user has been offered: listed at the last activation of
    // the window or in the last drop-down opened.
    QStringList OfferedPorts;

    // The last complete call response built, without its line end; kept for
    // the whole run, so that "Set" with an incomplete choice sends it again.
    QByteArray CallStr;

    // Window level
    void wireWindow();
    void FormCreate();
    void FormActivate();
    void FormClose();
    void CloseBtnClick();
    void MenuItem2Click();
    void MenuItem9Click();

    // Serial link
    void wireSerialLink();
    void OpenComBtnClick();
    void SendCommand(QByteArrayView line);
    bool connectionStep();
    void writeStep(QByteArrayView line, bool secret = false);
    void tellUnanswered();
    QByteArrayList Unanswered;  // lines sent, as a log shows them, that nothing has come after
    // A box that changes one device setting: its title, prompt and the note
    // under its entry; the settings field whose value it offers and whose
    // size the value must fit; the value's name in messages; its line; the
    // range the device takes, if it is a number; typed masked or not.
    struct SettingBox {
        QString title = {};
        QString prompt = {};
        QString note = {};
        QByteArray TSettings::*field = nullptr;
        QString what = {};
        QByteArray (*line)(QByteArrayView) = nullptr;
        std::optional<ValueRange> range = {};
        bool secret = false;
    };
    void changeSetting(const SettingBox &box);
    void writeStateRequests();
    // What follows a line sent: the frames it changed read again, the
    // device's error shown.
    void wireAnswers();
    void readBackAfter(QByteArrayView line);
    void sendReadBacks();
    void dropLaterReadBacks();
    void showDeviceError(const QByteArray &error);
    // While one lives, the frames that the lines sent change are asked for
    // once, when the last one ends (the lines of one action).
    class ReadBackTogether {
    public:
        explicit ReadBackTogether(TFormProgram *form);
        ~ReadBackTogether();
        ReadBackTogether(const ReadBackTogether &) = delete;
        ReadBackTogether &operator=(const ReadBackTogether &) = delete;

    private:
        TFormProgram *form_;
    };
    QList<QByteArray> ReadBackDue;      // requests not sent yet
    int ReadBackHeld = 0;               // ReadBackTogether alive
    QObject *LaterReadBacks = nullptr;  // owns the waits for a reboot or restart to end
    ErrorLines DeviceErrors;
    QElapsedTimer LineSentAt;
    QElapsedTimer SecretSentAt;
    UserError notSent() const;
    void LazSerialPortLost(const QString &reason);
    void portOpened();
    QLabel *addNote(const QString &text, const QString &name);
    void showJudgement();

    // The port list
    void wirePortList();
    void refreshPortList(bool offerNew = true);
    SerialPortEntry listedPort(const QString &device) const;
    bool reopenLostPort();
    void portCameBack(const QString &lostPath);

    // Reconnecting by itself
    void wireReconnect();
    void waitForPort(const QString &why);
    void stopWaiting();
    void TimerReconnectTimer();
    void MenuItem10Click(bool checked);
    void ComBoxChange(const QString &text);

    // Console
    void wireConsole();
    void SendBtnClick();
    void ComboBoxKeyPress(QChar key);
    void ClearBtnClick();
    void MenuItem7Click();
    void MenuItem8Click();
    void MemoClick();

    // Capture: the session log, arrival times, saving the console
    void wireCapture();
    void MenuItem11Click(bool checked);
    void MenuItem12Click(bool checked);
    void MenuItem13Click();
    void saveConsole(bool withTimes);
    void logPortEvent(const QString &what);
    void showLogSize();
    void SessionLogFailed(const QString &path, const QString &reason);

    // Login
    void wireLogin();
    void zalogujClick();
    bool logIn(bool byItself);
    void ZmienKodAutoryzacjiClick();
    enum class CodeAnswer { Confirmed, OtherCode, NoAnswer };
    CodeAnswer awaitCode(const QByteArray &code);
    // The session's login state in the status bar.
    void showLogin(TSession::LoginState state);

    // Replies
    void wireReplies();
    void MemoChange();
    void logoutActions(qint64 takenAt, bool more);
    void decodeSettingsFrame(const QList<QByteArray> &fields, bool complete, bool arrived);
    void fillSettingsEdits(const QList<QByteArray> &accessParts);
    void fillDeviceChoices();
    void showVinMonitoring();
    void forgetDevice();
    void decodeInputStateFrame(const QList<QByteArray> &fields, bool arrived);
    void decodeNumberListFrame(const QList<QByteArray> &fields);
    void loginWhenFree(qint64 takenAt);
    void loginAfterLogout();
    bool LoginPending = false;  // a logout came while a box was open
    bool CodeAwaited = false;   // since the last logout, no code has gone out

    // "Console" tab: the query buttons and the operator code
    void wireConsoleQueries();
    void settingsresetClick();
    void restartClick();
    void cudsClick();

    // "Control Panel" tab and the requests on every tab change
    void wireControlPanel();
    void CheckOUTItemClick(int index);
    void BtRebootClick();
    void BtINP4CONClick();
    void inp4conResetClick();
    void odswiezClick();
    void AutoRefreshChange();
    void TimerAutoRefreshStartTimer();
    void TimerAutoRefreshTimer();
    void PageControlChange();

    // "Events Config" tab
    void wireEventsConfig();
    void BtVINClick();
    void BtHisClick();
    void vinmononClick();
    void vinmonoffClick();
    void ListBox1Click();
    void RadioGroup1Click();
    void BtDesanalogClick();
    void ListBox2Click();
    void RadioGroup2Click();
    void BtDesinpdClick();
    void downinpdClick();
    void Button1Click();

    // "General Settings" tab
    void wireGeneralSettings();
    void ZmienNazweClick();
    void httpver10Click();
    void httpver11Click();
    void Edit2Change();
    void Button3Click();
    void Button4Click();
    void UstawURLClick();
    void BthttpautosendClick();
    void resetonClick();
    void resetoffClick();
    void BtUpgradeClick();

    // "GSM Settings" tab
    void wireGsmSettings();
    void WprowadzPINClick();
    void BtConfirmClick();
    void confirmoffClick();
    void gprsstartClick();
    void gprsstopClick();
    void BtAPNClick();

    // "Number Settings" tab
    void wireNumberSettings();
    void ListBoxNumRead1Click();
    void Edit1KeyPress(QChar key);
    void ZapiszNumerClick();
    void IloscNumerowClick();
    void OUTxItemClick(int index);
    void ZastosujClick();
    void wireTrends();  // the "Trends" menu item and the samples behind it

    // The status bar panels.
    QLabel *PanelOutputs = nullptr;     // written by the input-state frame
    QLabel *PanelInputs = nullptr;      // written by the input-state frame
    QLabel *PanelConnection = nullptr;  // written by open/close
    QLabel *PanelLogin = nullptr;       // written by the logout marker
    QLabel *PanelReconnect = nullptr;   // shown while waiting for a lost port
    QLabel *PanelNoAnswer = nullptr;    // shown while an opened port has brought nothing
    QLabel *PanelNotPelmora = nullptr;  // shown while an opened port has brought only garbage

    TLazSerial *const LazSerial;  // the session's port
    TFormLicencje *FormLicencje = nullptr;
    QTimer *TimerAutoRefresh = nullptr;  // disabled, 1000 ms at start
    QAction *MenuItem10 = nullptr;       // "Reconnect automatically", on at start
    QTimer *TimerReconnect = nullptr;    // runs while waiting for a lost port
    TSessionLog *SessionLog = nullptr;
    QAction *MenuItem11 = nullptr;     // "Log to file…", off at start
    QAction *MenuItem12 = nullptr;     // "Show times", off at start
    QAction *MenuItem13 = nullptr;     // "Save with times…"
    TElidedLabel *PanelLog = nullptr;  // shown while logging: the file and its size
    QTimer *TimerLogSize = nullptr;    // the size shown at most twice a second
    QElapsedTimer LogSizeShown;
    static constexpr qint64 LogSizeMs = 500;
    QString LostPort;  // the port last lost, until it opens again

signals:
    // A complete settings frame has just arrived and filled the record.
    void SettingsFrameArrived();
    // A number-list frame has just arrived, with its fields.
    void NumberListFrameArrived(const QList<QByteArray> &fields);
    // The device has logged the user out: the logout marker came.
    void LoggedOut();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Connects a signal to a handler through the error-box edge.
    template <typename... Args, typename Sender, typename Signal>
    void on(Sender *sender, Signal sig, void (TFormProgram::*handler)(Args...))
    {
        connect(sender, sig, this,
                guarded<Args...>(this, [this, handler](Args... args) { (this->*handler)(args...); }));
    }
};

// Runs SendCommand with "setread" on the given main window.
void ReadSettingsProtect(TFormProgram *form);
