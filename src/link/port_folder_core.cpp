#include "link/port_folder_core.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

static const QString FolderName = u"/pelmora-ports"_s;

QString simulatorPortFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return runtime + FolderName;
}

// The runtime folder that QStandardPaths names, worked out without its side
// effects: with XDG_RUNTIME_DIR unset it warns and creates its fallback.
static QString runtimeFolderName()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
#ifdef Q_OS_UNIX
    if (runtime.isEmpty()) {
        if (const passwd *user = ::getpwuid(::geteuid()))
            runtime = QDir::tempPath() + u"/runtime-"_s + QString::fromLocal8Bit(user->pw_name);
    }
#endif
    return runtime;
}

// The process of a link "sim-<pid>"; 0 for another name.
static qint64 simulatorPid(const QString &linkName)
{
    bool ok = false;
    const qint64 pid = linkName.startsWith(u"sim-"_s) ? linkName.mid(4).toLongLong(&ok) : 0;
    return ok && pid > 0 ? pid : 0;
}

// A link "sim-<pid>" stays behind when its simulator is killed: it is
// listed only while that process runs.
static bool simulatorRuns(const QString &linkName)
{
#ifdef Q_OS_UNIX
    const qint64 pid = simulatorPid(linkName);
    if (pid && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
#ifdef Q_OS_LINUX
    // Ended, but not yet reaped by its parent: state "Z" after the name.
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (pid && stat.open(QIODevice::ReadOnly)) {
        const QByteArray fields = stat.readAll();
        const qsizetype nameEnd = fields.lastIndexOf(')');
        if (nameEnd > 0 && fields.mid(nameEnd + 2, 1) == "Z")
            return false;
    }
#endif
#else
    Q_UNUSED(linkName);
#endif
    return true;
}

QString simulatorPortFolderName()
{
    const QString runtime = runtimeFolderName();
    return runtime.isEmpty() ? QString() : runtime + FolderName;
}

QStringList simulatorPorts()
{
    const QString folderName = simulatorPortFolderName();
    if (folderName.isEmpty())
        return {};
    const QDir folder(folderName);
    QStringList ports;
    for (const QString &name : folder.entryList(QDir::System | QDir::Files, QDir::Name)) {
        if (simulatorRuns(name))
            ports << folder.filePath(name);
    }
    return ports;
}

// Whether the process holds the file open (where the system tells).
static bool holdsFile(qint64 pid, const QString &file)
{
#ifdef Q_OS_LINUX
    const QDir descriptors(u"/proc/%1/fd"_s.arg(pid));
    const QFileInfoList open = descriptors.entryInfoList(QDir::AllEntries | QDir::System
                                                         | QDir::NoDotAndDotDot);
    return std::any_of(open.begin(), open.end(),
                       [&](const QFileInfo &fd) { return fd.symLinkTarget() == file; });
#else
    Q_UNUSED(pid);
    Q_UNUSED(file);
    return true;
#endif
}

bool leadsToItsSimulator(const QString &path)
{
    const QFileInfo link(path);
    const qint64 pid = simulatorPid(link.fileName());
    const QString runtime = runtimeFolderName();
    const QString folder = runtime.isEmpty() ? QString() : QDir(runtime + FolderName).canonicalPath();
    if (!pid || folder.isEmpty() || link.absoluteDir().canonicalPath() != folder)
        return true;
    return simulatorRuns(link.fileName()) && holdsFile(pid, link.symLinkTarget());
}
