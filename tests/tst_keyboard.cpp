// The window by keyboard alone: Alt keys open the menus, Ctrl+Q quits and
// Ctrl+X does not, Tab reaches every control of a page in reading order, a
// focused grid marks its current cell, Enter in an edit runs the button
// beside it, and Ctrl+A in the console selects all of it. Keys go to the
// focused widget, as they do on screen.
#include "chatter.h"
#include "tabs.h"
#include "app/form_licencje.h"
#include "app/widgets.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// The names of the controls Tab reaches from the page's first control, in
// order, until the focus leaves the page. Every control is enabled first, so
// that the whole chain shows.
static QStringList tabChain(TFormProgram &form, QWidget *page, QWidget *first)
{
    const QSignalBlocker quiet(form.PageControl);  // no request on the tab change
    form.PageControl->setCurrentWidget(page);
    for (QWidget *w : page->findChildren<QWidget *>())
        w->setEnabled(true);
    first->setFocus();
    QStringList names;
    for (int i = 0;
         i < 100 && QApplication::focusWidget() && page->isAncestorOf(QApplication::focusWidget());
         ++i) {
        names << QApplication::focusWidget()->objectName();
        pressKey(Qt::Key_Tab);
    }
    return names;
}

// The controls of a page that take the focus with Tab, each once. Radio
// buttons are one stop per group (the arrow keys choose within it): the
// first, while none is chosen.
static QStringList focusable(QWidget *page)
{
    QStringList names;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (qobject_cast<QRadioButton *>(w) && !w->objectName().endsWith(u"_item0"_s))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) && !w->objectName().isEmpty()
            && !qobject_cast<QScrollBar *>(w))
            names << w->objectName();
    }
    return names;
}

static QStringList items(const QString &group, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << group + u"_item"_s + QString::number(i);
    return names;
}

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void tabInReadingOrder_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("order");  // empty: only that every control is reached
        QTest::newRow("Number Settings")
            << u"NumbersSettings"_s
            << QStringList{u"ListBoxNumRead1"_s, u"Edit1"_s, u"ZapiszNumer"_s, u"IloscNumerow"_s}
                   + items(u"call"_s, 1) + items(u"OUTx"_s, 5)
                   + QStringList{u"EdCallDelay"_s, u"Zastosuj"_s};
        QTest::newRow("Events Config")
            << u"EventsConfig"_s
            << QStringList{u"BtVIN"_s, u"BtHis"_s, u"vinmonon"_s, u"vinmonoff"_s, u"ListBox1"_s}
                   + items(u"RadioGroup1"_s, 1)
                   + QStringList{u"MemoDesanalog"_s, u"BtDesanalog"_s, u"ListBox2"_s}
                   + items(u"RadioGroup2"_s, 1) + QStringList{u"MemoDesinpd"_s, u"BtDesinpd"_s}
                   + items(u"UpDownPD"_s, 4) + QStringList{u"downinpd"_s} + items(u"CGmonitoron"_s, 4)
                   + QStringList{u"Button1"_s};
        QTest::newRow("Control Panel") << u"ControlPanel"_s << QStringList();
        QTest::newRow("General Settings") << u"Setting"_s << QStringList();
        QTest::newRow("GSM Settings") << u"GsmConfiguration"_s << QStringList();
        QTest::newRow("Console") << u"Console"_s << QStringList();
    }
    void tabInReadingOrder()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, order);
        Rig rig;
        QWidget *p = rig.form.PageControl->findChild<QWidget *>(page);
        QVERIFY(p);
        const QStringList all = focusable(p);
        QWidget *first = p->findChild<QWidget *>(order.isEmpty() ? all.first() : order.first());
        const QStringList chain = tabChain(rig.form, p, first);
        if (!order.isEmpty())
            QCOMPARE(chain, order);
        QStringList reached = chain, listed = all;
        reached.sort();
        listed.sort();
        QCOMPARE(reached, listed);  // each once
    }

    // Alt and a letter open each menu of the menu bar (or run its item).
    void altKeysOpenTheMenus()
    {
        Rig rig;
        QVERIFY(keysReach(&rig.form));
        for (const QString &name : {u"MenuItem1"_s, u"MenuItem6"_s, u"MenuProfile"_s}) {
            auto *menu = rig.form.findChild<QMenu *>(name);
            QVERIFY(menu);
            const QString title = menu->title();
            const qsizetype amp = title.indexOf(u'&');
            QVERIFY2(amp >= 0, qPrintable(title));
            QVERIFY(keysReach(&rig.form));
            pressKey(Qt::Key(title.at(amp + 1).toUpper().unicode()), Qt::AltModifier);
            QTRY_VERIFY2(menu->isVisible(), qPrintable(title));
            menu->close();
            QTRY_VERIFY(!menu->isVisible());
        }
        pressKey(Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(rig.form.FormLicencje->isVisible());
    }

    // Each item of the Memo and Profile menus has an Alt letter of its own;
    // Alt+M, then C, clears the console.
    void menuItemsHaveAltLetters()
    {
        Rig rig;
        rig.open();
        QVERIFY(rig.deviceSays("some text\r\n"));
        for (const QString &name : {u"MenuItem6"_s, u"MenuProfile"_s}) {
            auto *menu = rig.form.findChild<QMenu *>(name);
            QVERIFY(menu);
            QSet<QChar> letters;
            for (QAction *action : menu->actions()) {
                if (action->isSeparator() || !action->isVisible())
                    continue;
                const qsizetype amp = action->text().indexOf(u'&');
                QVERIFY2(amp >= 0 && amp + 1 < action->text().size(), qPrintable(action->text()));
                const QChar letter = action->text().at(amp + 1).toLower();
                QVERIFY2(!letters.contains(letter), qPrintable(action->text()));
                letters << letter;
            }
        }
        QVERIFY(keysReach(&rig.form));
        pressKey(Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(rig.form.MenuItem6->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), rig.form.MenuItem6);  // it takes the keys
        QTest::keyClick(rig.form.MenuItem6, Qt::Key_C);
        QTRY_VERIFY(rig.form.Memo->bytes().isEmpty());
    }

    // Ctrl+X is the users' cut key: it leaves the window open. Ctrl+Q ends it.
    void ctrlQQuits()
    {
        Rig rig;
        {
            const QSignalBlocker quiet(rig.form.PageControl);  // no request, no prompt to connect
            rig.form.PageControl->setCurrentWidget(rig.form.Setting);
        }
        rig.form.EdURL->setFocus();
        QVERIFY(keysReach(&rig.form));
        QVERIFY(pressKey(Qt::Key_X, Qt::ControlModifier));
        QCoreApplication::processEvents();
        QVERIFY(rig.form.isVisible());
        QVERIFY(pressKey(Qt::Key_Q, Qt::ControlModifier));
        QTRY_VERIFY(!rig.form.isVisible());
    }

    // Enter in an edit runs the button beside it, the device talking.
    void enterRunsTheButtonBeside_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("HttpUrl") << u"EdURL"_s << "httpurl=example.org/x\r\n"_ba;
        QTest::newRow("APN") << u"EdAPN"_s << "gprsapn=\"example.org/x\",\"\",\"\"\r\n"_ba;
        QTest::newRow("Password") << u"EdPWD"_s << "gprsapn=\"\",\"\",\"example.org/x\"\r\n"_ba;
    }
    void enterRunsTheButtonBeside()
    {
        QFETCH(QString, edit);
        QFETCH(QByteArray, line);
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        auto *e = rig.form.findChild<QLineEdit *>(edit);
        QVERIFY(e);
        for (QLineEdit *other : {rig.form.EdURL, rig.form.EdAPN, rig.form.EdUser, rig.form.EdPWD})
            other->clear();
        rig.form.PageControl->setCurrentWidget(e->parentWidget()->parentWidget() == rig.form.GroupBox1
                                                   ? rig.form.GsmConfiguration
                                                   : rig.form.Setting);
        rig.device.readAvailable();  // the tab's own request
        e->setFocus();
        QVERIFY(keysReach(&rig.form));
        QCOMPARE(QApplication::focusWidget(), e);
        typeKeys(u"example.org/x"_s);
        pressKey(Qt::Key_Return);
        QCOMPARE(rig.device.readAvailable(), line + "setread\r\n");
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // A grid reached by Tab marks its current cell, the arrow keys move the
    // mark, and Tab away leaves the grid as it looked before, while the
    // device talks.
    void focusedGridMarksItsCell()
    {
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        {
            const QSignalBlocker quiet(rig.form.PageControl);  // no request on the tab change
            rig.form.PageControl->setCurrentWidget(rig.form.ControlPanel);
        }
        TStringGrid *grid = rig.form.StringGrid1;
        const QImage unfocused = grid->grab().toImage();
        rig.form.remountsoff->setFocus(Qt::TabFocusReason);
        QVERIFY(keysReach(&rig.form));
        for (int i = 0; i < 40 && QApplication::focusWidget() != grid; ++i)
            pressKey(Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == grid, "Tab did not reach the grid");
        // Where the grid looks different from unfocused: inside the current cell.
        const auto markedCell = [&]() -> QRect {
            const QImage now = grid->grab().toImage();
            QRect changed;
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x)
                    if (now.pixel(x, y) != unfocused.pixel(x, y))
                        changed |= QRect(x, y, 1, 1);
            return changed;
        };
        const auto cellRect = [&] {
            return grid->visualRect(grid->currentIndex()).translated(grid->viewport()->pos());
        };
        QVERIFY(grid->currentIndex().isValid());
        QRect marked = markedCell();
        QVERIFY2(!marked.isEmpty(), "the focused grid looks as it did without the focus");
        QVERIFY(cellRect().contains(marked));
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Right);
        QCOMPARE(grid->currentIndex().row(), 1);
        marked = markedCell();
        QVERIFY(!marked.isEmpty());
        QVERIFY(cellRect().contains(marked));
        pressKey(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != grid);
        QCOMPARE(grid->grab().toImage(), unfocused);
    }

    // A click in the console leaves the keys that select there; what is
    // typed goes on to the command entry.
    void ctrlASelectsTheConsole()
    {
        Rig rig;
        rig.open();
        QVERIFY(rig.deviceSays("first line\r\nsecond line\r\n"));
        TConsoleMemo *memo = rig.form.Memo;
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(keysReach(&rig.form));
        pressKey(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(memo->selectionStart(), 0);
        QCOMPARE(memo->selectionEnd(), memo->bytes().size());
        typeKeys(u"ver"_s);
        QCOMPARE(QApplication::focusWidget(), rig.form.ComboBox);
        QCOMPARE(rig.form.ComboBox->currentText(), u"ver"_s);
        pressKey(Qt::Key_Return);
        QCOMPARE(rig.device.readAvailable(), "ver\r"_ba);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
