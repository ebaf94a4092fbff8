// The commands of pelmora-cli: each talks to the device through one session
// and ends with an exit code, or throws CliError.
#pragma once

#include <QString>
#include <QStringList>

enum ExitCode {
    ExitDone = 0,
    ExitDifferences = 1,
    ExitUsage = 2,
    ExitPort = 3,
    ExitDevice = 4,
    ExitProfile = 5,
};

// An error that ends the program: its first line names the port or the file.
struct CliError {
    int code;
    QString message;
    QString hint = {};
};

struct CliOptions {
    QString port;
    QString codeFile;
    bool json = false;
    bool withSecrets = false;
    bool dryRun = false;
    double every = 1;
    int count = 0;  // 0: until Ctrl+C
};

int listPorts(const CliOptions &options);
// command: state, save, compare, apply, send or monitor; args: its arguments.
int runDeviceCommand(const QString &command, const QStringList &args, const CliOptions &options);
