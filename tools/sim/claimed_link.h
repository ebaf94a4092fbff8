// A port link at a path of the user's choosing (--link PATH), so that
// simulators started one after another are one port that goes away and comes
// back, as controllers plugged in one after another on one USB port.
//
// The lock file PATH.lock beside the link says whose it is: the simulator
// that holds the link keeps a lock on it (the system releases it however the
// simulator ends, killed too) and writes "pelmora-sim PID /dev/pts/N" into
// it before it makes the link. A link is taken over only when the lock is
// free and the link still points where that file says, that is when it was
// left by a simulator that has ended. Anything else at PATH is left alone.
#pragma once

#include <QByteArray>
#include <QString>

class ClaimedLink {
public:
    ClaimedLink() = default;
    ClaimedLink(const ClaimedLink &) = delete;
    ClaimedLink &operator=(const ClaimedLink &) = delete;
    ~ClaimedLink() { release(); }

    enum class Result { Claimed, Busy, Refused };
    // Takes path for this simulator when nothing is there or an ended
    // simulator's link is. Busy: a running simulator holds it; Refused:
    // something else is there, or the lock file cannot be had. *why says so.
    Result claim(const QString &path, QString *why);

    // Points the link at the pseudo-terminal (first, and after a restart);
    // empty, or why the link could not be made.
    QString point(const QByteArray &pts);
    // Removes the link while it still points where this simulator made it.
    void remove();
    // remove(), and gives up the lock file.
    void release();

    bool isClaimed() const { return m_lockFd >= 0; }
    const QString &path() const { return m_path; }

private:
    void writeLockFile();

    QString m_path;
    QByteArray m_linkPath;
    QByteArray m_lockPath;
    QByteArray m_pts;
    int m_lockFd = -1;
};
