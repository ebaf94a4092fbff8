/*
 * Claims a path for one simulator's port link and keeps the claim until it is released. claim()
 * locks PATH.lock, checks that a link already at PATH is the one the lock file names, and leaves
 * the locked descriptor in m_lockFd for the other methods. point() records the terminal and makes
 * the link; remove() takes the link away but keeps the lock, so point() can follow again under the
 * same name. release() ends both, and the destructor calls it.
 */
#include "claimed_link.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray Marker = "pelmora-sim";

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray contents(int fd)
{
    char buffer[512];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    return n > 0 ? QByteArray(buffer, n) : QByteArray();
}

QByteArray linkTarget(const QByteArray &path)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.constData(), buffer, sizeof buffer);
    return n > 0 ? QByteArray(buffer, n) : QByteArray();
}

QString kindOf(mode_t mode)
{
    return S_ISDIR(mode)   ? u"a folder"_s
           : S_ISREG(mode) ? u"a file"_s
           : S_ISLNK(mode) ? u"a link that no simulator left there"_s
                           : u"no port link"_s;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

ClaimedLink::Result ClaimedLink::claim(const QString &path, QString *why)
{
    m_path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    m_linkPath = QFile::encodeName(m_path);
    m_lockPath = m_linkPath + ".lock";
    const QString lockName = m_path + u".lock"_s;
    const auto leftAlone = [why](const QString &name, const QString &what) {
        *why = u"%1 is %2: left as it is"_s.arg(name, what);
        return Result::Refused;
    };

    struct stat at {};
    // lstat looks at the link itself, so a link whose terminal is gone still counts as a link and
    // goes on to the ownership check below.
    if (::lstat(m_linkPath.constData(), &at) == 0 && !S_ISLNK(at.st_mode))
        return leftAlone(m_path, kindOf(at.st_mode));

    // Open and lock the lock file. A simulator that ends removes it, so the
    // one locked must still be the one under that name.
    bool created = false;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 10; ++attempt) {
        // O_EXCL tells a file made here from one found, which matters to drop() and to the check
        // of the old contents. O_NOFOLLOW makes a link at this name fail with ELOOP in the second
        // open.
        fd = ::open(m_lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        created = fd >= 0;
        if (!created && errno == EEXIST)
            fd = ::open(m_lockPath.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT)
            continue;
        if (fd < 0 && errno == ELOOP)
            return leftAlone(lockName, u"a link, not a lock file"_s);
        if (fd < 0) {
            *why = u"cannot open %1: %2"_s.arg(lockName, systemError());
            return Result::Refused;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return leftAlone(lockName, u"no lock file"_s);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const QList<QByteArray> owner = contents(fd).trimmed().split(' ');
            ::close(fd);
            const QByteArray pid = owner.first() == Marker ? owner.value(1) : QByteArray();
            *why = u"%1 is the port of a running simulator%2"_s.arg(
                m_path, pid.isEmpty() ? QString() : u" (pid %1)"_s.arg(QString::fromLatin1(pid)));
            return Result::Busy;
        }
        // Without this check two simulators could both hold a lock, one on the unlinked file and
        // one on the new file under the name. Setting fd back to -1 makes the loop try again.
        if (::stat(m_lockPath.constData(), &named) != 0 || !sameFile(opened, named)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        *why = u"cannot lock %1: it keeps changing"_s.arg(lockName);
        return Result::Refused;
    }

    // An empty lock file is one whose simulator ended before it wrote it.
    const QByteArray left = created ? QByteArray() : contents(fd);
    // "pelmora-sim 4711 /dev/pts/5" splits into marker, process number and terminal; the third is
    // missing while no link has been recorded.
    const QList<QByteArray> fields = left.trimmed().split(' ');
    const auto drop = [&] {
        if (created)
            ::unlink(m_lockPath.constData());
        ::close(fd);
    };
    if (!left.isEmpty() && fields.first() != Marker) {
        drop();
        return leftAlone(lockName, u"not a simulator's lock file"_s);
    }
    if (::lstat(m_linkPath.constData(), &at) == 0) {
        const QByteArray pts = fields.value(2);
        // A lock file created just now names no terminal, so pts is empty and any link already at
        // the path is refused.
        if (!S_ISLNK(at.st_mode) || pts.isEmpty() || linkTarget(m_linkPath) != pts) {
            drop();
            return leftAlone(m_path, kindOf(at.st_mode));
        }
        ::unlink(m_linkPath.constData());  // left by a simulator that has ended
    }
    m_lockFd = fd;
    writeLockFile();
    return Result::Claimed;
}

QString ClaimedLink::point(const QByteArray &pts)
{
    m_pts = pts;
    writeLockFile();
    if (::symlink(pts.constData(), m_linkPath.constData()) != 0)
        return u"cannot create %1: %2"_s.arg(m_path, systemError());
    return {};
}

void ClaimedLink::remove()
{
    if (!m_pts.isEmpty() && linkTarget(m_linkPath) == m_pts)
        ::unlink(m_linkPath.constData());
}

void ClaimedLink::release()
{
    if (m_lockFd < 0)
        return;
    // The lock is held until both names are gone: a newcomer that opened the old lock file fails
    // to lock it, or finds in claim() that the name no longer leads to it.
    remove();
    ::unlink(m_lockPath.constData());
    ::close(m_lockFd);
    m_lockFd = -1;
}

// Written before the link is made: a link that exists is always named here.
void ClaimedLink::writeLockFile()
{
    QByteArray text = Marker + ' ' + QByteArray::number(::getpid());
    if (!m_pts.isEmpty())
        text += ' ' + m_pts;
    text += '\n';
    // Emptied first, so that a shorter text leaves no tail of the old one; writing in place keeps
    // the locked file under its name.
    [[maybe_unused]] const int truncated = ::ftruncate(m_lockFd, 0);
    const auto size = size_t(text.size());
    [[maybe_unused]] const ssize_t written = ::pwrite(m_lockFd, text.constData(), size, 0);
}
