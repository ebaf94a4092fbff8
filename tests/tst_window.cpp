// The window as a user meets it: tabs, the port list, About, closing.
#include "app/form_licencje.h"
#include "link/lazserial.h"
#include "link/port_folder_core.h"
#include "rig.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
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
        QCOMPARE(form.PageControl->currentIndex(), 6);
        QCOMPARE(form.PageControl->indexOf(form.Scheduler), 2);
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
        QVERIFY(rig.modals.allAnswered());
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
        entry->setCurrentIndex(entry->findText(linkA));
        rig.form.OpenComBtn->click();
        QCOMPARE(a.read(StateRequestBytes.size()), StateRequestBytes);
        QVERIFY(QFile::link(c.path(), linkC));
        entry->setEditText(u"/dev/other"_s);
        activate(rig.form);
        QCOMPARE(entry->currentText(), linkA);

        QFile::remove(linkC);
        activate(rig.form);
        QVERIFY(entry->findText(linkC) < 0);
        QVERIFY(entry->findText(linkB) >= 0);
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
