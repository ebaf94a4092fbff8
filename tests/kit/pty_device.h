// A device on a real pseudo-terminal: the program opens the slave path, the
// test holds the master and sees every byte the program writes.
#pragma once

#include <QByteArray>
#include <QString>

class PtyDevice {
public:
    PtyDevice();
    ~PtyDevice();
    PtyDevice(const PtyDevice &) = delete;
    PtyDevice &operator=(const PtyDevice &) = delete;

    QString path() const { return path_; }

    // Bytes the program wrote, waiting (and running the event loop) until at
    // least `count` bytes have come or `timeoutMs` has passed.
    QByteArray read(qsizetype count, int timeoutMs = 3000);
    // Everything written so far, after the event loop has had `settleMs`.
    QByteArray readAvailable(int settleMs = 50);

    void write(QByteArrayView data);
    void hangUp();  // closes the master, as a pulled cable would

private:
    int master_ = -1;
    int slave_ = -1;  // kept open so the program may close and reopen the port
    QString path_;
};
