#include "app/form_program.h"

#include "app/dialogs.h"
#include "app/form_licencje.h"
#include "link/lazserial.h"
#include "link/port_folder_core.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSerialPortInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

template <typename... Args, typename Sender, typename Signal>
void TFormProgram::on(Sender *sender, Signal signal, void (TFormProgram::*handler)(Args...))
{
    connect(sender, signal, this,
            guarded<Args...>(this, [this, handler](Args... args) { (this->*handler)(args...); }));
}

TFormProgram::TFormProgram(QWidget *parent) : QMainWindow(parent)
{
    Ui::FormProgram::setupUi(this);
    Ui::ControlPanelPage::setupUi(ControlPanel);
    Ui::EventsConfigPage::setupUi(EventsConfig);
    Ui::GeneralSettingsPage::setupUi(Setting);
    Ui::GsmSettingsPage::setupUi(GsmConfiguration);
    Ui::NumberSettingsPage::setupUi(NumbersSettings);
    Ui::ConsoleQueriesPage::setupUi(Console);

    PageControl->setTabVisible(PageControl->indexOf(Scheduler), false);
    PageControl->setCurrentWidget(Console);

    const QString panelTexts[4] = {u"OUTPUT's:"_s, u"INPUTS:"_s,
                                   u"Connection status: NOT CONNECT"_s, u"Login status:"_s};
    const int panelWidths[4] = {150, 150, 230, 0};
    for (int i = 0; i < 4; ++i) {
        Panels[i] = new QLabel(panelTexts[i], StatusBar);
        Panels[i]->setObjectName(u"Panel%1"_s.arg(i));
        Panels[i]->setTextFormat(Qt::PlainText);
        Panels[i]->setFrameShape(QFrame::Panel);
        Panels[i]->setFrameShadow(QFrame::Sunken);
        if (panelWidths[i] > 0)
            Panels[i]->setFixedWidth(panelWidths[i]);
        StatusBar->addWidget(Panels[i], panelWidths[i] > 0 ? 0 : 1);
    }

    LazSerial = new TLazSerial(this);
    LazSerial->setObjectName(u"LazSerial"_s);
    FormLicencje = new TFormLicencje(this);

    // The window has one fixed size; the menu bar and status bar come on top
    // of the 763 x 557 client area.
    centralWidget()->setFixedSize(763, 557);
    setFixedSize(763, MainMenu->sizeHint().height() + 557 + StatusBar->sizeHint().height());

    FormCreate();

    on(Button2, &QPushButton::clicked, &TFormProgram::CloseBtnClick);
    on(MenuItem5, &QAction::triggered, &TFormProgram::CloseBtnClick);
    on(MenuItem2, &QAction::triggered, &TFormProgram::MenuItem2Click);
    on(MenuItem9, &QAction::triggered, &TFormProgram::MenuItem9Click);

    on(OpenComBtn, &QPushButton::clicked, &TFormProgram::OpenComBtnClick);
    on(LazSerial, &TLazSerial::RxData, &TFormProgram::LazSerialRxData);
    on(LazSerial, &TLazSerial::PortLost, &TFormProgram::LazSerialPortLost);

    on(SendBtn, &QPushButton::clicked, &TFormProgram::SendBtnClick);
    on(ClearBtn, &QPushButton::clicked, &TFormProgram::ClearBtnClick);
    on(MenuItem7, &QAction::triggered, &TFormProgram::MenuItem7Click);
    on(MenuItem8, &QAction::triggered, &TFormProgram::MenuItem8Click);
    on(Memo, &TConsoleMemo::Click, &TFormProgram::MemoClick);
    on(Memo, &TConsoleMemo::Change, &TFormProgram::MemoChange);
    ComboBox->lineEdit()->installEventFilter(this);

    on(zaloguj, &QPushButton::clicked, &TFormProgram::zalogujClick);
    on(ZmienKodAutoryzacji, &QPushButton::clicked, &TFormProgram::ZmienKodAutoryzacjiClick);
}

TFormProgram::~TFormProgram() = default;

// Hint texts that the layout does not hold.
void TFormProgram::FormCreate()
{
    zaloguj->setToolTip(u"Sends authorization code to device"_s);
    Memo->setToolTip(u"Everything the device sends. Select and copy with the mouse or Ctrl+C."_s);
}

bool TFormProgram::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        guarded(this, [this] { FormActivate(); })();
    return QMainWindow::event(event);
}

// The platform's serial ports, then the simulated devices of this user.
static QStringList serialPorts(bool *listed)
{
    QStringList ports;
#ifdef Q_OS_WIN
    QSettings key(u"HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM"_s,
                  QSettings::NativeFormat);
    *listed = key.status() == QSettings::NoError && !key.childKeys().isEmpty();
    for (const QString &name : key.childKeys())
        ports << key.value(name).toString();
#else
    *listed = true;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports << info.systemLocation();
    const QDir simulated(simulatorPortFolder());
    for (const QString &name : simulated.entryList(QDir::System | QDir::Files, QDir::Name))
        ports << simulated.filePath(name);
#endif
    return ports;
}

// Rebuilds the port list; the entry shows the last port listed.
void TFormProgram::FormActivate()
{
    bool listed = false;
    const QStringList ports = serialPorts(&listed);
    if (listed) {
        ComBox->clear();
        ComBox->addItems(ports);
    }
    ComBox->setCurrentText(ComBox->count() > 0 ? ComBox->itemText(ComBox->count() - 1) : QString());
}

void TFormProgram::closeEvent(QCloseEvent *event)
{
    guarded(this, [this] { FormClose(); })();
    FormLicencje->hide();
    QMainWindow::closeEvent(event);
}

void TFormProgram::FormClose()
{
    if (LazSerial->Active())
        LazSerial->Close();
}

void TFormProgram::CloseBtnClick()
{
    close();
}

// Probes COM1 to COM20; the first port that cannot be opened ends it.
void TFormProgram::MenuItem2Click()
{
    for (int n = 1; n <= 20; ++n) {
        LazSerial->Device = u"COM"_s + QString::number(n);
        LazSerial->Open();
        Memo->append((LazSerial->Device + u": otwarty\r\n"_s).toUtf8());
        LazSerial->Close();
    }
}

void TFormProgram::MenuItem9Click()
{
    FormLicencje->show();
    FormLicencje->raise();
    FormLicencje->activateWindow();
}

// Keys typed into the command entry. Return is taken here, before the combo
// box would hand the same key to its line edit a second time.
bool TFormProgram::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ComboBox->lineEdit() && event->type() == QEvent::KeyPress) {
        const QString key = static_cast<QKeyEvent *>(event)->text();
        if (key == u"\r"_s) {
            guarded(this, [this] { ComboBoxKeyPress(QChar(13)); })();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
