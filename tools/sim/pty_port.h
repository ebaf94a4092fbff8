// The device end of the pseudo-terminal: reads command lines from the master
// side and writes replies to it, nonblocking, optionally late and in pieces.
#pragma once

#include "text.h"

#include <QElapsedTimer>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>
#include <deque>

class QSocketNotifier;

class PtyPort : public QObject {
    Q_OBJECT
public:
    struct Options {
        int chunkMin = 0;  // 0: write each reply whole
        int chunkMax = 0;
        int delayMs = 0;  // before each reply
        int gapMs = 0;    // quiet time on the line before each reply
    };

    // Takes over masterFd (nonblocking) and closes it when destroyed.
    PtyPort(int masterFd, const Options &options, QRandomGenerator &rng, QObject *parent = nullptr);
    ~PtyPort() override;

    // Goes on with another master (a new pseudo-terminal), taking it over;
    // the current one is hung up first.
    void attach(int masterFd);

    // Text that must arrive: delayed and cut as the options say.
    void sendReply(const QByteArray &bytes);
    // Printouts and notices: cut as the options say, but dropped while the
    // other end reads nothing and much is already waiting.
    void sendChatter(const QByteArray &bytes);

    // Closes the master as a pulled cable would; nothing is sent after it.
    void hangUp();
    // Hangs up once what is queued has been written.
    void hangUpWhenSent();

signals:
    void lineReceived(const QByteArray &line);
    void lost();  // the master side failed; the port is gone

private:
    struct Piece {
        QByteArray bytes;
        qsizetype written = 0;
        qint64 readyAt = 0;   // ms on m_clock
        int quietBefore = 0;  // ms since the last write before this piece may go
    };

    void enqueue(const QByteArray &bytes, qint64 readyAt, int quietBefore);
    void readAvailable();
    void pump();
    void fail(const char *what);

    int m_fd = -1;
    bool m_hangUpWhenSent = false;
    Options m_options;
    QRandomGenerator &m_rng;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QTimer m_pumpTimer;
    QElapsedTimer m_clock;
    LineSplitter m_splitter;
    std::deque<Piece> m_queue;
    qsizetype m_queuedBytes = 0;
    qint64 m_lastWriteAt = -1000000;
};
