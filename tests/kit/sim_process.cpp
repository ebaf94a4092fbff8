#include "sim_process.h"

#include <QDeadlineTimer>

using namespace Qt::StringLiterals;

SimProcess::SimProcess(const QStringList &args, const QString &runtimeDir)
{
    QStringList all = QStringList(args) << u"--exit-with-parent"_s;
    if (runtimeDir.isEmpty()) {
        all << u"--no-link"_s;
    } else {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_RUNTIME_DIR"_s, runtimeDir);
        process.setProcessEnvironment(env);
    }
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(qEnvironmentVariable("PELMORA_SIM"), all);
    QDeadlineTimer deadline(5000);
    // A slow start (a loaded machine, a sanitizer build) is no failure: wait
    // for the two lines until the deadline, not just for a first pause.
    while (!deadline.hasExpired() && code.isEmpty() && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (port.isEmpty())
                port = line;
            else if (line.startsWith(u"code: "_s))
                code = line.mid(6);
        }
    }
}

SimProcess::~SimProcess()
{
    process.terminate();
    if (!process.waitForFinished(2000))
        process.kill();
}
