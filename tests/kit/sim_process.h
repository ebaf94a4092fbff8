// A running pelmora-sim (path from $PELMORA_SIM), its port and its code.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class SimProcess {
public:
    explicit SimProcess(const QStringList &args);
    ~SimProcess();
    bool started() const { return !port.isEmpty(); }

    QString port;
    QString code;
    QProcess process;
};
