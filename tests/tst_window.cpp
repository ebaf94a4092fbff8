// The window as a user meets it: tabs, the port list, About, closing.
#include "app/form_licencje.h"
#include "link/lazserial.h"
#include "link/port_folder_core.h"
#include "rig.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

static void activate(TFormProgram &form)
{
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activation);
}

class TestWindow : public QObject {
    Q_OBJECT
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

    // Every activation rebuilds the list; the entry shows the last port, so a
    // name typed by hand lasts until the next activation.
    void activationRebuildsThePortListWithTheSimulatorLast()
    {
        QDir().mkpath(simulatorPortFolder());
        const QString link = QDir(simulatorPortFolder()).filePath(u"zzzz-test-"_s
                                                                 + QString::number(getpid()));
        PtyDevice device;
        QVERIFY(QFile::link(device.path(), link));
        TFormProgram form;
        activate(form);
        QCOMPARE(form.ComBox->currentText(), link);
        form.ComBox->setCurrentText(u"/dev/typed"_s);
        QCOMPARE(form.ComBox->currentText(), u"/dev/typed"_s);
        activate(form);
        QCOMPARE(form.ComBox->currentText(), link);
        QFile::remove(link);
        activate(form);
        QVERIFY(form.ComBox->findText(link) < 0);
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

    // With PELMORA_SHOTS set to a folder, renders the window and each tab there.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("PELMORA_SHOTS");
        if (folder.isEmpty())
            QSKIP("PELMORA_SHOTS not set");
        Rig rig;
        rig.form.Memo->append("Pelmora ready\r\nza\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84\r\n");
        for (int i = 0; i < rig.form.PageControl->count(); ++i) {
            if (!rig.form.PageControl->isTabVisible(i))
                continue;
            rig.form.PageControl->setCurrentIndex(i);
            QVERIFY(rig.form.grab().save(folder + u"/window-%1.png"_s.arg(i)));
        }
        rig.form.MenuItem9->trigger();
        QVERIFY(rig.form.FormLicencje->grab().save(folder + u"/about.png"_s));
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
