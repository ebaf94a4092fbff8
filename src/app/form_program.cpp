#include "app/form_program.h"

#include "app/accessibility.h"
#include "app/device_window.h"
#include "app/dialogs.h"
#include "app/form_licencje.h"
#include "app/language.h"
#include "app/profile_window.h"
#include "app/widgets.h"
#include "link/lazserial.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QTimer>

using namespace Qt::StringLiterals;

// The client area between menu bar and status bar at the window's default
// size.
static constexpr QSize DefaultClientSize(763, 557);

// Tab goes through a page's controls in the order of its layout file, which
// is reading order, with the items of a check or radio group right after
// the group: the groups make their items after the page's other controls.
static void tabInReadingOrder(QWidget *page)
{
    auto takesTab = [](const QWidget *w) { return bool(w->focusPolicy() & Qt::TabFocus); };
    QWidget *previous = nullptr;
    for (QWidget *w : page->findChildren<QWidget *>()) {  // depth first, in order of making
        bool inner = false;                               // a part of a control that takes Tab itself
        for (const QWidget *up = w->parentWidget(); up != page && !inner; up = up->parentWidget())
            inner = takesTab(up);
        if (!takesTab(w) || inner)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// A tab page holds its contents in a scroll area that fills it, so that a
// window smaller than the design shows them whole by scrolling.
static QWidget *scrolledContents(QWidget *page)
{
    auto *scroller = new QScrollArea(page);
    scroller->setObjectName(page->objectName() + u"Scroller"_s);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);  // Tab goes to the controls inside
    scroller->setWidgetResizable(true);
    auto *contents = new QWidget(scroller);
    contents->setObjectName(page->objectName() + u"Contents"_s);
    scroller->setWidget(contents);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    return contents;
}

// The contents take no less room than their controls need: below that, the
// page scrolls.
static void keepWhole(QWidget *contents)
{
    QWidget *body = contents;
    if (QLayout *layout = contents->layout();
        layout && layout->count() == 1 && layout->itemAt(0)->widget())
        body = layout->itemAt(0)->widget();  // the one panel that fills the page
    const QRect used = body->childrenRect().translated(body->mapTo(contents, QPoint(0, 0)));
    const QMargins frame = body->contentsMargins();  // a panel's frame
    contents->setMinimumSize(used.right() + 1 + frame.right(), used.bottom() + 1 + frame.bottom());
}

TFormProgram::TFormProgram(QWidget *parent)
    : QMainWindow(parent), Session(new TSession(this)), Settings(Session->Settings),
      LazSerial(Session->Serial)
{
    installAccessibility();  // before the command entry: it is named by its accessible name
    Ui::FormProgram::setupUi(this);
    Pages = {ControlPanel, EventsConfig, Scheduler, Setting, GsmConfiguration, NumbersSettings, Console};
    // Pages are laid out for the window's default width; on a wider window
    // their contents stay together in the middle, on a smaller one they scroll.
    const auto setupPage = [this](auto *ui, QWidget *page) {
        QWidget *contents = scrolledContents(page);
        ui->setupUi(contents);
        keepWhole(contents);
        keepCentred(contents, centralWidget(), DefaultClientSize.width());
        tabInReadingOrder(page);
    };
    setupPage(static_cast<Ui::ControlPanelPage *>(this), ControlPanel);
    setupPage(static_cast<Ui::EventsConfigPage *>(this), EventsConfig);
    setupPage(static_cast<Ui::GeneralSettingsPage *>(this), Setting);
    setupPage(static_cast<Ui::GsmSettingsPage *>(this), GsmConfiguration);
    setupPage(static_cast<Ui::NumberSettingsPage *>(this), NumbersSettings);
    setupPage(static_cast<Ui::ConsoleQueriesPage *>(this), Console);

    // The Scheduler page has no tab: it is taken out of the tab bar, where
    // even a hidden tab would be announced, and stays in Pages.
    PageControl->removeTab(PageControl->indexOf(Scheduler));
    PageControl->setCurrentWidget(Console);
    // Tab goes through the page in front before the console and the command
    // entry below it.
    QWidget *last = previousInFocusChain();  // the pages' controls come last so far
    for (QWidget *next : std::initializer_list<QWidget *>{Memo, ComboBox, SendBtn, ClearBtn}) {
        QWidget::setTabOrder(last, next);
        last = next;
    }

    auto addPanel = [this](QLabel *panel) {
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setFixedHeight(panel->sizeHint().height());
        StatusBar->addWidget(panel);
        return panel;
    };
    PanelOutputs = addPanel(new TStatusPanel(
        tr("OUTPUT's:"), 150,
        {tr("OUT: %1 , %2 , %3 ,%4 , %5").arg(u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s)}, StatusBar));
    PanelInputs = addPanel(new TStatusPanel(
        tr("INPUTS:"), 150, {tr("INPUTS: %1 , %2 , %3 ,%4").arg(u"0"_s, u"0"_s, u"0"_s, u"0"_s)},
        StatusBar));
    PanelConnection = addPanel(new TStatusPanel(tr("Connection status: NOT CONNECT"), 230,
                                                {tr("Connection status: CONNECTED")}, StatusBar));
    PanelLogin = addPanel(
        new TStatusPanel(tr("Login status:"), 0, {tr("Login status: WAITING…")}, StatusBar));
    PanelOutputs->setObjectName(u"PanelOutputs"_s);
    PanelInputs->setObjectName(u"PanelInputs"_s);
    PanelConnection->setObjectName(u"PanelConnection"_s);
    PanelLogin->setObjectName(u"PanelLogin"_s);
    keepStatusBarShared(StatusBar);

    FormLicencje = new TFormLicencje(this);
    TimerAutoRefresh = new QTimer(this);
    TimerAutoRefresh->setObjectName(u"TimerAutoRefresh"_s);
    TimerAutoRefresh->setInterval(1000);

    // The window opens with the 763 x 557 client area of its design (menu
    // bar and status bar come on top); grown, the console takes what it
    // gains; shrunk, the pages scroll.
    centralWidget()->setMinimumSize(DefaultClientSize);
    resize(minimumSizeHint());
    centralWidget()->setMinimumSize(0, 0);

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
    wireDeviceWindow(this);
    wireProfiles(this);  // after Trends: the menu goes between it and About
    wireLanguageMenu(this);
}

TFormProgram::~TFormProgram() = default;

int TFormProgram::PageIndex() const
{
    return int(Pages.indexOf(PageControl->currentWidget()));
}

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
    for (QPlainTextEdit *memo : PageControl->findChildren<QPlainTextEdit *>()) {
        keepOneLine(memo);
        memo->setTabChangesFocus(true);  // Tab goes on to the next control
    }
    keepOneLine(ComboBox->lineEdit());
    // On a narrow window the two short buttons of the top bar give up their
    // spare width first.
    for (QPushButton *button : {zaloguj, Button2}) {
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // Enter in an edit runs the button that sends it. Not in "Delay t=": a
    // stray Enter there would reboot the device's outputs.
    const std::pair<QLineEdit *, QPushButton *> enterRuns[] = {
        {EdURL, UstawURL}, {EdAPN, BtAPN}, {EdUser, BtAPN}, {EdPWD, BtAPN}};
    for (const auto &[edit, button] : enterRuns)
        connect(edit, &QLineEdit::returnPressed, button, &QPushButton::click);
}

// Hint texts that the layout does not hold.
void TFormProgram::FormCreate()
{
    zaloguj->setToolTip(tr("Sends authorization code to device"));
    Memo->setToolTip(tr("Everything the device sends. Select and copy with the mouse or Ctrl+C."));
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
    if (LazSerial->Active()) {
        LazSerial->Close();
        tellUnanswered();
    }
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
