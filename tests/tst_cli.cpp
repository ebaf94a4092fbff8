// pelmora-cli as a script runs it: the built program against the simulator
// (talking in the background) and against pseudo-terminal devices that stay
// silent, are pulled mid-apply or do not take a line.
#include "decode/profile_core.h"
#include "decode/samples_core.h"
#include "device_frames.h"
#include "pty_device.h"
#include "sim_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    int code = -1;
    QByteArray out, err;
};

// Runs pelmora-cli to its end with PELMORA_CODE set to code (unset when empty).
Run cli(const QStringList &args, const QString &code = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"PELMORA_CODE"_s);
    if (!code.isEmpty())
        env.insert(u"PELMORA_CODE"_s, code);
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(qEnvironmentVariable("PELMORA_CLI"), args);
    Run run;
    if (!process.waitForFinished(60000)) {
        qWarning("pelmora-cli %s did not end", qPrintable(args.join(u' ')));
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    if (run.code != 0 && run.code != 1)
        qInfo("pelmora-cli %s: %s", qPrintable(args.join(u' ')), run.err.constData());
    return run;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &text, QFile::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size()
           && file.setPermissions(permissions);
}

// A device on a pseudo-terminal, logged in, that answers the state requests
// while pelmora-cli runs; what it does with a "name=" line is the test's.
// Returns the program's end.
Run fakeDevice(PtyDevice &device, const QStringList &args,
               const std::function<void(PtyDevice &)> &onName)
{
    QHash<QByteArray, QByteArray> values;
    for (const SettingsField &field : SettingsFields)
        values.insert(field.name, " ");  // as the device sends an empty field
    values.insert("NAME", "Fake");
    values.insert("TIME", "3");
    values.insert("GPRSAPN", R"("","","")");
    QProcess process;
    // The program holds only its own end of the line: the device's end, closed
    // by the test, hangs it up.
    process.setChildProcessModifier([&device] {
        ::close(device.masterFd());
        ::close(device.slaveFd());
    });
    process.start(qEnvironmentVariable("PELMORA_CLI"), args);
    QByteArray heard;
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 60000) {
        heard += device.readAvailable(20);
        for (qsizetype end; (end = heard.indexOf('\n')) >= 0; heard.remove(0, end + 1)) {
            const QByteArray line = heard.first(end).trimmed();
            if (line == "setread")
                device.write(settingsFrame(values));
            else if (line == "numread=1")
                device.write("^+48111\x1E \x1E \x1E &&&&\r\n");
            else if (line == "inpread")
                device.write('!' + QByteArrayList(29, "1").join('\x1E') + "@@@@\r\n");
            else if (line.startsWith("name="))
                onName(device);
        }
        process.waitForFinished(1);
    }
    Run run;
    run.code = process.state() == QProcess::NotRunning ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    process.kill();
    process.waitForFinished();
    return run;
}

}  // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_CLI"), "PELMORA_CLI is not set");
    }

    // The command line: help, usage errors, and no Qt Gui or Widgets loaded.
    void commandLine()
    {
        const Run help = cli({u"--help"_s});
        QCOMPARE(help.code, 0);
        for (const char *word : {"ports", "state", "save", "compare", "apply", "send", "monitor",
                                 "provision", "Exit codes", "--code-file", "--dry-run"})
            QVERIFY2(help.out.contains(word), word);
        const QList<QStringList> usage = {
            {},
            {u"frob"_s},
            {u"state"_s},
            {u"--port"_s, u"/dev/null"_s, u"compare"_s},
            {u"monitor"_s, u"--port"_s, u"x"_s, u"--every"_s, u"soon"_s},
            {u"--code"_s, u"1234"_s, u"state"_s},
            {u"provision"_s, u"--port"_s, u"x"_s},
            {u"provision"_s, u"p.json"_s, u"--port"_s, u"x"_s, u"--dry-run"_s}};
        for (const QStringList &args : usage) {
            const Run run = cli(args);
            QVERIFY2(run.code == 2, qPrintable(args.join(u' ')));
            QVERIFY(!run.err.isEmpty());
        }
        const Run ports = cli({u"ports"_s, u"--json"_s});
        QCOMPARE(ports.code, 0);
        QVERIFY(QJsonDocument::fromJson(ports.out).isArray());

        QProcess ldd;
        ldd.start(u"ldd"_s, {qEnvironmentVariable("PELMORA_CLI")});
        QVERIFY(ldd.waitForFinished(30000));
        const QByteArray libraries = ldd.readAllStandardOutput();
        QVERIFY(libraries.contains("libQt6SerialPort"));
        QVERIFY(!libraries.contains("libQt6Gui"));
        QVERIFY(!libraries.contains("libQt6Widgets"));
    }

    // state, save, compare, apply, send and monitor against a simulator that
    // talks by itself; the code from an owner-only file.
    void commands()
    {
        SimProcess sim({u"--no-link"_s, u"--noise"_s, u"--set"_s, u"NAME=Gate 1"_s});
        QVERIFY2(sim.started(), qPrintable(sim.errors()));
        QTemporaryDir dir;
        const QString codeFile = dir.filePath(u"code"_s);
        QVERIFY(writeFile(codeFile, sim.code.toUtf8() + '\n',
                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::WriteOwner));
        const QStringList device = {u"--port"_s, sim.port, u"--code-file"_s, codeFile};
        // A code file others can read is refused before the port is opened.
        QCOMPARE(cli(QStringList{u"state"_s} + device).code, 2);
        QVERIFY(QFile::setPermissions(codeFile, QFile::ReadOwner | QFile::WriteOwner));

        // state --json: every field by its profile key, secrets starred unless asked for.
        const Run state = cli(device + QStringList{u"state"_s, u"--json"_s});
        QCOMPARE(state.code, 0);
        const QJsonObject root = QJsonDocument::fromJson(state.out).object();
        QCOMPARE(root.value(u"port"_s).toString(), sim.port);
        const QJsonObject settings = root.value(u"settings"_s).toObject();
        QCOMPARE(settings.size(), SettingsFieldCount);
        QCOMPARE(settings.value(u"NAME"_s).toString(), u"Gate 1"_s);
        QVERIFY(!settings.value(u"CODE"_s).toString().contains(sim.code));
        QCOMPARE(root.value(u"numbers"_s).toArray().size(), ProfileNumberCount);
        QStringList columns;
        for (QLatin1StringView title : RowTitles)
            columns << title;
        columns.sort();
        QCOMPARE(root.value(u"inputs"_s).toObject().keys(), columns);
        const Run secrets = cli(device + QStringList{u"state"_s, u"--json"_s, u"--with-secrets"_s});
        QCOMPARE(QJsonDocument::fromJson(secrets.out)[u"settings"_s][u"CODE"_s].toString(), sim.code);
        const Run table = cli(device + QStringList{u"state"_s});
        QCOMPARE(table.code, 0);
        QVERIFY(table.out.contains("Gate 1"));
        QVERIFY(!table.out.contains(sim.code.toUtf8() + '\n'));

        // save: owner-only, read by the window's reader, written by its writer.
        const QString saved = dir.filePath(u"saved.json"_s);
        QCOMPARE(cli(device + QStringList{u"save"_s, saved}).code, 0);
        QCOMPARE(QFile::permissions(saved) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray text = readAll(saved);
        const ProfileRead read = readProfile(text);
        QVERIFY2(read.profile, qPrintable(read.error));
        QCOMPARE(read.profile->settings.NAME, "Gate 1");
        QCOMPARE(writeProfile(*read.profile, read.info.program.section(u' ', 1),
                              QDateTime::fromString(read.info.saved, Qt::ISODate)),
                 text);
        const Run toStdout = cli(device + QStringList{u"save"_s, u"-"_s});
        QCOMPARE(toStdout.code, 0);
        QVERIFY(readProfile(toStdout.out).profile);

        // A profile as the window writes it, with another NAME and number 3.
        TProfile wanted = *read.profile;
        wanted.settings.NAME = "Gate 2";
        wanted.numbers[2] = "+48600999888";
        const QString profile = dir.filePath(u"wanted.json"_s);
        QVERIFY(writeFile(profile, writeProfile(wanted, u"1.42"_s, QDateTime::currentDateTimeUtc()),
                          QFile::ReadOwner | QFile::WriteOwner));
        const Run compare = cli(device + QStringList{u"compare"_s, profile, u"--json"_s});
        QCOMPARE(compare.code, 1);
        const QJsonArray differences = QJsonDocument::fromJson(compare.out).array();
        QCOMPARE(differences.size(), 2);
        QCOMPARE(differences[0].toObject(),
                 (QJsonObject{
                     {u"key"_s, u"NAME"_s}, {u"profile"_s, u"Gate 2"_s}, {u"device"_s, u"Gate 1"_s}}));
        QCOMPARE(differences[1].toObject(), (QJsonObject{{u"key"_s, u"number3"_s},
                                                         {u"profile"_s, u"+48600999888"_s},
                                                         {u"device"_s, u""_s}}));
        const Run dryRun = cli(device + QStringList{u"apply"_s, profile, u"--dry-run"_s});
        QCOMPARE(dryRun.code, 0);
        QCOMPARE(dryRun.out.count('\n'), 2);
        QVERIFY(dryRun.out.contains("name=Gate 2"));
        QCOMPARE(cli(device + QStringList{u"compare"_s, profile}).code, 1);  // nothing was sent
        QCOMPARE(cli(device + QStringList{u"apply"_s, profile}).code, 0);
        QCOMPARE(cli(device + QStringList{u"compare"_s, profile}).code, 0);

        // send: the answer is printed, secrets starred.
        const Run send = cli(device + QStringList{u"send"_s, u"help"_s});
        QCOMPARE(send.code, 0);
        QVERIFY(send.out.contains("inpread"));
        const Run code = cli(device + QStringList{u"send"_s, u"code?"_s});
        QCOMPARE(code.code, 0);
        QVERIFY2(code.out.contains("CODE: ****") && !code.out.contains("1234"), code.out.constData());

        // monitor: the Trends CSV's header, then one row per reading.
        const Run monitor = cli(
            device + QStringList{u"monitor"_s, u"--count"_s, u"3"_s, u"--every"_s, u"0.1"_s});
        QCOMPARE(monitor.code, 0);
        const QByteArrayList rows = monitor.out.split('\n');
        QCOMPARE(rows.size(), 5);  // and the empty end
        QCOMPARE(rows[0] + '\n', csvHeader());
        QCOMPARE(rows[1].split(',').size(), 2 + RowCount);
        QCOMPARE(rows[1].split(',')[1], "Gate 2");
    }

    // The code goes out only once the device has asked for it: none to give
    // (2), or refused (4). Each on a device just started, which asks once.
    void login()
    {
        {
            SimProcess sim({u"--no-link"_s, u"--noise"_s});
            QVERIFY2(sim.started(), qPrintable(sim.errors()));
            const Run noCode = cli({u"state"_s, u"--port"_s, sim.port});
            QCOMPARE(noCode.code, 2);
            QVERIFY(noCode.err.startsWith("pelmora-cli: " + sim.port.toUtf8()));
        }
        SimProcess sim({u"--no-link"_s, u"--noise"_s});
        QVERIFY2(sim.started(), qPrintable(sim.errors()));
        const Run wrong = cli({u"state"_s, u"--port"_s, sim.port}, sim.code == u"1"_s ? u"2"_s : u"1"_s);
        QCOMPARE(wrong.code, 4);
        QVERIFY(wrong.err.contains("refused"));
    }

    // On a terminal the code is asked for, and what is typed is not shown.
    void codePrompt()
    {
        SimProcess sim({u"--no-link"_s, u"--noise"_s});
        QVERIFY2(sim.started(), qPrintable(sim.errors()));
        const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(terminal >= 0 && ::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"PELMORA_CODE"_s);
        process.setProcessEnvironment(env);
        process.setStandardInputFile(QString::fromLocal8Bit(::ptsname(terminal)));
        process.start(qEnvironmentVariable("PELMORA_CLI"), {u"state"_s, u"--port"_s, sim.port});
        QByteArray err;
        QTRY_VERIFY2_WITH_TIMEOUT((err += process.readAllStandardError()).contains("Enter code: "),
                                  "no \"Enter code:\" prompt", 20000);
        const QByteArray typed = sim.code.toUtf8() + '\n';
        QCOMPARE(::write(terminal, typed.constData(), size_t(typed.size())), typed.size());
        QVERIFY2(process.waitForFinished(60000), "pelmora-cli did not end after the code was typed");
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(process.readAllStandardOutput().contains("Settings of"));
        char echoed[64];
        QCOMPARE(::read(terminal, echoed, sizeof(echoed)), -1);  // nothing shown back
        ::close(terminal);
    }

    // A silent device gets only the state requests, never the code, and the
    // program gives up within seconds; a missing port and a bad profile file
    // send nothing.
    void silentAndMissing()
    {
        PtyDevice device;
        QElapsedTimer clock;
        clock.start();
        const Run silent = cli({u"state"_s, u"--port"_s, device.path()}, u"1234"_s);
        QCOMPARE(silent.code, 4);
        QVERIFY(clock.elapsed() < 20000);
        QCOMPARE(device.readAvailable(), "inpread\r\nsetread\r\nnumread=1\r\n"_ba);

        QTemporaryDir dir;
        const QString bad = dir.filePath(u"bad.json"_s);
        QVERIFY(writeFile(bad, "{}", QFile::ReadOwner | QFile::WriteOwner));
        for (const QString &command : {u"apply"_s, u"provision"_s})
            for (const QString &path : {bad, dir.filePath(u"missing.json"_s)}) {
                const Run run = cli({command, path, u"--port"_s, device.path()}, u"1234"_s);
                QCOMPARE(run.code, 5);
                QVERIFY(run.err.contains(path.toUtf8()));
            }
        QVERIFY(device.quiet(100));
        QCOMPARE(cli({u"state"_s, u"--port"_s, dir.filePath(u"ttyNone"_s)}).code, 3);
    }

    // Apply on a device that is pulled at the first line (3), and on one that
    // answers the line but keeps its old value (1).
    void applyFailures()
    {
        QTemporaryDir dir;
        TProfile wanted;
        wanted.settings.NAME = "New";
        wanted.settings.TIME = "3";
        wanted.numbers[0] = "+48111";
        wanted.numbers[1] = "+48222";  // a second line, after NAME
        const QString profile = dir.filePath(u"p.json"_s);
        QVERIFY(writeFile(profile, writeProfile(wanted, u"1.42"_s, QDateTime::currentDateTimeUtc()),
                          QFile::ReadOwner | QFile::WriteOwner));
        {
            PtyDevice device;
            const Run lost = fakeDevice(device, {u"apply"_s, profile, u"--port"_s, device.path()},
                                        [](PtyDevice &d) { d.hangUp(); });
            QVERIFY2(lost.code == 3, lost.err.constData());
            QVERIFY2(lost.err.contains("lost after 1 of 2 lines"), lost.err.constData());
        }
        {
            PtyDevice device;
            const Run kept = fakeDevice(device, {u"apply"_s, profile, u"--port"_s, device.path()},
                                        [](PtyDevice &d) { d.write("OK\r\n"); });
            QVERIFY2(kept.code == 1, kept.err.constData());
            QVERIFY2(kept.err.contains("NAME"), kept.err.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
