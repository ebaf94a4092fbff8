// The main window: every control of the program, the serial component and
// the handlers. Each area's handlers live in their own file:
//
//   app/form_program.cpp      start-up, port list, menus, closing
//   link/serial_link.cpp      open/close, SendCommand, receiving
//   link/console.cpp          the console and its command entry
//   link/login.cpp            login and code change
//   decode/reply_decoder.cpp  framed replies at the end of the console
//   pages/*.cpp               the tabs
//
// Received bytes flow: LazSerial -> LazSerialRxData -> Memo (append)
// -> MemoChange -> readReply -> the frame decoders -> controls.
#pragma once

#include "decode/settings_core.h"

#include "ui_form_program.h"
#include "ui_control_panel.h"
#include "ui_events_config.h"
#include "ui_general_settings.h"
#include "ui_gsm_settings.h"
#include "ui_number_settings.h"
#include "ui_console_queries.h"

#include <QByteArray>
#include <QLabel>
#include <QMainWindow>

class TFormLicencje;
class TLazSerial;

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

    // The device's settings as last decoded.
    TSettings Settings;

    // Window level
    void FormCreate();
    void FormActivate();
    void FormClose();
    void CloseBtnClick();
    void MenuItem2Click();
    void MenuItem9Click();

    // Serial link
    void OpenComBtnClick();
    void SendCommand(QByteArrayView line);
    bool connectionStep();
    void writeStep(QByteArrayView line);
    void writeStateRequests();
    void LazSerialRxData();
    void LazSerialPortLost(const QString &reason);

    // Console
    void SendBtnClick();
    void ComboBoxKeyPress(QChar key);
    void ClearBtnClick();
    void MenuItem7Click();
    void MenuItem8Click();
    void MemoClick();

    // Login
    void zalogujClick();
    void ZmienKodAutoryzacjiClick();

    // Replies
    void MemoChange();
    void logoutActions();
    void decodeSettingsFrame(const QList<QByteArray> &fields);
    void decodeInputStateFrame(const QList<QByteArray> &fields);
    void decodeNumberListFrame(const QList<QByteArray> &fields);

    // The four status bar panels: outputs, inputs, connection, login.
    QLabel *Panels[4] = {};

    TLazSerial *LazSerial = nullptr;
    TFormLicencje *FormLicencje = nullptr;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Connects a signal to a handler through the error-box edge.
    template <typename... Args, typename Sender, typename Signal>
    void on(Sender *sender, Signal signal, void (TFormProgram::*handler)(Args...));
};

// Runs SendCommand with "setread" on the given main window.
void ReadSettingsProtect(TFormProgram *form);
