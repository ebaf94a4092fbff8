// Device profiles against the simulated device: save from one device, apply
// to another, stop in the middle, lose the port in the middle, bad files.
#include "app/form_program.h"
#include "app/profile_window.h"
#include "link/lazserial.h"
#include "other_device.h"
#include "profile_menu.h"
#include "rig.h"
#include "sim_rig.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Base arguments of the simulators in these tests. A test that needs another device or slower
// answers appends its own options to them.
const QStringList Quiet = {u"--logged-in"_s, u"--gap"_s, u"100"_s};

// Keeps the texts of the boxes that told the user something: dialogs without a text and those
// starting with "Waiting" are left out. A test compares the result with an empty list to show that
// no message came up. Only modals.seen is looked at, not modals.unexpected.
QList<QString> boxTexts(const Modals &modals)
{
    QList<QString> texts;
    for (const Modals::Seen &s : modals.seen) {
        if (!s.text.isEmpty() && !s.text.startsWith(u"Waiting"_s))
            texts << s.text;
    }
    return texts;
}

// Saves the device's profile to path, typing it without a ".json" suffix.
bool saveFrom(SimRig &rig, const QString &path)
{
    // The name is typed without its last five characters, ".json", while the wait below looks for
    // the full path, so success also shows that the suffix was added. The answer has to be in
    // place before the menu item is triggered.
    answerBoxes(rig.modals, path.endsWith(u".json"_s) ? path.chopped(5) : path);
    menuItem(rig.form, u"Save device profile…"_s)->trigger();
    // A file already at path ends this wait at once, so a caller has to give a name not used
    // before, or check for the file first.
    const bool saved = QTest::qWaitFor([&] { return QFile::exists(path); }, 15000);
    answerBoxes(rig.modals, path);  // later dialogs open it
    return saved;
}

// Opens another device on the same window.
void switchTo(SimRig &rig, const SimProcess &other)
{
    // The same button closes and opens, so a port has to be open on entry; with none open, this
    // click would open the old one and the last click would close it.
    rig.form.OpenComBtn->click();  // closes
    rig.form.ComBox->setCurrentText(other.port);
    rig.form.OpenComBtn->click();
}

// pelmora-cli's exit code.
int cli(const QStringList &args)
{
    // Standard input is the null device, so a question from the program meets end of file instead
    // of waiting for a user.
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(qEnvironmentVariable("PELMORA_CLI"), args);
    // Gives -1 both for a program that did not start and for one still running after a minute, so
    // a comparison with 0 fails in either case.
    if (!process.waitForFinished(60000))
        return -1;
    if (process.exitCode() != 0)
        qWarning("pelmora-cli %s: %s", qPrintable(args.join(u' ')),
                 process.readAllStandardError().constData());
    return process.exitCode();
}

// Ends a simulator started with --settings-at-exit and returns what it held
// otherwise than the profile sets (what has a line, the code and PIN aside).
QStringList notAsProfile(SimProcess &sim, const TProfile &profile)
{
    // The settings are written only when the simulator ends, so it is ended here and cannot be
    // used afterwards. This check therefore comes last for a device.
    sim.process.terminate();
    if (!sim.process.waitForFinished(10000))
        return {u"the simulator did not end"_s};
    const QStringList held = sim.errors().split(u'\n');
    QStringList differing;
    // The empty second profile is there only to get the rows with their wanted values and lines;
    // whether a row differs from it is not looked at.
    for (const ProfileRow &row : compareProfiles(profile, TProfile())) {
        if (row.set.lines.isEmpty() || isSecretItem(row.item))
            continue;
        // Items below SettingsFieldCount are settings and go by their field name; the phone
        // numbers follow, counted from 1. Item SettingsFieldCount is "number1", and
        // SettingsFieldCount + 2 is "number3".
        const QString name = row.item < SettingsFieldCount
                                 ? QString::fromLatin1(SettingsFields[size_t(row.item)].name)
                                 : u"number%1"_s.arg(row.item - SettingsFieldCount + 1);
        // The whole line has to match, so a setting missing from the output counts as differing
        // just like one with another value.
        if (!held.contains(name + u'=' + QString::fromUtf8(row.wanted)))
            differing << name;
    }
    return differing;
}

// A file that does not open gives a default ProfileRead, so callers check its profile before they
// dereference it.
ProfileRead readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? readProfile(file.readAll()) : ProfileRead();
}

// Rows filtered out by "only differences" stay in the table as hidden rows, so rowCount() alone
// would not show what the user sees.
int visibleRows(const QTableWidget *table)
{
    int n = 0;
    for (int r = 0; r < table->rowCount(); ++r)
        n += table->isRowHidden(r) ? 0 : 1;
    return n;
}

}  // namespace

// Runs the profile window, and in one test pelmora-cli, against devices and checks both what the
// window says and what the device holds afterwards. Each test builds its own window and device;
// they share only the temporary directory, where every test uses file names of its own. Tests that
// need a profile from another device save it in an inner scope first, so that source is gone
// before the device under test starts.
class TestProfiles : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this first, and a failure here keeps the other tests from running without a
    // simulator or a directory for their files.
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_SIM"), "PELMORA_SIM names the simulator");
        QVERIFY(m_dir.isValid());
    }

    // Save from the first device, apply to the second: its next frames hold
    // the first one's values in every applied field.
    void saveThenApplyToAnotherDevice()
    {
        SimRig rig(Quiet);
        SimProcess other(Quiet + OtherDevice);
        QVERIFY(rig.sim.started() && other.started());
        rig.open();
        QVERIFY(rig.tabsFilled());
        const QString path = m_dir.filePath(u"first.json"_s);
        QVERIFY(saveFrom(rig, path));
        // A copy, because the form's Settings will hold the second device's values after the
        // switch.
        const TSettings first = rig.form.Settings;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The profile holds the PIN and the access code as they are, so the file must not be
        // readable for the group or for others.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        const ProfileRead saved = readProfile(file.readAll());
        QVERIFY2(saved.profile, qPrintable(saved.error));
        QCOMPARE(saved.profile->settings.NAME, "Pelmora"_ba);
        QCOMPARE(saved.profile->numbers[0], "+48600100200"_ba);
        // The third number is empty on the first device. Applying it has to clear that number on
        // the second one, which the "number=3:" line further down checks.
        QCOMPARE(saved.profile->numbers[2], QByteArray());

        switchTo(rig, other);
        TProfileWindow *window = openWindow(rig.form, u"Apply profile…"_s);
        QVERIFY(window);

        // Ticked: every differing row a command sets, but PIN and code.
        const auto rowOf = [&](const char *name) {
            // The first SettingsFieldCount rows of the table stand in the order of SettingsFields,
            // so the index of a field is also its row.
            for (int r = 0; r < SettingsFieldCount; ++r)
                if (qstrcmp(SettingsFields[size_t(r)].name, name) == 0)
                    return r;
            return -1;
        };
        QTableWidget *table = window->Table;
        QCOMPARE(table->item(rowOf("NAME"), TProfileWindow::ColSign)->checkState(), Qt::Checked);
        QCOMPARE(table->item(rowOf("PIN"), TProfileWindow::ColSign)->checkState(), Qt::Unchecked);
        QCOMPARE(table->item(rowOf("CODE"), TProfileWindow::ColSign)->checkState(), Qt::Unchecked);
        QVERIFY(
            table->item(rowOf("CODE"), TProfileWindow::ColNote)->text().contains(u"locks you out"_s));
        QVERIFY(table->item(rowOf("PIN"), TProfileWindow::ColNote)->text().contains(u"lock the SIM"_s));
        QVERIFY(!(table->item(rowOf("CONFIRM"), TProfileWindow::ColSign)->flags()
                  & Qt::ItemIsUserCheckable));
        QVERIFY(
            table->item(rowOf("VERSION"), TProfileWindow::ColNote)->text().contains(u"only reports"_s));
        // The PIN is 1111, so a single "1" in this cell would show that it is not masked.
        QVERIFY(!table->item(rowOf("PIN"), TProfileWindow::ColWanted)->text().contains(u'1'));
        // Ticked by hand, as the user would have to do it. This adds the PIN's line to the preview
        // and makes the count below 22 instead of 21.
        table->item(rowOf("PIN"), TProfileWindow::ColSign)->setCheckState(Qt::Checked);

        const QList<ProfileRow> ticked = window->tickedRows();
        QCOMPARE(ticked.size(), 22);  // 17 settings, the PIN, 4 numbers
        // The preview shows the lines that Apply would send: an empty number still gets its line,
        // with nothing after the colon, and the PIN appears as four bullets.
        const QString lines = window->LinesView->toPlainText();
        QVERIFY(lines.contains(u"name=Pelmora\n"_s));
        QVERIFY(lines.contains(u"desinpd=4:1:INP4D low"_s));
        QVERIFY(lines.contains(u"number=3:\n"_s));
        QVERIFY(lines.contains(u"pin=\u2022\u2022\u2022\u2022"_s));
        QVERIFY(!lines.contains(u"pin=1111"_s));

        window->OnlyDifferences->setChecked(true);
        QCOMPARE(visibleRows(table), 25);  // the ticked ones, the code, CONFIRM, VERSION
        window->OnlyDifferences->setChecked(false);
        QCOMPARE(visibleRows(table), ProfileItemCount);

        QElapsedTimer clock;
        clock.start();
        window->ApplyBtn->click();
        // Any summary with "confirmed" ends the wait, even one saying that none was; the exact
        // comparison below decides whether the run succeeded.
        QVERIFY(
            QTest::qWaitFor([&] { return window->Summary->text().contains(u"confirmed"_s); }, 60000));
        qInfo("Applying %lld lines: %lld ms from Apply to the confirming table",
              qlonglong(ticked.size()), clock.elapsed());
        QCOMPARE(window->Summary->text(), u"22 of 22 changes confirmed by the device."_s);
        QCOMPARE(boxTexts(rig.modals), QList<QString>());

        // The second device's frames now hold the first one's values.
        for (const ProfileRow &row : ticked) {
            // Only settings have a member pointer to compare through. The rows of the numbers are
            // skipped here and checked in the list box below.
            if (row.item < SettingsFieldCount)
                QCOMPARE(rig.form.Settings.*SettingsFields[size_t(row.item)].member,
                         first.*SettingsFields[size_t(row.item)].member);
        }
        QCOMPARE(rig.form.ListBoxNumRead1->item(0)->data(Qt::UserRole).toString(), u"+48600100200"_s);
        QCOMPARE(rig.form.ListBoxNumRead1->item(2)->data(Qt::UserRole).toString(), QString());
        QCOMPARE(rig.form.Settings.CODE, "4321"_ba);  // not ticked, not sent
        // The values read back leave no ticked difference, so there is nothing more to send and
        // Apply is disabled.
        QVERIFY(window->LinesView->toPlainText().isEmpty());
        QVERIFY(!window->ApplyBtn->isEnabled());
        window->close();
    }

    // The call response, the monitored inputs, an input's active level and
    // VIN monitoring go with the profile: Apply sends the lines their tabs
    // send (two for the monitored inputs), and the device's next settings
    // and the tabs show them.
    void choicesGoWithTheProfile()
    {
        const QString path = m_dir.filePath(u"gate.json"_s);
        {
            // This device differs from the one started below in just these four settings, so the
            // window has to tick exactly four rows. The scope ends it once its profile is saved.
            SimRig source(Quiet
                          + QStringList{u"--set"_s, u"CALL_FUNCTION=reboot=1,t5"_s, u"--set"_s,
                                        u"MONITOR_ONOFF=1010"_s, u"--set"_s, u"INPD2D_UPDOWN=0"_s,
                                        u"--set"_s, u"VIN_MONITOR=0"_s});
            source.open();
            QVERIFY(source.tabsFilled());
            QVERIFY(saveFrom(source, path));
        }
        SimRig rig(Quiet);
        answerBoxes(rig.modals, path);
        rig.open();
        QVERIFY(rig.tabsFilled());
        TProfileWindow *window = openWindow(rig.form, u"Apply profile…"_s);
        QVERIFY(window);
        QStringList ticked;
        for (const ProfileRow &row : window->tickedRows())
            ticked << QString::fromLatin1(SettingsFields[size_t(row.item)].name);
        QCOMPARE(ticked, (QStringList{u"CALL_FUNCTION"_s, u"MONITOR_ONOFF"_s, u"INPD2D_UPDOWN"_s,
                                      u"VIN_MONITOR"_s}));
        // Four rows make five lines. MONITOR_ONOFF "1010" is split by position, counted from 1:
        // the ones give "monitoron=1,3" and the zeros "monitoroff=2,4".
        QCOMPARE(window->LinesView->toPlainText(),
                 u"call=reboot=1,t5\nmonitoron=1,3\nmonitoroff=2,4\ndowninpd=1\nvinmon=0"_s);

        window->ApplyBtn->click();
        QVERIFY(
            QTest::qWaitFor([&] { return window->Summary->text().contains(u"confirmed"_s); }, 60000));
        QCOMPARE(window->Summary->text(), u"4 of 4 changes confirmed by the device."_s);
        // Progress counts lines, the summary above counts rows: hence 5 here and 4 there.
        QCOMPARE(window->Progress->value(), 5);
        QCOMPARE(rig.form.Settings.CALL_FUNCTION, "reboot=1,t5"_ba);
        QCOMPARE(rig.form.Settings.MONITOR_ONOFF, "1010"_ba);
        // The tabs have to follow the values read back: "1010" marks the first and third input,
        // "reboot=1,t5" selects entry 0 of the call response with output 1 checked, and "0" checks
        // the button that turns VIN monitoring off.
        QCOMPARE(rig.form.CGmonitoron->marks(), (QList<bool>{true, false, true, false}));
        QCOMPARE(rig.form.call->ItemIndex(), 0);
        QCOMPARE(rig.form.OUTx->checkedItems(), QList<int>{1});
        QVERIFY(rig.form.vinmonoff->isChecked());
        QCOMPARE(boxTexts(rig.modals), QList<QString>());
        window->close();
    }

    // A profile the window saves, pelmora-cli applies; one pelmora-cli
    // saves, the window applies. Each device ends as its profile says.
    void windowAndCommandLineShareProfiles()
    {
        // Needed by the two simulators that notAsProfile() ends, since it reads the settings they
        // write then. The one that pelmora-cli only saves from does without.
        const QStringList atExit = {u"--settings-at-exit"_s, u"--noise"_s};
        SimRig rig(Quiet + atExit);
        QVERIFY(rig.sim.started());
        rig.open();
        QVERIFY(rig.tabsFilled());
        const QString fromWindow = m_dir.filePath(u"from-window.json"_s);
        QVERIFY(saveFrom(rig, fromWindow));
        const ProfileRead windowSaved = readFile(fromWindow);
        QVERIFY2(windowSaved.profile, qPrintable(windowSaved.error));
        {
            SimProcess other(Quiet + OtherDevice + atExit);
            QVERIFY(other.started());
            QCOMPARE(cli({u"--port"_s, other.port, u"apply"_s, fromWindow}), 0);
            QCOMPARE(notAsProfile(other, *windowSaved.profile), QStringList());
        }

        const QString fromCli = m_dir.filePath(u"from-cli.json"_s);
        {
            // A fresh device with the other values: the one above took over the window's profile
            // and has ended.
            SimProcess other(Quiet + OtherDevice);
            QVERIFY(other.started());
            QCOMPARE(cli({u"--port"_s, other.port, u"save"_s, fromCli}), 0);
        }
        const ProfileRead cliSaved = readFile(fromCli);
        QVERIFY2(cliSaved.profile, qPrintable(cliSaved.error));
        // saveFrom() left the dialogs answering with the window's own file, so they have to be
        // pointed at the file from pelmora-cli.
        answerBoxes(rig.modals, fromCli);
        TProfileWindow *window = openWindow(rig.form, u"Apply profile…"_s);
        QVERIFY(window);
        window->ApplyBtn->click();
        QVERIFY(
            QTest::qWaitFor([&] { return window->Summary->text().contains(u"confirmed"_s); }, 60000));
        // One less than in saveThenApplyToAnotherDevice(), because the PIN stays unticked here.
        QCOMPARE(window->Summary->text(), u"21 of 21 changes confirmed by the device."_s);
        window->close();
        // Comes last because it ends the simulator that the window is connected to.
        QCOMPARE(notAsProfile(rig.sim, *cliSaved.profile), QStringList());
    }

    // Stop between lines, or the port lost between them: nothing more goes
    // out, the window says how far it got.
    void stoppedInTheMiddle_data()
    {
        QTest::addColumn<bool>("portLost");
        QTest::newRow("Stop") << false;
        QTest::newRow("port lost") << true;
    }
    void stoppedInTheMiddle()
    {
        QFETCH(bool, portLost);
        const QString path = m_dir.filePath(u"stop.json"_s);
        {
            SimRig source(Quiet);
            source.open();
            QVERIFY(source.tabsFilled());
            // Both data rows use the same file: the first one saves it, the second finds it there.
            if (!QFile::exists(path))
                QVERIFY(saveFrom(source, path));
        }
        // Each answer comes late, so there is time to act between lines.
        SimRig rig(Quiet + OtherDevice + QStringList{u"--delay"_s, u"400"_s});
        answerBoxes(rig.modals, path);
        rig.open();
        QVERIFY(rig.tabsFilled());
        TProfileWindow *window = openWindow(rig.form, u"Apply profile…"_s);
        QVERIFY(window);
        QList<int> tickedItems;
        // Kept from before Apply, because the check at the end needs the rows that were ticked at
        // the start, by item.
        for (const ProfileRow &row : window->tickedRows())
            tickedItems << row.item;
        // Counts rows but is compared with a number of lines below. The two agree because each row
        // ticked here makes one line, which would not hold for a row such as MONITOR_ONOFF with
        // its two.
        const qsizetype total = tickedItems.size();
        // Apply runs until it ends; the user acts from within it.
        QTimer user;
        // The click on Apply returns only at the end of the run, so the Stop has to come from a
        // timer that fires while the run processes events.
        connect(&user, &QTimer::timeout, window, [&] {
            // Acting only after two lines makes sure the run is in its middle, with some lines
            // taken and some still to go.
            if (window->Progress->value() < 2)
                return;
            // Stopped first, so that the kill or the click happens once.
            user.stop();
            if (portLost)
                rig.sim.process.kill();
            else
                window->StopBtn->click();
        });
        user.start(10);
        window->ApplyBtn->click();
        const int sent = window->Progress->value();
        // The upper bound catches a run that got through all its lines before the timer could act;
        // such a run would test nothing.
        QVERIFY2(sent >= 2 && sent < total, qPrintable(window->Summary->text()));
        const QString expected = (portLost ? u"The port was lost after %1 of %2 lines."_s
                                           : u"Stopped after %1 of %2 lines."_s)
                                     .arg(sent)
                                     .arg(total);
        QVERIFY2(window->Summary->text().startsWith(expected), qPrintable(window->Summary->text()));
        if (portLost) {
            QVERIFY(!rig.form.LazSerial->Active());
            return;
        }
        // The device took exactly the lines sent, and no more.
        QTest::qWait(1500);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const TProfile wanted = *readProfile(file.readAll()).profile;
        int taken = 0;
        // Every ticked row differed before Apply, so one that now matches was taken by the device.
        // The count has to equal the lines sent: fewer means a line was lost, more means one went
        // out after the Stop.
        for (const ProfileRow &row : compareProfiles(wanted, fetchDeviceProfile(&rig.form)))
            taken += tickedItems.contains(row.item) && !row.differs ? 1 : 0;
        QCOMPARE(taken, sent);
        window->close();
    }

    // The device restarts as the last line goes out: the read-back waits for
    // its port to come back, and the window ends saying what was confirmed,
    // with no box about a closed port. A name typed without a suffix is
    // saved with ".json".
    void restartWhileReadingBack()
    {
        // Declared before the rig that gets its path, so the directory is removed only after the
        // simulator has ended.
        QTemporaryDir runtime;
        SimRig rig(Quiet + QStringList{u"--delay"_s, u"400"_s, u"--down-time"_s, u"500"_s},
                   runtime.path());
        rig.open();
        QVERIFY(rig.tabsFilled());
        const QString typed = m_dir.filePath(u"restart"_s);
        QVERIFY(saveFrom(rig, typed + u".json"_s));  // the dialog got the name without suffix
        QVERIFY(!QFile::exists(typed));
        QFile file(typed + u".json"_s);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Changes the name alone, so the profile differs from the device in one row. If the text
        // were not found, the check for one ticked row below would fail.
        const QByteArray text = file.readAll().replace("\"NAME\": \"Pelmora\"",
                                                       "\"NAME\": \"Restarted\"");
        // Reading left the position at the end of the file. Cutting the file to nothing brings it
        // back to the start, where the new text has to begin.
        file.resize(0);
        file.write(text);
        file.close();

        answerBoxes(rig.modals, typed + u".json"_s);
        TProfileWindow *window = openWindow(rig.form, u"Apply profile…"_s);
        QVERIFY(window);
        QCOMPARE(window->tickedRows().size(), 1);
        QTimer user;
        connect(&user, &QTimer::timeout, window, [&] {
            // The answer to the only line is 400 ms away at this point, so the restart goes out
            // behind that line and hits the reading back that follows.
            if (!window->Summary->text().startsWith(u"Sending line 1 of 1"_s))
                return;
            user.stop();
            rig.form.LazSerial->WriteData("restart\r\n");
        });
        user.start(10);
        window->ApplyBtn->click();
        const QString summary = window->Summary->text();
        // The line did go out, so the summary must not call it unsent; it has to say that nothing
        // was confirmed and name the logout as the reason.
        QVERIFY2(summary.startsWith(u"All 1 lines sent, but none confirmed"_s)
                     && summary.contains(u"logged out"_s),
                 qPrintable(summary));
        // Active again, although the port was gone for the 500 ms of the restart.
        QVERIFY(rig.form.LazSerial->Active());
        QCOMPARE(boxTexts(rig.modals), QList<QString>());
        window->close();
    }

    // A logout while applying: nothing more goes out, and the code prompt
    // waits until the window is closed.
    void logoutWhileApplying()
    {
        // No simulator here: the test plays the device itself at the other end of the line, so it
        // can log out at an exact line.
        Rig rig;
        QCOMPARE(rig.open(), StateRequestBytes);
        TProfile device;
        QList<QByteArray> fields;
        // Sets every field to "1" and collects the same values in the order of SettingsFields, so
        // the frame built from them below matches this profile field by field.
        for (const SettingsField &f : SettingsFields)
            fields << (device.settings.*f.member = "1");
        // Differs from the device in the four fields set below, which gives the four ticked rows
        // and the "of 4" in the summary.
        TProfile wanted = device;
        wanted.settings.ACNUMBER = "3";
        wanted.settings.NAME = "Garage";
        wanted.settings.VINHIS = "40";
        wanted.settings.HTTPURL = "u";
        const QString path = m_dir.filePath(u"logout.json"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(writeProfile(wanted, u"1.42"_s, QDateTime::currentDateTimeUtc()));
        file.close();

        // The device answers the frame requests, takes the first line, and
        // logs out at the second.
        QByteArray pending, afterLogout;
        int lines = 0;
        QTimer deviceSide;
        connect(&deviceSide, &QTimer::timeout, &rig.form, [&] {
            char buffer[512];
            const ssize_t n = ::read(rig.device.masterFd(), buffer, sizeof buffer);
            if (n <= 0)
                return;
            pending.append(buffer, n);
            // Checked before the lines of this read are counted, so the read that brings the
            // second line is not recorded itself; what arrives in later reads is.
            if (lines >= 2)
                afterLogout.append(buffer, n);
            // Takes whole lines only. A line cut off at the end of a read stays in pending until
            // the rest arrives, and the 2 covers its "\r\n".
            for (qsizetype eol; (eol = pending.indexOf("\r\n")) >= 0; pending.remove(0, eol + 2)) {
                const QByteArray line = pending.left(eol);
                if (line == "setread")
                    rig.device.write("*" + fields.join('\x1e') + "####\r\n");
                else if (line == "numread=1")
                    rig.device.write("^\x1e\x1e\x1e&&&&\r\n");
                else
                    rig.device.write(++lines == 2 ? "----\r\n" : "OK\r\n");
            }
        });
        deviceSide.start(10);
        // Answers by kind of dialog. The progress box and the profile window are left alone, the
        // file dialog gets the profile, and what remains is taken as the code prompt and gets
        // "1234".
        rig.modals.expectAny([path](QWidget *dialog) {
            if (qobject_cast<QProgressDialog *>(dialog) || qobject_cast<TProfileWindow *>(dialog))
                return;
            if (qobject_cast<QFileDialog *>(dialog)) {
                Modals::saveAs(path)(dialog);
            } else {
                Modals::type(u"1234"_s)(dialog);
            }
        });

        TProfileWindow *window = openWindow(rig.form, u"Apply profile…"_s);
        QVERIFY(window);
        QCOMPARE(window->tickedRows().size(), 4);
        window->ApplyBtn->click();
        QVERIFY2(window->Summary->text().startsWith(u"The device logged out after 2 of 4 lines"_s),
                 qPrintable(window->Summary->text()));
        // Time for a third line or an early code prompt to show up; neither may come while the
        // window is open.
        QTest::qWait(500);
        QCOMPARE(afterLogout, QByteArray());
        QVERIFY(!boxTexts(rig.modals).contains(u"Enter code:"_s));

        window->close();
        // Closing the window lets the prompt through. The code goes out first, and then the
        // requests that fetch the device's state again.
        QTRY_VERIFY_WITH_TIMEOUT(afterLogout.contains("1234\r\ninpread\r\nsetread\r\n"), 5000);
        QVERIFY(boxTexts(rig.modals).contains(u"Enter code:"_s));
    }

    // Files that are no profile, damaged or from a newer program are refused
    // with their name, before anything is sent.
    void badFileIsRefusedByName()
    {
        SimRig rig(Quiet);
        const QString path = m_dir.filePath(u"console.txt"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Starts and ends like a settings frame of the device, as a saved console might, but it is
        // no profile.
        file.write("*Pelmora\x1e####\r\n");
        file.close();
        answerBoxes(rig.modals, path);
        menuItem(rig.form, u"Compare with profile…"_s)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(rig.modals.seen.size(), 2, 10000);  // file dialog, error
        // Entry 0 is the file dialog, so the error box is entry 1.
        QVERIFY(rig.modals.seen[1].text.contains(u"The file "_s + path
                                                 + u" cannot be used: it is not a device profile"_s));
        QVERIFY(rig.modals.seen[1].text.contains(u"Nothing was sent."_s));
        QVERIFY(!rig.form.findChild<TProfileWindow *>());
    }

    // With no device, a profile is compared with a second file; the filter
    // shows the differences alone.
    void twoFilesWithoutDevice()
    {
        TProfile a, b;
        a.settings.NAME = "A";
        b.settings.NAME = "B";
        // The second and last difference between the two, in a number this time, so the comparison
        // has to cover both settings and numbers.
        b.numbers[1] = "+2";
        const QString pathA = m_dir.filePath(u"a.json"_s), pathB = m_dir.filePath(u"b.json"_s);
        for (const auto &[path, profile] : {std::pair{pathA, a}, std::pair{pathB, b}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(writeProfile(profile, u"1.42"_s, QDateTime::currentDateTimeUtc()));
        }
        TFormProgram form;
        Modals modals;
        // Used up in order: the first file dialog gets a.json, the second b.json. The handler
        // holds a reference, so the list has to live as long as dialogs may open.
        QStringList answers = {pathA, pathB};
        modals.expectAny([&answers](QWidget *dialog) {
            if (qobject_cast<QFileDialog *>(dialog))
                Modals::saveAs(answers.takeFirst())(dialog);
        });
        TProfileWindow *window = openWindow(form, u"Compare with profile…"_s);
        QVERIFY(window);
        QVERIFY(window->windowTitle().contains(u"a.json"_s)
                && window->windowTitle().contains(u"b.json"_s));
        QCOMPARE(window->Summary->text(), u"2 of 46 rows differ."_s);
        window->OnlyDifferences->setChecked(true);
        QCOMPARE(visibleRows(window->Table), 2);
        // Without a device there is nothing to apply to, so the button is hidden rather than only
        // disabled.
        QVERIFY(!window->ApplyBtn->isVisible());
        window->close();
    }

private:
    // Lives as long as the test object, so the files last through all tests and are removed with
    // the directory at the end.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestProfiles)
#include "tst_profiles.moc"
