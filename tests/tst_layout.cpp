// Layout of the tab pages, the About window, and the small widgets they use.
#include "app/form_licencje.h"
#include "app/form_program.h"
#include "app/widgets.h"
#include "rig.h"

// The page layouts are compiled by uic from their .ui files next to the
// sources.
#include "../src/pages/ui_console_queries.h"
#include "../src/pages/ui_control_panel.h"
#include "../src/pages/ui_events_config.h"
#include "../src/pages/ui_general_settings.h"
#include "../src/pages/ui_gsm_settings.h"
#include "../src/pages/ui_number_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One page of the main window's tab control, built from its layout.
struct Page {
    // captions() picks a page by this name and showPage() looks for the same name in the main
    // window, so it has to equal the object name that the layout gives its top widget.
    QString name;
    // The page has no parent, so this pointer owns it, and its controls go with it as Qt children.
    // It also makes Page move-only, which is why the vector in allPages() is filled from
    // temporaries.
    std::unique_ptr<QWidget> widget;
};

// Ui is a class generated by uic. It must offer setupUi(QWidget *), and the name passed in is only
// recorded here, not set on the widget.
template <typename Ui>
Page build(const QString &name)
{
    Page p{name, std::make_unique<QWidget>()};
    // This object only holds pointers to the controls. It may go at the end of the function
    // because the controls belong to the page widget, and the tests find them again by object
    // name.
    Ui ui;
    ui.setupUi(p.widget.get());
    return p;
}

// Builds new widgets at each call, so a test may resize, show or change its pages without touching
// those of another test. The vector must outlive any pointer taken from its pages.
std::vector<Page> allPages()
{
    std::vector<Page> pages;
    pages.push_back(build<Ui::ControlPanelPage>(u"ControlPanel"_s));
    pages.push_back(build<Ui::EventsConfigPage>(u"EventsConfig"_s));
    pages.push_back(build<Ui::GeneralSettingsPage>(u"Setting"_s));
    pages.push_back(build<Ui::GsmSettingsPage>(u"GsmConfiguration"_s));
    pages.push_back(build<Ui::NumberSettingsPage>(u"NumbersSettings"_s));
    pages.push_back(build<Ui::ConsoleQueriesPage>(u"Console"_s));
    return pages;
}

// Searches the whole tree under the page and gives null when no widget has that name.
QWidget *find(const Page &page, const QString &name)
{
    return page.widget->findChild<QWidget *>(name);
}

// Size of the tab pages in the main window.
constexpr QSize kPageSize(755, 305);

// One expected button of the console page. Row and column count from 1 and are turned into pixels
// by consoleButtons_data(); the name serves both as the object name and as the label of the test
// row.
struct ConsoleButton {
    int row, col;
    const char *name, *caption, *hint;
};

// The number of entries is compared with the number of buttons on the page, so a button added to
// the layout needs an entry here too. Columns run from 1 to 7, as the table of x positions in
// consoleButtons_data() has seven entries.
const ConsoleButton kConsoleButtons[] = {
    {1, 4, "adcprint1", "adcprint=1",
     "Displays automatically every 2 second value of:\nVIN, PT1000, INP1A, INP2A, INP3A, DTHT, DTHH\nTo get the actual result of VIN voltage divide by 100, and to obtain actual value of the PT1000 and DHT divide by 10"},
    {1, 5, "adcprint2", "adcprint=2",
     "Displays value of analog inputs directly from 12 bit converter without any conversion\nValues may vary in range from 0..4096 depending on measured value"},
    {1, 6, "adcprint3", "adcprint=3",
     "Displays values of DS18B20 sensors\nTo get actual result divide displayed value by 10"},
    {1, 7, "adcprint0", "acdprint=0", "Disable automatic display of adcprint"},
    {2, 1, "BtCode", "code?", "Shows authorization code"},
    {2, 2, "name1", "name?", "Shows device name"},
    {2, 3, "uptime", "uptime", "Uptime"},
    {2, 4, "httpsend", "httpsend", "Sends entered url with GET request to the server"},
    {2, 5, "httpurl", "httpurl", "Sets url as GET request to the server"},
    {2, 6, "httpver", "httpver", "Shows http client settings: version 1.1 or 1.0"},
    {2, 7, "httpautosend", "httpautosend", "Shows repeating time for  automatically send httpsend"},
    {3, 1, "version", "version", "Shows hardware and software version of device"},
    {3, 2, "help", "help", "Displays list of commands"},
    {3, 4, "dthtread", "dthtread", "Reads temperature of DHT sensor"},
    {3, 5, "dthhread", "dthhread", "Reads humidity of DHT sensor"},
    {3, 6, "ptread", "ptread", "Reads value of PT1000 sensor"},
    {3, 7, "dsread", "dsread", "Reads value from 8th DS18B20 sensors"},
    {4, 1, "gprsapn", "gprsapn?", "Displays configuration settings of GPRS conenction"},
    {4, 2, "signal", "signal?", "Displays signal strength"},
    {4, 3, "pin", "pin?", "Shows PIN"},
    {4, 4, "inp4con", "inp4con?", "Shows if impulse counting on INP4D is enable"},
    {4, 5, "inp4count", "inp4count?", "Reads counted inpulse on INP4D"},
    {5, 1, "confirm", "confirm?",
     "Displays settings of SMS confirmation after commands:\nreboot, on, off"},
    {5, 2, "acnumber", "acnumber?", "Displays number of active phone numbers for SMS"},
    {5, 4, "vinread", "vinread", "Reads VIN voltage value"},
    {5, 5, "vinset", "vinset?",
     "Shows VIN voltage value at which, if exceeded or decrease to be sent SMS"},
    {5, 6, "vinhis", "vinhis?", "Displays hysteresis value for VIN message settings"},
    {6, 1, "settingsreset", "settingsreset",
     "Set 1 cause reset to default after reboot, entering 0 keeps current settings"},
    {6, 2, "restart", "restart", "Reboot device"},
    {6, 4, "inp1aread", "inp1aread", "Reads value of INP1A"},
    {6, 5, "inp2aread", "inp2aread", "Reads value of INP2A"},
    {6, 6, "inp3aread", "inp3aread", "Reads value of INP3A"},
    {7, 4, "monitoron", "monitoron?", "Checks which inputs are enable for monitoring"},
    {7, 5, "upinpd", "upinpd?", "Determine INPD inputs active by high state"},
    {8, 4, "inpd", "inpd", "Reads INPD inputs states"},
    {8, 5, "outs", "outs", "Reads actual outputs state"},
    {8, 6, "Time", "time?", "Reads reboot time  command delay"},
};

// Text shown by a widget, if it shows one of its own.
QString captionOf(const QWidget *w)
{
    // The base class covers push buttons, check boxes and radio buttons in one cast.
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    // The radio and check groups named in captions_data() come through here as well, with their
    // titles.
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    return QString();
}

// Lists why a caption would not be shown whole in its widget.
void checkCaptionFits(const QWidget *w, QStringList &faults)
{
    // Handles one kind of widget per branch and leaves after it, so a widget is judged by one rule
    // only. Faults are appended and not raised, which lets the caller report a whole page at once.
    const QString name = w->objectName();
    const QFontMetrics fm = w->fontMetrics();
    if (auto *g = qobject_cast<const QGroupBox *>(w)) {
        // The title's place comes from the style, as the group box has no public call for it.
        // initFrom() fills in the state, rectangle and font but not the title, so the text and the
        // parts to lay out are set by hand.
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                       QStyle::SC_GroupBoxLabel, g);
        // Keeps a few pixels free at the right: in a box 100 wide the title's last pixel may be at
        // 96 at most.
        if (label.right() > g->width() - 4)
            faults << name + u": title cut"_s;
        return;
    }
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        // A label with a picture has no text to measure, and one with word wrap may break its text
        // over several lines, so neither is held to the width of a single line.
        if (l->pixmap().isNull() && !l->wordWrap()
            && fm.horizontalAdvance(l->text()) > l->contentsRect().width())
            faults << name + u": text wider than label"_s;
        // This holds for wrapped labels too, but it asks for the height of one line only.
        if (l->pixmap().isNull() && !l->text().isEmpty() && fm.height() > l->height())
            faults << name + u": text higher than label"_s;
        return;
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        // The hint's width takes in the mark, the gap and the text. The height is compared with
        // the font alone, so an item lower than its size hint still passes while its text fits.
        const QSize hint = w->sizeHint();
        if (hint.width() > w->width() || fm.height() > w->height())
            faults << name + u": item cut"_s;
        return;
    }
    if (auto *list = qobject_cast<const QListWidget *>(w); list && list->count() > 0) {
        // Every item of a list the page fills itself, whole, without scrolling.
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        // Pixels count from 0, so in a viewport 100 high the last item may end at 99. The item's
        // rectangle moves with scrolling, hence the second test: a scroll range above 0 means that
        // the items need more height than there is.
        if (last.bottom() >= list->viewport()->height() || list->verticalScrollBar()->maximum() > 0)
            faults << name + u": items cut"_s;
        return;
    }
    // Two pixels are kept on each side: a button of 87 by 25 has room for text up to 83 wide and
    // 21 high.
    if (auto *b = qobject_cast<const QPushButton *>(w)) {
        // Room for the text inside the button's frame.
        if (fm.horizontalAdvance(b->text()) + 4 > b->width() || fm.height() + 4 > b->height())
            faults << name + u": caption cut"_s;
    }
}

// Lists children that stick out of their parent's client area or overlap a
// sibling.
void checkPlacement(const QWidget *parent, QStringList &faults)
{
    // For a plain widget the contents rectangle is the limit. A group box gets a smaller one
    // below, because its frame and title take room that contentsRect() does not leave out.
    QRect client = parent->contentsRect();
    if (auto *g = qobject_cast<const QGroupBox *>(parent)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        // Asks the style for the area inside the frame and under the title, so a child that runs
        // into the title counts as sticking out.
        client = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, g);
    }
    // Direct children only: checkWidgetTree() calls this function again for the deeper levels.
    // Windows of their own, hidden widgets and Qt's "qt_" helpers take no place in the layout and
    // are left out.
    QList<QWidget *> kids;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isWindow() && !w->isHidden() && !w->objectName().startsWith(u"qt_"_s))
            kids << w;
    }
    // Child geometry and the client rectangle are both in the parent's coordinates, so they
    // compare without mapping.
    for (int i = 0; i < kids.size(); ++i) {
        if (!client.contains(kids[i]->geometry()))
            faults << kids[i]->objectName() + u" sticks out of "_s + parent->objectName();
        // Starting after i takes each pair once and never a widget with itself. Widgets that
        // merely touch do not intersect: one at x 0 with width 10 and another at x 10 share no
        // pixel.
        for (int j = i + 1; j < kids.size(); ++j)
            if (kids[i]->geometry().intersects(kids[j]->geometry()))
                faults << kids[i]->objectName() + u" overlaps "_s + kids[j]->objectName();
    }
}

// Children that belong to a Qt widget's own make-up (viewports, scroll bars,
// tab bars), not to the layout.
// What a scroll area scrolls (a page's contents) belongs to the layout.
bool isInternal(const QWidget *w)
{
    // A widget without a name is taken for Qt's own, so a control that should be checked needs an
    // object name.
    if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_"_s))
        return true;
    // The walk goes up to the top, since one scroll area may lie within another. A list on a
    // scrolled page passes, as it lies in the page's contents, but the list's viewport is internal
    // because the list itself is a scroll area.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!qobject_cast<const QAbstractScrollArea *>(p))
            continue;
        // Lists, grids and text editors are abstract scroll areas but not QScrollArea. They have
        // no contents widget, so whatever lies under them counts as internal.
        const auto *scroller = qobject_cast<const QScrollArea *>(p);
        const QWidget *contents = scroller ? scroller->widget() : nullptr;
        // The contents widget itself is accepted as well as what it holds. Accepting only its
        // descendants would drop the page's panel, and with it the placement check of the panel's
        // children.
        if (!contents || (contents != w && !contents->isAncestorOf(w)))
            return true;
    }
    return false;
}

// A user's click on the mark of a check box or radio button.
void clickItem(QAbstractButton *b)
{
    // The click goes near the left edge because such a button answers only over its mark and text.
    // In a wide item with a short text the centre, where mouseClick() aims by default, could miss
    // both.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Checks the placement of the top widget's children, then the caption and the children of each
// visible widget below it. The top widget's own caption is not checked.
void checkWidgetTree(QWidget *top, QStringList &faults)
{
    const QList<QWidget *> all = top->findChildren<QWidget *>();
    checkPlacement(top, faults);
    for (QWidget *w : all) {
        // Visibility is asked relative to the top widget, so pages of a tab control that are not
        // in front are skipped. Callers that want them checked bring each to the front and call
        // again.
        if (isInternal(w) || !w->isVisibleTo(top))
            continue;
        checkCaptionFits(w, faults);
        // The children of a scroll area are its viewport and scroll bars, which Qt places. The
        // contents of a QScrollArea still get their turn as widgets of their own.
        if (!qobject_cast<QAbstractScrollArea *>(w))
            checkPlacement(w, faults);
    }
}

// Brings a page of the window to the front without its request, so that
// no prompt to connect comes.
QWidget *showPage(TFormProgram &form, const QString &name)
{
    // Gives null when no page has the name, and then leaves the current page as it is; callers
    // check the result before they use it.
    auto *page = form.PageControl->findChild<QWidget *>(name);
    // Only the tab control's own signals are held back. Its inner tab bar and page stack still
    // work, so the page does change, and the block ends when the function returns.
    const QSignalBlocker quiet(form.PageControl);
    if (page)
        form.PageControl->setCurrentWidget(page);
    return page;
}

// The controls of a shown page (on the page, or on the one panel its layout
// stretches over it) that are not where the page's design puts them, moved
// right by dx.
QStringList misplaced(const Page &design, const QWidget *page, int dx)
{
    // The design page is never shown in the tests that call this, so its controls still have the
    // geometry that setupUi() gave them.
    const QWidget *body = design.widget.get();
    // When the page has a layout, its first item is taken to be the one panel that fills it, and
    // the controls are the panel's children.
    if (QLayout *layout = body->layout())
        body = layout->itemAt(0)->widget();
    QStringList wrong;
    // Direct children are enough to place the page's groups and controls; what lies within a group
    // is not compared.
    for (QWidget *designed : body->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (isInternal(designed))
            continue;
        // Looked up by name at any depth, as the window shows the page's contents inside a scroll
        // area and the two widget trees differ.
        const QWidget *shown = page->findChild<QWidget *>(designed->objectName());
        // Both rectangles are relative to their own parents, so scrolling does not change the
        // result. With dx 258 a control designed at x 8 is expected at x 266, at the same y and
        // size. A control that is missing counts as misplaced.
        if (!shown || shown->geometry() != designed->geometry().translated(dx, 0))
            wrong << designed->objectName();
    }
    return wrong;
}

}  // namespace

// Qt Test runs each private slot, and a slot ending in "_data" supplies the rows for its namesake.
// Each test builds its own widgets, so none needs another to run first. The early ones use the
// bare page layouts, the later ones the assembled window.
class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void pagesHaveTheirNames();
    void pagesShowEverythingWhole();
    void consoleButtons_data();
    void consoleButtons();
    void captions_data();
    void captions();
    void initialStates();
    void gridTexts_data();
    void gridTexts();
    void gridCells();
    void checkGroupRaisesOnlyUserClicks();
    void checkGroupColumns();
    void radioGroupRaisesOnChange();
    void aboutWindow();
    void mainWindowGrowsItsConsole_data();
    void mainWindowGrowsItsConsole();
    void windowShrinksToSmallScreens();
    void statusBarGivesUpWidthInTurn();
    void statusNoteShowsWhole();
};

// The lookups by page name rest on this. A layout whose top widget is renamed fails here plainly,
// before the other tests fail for want of the page.
void TestLayout::pagesHaveTheirNames()
{
    for (const Page &p : allPages())
        QCOMPARE(p.widget->objectName(), p.name);
}

// Each page stands alone as a window of the size it has in the main window, so a fault found here
// comes from the page's layout and not from what is around it.
void TestLayout::pagesShowEverythingWhole()
{
    for (const Page &p : allPages()) {
        p.widget->resize(kPageSize);
        p.widget->show();
        // Layouts take effect when the widget is shown, so geometry read before this point could
        // be out of date.
        QVERIFY(QTest::qWaitForWindowExposed(p.widget.get()));
        // Gathered for one page at a time. The first page with faults ends the test, and the
        // message lists all that were found on it.
        QStringList faults;
        checkWidgetTree(p.widget.get(), faults);
        QVERIFY2(faults.isEmpty(), qPrintable(p.name + u": "_s + faults.join(u"; "_s)));
    }
}

// Turns the table's rows and columns into expected rectangles. Button "Time" in row 8, column 6
// should be at x 544 and y 8 + 32 * 7 = 232, with a size of 87 by 25.
void TestLayout::consoleButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("hint");
    // Columns are 96 apart, which leaves 9 pixels between buttons. Between the third and the
    // fourth the step is 152, a wider gap that parts the page into two blocks.
    static const int xs[] = {8, 104, 200, 352, 448, 544, 640};
    for (const ConsoleButton &b : kConsoleButtons)
        QTest::newRow(b.name) << QString::fromUtf8(b.name) << QString::fromUtf8(b.caption)
                              << QRect(xs[b.col - 1], 8 + 32 * (b.row - 1), 87, 25)
                              << QString::fromUtf8(b.hint);
}

// Runs once per button on a newly built page, comparing what the layout holds before any size
// change or showing.
void TestLayout::consoleButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(QString, hint);
    Page page = build<Ui::ConsoleQueriesPage>(u"Console"_s);
    // Finds buttons that the table does not know, which the lookups by name would miss. The cast
    // gives both sides one type, as QCOMPARE requires.
    QCOMPARE(page.widget->findChildren<QPushButton *>().size(), qsizetype(std::size(kConsoleButtons)));
    auto *b = page.widget->findChild<QPushButton *>(name);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->geometry(), geometry);
    QCOMPARE(b->toolTip(), hint);
    QVERIFY(b->isEnabled());
    // All buttons stand on the one panel that fills the page.
    QCOMPARE(b->parentWidget()->parentWidget(), page.widget.get());
}

// The texts are compared exactly, so the space at the end of captions such as "Content of message
// if: " counts. For edits the caption is the text they start with.
void TestLayout::captions_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const struct {
        const char *page, *name, *caption;
    } rows[] = {
        {"ControlPanel", "CheckOUT", "reboot"},
        {"ControlPanel", "Label9", "Delay t="},
        {"ControlPanel", "EdTime1", "3"},
        {"ControlPanel", "Label10", "[s]"},
        {"ControlPanel", "BtReboot", "Do width delay"},
        {"ControlPanel", "BtINP4CON", "Start couting pulses on INP4D"},
        {"ControlPanel", "inp4conReset", "Reset INP4D counter"},
        {"ControlPanel", "remountson", "Remember output states after reboot"},
        {"ControlPanel", "remountsoff", "Don't remember output states after reboot"},
        {"ControlPanel", "odswiez", "Refresh"},
        {"ControlPanel", "AutoRefresh", "Auto Refresh"},
        {"ControlPanel", "EditS", "3"},
        {"ControlPanel", "LabelS", "s"},
        {"EventsConfig", "BtVIN", "Set VINset"},
        {"EventsConfig", "BtHis", "Set VINhis"},
        {"EventsConfig", "vinmonon", "Start monitoring VIN"},
        {"EventsConfig", "vinmonoff", "Stop monitoring VIN"},
        {"EventsConfig", "desanalog", "desanalog- content of notification from analog inputs"},
        {"EventsConfig", "RadioGroup1", "Content of message if: "},
        {"EventsConfig", "BtDesanalog", "Save"},
        {"EventsConfig", "desinpd", "desinpd \u2013 content of notification from logic inputs: "},
        {"EventsConfig", "RadioGroup2", "Content of mess if state change: "},
        {"EventsConfig", "BtDesinpd", "Save"},
        {"EventsConfig", "UpDownPD", "upinpd/downinpd- active by high state: "},
        {"EventsConfig", "downinpd", "Turn checked"},
        {"EventsConfig", "CGmonitoron", "monitor on- logical inputs monitoring: "},
        {"EventsConfig", "Button1", "Turn checked"},
        {"Setting", "ZmienKodAutoryzacji", "Change autorization code"},
        {"Setting", "ZmienNazwe", "Change device name"},
        {"Setting", "httpver10", "Set HTTP protocol in version 1.0"},
        {"Setting", "httpver11", "Set HTTP protocol in version 1.1"},
        {"Setting", "Label15", "HttpUrl:"},
        {"Setting", "EdURL", ""},
        {"Setting", "Label3", "Key:"},
        {"Setting", "Edit2", ""},
        {"Setting", "Button3", "Add field"},
        {"Setting", "Button4", "Clear"},
        {"Setting", "UstawURL", "Set URL"},
        {"Setting", "Bthttpautosend", "httpautosend"},
        {"Setting", "reseton", "RESET to default after reboot counter"},
        {"Setting", "resetoff", "Don't RESET to default after reboot counter"},
        {"Setting", "BtUpgrade", "Switch to UPGRADE mode \u2013 necessary Tarvik_upgrade.exe software"},
        {"GsmConfiguration", "WprowadzPIN", "Set SIM card PIN"},
        {"GsmConfiguration", "BtConfirm", "Enable confirmation SMS after commands: reboot, on, off"},
        {"GsmConfiguration", "confirmoff", "Disable confirmation SMS"},
        {"GsmConfiguration", "gprsstart", "GPRS start"},
        {"GsmConfiguration", "gprsstop", "GPRS stop"},
        {"GsmConfiguration", "GroupBox1", "GPRS connecting configuration: "},
        {"GsmConfiguration", "Label12", "APN:"},
        {"GsmConfiguration", "Label14", "Password:"},
        {"GsmConfiguration", "Label13", "UserName:"},
        {"GsmConfiguration", "EdAPN", ""},
        {"GsmConfiguration", "EdPWD", ""},
        {"GsmConfiguration", "EdUser", ""},
        {"GsmConfiguration", "BtAPN", "Set GPRS parameters"},
        {"NumbersSettings", "Label2", "Telephone numbers:"},
        {"NumbersSettings", "Edit1", ""},
        {"NumbersSettings", "ZapiszNumer", "Save"},
        {"NumbersSettings", "IloscNumerow", "Set how many numbers from lists receive SMS "},
        {"NumbersSettings", "GroupBox2", "Set response to incoming call: "},
        {"NumbersSettings", "call", "call"},
        {"NumbersSettings", "OUTx", "OUTx"},
        {"NumbersSettings", "Zastosuj", "Set"},
    };
    // Page and name together make the row's label, such as "Setting.EdURL", so that a failing
    // caption can be run alone.
    for (const auto &r : rows)
        QTest::addRow("%s.%s", r.page, r.name)
            << QString::fromUtf8(r.page) << QString::fromUtf8(r.name) << QString::fromUtf8(r.caption);
}

void TestLayout::captions()
{
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    // The pages are built again for every row. The loop returns after the matching one, so the
    // failure below is reached only when a row names a page that does not exist.
    for (const Page &p : allPages()) {
        if (p.name != page)
            continue;
        QWidget *w = find(p, name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(captionOf(w), caption);
        // With Qt's default format a label guesses whether its text is markup. Plain text makes it
        // show the characters as they are.
        if (auto *l = qobject_cast<QLabel *>(w))
            QCOMPARE(l->textFormat(), Qt::PlainText);
        return;
    }
    QFAIL("no such page");
}

// Looks at the pages just as setupUi() leaves them, with nothing shown and no main window to fill
// or enable anything.
void TestLayout::initialStates()
{
    // Kept for the whole test, as the pointers that the helper below returns belong to these
    // pages.
    const std::vector<Page> pages = allPages();
    // Gives null for an unknown page or name. Most callers use the result directly, so the names
    // below must match the layouts.
    auto widget = [&](const char *page, const char *name) -> QWidget * {
        for (const Page &p : pages)
            if (p.name == QLatin1String(page))
                return find(p, QString::fromUtf8(name));
        return nullptr;
    };
    // Editors and buttons that wait for a choice of the user.
    for (const char *name : {"MemoDesanalog", "BtDesanalog", "MemoDesinpd", "BtDesinpd"})
        QVERIFY2(!widget("EventsConfig", name)->isEnabled(), name);
    QVERIFY(!widget("NumbersSettings", "ZapiszNumer")->isEnabled());
    QVERIFY(!widget("NumbersSettings", "Zastosuj")->isEnabled());
    // This one needs no choice in the list of numbers, so it starts enabled beside the two that
    // do.
    QVERIFY(widget("NumbersSettings", "IloscNumerow")->isEnabled());
    QVERIFY(qobject_cast<QPlainTextEdit *>(widget("EventsConfig", "MemoDesanalog")));
    QVERIFY(qobject_cast<QPlainTextEdit *>(widget("EventsConfig", "MemoDesinpd")));

    // Nothing chosen or ticked at start.
    for (const char *name : {"RadioGroup1", "RadioGroup2"})
        QCOMPARE(qobject_cast<TRadioGroup *>(widget("EventsConfig", name))->ItemIndex(), -1);
    // The order counts as well as the words, since ItemIndex() reports a choice by its position: 0
    // for "reboot", 1 for "on", 2 for "off".
    QCOMPARE(qobject_cast<TRadioGroup *>(widget("NumbersSettings", "call"))->items(),
             (QStringList{u"reboot"_s, u"on"_s, u"off"_s}));
    QCOMPARE(qobject_cast<TRadioGroup *>(widget("NumbersSettings", "call"))->ItemIndex(), -1);
    // The count also selects the item texts expected below: groups of five are outputs, groups of
    // four are inputs. A group of another size would need a rule of its own.
    for (auto [page, name, count] :
         {std::tuple{"ControlPanel", "CheckOUT", 5}, std::tuple{"EventsConfig", "UpDownPD", 4},
          std::tuple{"EventsConfig", "CGmonitoron", 4}, std::tuple{"NumbersSettings", "OUTx", 5}}) {
        auto *g = qobject_cast<TCheckGroup *>(widget(page, name));
        QVERIFY2(g, name);
        QCOMPARE(g->count(), count);
        for (int i = 0; i < count; ++i) {
            QVERIFY(!g->Checked(i));
            // Outputs count from 0 and inputs from 1, so the first item is "OUT0" in a group of
            // five and "INP1D" in a group of four.
            QCOMPARE(g->items().at(i), (count == 5 ? u"OUT%1"_s.arg(i) : u"INP%1D"_s.arg(i + 1)));
        }
    }
    QVERIFY(!qobject_cast<QCheckBox *>(widget("ControlPanel", "AutoRefresh"))->isChecked());

    // Lists.
    auto items = [](QWidget *w) {
        QStringList texts;
        auto *list = qobject_cast<QListWidget *>(w);
        // The pointer is tested in the loop condition, so a widget of another type gives no texts
        // and is not dereferenced.
        for (int i = 0; list && i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    };
    QCOMPARE(items(widget("EventsConfig", "ListBox1")), QStringList{u"1 - Vin"_s});
    QCOMPARE(items(widget("EventsConfig", "ListBox2")),
             (QStringList{u"INP1D"_s, u"INP2D"_s, u"INP3D"_s, u"INP4D"_s}));
    // The page brings no numbers of its own, so the list starts without items; for that reason
    // checkCaptionFits() has nothing to measure in it.
    QCOMPARE(items(widget("NumbersSettings", "ListBoxNumRead1")), QStringList());
    QCOMPARE(widget("NumbersSettings", "ListBoxNumRead1")->size(), QSize(216, 280));

    // The GPRS password is masked; the GPRS buttons explain themselves.
    QCOMPARE(qobject_cast<QLineEdit *>(widget("GsmConfiguration", "EdPWD"))->echoMode(),
             QLineEdit::Password);
    QCOMPARE(widget("GsmConfiguration", "gprsstart")->toolTip(), u"Starts GPRS connection"_s);
    QCOMPARE(widget("GsmConfiguration", "gprsstop")->toolTip(), u"Stops GPRS connection"_s);
    QVERIFY(widget("EventsConfig", "vinmonon")->toolTip().isEmpty());
    QVERIFY(widget("EventsConfig", "vinmonoff")->toolTip().isEmpty());
}

// Each column holds 13 texts, the header row first. Grids with fewer values are filled up with
// "--" so that the three have the same height: the second has a header, eight sensors and four
// fillers.
void TestLayout::gridTexts_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("column0");
    QTest::addColumn<QStringList>("column1");
    QTest::addColumn<QList<int>>("widths");
    // Lets the rows be written as plain literals and turns them into a string list.
    auto s = [](std::initializer_list<const char *> texts) {
        QStringList l;
        for (const char *t : texts)
            l << QString::fromUtf8(t);
        return l;
    };
    QTest::newRow("StringGrid1") << u"StringGrid1"_s
                                 << s({"Sensor", "Vin (ADC)", "PT1000 (ADC)", "INP1A (ADC)",
                                       "INP2A (ADC)", "INP3A (ADC)", "Vin", "PT100", "INP1A", "INP2A",
                                       "INP3A", "DTH t", "DTH w"})
                                 << s({"Value", "", "", "", "", "", "", "", "", "", "", "", ""})
                                 << QList<int>{87, 57};
    QTest::newRow("StringGrid2") << u"StringGrid2"_s
                                 << s({"Sensor", "DS1", "DS2", "DS3", "DS4", "DS5", "DS6", "DS7", "DS8",
                                       "--", "--", "--", "--"})
                                 << s({"Value", "", "", "", "", "", "", "", "", "--", "--", "--", "--"})
                                 << QList<int>{45, 46};
    // A single "--" row also parts the inputs from the outputs, so "OUT0" is in row 6.
    QTest::newRow("StringGrid3") << u"StringGrid3"_s
                                 << s({"Sensor", "INP1D", "INP2D", "INP3D", "INP4D", "--", "OUT0",
                                       "OUT1", "OUT2", "OUT3", "OUT4", "--", "--"})
                                 << s({"Value", "", "", "", "", "--", "", "", "", "", "", "--", "--"})
                                 << QList<int>{45, 46};
}

// Compares texts and sizes first, on the page as built, and only then shows it to see whether the
// grid needs scroll bars.
void TestLayout::gridTexts()
{
    QFETCH(QString, grid);
    QFETCH(QStringList, column0);
    QFETCH(QStringList, column1);
    QFETCH(QList<int>, widths);
    Page page = build<Ui::ControlPanelPage>(u"ControlPanel"_s);
    auto *g = page.widget->findChild<TStringGrid *>(grid);
    QVERIFY(g);
    QCOMPARE(g->parentWidget()->objectName(), u"Panel5"_s);
    QCOMPARE(g->rowCount(), 13);
    QCOMPARE(g->columnCount(), 2);
    // Cells() takes the column before the row, the reverse of QTableWidget's item(row, column).
    for (int row = 0; row < 13; ++row) {
        QCOMPARE(g->Cells(0, row), column0[row]);
        QCOMPARE(g->Cells(1, row), column1[row]);
        QCOMPARE(g->rowHeight(row), 16);
    }
    // The parentheses keep the commas within the braces from splitting the macro's arguments.
    QCOMPARE((QList<int>{g->columnWidth(0), g->columnWidth(1)}), widths);
    // Every title fits its cell (text margin, text, grid line).
    for (int row = 0; row < 13; ++row)
        for (int col = 0; col < 2; ++col)
            QVERIFY2(TStringGrid::TextMargin + g->fontMetrics().horizontalAdvance(g->Cells(col, row)) + 1
                         <= g->columnWidth(col),
                     qPrintable(g->Cells(col, row)));
    // The whole grid is visible without scrolling.
    page.widget->resize(kPageSize);
    // Needed before the checks below: in a window that is not shown no scroll bar is visible, and
    // they would pass whatever the grid's size.
    page.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.widget.get()));
    QVERIFY(!g->verticalScrollBar()->isVisible());
    QVERIFY(!g->horizontalScrollBar()->isVisible());
}

// Tests the grid widget without a page. It has 3 rows and 2 columns, so (1, 2) means the second
// column of the last row.
void TestLayout::gridCells()
{
    TStringGrid g;
    g.setRowCount(3);
    g.setColumnCount(2);
    // Nothing has been written yet, and an unwritten cell reads as an empty string.
    QCOMPARE(g.Cells(1, 2), QString());
    // The tags must come back unchanged, which shows that the text is stored as written.
    g.setCells(1, 2, u"<b>12.5</b>"_s);
    g.setCells(0, 1, u"Vin"_s);
    g.setCells(5, 5, u"ignored"_s);  // outside the grid
    QCOMPARE(g.Cells(1, 2), u"<b>12.5</b>"_s);
    QCOMPARE(g.Cells(0, 1), u"Vin"_s);
    // Reading outside the grid gives an empty string too, so callers need no range check of their
    // own.
    QCOMPARE(g.Cells(5, 5), QString());
    // Cells cannot be edited or selected by the user.
    for (auto [col, row] : {std::pair{1, 2}, std::pair{0, 1}}) {
        // Only the two cells written above are asked, as those are the ones known to have an item.
        const Qt::ItemFlags flags = g.item(row, col)->flags();
        QVERIFY(!(flags & Qt::ItemIsEditable));
        QVERIFY(!(flags & Qt::ItemIsSelectable));
    }
    QCOMPARE(g.editTriggers(), QAbstractItemView::NoEditTriggers);
    // Overwriting keeps the one item.
    QTableWidgetItem *before = g.item(2, 1);
    // The value changes in place: the same item pointer before and after means that refreshing a
    // cell does not create a new item.
    g.setCells(1, 2, u"13"_s);
    QCOMPARE(g.item(2, 1), before);
    QCOMPARE(g.Cells(1, 2), u"13"_s);
}

// The difference between a user's click and a mark set by code is what matters here: code can show
// a state in the group without setting off the handler of a click.
void TestLayout::checkGroupRaisesOnlyUserClicks()
{
    TCheckGroup g;
    // The group's name comes first, as its items take their names from it: "Outs" gives
    // "Outs_item0", "Outs_item1" and so on.
    g.setObjectName(u"Outs"_s);
    g.setItems({u"OUT0"_s, u"OUT1"_s, u"OUT2"_s});
    g.setColumns(3);
    g.resize(300, 49);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // Attached after the group is set up, so the counts below start from 0 and cover only what the
    // test does.
    QSignalSpy spy(&g, &TCheckGroup::ItemClick);

    auto *item1 = g.findChild<QCheckBox *>(u"Outs_item1"_s);
    QVERIFY(item1);
    clickItem(item1);
    QCOMPARE(spy.size(), 1);
    // The signal carries the item's index, counted from 0, so the second box reports 1.
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QVERIFY(g.Checked(1));  // the mark is toggled before the signal
    // A click that clears the mark raises the signal as well, so the count goes to 2.
    clickItem(item1);
    QCOMPARE(spy.size(), 2);
    QVERIFY(!g.Checked(1));

    // Marks set by the program raise nothing.
    g.setChecked(2, true);
    g.setChecked(2, false);
    g.setChecked(0, true);
    // Still 2 after the three calls. Of them only the mark on item 0 remains, and the check after
    // the new texts below relies on it.
    QCOMPARE(spy.size(), 2);
    QVERIFY(g.Checked(0));
    // Asking for an index beyond the items answers false.
    QVERIFY(!g.Checked(7));
    g.setChecked(7, true);  // out of range: ignored

    // Renaming the group renames its items; retranslation keeps the marks.
    g.setObjectName(u"CheckOUT"_s);
    QVERIFY(g.findChild<QCheckBox *>(u"CheckOUT_item0"_s));
    // The number of texts is the same as before, so the boxes take the new texts in order and item
    // 0 stays ticked.
    g.setItems({u"A"_s, u"B"_s, u"C"_s});
    QVERIFY(g.Checked(0));
    QCOMPARE(g.items(), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
}

void TestLayout::checkGroupColumns()
{
    // Items fill the columns row by row.
    TCheckGroup g;
    g.setObjectName(u"G"_s);
    // Here the columns are set before the items and in the test above after them; the group has to
    // work with either order.
    g.setColumns(2);
    g.setItems({u"a"_s, u"b"_s, u"c"_s});
    g.resize(200, 80);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // Finds the box and reads its geometry at each call, so the same helper serves after the
    // columns change.
    auto pos = [&](int i) { return g.findChild<QCheckBox *>(u"G_item%1"_s.arg(i))->geometry(); };
    // With three items in two columns "a" and "b" share the first row and "c" stands under "a".
    QCOMPARE(pos(0).top(), pos(1).top());
    QVERIFY(pos(1).left() > pos(0).left());
    QVERIFY(pos(2).top() > pos(0).top());
    QCOMPARE(pos(2).left(), pos(0).left());
    g.setColumns(1);
    // A changed layout is normally applied when events are next handled; this applies it at once,
    // so that the positions can be read straight away.
    g.layout()->activate();
    QVERIFY(pos(1).top() > pos(0).top());
    QVERIFY(pos(2).top() > pos(1).top());
}

// Unlike the check group, this one raises its signal for choices made by code too, but only when
// the index really changes. The running count tells the two cases apart.
void TestLayout::radioGroupRaisesOnChange()
{
    TRadioGroup g;
    g.setObjectName(u"call"_s);
    g.setItems({u"reboot"_s, u"on"_s, u"off"_s});
    g.resize(96, 111);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QCOMPARE(g.ItemIndex(), -1);
    QSignalSpy spy(&g, &TRadioGroup::Click);
    auto *on = g.findChild<QRadioButton *>(u"call_item1"_s);
    QVERIFY(on);

    clickItem(on);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(g.ItemIndex(), 1);
    clickItem(on);  // already chosen: no change
    QCOMPARE(spy.size(), 1);
    QCOMPARE(g.ItemIndex(), 1);

    // Code that sets the index sets off the handlers of a click, so whoever fills in a state this
    // way has to expect them to run.
    g.setItemIndex(2);  // the program's choice raises Click too
    QCOMPARE(spy.size(), 2);
    QCOMPARE(g.ItemIndex(), 2);
    QVERIFY(!on->isChecked());
    g.setItemIndex(2);
    QCOMPARE(spy.size(), 2);

    // An index of -1 clears the choice, and going from 2 to -1 is a change like any other.
    g.setItemIndex(-1);
    QCOMPARE(spy.size(), 3);
    QCOMPARE(g.ItemIndex(), -1);
    // Each button is looked at, since an exclusive group in Qt resists having its checked button
    // cleared; the index alone could say -1 while a mark is still shown.
    for (QRadioButton *b : g.findChildren<QRadioButton *>())
        QVERIFY(!b->isChecked());
    g.setItemIndex(-1);
    QCOMPARE(spy.size(), 3);

    // After clearing, a user click chooses again.
    clickItem(on);
    // The same button was chosen at the start. After the clearing it counts as a new choice, which
    // makes the fourth signal.
    QCOMPARE(spy.size(), 4);
    QCOMPARE(g.ItemIndex(), 1);
}

void TestLayout::aboutWindow()
{
    TFormLicencje about;
    QCOMPARE(about.windowTitle(), u"About"_s);
    QVERIFY(!about.isModal());
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(about.minimumSize(), QSize(320, 207));
    QCOMPARE(about.maximumSize(), QSize(320, 207));
    auto *tabs = about.findChild<QTabWidget *>(u"PageControl1"_s);
    QVERIFY(tabs);
    QStringList captions;
    // Object name and title are joined into one string, so a single comparison covers both and the
    // order of the tabs.
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->widget(i)->objectName() + QLatin1Char('=') + tabs->tabText(i);
    QCOMPARE(captions,
             (QStringList{u"Lcencja=Licence"_s, u"TabSheet1=Company"_s, u"TabSheet2=Autor"_s}));

    // The licence list: a name line and a licence line per entry. Every Qt
    // library loaded with the window (Qt Test aside) has its entry.
    auto *memo = about.findChild<QPlainTextEdit *>(u"MemoBiblioteki"_s);
    QVERIFY(memo && memo->isReadOnly());
    QMap<QString, QString> licences;
    // Entries are parted by an empty line. Each must give exactly two lines, so an extra line
    // break in the list or at its end fails the count below.
    for (const QString &e : memo->toPlainText().split(u"\n\n"_s)) {
        const QStringList lines = e.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[1].startsWith(u"Licencja: "_s), qPrintable(e));
        // Drops the prefix "Licencja: ", which is 10 characters long, and keeps the licence.
        licences[lines[0]] = lines[1].mid(10);
    }
    QCOMPARE(licences.value(u"PelmoraTools"_s), u"GNU GPL v3 or later"_s);
    QCOMPARE(licences.value(u"Qt Charts"_s), u"GNU GPL v3"_s);
    QCOMPARE(licences.value(u"Qt Serial Port"_s), u"GNU LGPL v3"_s);
    // Translates the name in a library's file into the name used in the list. Two libraries share
    // the entry "Qt GUI", so the list may have fewer entries than there are libraries.
    const QMap<QString, QString> moduleNames = {{u"Core"_s, u"Qt Core"_s},
                                                {u"Gui"_s, u"Qt GUI"_s},
                                                {u"Widgets"_s, u"Qt Widgets"_s},
                                                {u"DBus"_s, u"Qt D-Bus"_s},
                                                {u"OpenGL"_s, u"Qt OpenGL"_s},
                                                {u"OpenGLWidgets"_s, u"Qt OpenGL Widgets"_s},
                                                {u"SerialPort"_s, u"Qt Serial Port"_s},
                                                {u"Charts"_s, u"Qt Charts"_s},
                                                {u"Svg"_s, u"Qt SVG"_s},
                                                {u"XcbQpa"_s, u"Qt GUI"_s}};
    // On Linux this file lists what is mapped into the running process, so the check follows the
    // libraries really loaded and not a fixed list.
    QFile maps(u"/proc/self/maps"_s);
    QVERIFY(maps.open(QIODevice::ReadOnly));
    // Takes the part between "libQt6" and ".so": "/libQt6Core.so.6" gives "Core".
    const QRegularExpression qtLibrary(u"/libQt6(\\w+)\\.so"_s);
    // A set, because one library usually has several mappings and would otherwise come up several
    // times.
    QSet<QString> loaded;
    for (auto it = qtLibrary.globalMatch(QString::fromLatin1(maps.readAll())); it.hasNext();)
        loaded << it.next().captured(1);
    loaded.remove(u"Test"_s);
    // Shows that the scan found something. With an empty set the loop below would pass without
    // checking anything.
    QVERIFY(loaded.contains(u"Charts"_s));
    for (const QString &module : loaded) {
        // A library missing from the table keeps its file name, so a failure tells which new
        // library needs an entry.
        const QString name = moduleNames.value(module, u"libQt6"_s + module);
        QVERIFY2(licences.value(name).startsWith(u"GNU "_s), qPrintable(name + u" is not listed"_s));
    }

    QStringList company;
    for (QLabel *l : tabs->widget(1)->findChildren<QLabel *>()) {
        QVERIFY(l->font().bold());
        company << l->text();
    }
    // Four labels are expected, but only the text of the first two is compared.
    QCOMPARE(company.size(), 4);
    QCOMPARE(company.mid(0, 2), (QStringList{u"Tool for configuring Pelmora"_s, u"Version: 1.42"_s}));

    auto *exit = about.findChild<QPushButton *>(u"BtnZamknijBiblioteki"_s);
    QVERIFY(exit);
    QCOMPARE(exit->text(), u"Exit"_s);

    // "Company" first; the chosen tab survives hiding, by Exit or by closing.
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.size(), QSize(320, 207));
    QCOMPARE(exit->width(), 304);
    // The second tab is in front at the start, although the licence tab comes first in order.
    QCOMPARE(tabs->currentIndex(), 1);
    // checkWidgetTree() skips pages that are not in front, so each tab is brought forward for its
    // own check.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QStringList faults;
        checkWidgetTree(&about, faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    }
    // Picks a tab other than the one shown at the start, so that keeping the choice can be told
    // from going back to the default.
    tabs->setCurrentIndex(2);
    exit->click();
    QVERIFY(about.isHidden());
    about.show();
    QCOMPARE(tabs->currentIndex(), 2);
    about.close();
    QVERIFY(about.isHidden());
    about.show();
    QCOMPARE(tabs->currentIndex(), 2);
}

// The first row's size is invalid, and the test then leaves the window as it opened.
void TestLayout::mainWindowGrowsItsConsole_data()
{
    QTest::addColumn<QSize>("size");  // invalid: as the window opens
    QTest::newRow("default") << QSize();
    QTest::newRow("1280x1024") << QSize(1280, 1024);
}

// The window opens with a 763 x 557 client area. Grown, the console takes
// the extra width and height, and the port entry the top bar's extra width;
// the bars and the tabs keep their heights, the buttons their widths, and
// Exit, SEND and CLEAR MEMO stay at the right edge. The tab pages' contents
// keep their places, in the middle of a wider page, and nothing scrolls.
// Nothing is cut or overlaps.
void TestLayout::mainWindowGrowsItsConsole()
{
    QFETCH(QSize, size);
    TFormProgram form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The positions below are written for this size. If the window opened with another one, they
    // would all be off, so it is checked first.
    QCOMPARE(form.centralWidget()->size(), QSize(763, 557));
    if (size.isValid()) {
        form.resize(size);
        // The window system may apply the new size later, so the test waits for it before
        // measuring.
        QTRY_COMPARE(form.size(), size);
    }
    // Measured on the central widget and not on the window, whose size also takes in the menu bar
    // and the status bar.
    const int w = form.centralWidget()->width(), h = form.centralWidget()->height();
    // Each rectangle is relative to the widget's own parent. The 64 taken from the height is the
    // top bar's 34 and the bottom bar's 30. At 763 by 557 the port entry is 160 wide and the
    // console 156 high; at w 1280 the entry has 677.
    const std::pair<QWidget *, QRect> placed[] = {
        {form.Panel2, {0, 0, w, 34}},         {form.Label1, {8, 6, 150, 21}},
        {form.ComBox, {160, 6, w - 603, 21}}, {form.OpenComBtn, {w - 437, 6, 156, 21}},
        {form.zaloguj, {w - 275, 6, 80, 21}}, {form.cuds, {w - 189, 6, 104, 21}},
        {form.Button2, {w - 79, 6, 75, 21}},  {form.Panel4, {0, 34, w, h - 64}},
        {form.PageControl, {0, 0, w, 335}},   {form.Memo, {0, 337, w, h - 64 - 337}},
        {form.Panel1, {0, h - 30, w, 30}},    {form.ComboBox, {8, 4, w - 227, 23}},
        {form.SendBtn, {w - 187, 4, 88, 23}}, {form.ClearBtn, {w - 93, 4, 88, 23}},
    };
    for (const auto &[widget, geometry] : placed)
        QVERIFY2(widget->geometry() == geometry, qPrintable(widget->objectName()
                                                            + u" at %1,%2 %3x%4"_s.arg(widget->x())
                                                                  .arg(widget->y())
                                                                  .arg(widget->width())
                                                                  .arg(widget->height())));
    for (const auto &[panel, width] :
         {std::pair{form.PanelOutputs, 150}, {form.PanelInputs, 150}, {form.PanelConnection, 230}})
        QCOMPARE(panel->width(), width);
    // A scroll bar that showed would take room from the page and shift the centred contents that
    // are compared further down.
    for (QScrollArea *scroller : form.PageControl->findChildren<QScrollArea *>()) {
        QVERIFY2(!scroller->horizontalScrollBar()->isVisible(), qPrintable(scroller->objectName()));
        QVERIFY2(!scroller->verticalScrollBar()->isVisible(), qPrintable(scroller->objectName()));
    }
    QStringList faults;
    checkWidgetTree(form.centralWidget(), faults);
    checkWidgetTree(form.StatusBar, faults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));

    // A simulator's port path shows whole once there is room for it; in a
    // narrower entry both its ends stay in sight (the window opens with the
    // focus on the button that opens the port), and with the focus it is all
    // there to edit.
    const QString path = u"/run/user/1000/pelmora-ports/sim-7306"_s;
    auto *entry = qobject_cast<TMiddleElidedEdit *>(form.ComBox->lineEdit());
    QVERIFY(entry);
    QTRY_COMPARE(QApplication::focusWidget(), form.OpenComBtn);
    // Set while the focus is on the button, as the shortened form appears only in an entry without
    // the focus.
    form.ComBox->setEditText(path);
    // Works out from the font whether the path should fit, with 8 pixels left for the entry's
    // margins.
    const bool roomy = entry->fontMetrics().horizontalAdvance(path) <= entry->width() - 8;
    // Ties that to the window's width: the default row must give a narrow entry and the 1280 row a
    // roomy one, so that both branches below are used.
    QCOMPARE(roomy, w >= 1000);
    const QString elided = entry->shownText();
    if (roomy) {
        QCOMPARE(elided, path);
    } else {
        QVERIFY2(elided.startsWith(u"/run/"_s) && elided.endsWith(u"/sim-7306"_s)
                     && elided.contains(u'…'),
                 qPrintable(elided));
    }
    form.ComBox->setFocus();
    // The focus alone brings back the full path; the text was shortened for display and not
    // changed.
    QCOMPARE(entry->shownText(), path);

    // Each page's contents (on the page, or on the one panel its layout
    // stretches over it): where the page's design puts them, moved right by
    // half of what the window has grown.
    for (const Page &design : allPages()) {
        QWidget *page = showPage(form, design.name);
        QVERIFY2(page, qPrintable(design.name));
        QTRY_VERIFY(page->isVisible());
        // Whole-number division: at w 1280 the shift is 517 / 2 = 258, and at the default width it
        // is 0.
        const QStringList wrong = misplaced(design, page, (w - 763) / 2);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u", "_s)));
    }
}

// On a small screen the window shrinks to 640 x 480: the pages scroll, each
// control stays where the page's design puts it, the console keeps some
// lines, and nothing is cut or overlaps, the status bar's longest texts
// included.
void TestLayout::windowShrinksToSmallScreens()
{
    TFormProgram form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Checked before the resize, as Qt would not let the window go below its minimum. A failure
    // then names the size that is in the way.
    QVERIFY2(form.minimumSize().width() <= 640 && form.minimumSize().height() <= 480,
             qPrintable(u"%1x%2"_s.arg(form.minimumWidth()).arg(form.minimumHeight())));
    form.resize(640, 480);
    QTRY_COMPARE(form.size(), QSize(640, 480));
    form.PanelOutputs->setText(u"OUT: 0 , 1 , 0 ,0 , 1"_s);
    form.PanelInputs->setText(u"INPUTS: 0 , 1 , 1 ,0"_s);
    form.PanelLogin->setText(u"Login status: WAITING…"_s);
    // The console's height settles once the layouts have run, so this waits for it; the page
    // control's height is read after that.
    QTRY_VERIFY(form.Memo->height() >= 100);
    QVERIFY(form.PageControl->height() < 335);

    for (const Page &design : allPages()) {
        QWidget *page = showPage(form, design.name);
        QVERIFY2(page, qPrintable(design.name));
        QTRY_VERIFY(page->isVisible());
        auto *scroller = page->findChild<QScrollArea *>();
        QVERIFY(scroller);
        // A range above 0 means that part of the page lies out of sight and can be reached by
        // scrolling.
        QTRY_VERIFY2(scroller->verticalScrollBar()->maximum() > 0, qPrintable(design.name));
        QVERIFY2(scroller->horizontalScrollBar()->maximum() > 0, qPrintable(design.name));
        // The shift is 0 because a view narrower than the page leaves no spare width to centre it
        // in.
        const QStringList wrong = misplaced(design, page, 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u", "_s)));
        QStringList faults;
        // Repeated for each page, since only the page in front is looked at.
        checkWidgetTree(form.centralWidget(), faults);
        checkWidgetTree(form.StatusBar, faults);
        QVERIFY2(faults.isEmpty(), qPrintable(design.name + u": "_s + faults.join(u"; "_s)));
    }
}

// Logging on keeps the window's width, down to 640. The status bar then
// gives up width in turn: first the panels' spare width beyond their texts
// (the log's file name shows whole while they have any), then the log's
// file name, then the panels' labels; the values and the log's size always
// show whole.
void TestLayout::statusBarGivesUpWidthInTurn()
{
    // Declared before the rig so that it is destroyed after it: the directory with the log file
    // outlives the window that writes there.
    QTemporaryDir dir;
    Rig rig;
    TFormProgram &form = rig.form;
    form.resize(640, form.height());
    QTRY_COMPARE(form.width(), 640);
    // The answer is prepared before the menu item is triggered, because the file dialog comes up
    // while trigger() is still running.
    rig.modals.expect(Modals::saveAs(dir.filePath(u"pelmora-session-of-today.txt"_s)));
    form.MenuItem11->trigger();
    QVERIFY(rig.modals.answered());
    QTRY_VERIFY(form.PanelLog->isVisible());
    form.PanelOutputs->setText(u"OUT: 0 , 1 , 0 ,0 , 1"_s);
    form.PanelInputs->setText(u"INPUTS: 0 , 1 , 1 ,0"_s);
    form.PanelLogin->setText(u"Login status: WAITING…"_s);
    // Nor does a long note beside them or a long port description.
    form.PanelReconnect->setText(
        u"Back as /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"_s);
    form.PanelReconnect->show();
    form.ComBox->addItem(
        u"/dev/serial/by-id/usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_Controller_0001-if00-port0"_s);
    // A text that forced the window wider would do so once the layouts have run, so pending events
    // are handled before the width is read.
    QCoreApplication::processEvents();
    QCOMPARE(form.width(), 640);
    QVERIFY2(form.minimumWidth() <= 640, qPrintable(QString::number(form.minimumWidth())));
    // Put away again, so that the note takes no width from the panels measured in the loop.
    form.PanelReconnect->hide();

    const QList<TStatusPanel *> panels = form.StatusBar->findChildren<TStatusPanel *>();
    QCOMPARE(panels.size(), 4);
    // The part of the log's text before the first " · ", with the separator: "a · b" would give "a
    // · ". This part must stay in sight at any width.
    const QString logHead = form.PanelLog->text().section(u" · "_s, 0, 0) + u" · "_s;
    // Set when nothing is shortened any more; it ends the loop, and after it tells whether that
    // point was reached.
    bool allWhole = false;
    // Goes up from the narrowest width in steps of 20, so the order of giving way is checked at
    // many widths, seen in reverse as the bar grows.
    for (int width = 640; width <= 1400 && !allWhole; width += 20) {
        form.resize(width, form.height());
        QTRY_COMPARE(form.StatusBar->width(), width);
        const QString at = u" at %1 px"_s.arg(width);
        bool spare = false, labelCut = false;
        for (TStatusPanel *panel : panels) {
            // The value is what follows the first ": ". For "INPUTS: 0 , 1 , 1 ,0" a shortened
            // "…TS: 0 , 1 , 1 ,0" is accepted: without its first character it is the end of the
            // full text, and the value in it is whole.
            const QString shown = panel->shownText(), value = panel->text().section(u": "_s, 1);
            QVERIFY2(shown == panel->text()
                         || (shown.startsWith(u'…') && panel->text().endsWith(shown.mid(1))
                             && shown.endsWith(value)),
                     qPrintable(panel->objectName() + u" shows "_s + shown + at));
            // One panel wider than its size hint is enough to say that the bar still has width to
            // give.
            spare = spare || panel->width() > panel->sizeHint().width();
            labelCut = labelCut || shown != panel->text();
        }
        const QString log = form.PanelLog->shownText();
        QVERIFY2(log.startsWith(logHead), qPrintable(log + at));
        // While a panel has spare width the log's text must be whole, as the spare width goes
        // first.
        QVERIFY2(!spare || log == form.PanelLog->text(),
                 qPrintable(log + u" beside spare width"_s + at));
        // A label may be cut only when the log's panel is already down to its minimum width, since
        // the file name gives way before the labels do.
        QVERIFY2(!labelCut || form.PanelLog->width() == form.PanelLog->minimumWidth(),
                 qPrintable(log + u" beside a shortened label"_s + at));
        allWhole = !labelCut && log == form.PanelLog->text();
    }
    // Fails when the loop ran out of widths at 1400 with something still shortened.
    QVERIFY(allWhole);
}

// A note the status bar shows because it matters now ("This does not look
// like a Pelmora") shows whole at the designed width and down to 640 px,
// before the panels' labels.
void TestLayout::statusNoteShowsWhole()
{
    Rig rig;
    TFormProgram &form = rig.form;
    form.PanelOutputs->setText(u"OUT: 0 , 1 , 0 ,0 , 1"_s);
    form.PanelInputs->setText(u"INPUTS: 0 , 1 , 1 ,0"_s);
    form.PanelNotPelmora->show();
    // The narrower width comes second, so the note also has to keep its width while the bar
    // shrinks.
    for (const int width : {763, 640}) {
        form.resize(width, form.height());
        QTRY_COMPARE(form.StatusBar->width(), width);
        QCoreApplication::processEvents();
        // The size hint is the width the note needs for its whole text; the message gives both
        // numbers for the width that failed.
        QVERIFY2(form.PanelNotPelmora->width() >= form.PanelNotPelmora->sizeHint().width(),
                 qPrintable(u"the note is %1 px of %2 at %3 px"_s.arg(form.PanelNotPelmora->width())
                                .arg(form.PanelNotPelmora->sizeHint().width())
                                .arg(width)));
    }
}

// Supplies main() with a QApplication and runs the slots. The moc file is included after it
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
