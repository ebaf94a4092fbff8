// pelmora-cli provision as a station runs it: simulated devices plugged in
// one after another under one port name, talking in the background, one of
// them with another code; and the station ended by a signal while it waits.
#include "pty_device.h"
#include "sim_process.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The profile's settings where the simulator's defaults differ.
const QStringList ProfileSets = {u"NAME=Station"_s, u"HTTPURL=http://station.example/in"_s,
                                 u"ACNUMBER=3"_s, u"number1=+48111222333"_s};

QStringList setArgs(const QStringList &sets)
{
    QStringList args;
    for (const QString &set : sets)
        args << u"--set"_s << set;
    return args;
}

// The station, started with the code 1234 in its environment.
struct Station {
    QProcess process;

    // childSetup runs in the child before the program starts.
    explicit Station(const QStringList &args, const std::function<void()> &childSetup = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"PELMORA_CODE"_s, u"1234"_s);
        process.setProcessEnvironment(env);
        if (childSetup)
            process.setChildProcessModifier(childSetup);
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(qEnvironmentVariable("PELMORA_CLI"), args);
    }
    ~Station()
    {
        process.kill();
        process.waitForFinished();
    }
    // The next line it prints, or empty (with a warning) when none comes.
    QByteArray nextLine(int timeoutMs = 60000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!process.canReadLine() && !deadline.hasExpired()
               && process.state() != QProcess::NotRunning)
            process.waitForReadyRead(100);
        if (process.canReadLine())
            return process.readLine().trimmed();
        qWarning("the station printed no line within %d ms; its stderr: %s", timeoutMs,
                 process.readAllStandardError().constData());
        return {};
    }
    bool ended(int timeoutMs = 30000)
    {
        if (process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs))
            return true;
        qWarning("the station did not end within %d ms", timeoutMs);
        return false;
    }
};

// A profile as pelmora-cli saves it from a device with ProfileSets.
QString saveProfile(const QTemporaryDir &dir)
{
    SimProcess sim(QStringList{u"--logged-in"_s} + setArgs(ProfileSets));
    if (!sim.started())
        return {};
    const QString path = dir.filePath(u"station.json"_s);
    QProcess save;
    save.start(qEnvironmentVariable("PELMORA_CLI"), {u"--port"_s, sim.port, u"save"_s, path});
    return save.waitForFinished(60000) && save.exitCode() == 0 ? path : QString();
}

// The settings a simulator had when it ended, FIELD=VALUE lines.
QStringList settingsAtExit(SimProcess &sim)
{
    sim.process.terminate();
    if (!sim.process.waitForFinished(10000))
        return {};
    return sim.errors().split(u'\n');
}

}  // namespace

class TestProvision : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_CLI"), "PELMORA_CLI is not set");
    }

    // Five devices in a row on one port, each with other settings; the third
    // has another code, the fourth is pulled before it answers. Each gets
    // its line as soon as it is done, the good ones end as the profile says,
    // the failed ones as they were.
    void fiveDevicesInARow()
    {
        QTemporaryDir dir;
        const QString profile = saveProfile(dir);
        QVERIFY(!profile.isEmpty());
        const QString port = dir.filePath(u"ttyStation"_s);
        struct Plug {
            QStringList args;
            QString line;  // after "N. ", and for a good one the time
        };
        const QString good = u"Brama %1 (%2): %3 of %3 lines confirmed in "_s;
        const QList<Plug> plugs = {
            {setArgs({u"NAME=Brama 1"_s}), good.arg(1).arg(port).arg(4)},
            {setArgs({u"NAME=Brama 2"_s, ProfileSets[1]}), good.arg(2).arg(port).arg(3)},
            {QStringList{u"--code"_s, u"4321"_s} + setArgs({u"NAME=Brama 3"_s}),
             port + u": the device refused the code"_s},
            {QStringList{u"--delay"_s, u"5000"_s, u"--hangup-after"_s, u"2"_s}
                 + setArgs({u"NAME=Brama 4"_s}),
             port + u": the port was lost"_s},
            {setArgs({u"NAME=Brama 5"_s, ProfileSets[2], ProfileSets[3]}), good.arg(5).arg(port).arg(2)},
        };
        std::unique_ptr<SimProcess> sim = std::make_unique<SimProcess>(
            QStringList{u"--link"_s, port, u"--noise"_s, u"--settings-at-exit"_s} + plugs[0].args);
        QVERIFY(sim->started());
        Station station({u"--port"_s, port, u"provision"_s, profile, u"--count"_s, u"5"_s});
        for (int i = 0; i < plugs.size(); ++i) {
            const QString line = QString::fromUtf8(station.nextLine());
            const QString wanted = u"%1. %2"_s.arg(i + 1).arg(plugs[i].line);
            const bool failed = !plugs[i].line.startsWith(u"Brama"_s);
            QVERIFY2(failed ? line == wanted
                            : line.startsWith(wanted)
                                  && QRegularExpression(u"^\\d+\\.\\d s$"_s)
                                         .match(line.mid(wanted.size()))
                                         .hasMatch(),
                     qPrintable(line));
            const QStringList settings = settingsAtExit(*sim);
            for (const QString &set : ProfileSets.sliced(failed ? 0 : 1))
                QVERIFY2(settings.contains(set) != failed, qPrintable(set));
            QVERIFY(settings.contains(failed ? u"NAME=Brama %1"_s.arg(i + 1) : u"NAME=Station"_s));
            sim.reset();
            if (i + 1 < plugs.size()) {
                sim = std::make_unique<SimProcess>(
                    QStringList{u"--link"_s, port, u"--noise"_s, u"--settings-at-exit"_s}
                    + plugs[i + 1].args);
                QVERIFY(sim->started());
            }
        }
        QCOMPARE(station.nextLine(), "3 of 5 devices provisioned; failed: 3, 4.");
        QVERIFY(station.ended());
        QCOMPARE(station.process.exitCode(), 1);
    }

    // Ctrl+C in the middle of a device: nothing more is sent, no line is
    // cut, and the device's line says how far it got.
    void signalWhileApplying()
    {
        QTemporaryDir dir;
        const QString profile = saveProfile(dir);
        QVERIFY(!profile.isEmpty());
        const QString port = dir.filePath(u"ttyStation"_s);
        SimProcess sim({u"--link"_s, port, u"--noise"_s, u"--delay"_s, u"300"_s, u"--settings-at-exit"_s,
                        u"--set"_s, u"NAME=Brama 1"_s});
        QVERIFY(sim.started());
        PtyDevice terminal;  // the station's standard error: its progress shows there
        Station station({u"--port"_s, port, u"provision"_s, profile}, [&terminal] {
            ::dup2(terminal.slaveFd(), STDERR_FILENO);
            ::close(terminal.masterFd());
        });
        QByteArray shown;
        QDeadlineTimer deadline(60000);
        while (!shown.contains("Sending line 2 of 4") && !deadline.hasExpired())
            shown += terminal.readAvailable(20);
        QVERIFY2(shown.contains("Sending line 2 of 4"), shown.constData());
        ::kill(pid_t(station.process.processId()), SIGINT);

        const QString line = QString::fromUtf8(station.nextLine());
        const QRegularExpressionMatch match =
            QRegularExpression(
                u"^1\\. Brama 1 \\(%1\\): stopped after ([1-4]) of 4 lines; none was read back$"_s.arg(
                    QRegularExpression::escape(port)))
                .match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        QCOMPARE(station.nextLine(), "0 of 1 devices provisioned; failed: 1.");
        QVERIFY(station.ended());
        QCOMPARE(station.process.exitCode(), 1);
        const QStringList settings = settingsAtExit(sim);
        qsizetype taken = 0;
        for (const QString &set : ProfileSets)
            taken += settings.contains(set) ? 1 : 0;
        QCOMPARE(taken, match.captured(1).toLongLong());  // each line sent whole, none after
    }

    // Ctrl+C (or a TERM) while the station waits for the next device ends it
    // at once with the summary; every device it had succeeded.
    void signalWhileWaiting_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("json");
        QTest::newRow("SIGINT, lines") << SIGINT << false;
        QTest::newRow("SIGTERM, JSON lines") << SIGTERM << true;
    }
    void signalWhileWaiting()
    {
        QFETCH(int, signal);
        QFETCH(bool, json);
        QTemporaryDir dir;
        const QString profile = saveProfile(dir);
        QVERIFY(!profile.isEmpty());
        const QString port = dir.filePath(u"ttyStation"_s);
        auto sim = std::make_unique<SimProcess>(
            QStringList{u"--link"_s, port, u"--noise"_s, u"--set"_s, u"NAME=Brama 1"_s});
        QVERIFY(sim->started());
        QStringList args = {u"--port"_s, port, u"provision"_s, profile};
        if (json)
            args << u"--json"_s;
        Station station(args);
        const QByteArray line = station.nextLine();
        if (json) {
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            QCOMPARE(object.value(u"device"_s).toInt(), 1);
            QCOMPARE(object.value(u"port"_s).toString(), port);
            QCOMPARE(object.value(u"name"_s).toString(), u"Brama 1"_s);
            QCOMPARE(object.value(u"ok"_s).toBool(), true);
            QCOMPARE(object.value(u"lines"_s).toInt(), 4);
            QCOMPARE(object.value(u"confirmed"_s).toInt(), 4);
            QCOMPARE(object.value(u"error"_s).toString(), QString());
        } else {
            QVERIFY2(line.startsWith("1. Brama 1 ("), line.constData());
        }
        sim.reset();  // unplugged: the station waits for the next one
        QVERIFY(!station.process.waitForFinished(500));
        ::kill(pid_t(station.process.processId()), signal);
        QVERIFY(station.ended());
        QCOMPARE(station.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(station.process.exitCode(), 0);
        const QByteArray summary = json ? station.process.readAllStandardError().trimmed()
                                        : station.nextLine();
        QCOMPARE(summary, "1 of 1 devices provisioned.");
        if (json)
            QCOMPARE(station.process.readAllStandardOutput(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestProvision)
#include "tst_provision.moc"
