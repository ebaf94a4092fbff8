// A device on a real pseudo-terminal: the program opens the slave path, the
// test holds the master and sees every byte the program writes.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>

class PtyDevice {
public:
    PtyDevice();
    ~PtyDevice();
    PtyDevice(const PtyDevice &) = delete;
    PtyDevice &operator=(const PtyDevice &) = delete;

    QString path() const { return path_; }
    int masterFd() const { return master_; }  // does not block
    int slaveFd() const { return slave_; }

    // Bytes the program wrote, waiting (and running the event loop) until at
    // least `count` bytes have come or `timeoutMs` has passed (then it warns
    // how many came).
    QByteArray read(qsizetype count, int timeoutMs = 20000);
    // Everything written so far, after the event loop has had `settleMs`.
    QByteArray readAvailable(int settleMs = 50);
    // Whether the program writes nothing for quietMs.
    bool quiet(int quietMs) { return readAvailable(quietMs).isEmpty(); }

    void write(QByteArrayView data);
    // Writes from a thread of its own, as fast as the port takes the bytes,
    // as a device does that never waits for the window. The event loop is
    // free meanwhile; writtenInBackground() waits (running it) until done.
    // Both waits warn how far the writer got on a time-out.
    void writeInBackground(QByteArray data);
    bool writtenInBackground(int timeoutMs);
    // The same wait with the event loop not running, as while the window's
    // thread is busy in a long handler.
    bool writtenWhileBusy(int timeoutMs);
    // Bytes the background writer has written so far.
    qsizetype writtenSoFar() const { return sent_; }
    // Bytes written to the port that the program has not read yet.
    int unread() const;
    void hangUp();  // closes the master, as a pulled cable would

private:
    void stopWriter();
    bool writerDone(bool done, int timeoutMs);

    std::thread writer_;
    std::atomic<bool> writing_ = false;
    std::atomic<bool> stop_ = false;
    std::atomic<qsizetype> sent_ = 0;
    std::atomic<int> writeError_ = 0;  // the errno that ended the writer
    qsizetype toSend_ = 0;
    int master_ = -1;
    int slave_ = -1;  // kept open so the program may close and reopen the port
    QString path_;
};
