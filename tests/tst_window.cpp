// The window as a user meets it: tabs, the port list, About, closing.
#include "app/form_licencje.h"
#include "link/lazserial.h"
#include "link/port_folder_core.h"
#include "rig.h"
#include "sim_process.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

static void activate(TFormProgram &form)
{
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activation);
}

// The row of the port list that holds `path`.
static int rowOf(const QComboBox *entry, const QString &path)
{
    return entry->findData(path, Qt::EditRole);
}

class TestWindow : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;
private slots:
    void startsWithSixTabsAndTheConsoleInFront()
    {
        TFormProgram form;
        QStringList visible;
        for (int i = 0; i < form.PageControl->count(); ++i)
            if (form.PageControl->isTabVisible(i))
                visible << form.PageControl->tabText(i);
        QCOMPARE(visible, (QStringList{u"Control Panel"_s, u"Events Config"_s, u"General Settings"_s,
                                       u"GSM Settings"_s, u"Number Settings"_s, u"Console"_s}));
        QCOMPARE(form.PageIndex(), 6);
        // The page indexes count the Scheduler page, which has no tab.
        QList<int> indexes;
        const QSignalBlocker quiet(form.PageControl);  // no request on the tab change
        for (int i = 0; i < form.PageControl->count(); ++i) {
            form.PageControl->setCurrentIndex(i);
            indexes << form.PageIndex();
        }
        QCOMPARE(indexes, (QList<int>{0, 1, 3, 4, 5, 6}));
        QCOMPARE(form.Pages.at(2), form.Scheduler);
        QCOMPARE(form.windowTitle(), u"PelmoraTools"_s);
        QCOMPARE(form.PanelConnection->text(), u"Connection status: NOT CONNECT"_s);
        QCOMPARE(form.MemoInpRead->toPlainText(), u"MemoInpRead"_s);
        QVERIFY(!form.MenuItem2->isVisible() && !form.MenuItem3->isVisible());
    }

    // The simulators' ports are listed from a runtime folder of this test's own.
    void initTestCase()
    {
        QVERIFY(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QVERIFY(QDir().mkpath(simulatorPortFolder()));
    }

    // Each activation rebuilds the list. At start the last port is chosen,
    // later only a port that was not listed before; a choice of the user's
    // stays, and while a port is open the entry shows it.
    void portEntryKeepsTheUsersChoice()
    {
        const QDir folder(simulatorPortFolder());
        PtyDevice a, b, c;
        const QString linkA = folder.filePath(u"sim-a"_s), linkB = folder.filePath(u"sim-b"_s),
                      linkC = folder.filePath(u"sim-c"_s);
        QVERIFY(QFile::link(a.path(), linkA));
        const auto removeLinks = qScopeGuard([&] {
            for (const QString &link : {linkA, linkB, linkC})
                QFile::remove(link);
        });
        Rig rig;
        QComboBox *entry = rig.form.ComBox;
        QCOMPARE(entry->currentText(), linkA);
        QCOMPARE(entry->itemData(rowOf(entry, linkA), Qt::DisplayRole).toString(),
                 linkA + u" — Pelmora simulator (pelmora-sim)"_s);

        // A typed path stays as typed (no completion from the list), also
        // after a dialog has come and gone.
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(pressKey(Qt::Key_A, Qt::ControlModifier));
        const QString typed = folder.filePath(u"sim-"_s);
        QVERIFY(typeKeys(typed));
        QCOMPARE(entry->currentText(), typed);
        rig.form.ComboBox->setEditText(u"help"_s);
        rig.modals.expect(Modals::press(QMessageBox::No));
        rig.form.SendBtn->click();
        QVERIFY(rig.modals.answered());
        activate(rig.form);
        QCOMPARE(entry->currentText(), typed);
        QCOMPARE(entry->toolTip(), typed);

        // A port that appears becomes the choice.
        QVERIFY(QFile::link(b.path(), linkB));
        activate(rig.form);
        QCOMPARE(entry->currentText(), linkB);
        QCOMPARE(entry->toolTip(), linkB);
        const int longest = entry->fontMetrics().horizontalAdvance(linkB);
        QVERIFY2(entry->view()->minimumWidth() > longest, qPrintable(QString::number(longest)));

        // While a port is open the entry shows it, whatever appears or is typed.
        entry->setCurrentIndex(rowOf(entry, linkA));
        rig.form.OpenComBtn->click();
        QCOMPARE(a.read(StateRequestBytes.size()), StateRequestBytes);
        QVERIFY(QFile::link(c.path(), linkC));
        entry->setEditText(u"/dev/other"_s);
        activate(rig.form);
        QCOMPARE(entry->currentText(), linkA);

        QFile::remove(linkC);
        activate(rig.form);
        QVERIFY(rowOf(entry, linkC) < 0);
        QVERIFY(rowOf(entry, linkB) >= 0);
    }

    // Opened with a click, the drop-down lists the simulators that run now:
    // not one that was killed since the window became active (its link
    // stays behind). One started later is listed as it comes, without a
    // click. The entry keeps what the user typed all the while.
    void dropDownListsThePortsThereAreNow()
    {
        SimProcess killed({}, runtime.path());
        QVERIFY(killed.started());
        Rig rig;
        QComboBox *entry = rig.form.ComBox;
        QVERIFY(rowOf(entry, killed.port) >= 0);
        QTest::mouseClick(entry->lineEdit(), Qt::LeftButton);
        QVERIFY(pressKey(Qt::Key_A, Qt::ControlModifier));
        QVERIFY(typeKeys(u"/dev/ttyUSB"_s));
        QVERIFY(pressKey(Qt::Key_Left));

        killed.process.kill();
        QVERIFY(killed.process.waitForFinished(5000));
        QVERIFY(QFileInfo(killed.port).isSymLink());
        QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(entry->width() - 6, entry->height() / 2));
        QTRY_VERIFY2(entry->view()->isVisible(), "the drop-down did not open");
        QVERIFY2(rowOf(entry, killed.port) < 0, qPrintable(killed.port));
        entry->hidePopup();
        QTRY_VERIFY(!entry->view()->isVisible());
        QCOMPARE(entry->currentText(), u"/dev/ttyUSB"_s);

        SimProcess later({}, runtime.path());
        QVERIFY(later.started());
        QTRY_VERIFY2(rowOf(entry, later.port) >= 0, "a simulator started later was not listed");
        QCOMPARE(entry->currentText(), u"/dev/ttyUSB"_s);
        QCOMPARE(entry->lineEdit()->cursorPosition(), 10);
        QFile::remove(killed.port);
    }

    // The drop-down says what each port is, stable names after the short
    // names; the entry and what opens stay the bare path, and a stable name
    // is never chosen for the user.
    void portListSaysWhatEachPortIs()
    {
        QTemporaryDir dev;
        PtyDevice a, b;
        const QString usb0 = dev.filePath(u"ttyUSB0"_s), usb1 = dev.filePath(u"ttyUSB1"_s),
                      sim = dev.filePath(u"sim-1"_s),
                      byId = u"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"_s;
        QVERIFY(QFile::link(a.path(), usb0) && QFile::link(b.path(), usb1));
        const SerialPortEntry pelmora{usb0,  u"FT232R USB UART"_s, u"FTDI"_s, u"A50285BI"_s, 0x0403,
                                      0x6001};
        SerialPortEntry stable = pelmora;
        stable.path = byId;
        const QList<SerialPortEntry> ports{
            stable,
            pelmora,
            {usb1, u"CP2102 USB to UART Bridge Controller"_s, u"Silicon Labs"_s},
            {.path = sim, .simulator = true}};

        Rig rig;
        rig.form.ListPorts = [&] { return std::optional(ports); };
        activate(rig.form);
        QComboBox *entry = rig.form.ComBox;
        QStringList shown;
        for (int i = 0; i < entry->count(); ++i)
            shown << entry->view()->model()->index(i, 0).data().toString();
        QCOMPARE(shown, (QStringList{usb0 + u" — FT232R USB UART (FTDI, A50285BI)"_s,
                                     usb1 + u" — CP2102 USB to UART Bridge Controller (Silicon Labs)"_s,
                                     sim + u" — Pelmora simulator (pelmora-sim)"_s,
                                     byId + u" — FT232R USB UART (FTDI, A50285BI)"_s}));
        QCOMPARE(entry->currentText(), sim);

        entry->showPopup();
        QTRY_VERIFY(entry->view()->isVisible());
        QTest::mouseClick(entry->view()->viewport(), Qt::LeftButton, {},
                          entry->view()->visualRect(entry->model()->index(0, 0)).center());
        QTRY_VERIFY(!entry->view()->isVisible());
        QCOMPARE(entry->currentText(), usb0);
        rig.form.OpenComBtn->click();
        QCOMPARE(a.read(StateRequestBytes.size()), StateRequestBytes);
        QCOMPARE(rig.form.LazSerial->Device, usb0);
        QCOMPARE(entry->currentText(), usb0);
    }

    // Without XDG_RUNTIME_DIR the simulators' folder lies in the system's
    // fallback runtime folder; the port list reads it where it exists and
    // creates and prints nothing.
    void portListWithoutRuntimeFolderCreatesNothing()
    {
        QTemporaryDir tmp;
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR"), oldTmp = qgetenv("TMPDIR");
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
            qputenv("TMPDIR", oldTmp);
        });
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));

        // As a simulator started without XDG_RUNTIME_DIR does.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"XDG_RUNTIME_DIR not set"_s));
        const QString folder = simulatorPortFolder();
        QVERIFY(folder.startsWith(tmp.path()));
        QVERIFY(QDir().mkpath(folder));
        PtyDevice device;
        const QString link = folder + u"/sim-1"_s;
        QVERIFY(QFile::link(device.path(), link));

        QTest::failOnWarning(QRegularExpression(u".*"_s));
        TFormProgram form;
        activate(form);
        QCOMPARE(form.ComBox->currentText(), link);

        QVERIFY(QDir(tmp.path()).removeRecursively() && QDir().mkpath(tmp.path()));
        activate(form);
        QVERIFY(QDir(tmp.path()).isEmpty());
    }

    // An input box leaves room for its whole title beside the title bar's
    // icon and three buttons as wide as Windows 10 draws them (46 pixels
    // each at 96 DPI).
    void inputBoxesHaveRoomForTheirTitle()
    {
        Rig rig;
        rig.open();
        int width = 0, needed = 0;
        rig.modals.expect([&](QWidget *box) {
            QFont bold = box->font();
            bold.setBold(true);
            const qreal scale = box->logicalDpiX() / 96.0;
            needed = QFontMetrics(bold).horizontalAdvance(box->windowTitle())
                     + int(3 * 46 * scale + 32 * scale);
            width = box->width();
            Modals::cancel()(box);
        });
        rig.form.cuds->click();
        QVERIFY(rig.modals.answered());
        QVERIFY2(width >= needed, qPrintable(u"%1 < %2"_s.arg(width).arg(needed)));
    }

    void closingTheWindowClosesThePort()
    {
        Rig rig;
        rig.open();
        QVERIFY(rig.form.LazSerial->Active());
        rig.form.Button2->click();
        QVERIFY(!rig.form.LazSerial->Active());
        QVERIFY(!rig.form.isVisible());
    }

    void aboutIsOneWindowThatComesForward()
    {
        TFormProgram form;
        form.show();
        form.MenuItem9->trigger();
        form.MenuItem9->trigger();
        const auto windows = form.findChildren<TFormLicencje *>();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows.first()->isVisible());
        QVERIFY(!windows.first()->isModal());
        QCOMPARE(windows.first()->windowTitle(), u"About"_s);
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
