// The main window as a screen reader finds it, through Qt's accessibility
// interface: every control of each page named, no name twice on a page,
// hints as descriptions, the tabs of the tab bar, the status panels read as
// status, and Tab through a page, then the console and the command entry,
// while the device talks.
#include "accessibility.h"
#include "chatter.h"
#include "tabs.h"

#include <QAccessible>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;

// The pages that have a tab, in the tab bar's order.
static QList<QWidget *> tabbedPages(TFormProgram &form)
{
    QList<QWidget *> pages;
    for (int i = 0; i < form.PageControl->count(); ++i)
        pages << form.PageControl->widget(i);
    return pages;
}

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void everyControlNamedOnceAndDescribed()
    {
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        for (QWidget *page : tabbedPages(rig.form)) {
            {
                const QSignalBlocker quiet(rig.form.PageControl);  // no request on the tab change
                rig.form.PageControl->setCurrentWidget(page);
            }
            QVERIFY2(interactiveControls(page).size() >= 8, qPrintable(page->objectName()));
            const QString where = page->objectName() + u": "_s;
            QCOMPARE(where + namelessControls(page).join(u"; "_s), where);
            QCOMPARE(where + repeatedNames(page).join(u"; "_s), where);
            QCOMPARE(where + undescribedControls(page).join(u"; "_s), where);
        }
        // The window's own controls: the top bar, the console and the command entry.
        for (QWidget *bar :
             {static_cast<QWidget *>(rig.form.Panel2), static_cast<QWidget *>(rig.form.Panel1)}) {
            QCOMPARE(namelessControls(bar), QStringList());
            QCOMPARE(undescribedControls(bar), QStringList());
        }
        QCOMPARE(spokenName(QAccessible::queryAccessibleInterface(rig.form.ComBox)),
                 u"Enter COM port number:"_s);
        QAccessibleInterface *console = QAccessible::queryAccessibleInterface(rig.form.Memo);
        QVERIFY(!spokenName(console).isEmpty());
        QCOMPARE(console->text(QAccessible::Description), rig.form.Memo->toolTip());
    }

    // Controls of the same caption on one page are told apart by name; the
    // captions stay as they are.
    void repeatedCaptionsToldApart()
    {
        TFormProgram form;
        const std::pair<QWidget *, QString> named[] = {
            {form.BtDesanalog, u"Save analog text"_s},
            {form.BtDesinpd, u"Save logic text"_s},
            {form.UpDownPD->findChild<QWidget *>(u"UpDownPD_item0"_s), u"INP1D active by high state"_s},
            {form.CGmonitoron->findChild<QWidget *>(u"CGmonitoron_item3"_s), u"INP4D monitoring"_s},
            {form.EdAPN, u"APN:"_s},
            {form.EdPWD, u"Password:"_s},
        };
        for (const auto &[control, name] : named)
            QCOMPARE(spokenName(QAccessible::queryAccessibleInterface(control)), name);
        QCOMPARE(form.BtDesanalog->text(), u"Save"_s);
        QCOMPARE(form.Button1->text(), u"Turn checked"_s);
    }

    void tabBarAnnouncesTheShownPagesOnly()
    {
        TFormProgram form;
        form.show();
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(form.PageControl->tabBar());
        QStringList tabs;
        for (int i = 0; i < bar->childCount(); ++i)
            if (bar->child(i)->role() == QAccessible::PageTab)
                tabs << bar->child(i)->text(QAccessible::Name);
        QCOMPARE(tabs, (QStringList{u"Control Panel"_s, u"Events Config"_s, u"General Settings"_s,
                                    u"GSM Settings"_s, u"Number Settings"_s, u"Console"_s}));
    }

    void statusPanelsReadAsStatus()
    {
        TFormProgram form;
        form.show();
        for (QLabel *panel :
             {form.PanelOutputs, form.PanelInputs, form.PanelConnection, form.PanelLogin}) {
            QAccessibleInterface *status = QAccessible::queryAccessibleInterface(panel);
            QCOMPARE(status->role(), QAccessible::StatusBar);
            QCOMPARE(status->text(QAccessible::Name), panel->text());
        }
    }

    // The command entry has no label: its accessible name names it, whatever
    // is typed in it, and it reads the typed text as its value, the entry as
    // the part that has the keys. The port box keeps its value as its name
    // and is named by its label.
    void comboBoxesNamedWhateverTheyShow()
    {
        TFormProgram form;
        form.show();
        form.activateWindow();
        QVERIFY(keysReach(&form));
        form.ComboBox->setFocus();
        QVERIFY(typeKeys(u"ver"_s));
        QAccessibleInterface *command = QAccessible::queryAccessibleInterface(form.ComboBox);
        QCOMPARE(command->role(), QAccessible::ComboBox);
        QCOMPARE(command->text(QAccessible::Name), u"Command"_s);
        QCOMPARE(command->text(QAccessible::Value), u"ver"_s);
        QVERIFY(command->state().editable);
        QCOMPARE(command->focusChild()->object(), form.ComboBox->lineEdit());
        QCOMPARE(command->childCount(), 2);
        QCOMPARE(command->indexOfChild(command->child(1)), 1);
        QCOMPARE(command->child(0)->object(), form.ComboBox->view());

        form.ComBox->setEditText(u"/dev/ttyUSB0"_s);
        QAccessibleInterface *port = QAccessible::queryAccessibleInterface(form.ComBox);
        QCOMPARE(port->text(QAccessible::Name), u"/dev/ttyUSB0"_s);
        QCOMPARE(spokenName(port), u"Enter COM port number:"_s);
    }

    // From a page's first control Tab visits each of its controls once, the
    // grids too, then the console and the command entry, and goes round the
    // window back to the start.
    void tabVisitsThePageThenTheConsole()
    {
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        for (QWidget *page : tabbedPages(rig.form)) {
            {
                const QSignalBlocker quiet(rig.form.PageControl);
                rig.form.PageControl->setCurrentWidget(page);
            }
            const QList<QWidget *> stops = tabStops(page);
            QVERIFY2(!stops.isEmpty(), qPrintable(page->objectName()));
            const QList<QWidget *> walk = tabWalk(stops.first());
            QVERIFY2(walk.size() < 300 && QApplication::focusWidget() == stops.first(),
                     qPrintable(page->objectName() + u": Tab did not come back to the first control"_s));
            for (QWidget *stop : stops)
                QVERIFY2(walk.count(stop) == 1,
                         qPrintable(page->objectName() + u": "_s + stop->objectName()));
            const qsizetype console = walk.indexOf(rig.form.Memo);
            QVERIFY2(console == stops.size(), qPrintable(page->objectName()));
            QCOMPARE(walk.at(console + 1), rig.form.ComboBox);
        }
        QVERIFY(tabStops(rig.form.ControlPanel).contains(rig.form.StringGrid3));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
