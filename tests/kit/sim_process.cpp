/*
 * Starts the simulator named by PELMORA_SIM and blocks until it has printed its port and access
 * code, or has ended or run out of time. A failed start leaves both strings empty and a warning
 * that tells why. The destructor ends the process.
 */
#include "sim_process.h"

#include <QDeadlineTimer>
#include <QTest>

using namespace Qt::StringLiterals;

SimProcess::SimProcess(const QStringList &args, const QString &runtimeDir, int timeoutMs)
{
    QStringList all = QStringList(args) << u"--exit-with-parent"_s;
    if (runtimeDir.isEmpty()) {
        if (!args.contains(u"--link"_s))
            all << u"--no-link"_s;
    } else {
        // Starts from a copy of the system's environment, since setProcessEnvironment() replaces
        // the whole of it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_RUNTIME_DIR"_s, runtimeDir);
        process.setProcessEnvironment(env);
    }
    process.start(qEnvironmentVariable("PELMORA_SIM"), all);
    QDeadlineTimer deadline(timeoutMs);
    // A slow start (a loaded machine, a sanitizer build) is no failure: wait
    // for the two lines until the deadline, not just for a first pause.
    while (!deadline.hasExpired() && code.isEmpty() && process.state() != QProcess::NotRunning) {
        // Short waits let the loop recheck the deadline and whether the process still runs.
        process.waitForReadyRead(100);
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            // The first line that is not blank is the port. A later "code: 1234" gives "1234", the
            // prefix being six characters long.
            if (port.isEmpty())
                port = line;
            else if (line.startsWith(u"code: "_s))
                code = line.mid(6);
        }
    }
    if (code.isEmpty()) {
        const QString state = process.state() != QProcess::NotRunning
                                  ? u"no port and code within %1 ms"_s.arg(timeoutMs)
                              : process.error() == QProcess::FailedToStart ? process.errorString()
                              : process.exitStatus() == QProcess::CrashExit
                                  ? u"it crashed"_s
                                  : u"it ended with exit code %1"_s.arg(process.exitCode());
        qWarning("the simulator %s did not start: %s; its stderr: %s",
                 qPrintable(qEnvironmentVariable("PELMORA_SIM")), qPrintable(state),
                 qPrintable(errors()));
        // A port may have come without a code; cleared, it cannot pass for a successful start.
        port.clear();
    }
}

QString SimProcess::errors()
{
    // Reading drains the pipe, so the output is gathered here and each call returns all of it so
    // far.
    m_errors += process.readAllStandardError();
    return QString::fromLocal8Bit(m_errors).trimmed();
}

SimProcess::~SimProcess()
{
    if (QTest::currentTestFailed())
        qWarning("the simulator's stderr: %s", qPrintable(errors()));
    // Asks first and kills only after two seconds.
    process.terminate();
    if (!process.waitForFinished(2000))
        process.kill();
}
