#include "app/form_program.h"

#include "app/dialogs.h"
#include "app/form_licencje.h"
#include "app/profile_window.h"
#include "app/widgets.h"
#include "link/lazserial.h"

#include <QCloseEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

// The client area between menu bar and status bar at the window's default
// (and smallest) size.
static constexpr QSize DefaultClientSize(763, 557);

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
    // Pages are laid out for the window's default width; on a wider window
    // their contents stay together in the middle.
    for (int i = 0; i < PageControl->count(); ++i)
        keepCentred(PageControl->widget(i), centralWidget(), DefaultClientSize.width());

    auto addPanel = [this](const QString &text, int width) {
        auto *panel = new QLabel(text, StatusBar);
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // A fixed size also spares the status bar a new layout each time a
        // frame rewrites the text.
        if (width > 0)
            panel->setFixedSize(width, panel->sizeHint().height());
        StatusBar->addWidget(panel);
        return panel;
    };
    PanelOutputs = addPanel(u"OUTPUT's:"_s, 150);
    PanelInputs = addPanel(u"INPUTS:"_s, 150);
    PanelConnection = addPanel(u"Connection status: NOT CONNECT"_s, 230);
    PanelLogin = addPanel(u"Login status:"_s, 0);
    PanelOutputs->setObjectName(u"PanelOutputs"_s);
    PanelInputs->setObjectName(u"PanelInputs"_s);
    PanelConnection->setObjectName(u"PanelConnection"_s);
    PanelLogin->setObjectName(u"PanelLogin"_s);

    LazSerial = new TLazSerial(this);
    LazSerial->setObjectName(u"LazSerial"_s);
    FormLicencje = new TFormLicencje(this);
    TimerAutoRefresh = new QTimer(this);
    TimerAutoRefresh->setObjectName(u"TimerAutoRefresh"_s);
    TimerAutoRefresh->setInterval(1000);

    // The 763 x 557 client area (menu bar and status bar come on top) is the
    // window's default and smallest size; the console takes what it gains.
    centralWidget()->setMinimumSize(DefaultClientSize);
    resize(minimumSizeHint());

    FormCreate();

    wireWindow();
    wireCapture();  // before the serial link: a lost port is logged before any box about it
    wireSerialLink();
    wireConsole();
    wireLogin();
    wireReplies();
    wireConsoleQueries();
    wireControlPanel();  // last: the first page is chosen by now
    wireEventsConfig();
    wireGeneralSettings();
    wireGsmSettings();
    wireNumberSettings();
    wireTrends();
    wireProfiles(this);  // after Trends: the menu goes between it and About
}

TFormProgram::~TFormProgram() = default;

void TFormProgram::wireWindow()
{
    on(Button2, &QPushButton::clicked, &TFormProgram::CloseBtnClick);
    on(MenuItem5, &QAction::triggered, &TFormProgram::CloseBtnClick);
    on(MenuItem2, &QAction::triggered, &TFormProgram::MenuItem2Click);
    on(MenuItem9, &QAction::triggered, &TFormProgram::MenuItem9Click);
    // The port entry opens exactly the typed path: no inline completion. Its
    // hint and drop-down show paths whole; a path longer than the entry shows
    // both its ends.
    ComBox->setLineEdit(new TMiddleElidedEdit(ComBox));
    ComBox->setCompleter(nullptr);
    connect(ComBox, &QComboBox::currentTextChanged, ComBox, &QWidget::setToolTip);
    wirePortList();
    // The first step is opening the chosen port: the window opens with the
    // focus there, and the entry shows its path's both ends.
    OpenComBtn->setFocus();
    // What goes to the device is one line: the editors of the tabs and the
    // command entry keep their text so.
    for (QLineEdit *edit : PageControl->findChildren<QLineEdit *>())
        keepOneLine(edit);
    for (QPlainTextEdit *memo : PageControl->findChildren<QPlainTextEdit *>())
        keepOneLine(memo);
    keepOneLine(ComboBox->lineEdit());
}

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

void TFormProgram::FormActivate()
{
    refreshPortList();
}

void TFormProgram::closeEvent(QCloseEvent *event)
{
    guarded(this, [this] { FormClose(); })();
    FormLicencje->hide();
    QMainWindow::closeEvent(event);
}

void TFormProgram::FormClose()
{
    TimerReconnect->stop();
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
