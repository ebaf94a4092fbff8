/*
 * Turns a failed open of a serial port into advice that the user can act on. Windows only
 * translates the error code and hands it to windowsOpenFailure. Elsewhere openFailureDetail rules
 * out causes in turn: a missing port, on Unix a path that is no terminal device, errors other than
 * a permission error, a live lock file, and missing access rights. What remains is reported as a
 * port in use, with the system's own text. The checks look at the system after the open has
 * failed, so they describe its state at that moment.
 */
#include "link/open_failure.h"

#include "link/open_failure_core.h"

#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_UNIX
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <optional>
#include <unistd.h>
#include <vector>
#endif

using namespace Qt::StringLiterals;

#ifdef Q_OS_WIN

QString openFailureDetail(const QString &path, QSerialPort::SerialPortError error,
                          const QString &systemReason)
{
    // A kind that is neither a missing port nor a denied one becomes Other, for which
    // windowsOpenFailure returns systemReason unchanged.
    const OpenError kind = error == QSerialPort::DeviceNotFoundError ? OpenError::NotFound
                           : error == QSerialPort::PermissionError   ? OpenError::Denied
                                                                     : OpenError::Other;
    return windowsOpenFailure(path, kind, systemReason);
}

#else

namespace {

QString unplugged(const QString &path)
{
    return QCoreApplication::translate(
               "OpenFailure",
               "The port %1 does not exist. If the device is connected through a USB adapter, "
               "the adapter may be unplugged: plug it in, then choose its port again.")
        .arg(path);
}

QString inUse(const QString &program, int pid)
{
    // With program "minicom" and pid 4321 the holder reads "minicom (process 4321)"; with no name
    // it is "process 4321".
    const QString holder =
        program.isEmpty()
            ? QCoreApplication::translate("OpenFailure", "process %1").arg(pid)
            : QCoreApplication::translate("OpenFailure", "%1 (process %2)").arg(program).arg(pid);
    return QCoreApplication::translate(
               "OpenFailure", "The port is in use by another program: %1. Close the port there, "
                              "then open it here again.")
        .arg(holder);
}

QString busy(const QString &systemReason)
{
    return QCoreApplication::translate(
               "OpenFailure", "The port is in use by another program (%1). Close the port there, "
                              "then open it here again.")
        .arg(systemReason);
}

#ifdef Q_OS_UNIX

struct LockHolder {
    int pid;
    QString program;  // empty when the system does not tell
};

// The living process that holds the port's lock file, if any. Serial ports
// are locked with a file "LCK..<name>" in the system's lock folder, <name>
// being the path below /dev with '/' as '_'; its first line is the holder's
// process id.
std::optional<LockHolder> lockHolder(const QString &path)
{
    // "/dev/ttyUSB0" gives "LCK..ttyUSB0" and "/dev/pts/3" gives "LCK..pts_3". A path outside /dev
    // keeps its full length, its slashes turned into underscores.
    QString name = path.startsWith(u"/dev/"_s) ? path.mid(5) : path;
    name.replace(u'/', u'_');
    for (const auto folder :
         {"/var/lock", "/run/lock", "/var/spool/locks", "/var/spool/uucp", "/etc/locks", "/tmp"}) {
        QFile lock(QLatin1StringView(folder) + u"/LCK.."_s + name);
        // A lock file that cannot be read counts as absent, and the search goes on in the next
        // folder.
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        // The read is limited to one short line, and trimming removes the padding and newline
        // around the number. Empty or non-numeric content leaves ok false.
        const int pid = lock.readLine(32).trimmed().toInt(&ok);
        // Signal 0 sends nothing and only tests that the process exists; EPERM means that it
        // exists but belongs to another user. The pid > 0 test must come first, since kill takes
        // zero and negative numbers as process groups.
        const bool alive = ok && pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
        if (!alive)
            continue;  // a stale lock does not stop an open
        QFile comm(u"/proc/%1/comm"_s.arg(pid));
        const QString program = comm.open(QIODevice::ReadOnly)
                                    ? QString::fromLocal8Bit(comm.readAll().trimmed())
                                    : QString();
        return LockHolder{pid, program};
    }
    return std::nullopt;
}

QString groupName(gid_t gid)
{
    const group *g = ::getgrgid(gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

QString userName(uid_t uid)
{
    const passwd *p = ::getpwuid(uid);
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(uid);
}

// Whether the next login of the effective user gets group `gid`, i.e. the
// system's user and group files give it to them.
bool groupAtLogin(gid_t gid)
{
    const passwd *p = ::getpwuid(::geteuid());
    if (!p)
        return false;
    // Name and primary group are copied out because getpwuid returns static storage that a later
    // lookup may overwrite.
    const QByteArray user(p->pw_name);
    const gid_t primary = p->pw_gid;
    int count = 32;
    std::vector<gid_t> groups(count);
    // A result of -1 means the buffer was too small, so it grows at least twofold, from 32 to 64,
    // before the next try.
    while (::getgrouplist(user.constData(), primary, groups.data(), &count) == -1)
        groups.resize(std::max<size_t>(count, 2 * groups.size()));
    // On success count holds the number of groups found; the cut keeps unused zero entries from
    // matching as group 0.
    groups.resize(count);
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

QString permissionDenied(const QString &path, const struct stat &st)
{
    const QString user = userName(::geteuid());
    const QString group = groupName(st.st_gid);
    // Opening for both directions needs read and write, so mode 0660 qualifies and 0640 does not.
    // Group 0 is left out, so nobody is told to join root's group.
    const bool groupMayUse = st.st_gid != 0 && (st.st_mode & S_IRGRP) && (st.st_mode & S_IWGRP);
    // The mask 07777 drops the file type: a character device with st_mode 020600 is shown as
    // "0600".
    if (!groupMayUse)
        return QCoreApplication::translate(
                   "OpenFailure",
                   "Permission denied: the port %1 belongs to the user \"%2\" and the group \"%3\" "
                   "(mode %4), and the user \"%5\" may not use it. Ask the administrator of this "
                   "computer for access.")
            .arg(path, userName(st.st_uid), group)
            .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'))
            .arg(user);
    // groupAtLogin reads the system's files, not the groups of this process. Access was already
    // refused, so a membership found there is taken as newer than the session.
    if (groupAtLogin(st.st_gid))
        return QCoreApplication::translate(
                   "OpenFailure",
                   "Permission denied: the port %1 is open to the group \"%2\", and the user \"%3\" "
                   "is in that group, but not yet in this login session. Log out and log in again "
                   "(or restart the computer), then open the port.")
            .arg(path, group, user);
    return QCoreApplication::translate(
               "OpenFailure",
               "Permission denied: the port %1 is open to the group \"%2\", and the user \"%3\" "
               "is not in that group. Join it with the command\n\n"
               "    sudo usermod -aG %2 %3\n\n"
               "then log out and log in again: group membership takes effect at the next login.")
        .arg(path, group, user);
}

// What the path names when that is not a terminal device (a serial port,
// a pseudo-terminal): a regular file, a folder; empty otherwise.
QString notAPort(const QString &path)
{
    struct stat st {};
    // stat follows links, so a link to a terminal device passes as a port. A failed stat also
    // returns empty and leaves the explanation to the later checks.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISCHR(st.st_mode))
        return {};
    if (S_ISREG(st.st_mode))
        return QCoreApplication::translate("OpenFailure", "a regular file");
    if (S_ISDIR(st.st_mode))
        return QCoreApplication::translate("OpenFailure", "a folder");
    return QCoreApplication::translate("OpenFailure", "a special file that is not a device");
}

#endif

}  // namespace

QString openFailureDetail(const QString &path, QSerialPort::SerialPortError error,
                          const QString &systemReason)
{
    if (error == QSerialPort::DeviceNotFoundError)
        return unplugged(path);
#ifdef Q_OS_UNIX
    // This precedes the permission checks, so that a folder or regular file is not explained as a
    // busy or forbidden port.
    if (const QString kind = notAPort(path); !kind.isEmpty())
        return QCoreApplication::translate(
                   "OpenFailure",
                   "%1 is not a serial port: it is %2. Choose the port the device is connected to, "
                   "such as /dev/ttyUSB0.")
            .arg(path, kind);
#endif
    if (error != QSerialPort::PermissionError)
        return systemReason;
#ifdef Q_OS_UNIX
    // The causes in the order in which the open meets them: the lock file,
    // then the device's permissions, then another program's exclusive use.
    if (const auto holder = lockHolder(path))
        return inUse(holder->program, holder->pid);
    const QByteArray file = QFile::encodeName(path);
    struct stat st {};
    // AT_EACCESS tests the effective user, as the open itself does. errno is compared before stat
    // runs, because stat could overwrite it.
    if (::faccessat(AT_FDCWD, file.constData(), R_OK | W_OK, AT_EACCESS) != 0 && errno == EACCES
        && ::stat(file.constData(), &st) == 0)
        return permissionDenied(path, st);
#endif
    return busy(systemReason);
}

#endif
