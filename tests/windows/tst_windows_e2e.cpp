// The Windows program against the simulated device on a COM port, as a
// user works with it: the port picked from the drop-down, the login, one
// command from each tab seen in the device's next frame, files saved to
// Windows paths, and the device switched off and on again.
//
// tools/windows/test.sh runs it under Wine with the simulator on COM20. The
// folder that PELMORA_SIM_CONTROL names talks to the script: "code" holds
// the device's code; the test creates "restart" to have the simulator ended
// and started again on the same path, and the script removes it once the
// new one runs.
#include "app/form_program.h"
#include "decode/frames_core.h"
#include "decode/profile_core.h"
#include "link/lazserial.h"
#include "modals.h"
#include "tabs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Port = u"COM20"_s;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QCheckBox *outputBox(TFormProgram &form, int output)
{
    for (QCheckBox *box : form.CheckOUT->findChildren<QCheckBox *>())
        if (box->text() == u"OUT"_s + QString::number(output))
            return box;
    return nullptr;
}

}  // namespace

class TestWindowsEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<TFormProgram> form;
    std::unique_ptr<Modals> modals;
    QDir control;
    QString code;

    // Brings a page to the front, which asks for its frame, and waits for it.
    bool showPage(QWidget *page, ReplyKind kind)
    {
        form->PageControl->setCurrentWidget(form->Console);
        const qsizetype before = form->Memo->bytes().size();
        form->PageControl->setCurrentWidget(page);
        return QTest::qWaitFor(
            [&] {
                const QByteArray &console = form->Memo->bytes();
                return console.size() > before && console.endsWith(endMarker(kind) + "\r\n");
            },
            10000);
    }
    bool tabsFilled()
    {
        return QTest::qWaitFor(
            [&] {
                return !form->StringGrid1->Cells(1, 1).isEmpty() && form->ListBoxNumRead1->count() == 4
                       && !form->Settings.HTTPURL.isEmpty() && form->CheckOUT->count() == 5;
            },
            15000);
    }
    void send(const QString &line)
    {
        form->PageControl->setCurrentWidget(form->Console);
        form->ComboBox->setEditText(line);
        form->SendBtn->click();
    }
    QAction *profileMenuItem(const QString &text)
    {
        for (QAction *action : form->MainMenu->findChild<QMenu *>(u"MenuProfile"_s)->actions())
            if (action->text().remove(u'&') == text)  // without its Alt letter
                return action;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        const QString folder = qEnvironmentVariable("PELMORA_SIM_CONTROL");
        QVERIFY2(!folder.isEmpty(),
                 "PELMORA_SIM_CONTROL names the folder shared with the simulator's script");
        control.setPath(folder);
        code = QString::fromLatin1(readAll(control.filePath(u"code"_s)).trimmed());
        QVERIFY2(!code.isEmpty(), qPrintable(control.filePath(u"code"_s)));
        // The test answers Qt's own file dialogs, not Windows' native ones.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        form = std::make_unique<TFormProgram>();
        modals = std::make_unique<Modals>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // COM20 is in the drop-down; picked there and opened, the device asks
    // for the code and its three frames fill the tabs.
    void pickingTheComPortLogsInAndFillsTheTabs()
    {
        QTRY_VERIFY_WITH_TIMEOUT(form->ComBox->findText(Port) >= 0, 10000);
        form->ComBox->setCurrentIndex(form->ComBox->findText(Port));
        QCOMPARE(form->ComBox->currentText(), Port);
        modals->expect(Modals::type(code));
        form->OpenComBtn->click();
        QVERIFY2(form->LazSerial->Active(), qPrintable(form->PanelConnection->text()));
        QVERIFY(tabsFilled());
        QCOMPARE(modals->seen.size(), 1);
        QCOMPARE(modals->seen.first().text, u"Enter code:"_s);
        QVERIFY(form->Memo->bytes().contains("Login OK"));
        QVERIFY(modals->unexpected.isEmpty());
    }

    // One command from each tab; the device's next frame shows its effect.
    void eachTabsCommandComesBackInTheNextFrame()
    {
        TFormProgram &f = *form;

        f.PageControl->setCurrentWidget(f.ControlPanel);
        const bool wasOn = f.CheckOUT->Checked(2);
        QTest::mouseClick(outputBox(f, 2), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            f.CheckOUT->Checked(2) != wasOn
                && f.Memo->bytes().endsWith(endMarker(ReplyKind::InputState) + "\r\n"),
            10000);

        QVERIFY(showPage(f.Setting, ReplyKind::Settings));
        modals->expect(Modals::type(u"Garage"_s));
        f.ZmienNazwe->click();
        QVERIFY(showPage(f.Setting, ReplyKind::Settings));
        QCOMPARE(f.Settings.NAME, "Garage"_ba);

        QVERIFY(showPage(f.GsmConfiguration, ReplyKind::Settings));
        retype(f.EdAPN, u"web.apn"_s);
        retype(f.EdPWD, u"secret"_s);
        retype(f.EdUser, u"me"_s);
        f.BtAPN->click();
        QVERIFY(showPage(f.GsmConfiguration, ReplyKind::Settings));
        QCOMPARE(f.Settings.GPRSAPN, R"("web.apn","me","secret")"_ba);
        QCOMPARE(f.EdAPN->text(), u"web.apn"_s);

        QVERIFY(showPage(f.EventsConfig, ReplyKind::Settings));
        clickEntry(f.ListBox2, 0);
        clickItem(f.RadioGroup2, 1);
        retype(f.MemoDesinpd, u"Door open"_s);
        f.BtDesinpd->click();
        QVERIFY(showPage(f.EventsConfig, ReplyKind::Settings));
        QCOMPARE(f.Settings.INPD1DES_L, "Door open"_ba);

        QVERIFY(showPage(f.NumbersSettings, ReplyKind::NumberList));
        clickEntry(f.ListBoxNumRead1, 2);
        retype(f.Edit1, u"+48111222333"_s);
        f.ZapiszNumer->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.ListBoxNumRead1->item(2)->text(), u"3: +48111222333"_s, 10000);

        send(u"off=2"_s);
        send(u"on=4"_s);
        send(u"inpread"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!f.CheckOUT->Checked(2) && f.CheckOUT->Checked(4), 10000);
        QVERIFY(modals->unexpected.isEmpty());
    }

    // The console and a profile saved to Windows paths hold exactly the
    // device's bytes: no line ends changed.
    void savedFilesKeepTheBytes()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(documents));
        const QString consolePath = QDir::toNativeSeparators(documents + u"/pelmora console.txt"_s);
        const QString profilePath = QDir::toNativeSeparators(documents + u"/garage.pelmora"_s);
        QFile::remove(consolePath);
        QFile::remove(profilePath);

        // The device may answer a line of an earlier step meanwhile: the file
        // holds the console as it was when saved, every byte as it came.
        const QByteArray console = form->Memo->bytes();
        QVERIFY(console.contains("\r\n"));
        modals->expect(Modals::saveAs(consolePath));
        form->MenuItem8->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(readAll(consolePath).size() >= console.size(), 10000);
        const QByteArray consoleSaved = readAll(consolePath);
        QVERIFY(consoleSaved.startsWith(console));
        QVERIFY(form->Memo->bytes().startsWith(consoleSaved));

        modals->expectAny([profilePath](QWidget *dialog) {
            if (qobject_cast<QProgressDialog *>(dialog))
                return;
            if (qobject_cast<QFileDialog *>(dialog)) {
                Modals::saveAs(profilePath)(dialog);
            } else if (auto *box = qobject_cast<QDialog *>(dialog)) {
                box->reject();
            }
        });
        profileMenuItem(u"Save device profile…"_s)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(profilePath), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!readAll(profilePath).isEmpty(), 5000);
        modals->expectAny({});
        const QByteArray saved = readAll(profilePath);
        const ProfileRead read = readProfile(saved);
        QVERIFY2(read.profile, qPrintable(read.error));
        QCOMPARE(read.profile->settings.NAME, "Garage"_ba);
        QCOMPARE(read.profile->numbers[2], "+48111222333"_ba);
        QCOMPARE(saved, writeProfile(*read.profile, QStringLiteral(PELMORA_VERSION),
                                     QDateTime::fromString(read.info.saved, Qt::ISODate)));
        QVERIFY(!saved.contains('\r'));
    }

    // The simulator ends and starts again on the same path: the program
    // notices the lost port, opens it again, logs in and goes on.
    void survivesTheDeviceGoingAwayAndComingBack()
    {
        const qsizetype prompts = modals->seen.size();
        modals->expectAny(Modals::type(code));
        QFile request(control.filePath(u"restart"_s));
        QVERIFY(request.open(QIODevice::WriteOnly));
        request.close();
        // The loss is noticed by itself, with nothing written meanwhile; the
        // device back asks for the code again.
        QTRY_VERIFY_WITH_TIMEOUT(form->PanelReconnect->isVisible(), 20000);
        QVERIFY(!form->LazSerial->Active());
        QTRY_VERIFY_WITH_TIMEOUT(!request.exists(), 30000);
        const bool back = QTest::qWaitFor(
            [&] {
                return form->LazSerial->Active() && modals->seen.size() > prompts
                       && form->Memo->bytes().contains("Login OK");
            },
            30000);
        QVERIFY2(back,
                 qPrintable(u"open: %1; waiting: %2; console ends: %3"_s.arg(
                     form->LazSerial->Active() ? u"yes"_s : u"no"_s, form->PanelReconnect->toolTip(),
                     QString::fromLatin1(form->Memo->bytes().right(300)))));
        QVERIFY(form->PanelReconnect->isHidden());
        send(u"name=Back again"_s);
        // The answers to the requests sent after the code may still be on
        // their way: a frame after them has the new name.
        QVERIFY(showPage(form->Setting, ReplyKind::Settings));
        QTRY_COMPARE_WITH_TIMEOUT(form->Settings.NAME, "Back again"_ba, 10000);
        modals->expectAny({});
        QVERIFY(modals->unexpected.isEmpty());
    }

    void cleanupTestCase()
    {
        if (form && form->LazSerial->Active())
            form->OpenComBtn->click();
        form.reset();
        modals.reset();
    }
};

QTEST_MAIN(TestWindowsEndToEnd)
#include "tst_windows_e2e.moc"
