// A running pelmora-sim (path from $PELMORA_SIM), its port and its code. It
// ends with the test. Without a runtime folder its port is the pseudo-
// terminal itself (or the link that --link asks for); with one, the port is
// the link it makes in that folder.
// What it writes to stderr is kept, and shown when it does not start or
// when the test fails.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

class SimProcess {
public:
    explicit SimProcess(const QStringList &args, const QString &runtimeDir = {}, int timeoutMs = 60000);
    ~SimProcess();
    bool started() const { return !port.isEmpty(); }
    QString errors();  // its stderr so far

    QString port;
    QString code;
    QProcess process;

private:
    QByteArray m_errors;
};
