/*
 * Runs a nonblocking descriptor from the Qt event loop. Replies and chatter share one queue:
 * enqueue() turns text into timed pieces, and pump() writes from the front until a piece is not
 * yet due, the descriptor is full or the queue is empty. The pump timer or the write notifier then
 * resumes it. Input passes through the splitter to lineReceived, and a failure on either path ends
 * in fail().
 */
#include "pty_port.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
// Above this much unsent text, chatter is dropped.
constexpr qsizetype ChatterLimit = 64 * 1024;
}  // namespace

PtyPort::PtyPort(int masterFd, const Options &options, QRandomGenerator &rng, QObject *parent)
    : QObject(parent), m_options(options), m_rng(rng)
{
    m_clock.start();
    m_pumpTimer.setSingleShot(true);
    m_pumpTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_pumpTimer, &QTimer::timeout, this, &PtyPort::pump);
    attach(masterFd);
}

PtyPort::~PtyPort()
{
    hangUp();
}

void PtyPort::attach(int masterFd)
{
    // hangUp() uses both notifiers, so it has to run before they are deleted; it also drops text
    // queued for the old master.
    hangUp();
    delete m_readNotifier;
    delete m_writeNotifier;
    m_fd = masterFd;
    m_splitter = {};
    m_readNotifier = new QSocketNotifier(masterFd, QSocketNotifier::Read, this);
    m_writeNotifier = new QSocketNotifier(masterFd, QSocketNotifier::Write, this);
    // A descriptor with room would activate this notifier again and again, so it stays off until a
    // write falls short.
    m_writeNotifier->setEnabled(false);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PtyPort::readAvailable);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, [this] {
        m_writeNotifier->setEnabled(false);
        pump();
    });
}

void PtyPort::hangUp()
{
    m_hangUpWhenSent = false;
    if (m_fd < 0)
        return;
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    m_pumpTimer.stop();
    m_queue.clear();
    m_queuedBytes = 0;
    ::close(m_fd);
    // The value -1 makes a second hangUp() return early, ends the loop in pump() and makes
    // enqueue() drop text.
    m_fd = -1;
}

void PtyPort::hangUpWhenSent()
{
    if (m_queue.empty())
        hangUp();
    else
        m_hangUpWhenSent = true;
}

void PtyPort::sendReply(const QByteArray &bytes)
{
    enqueue(bytes, m_clock.elapsed() + m_options.delayMs, m_options.gapMs);
}

void PtyPort::sendChatter(const QByteArray &bytes)
{
    // Waiting replies count too, and the check precedes the adding, so one text may take the queue
    // past the limit.
    if (m_queuedBytes > ChatterLimit)
        return;
    enqueue(bytes, m_clock.elapsed(), 0);
}

void PtyPort::enqueue(const QByteArray &bytes, qint64 readyAt, int quietBefore)
{
    if (m_fd < 0 || bytes.isEmpty())
        return;
    if (m_options.chunkMax <= 0) {
        m_queue.push_back({bytes, 0, readyAt, quietBefore});
    } else {
        // Each piece becomes its own write; pump() pauses between pieces.
        for (qsizetype at = 0; at < bytes.size();) {
            const qsizetype size = m_rng.bounded(m_options.chunkMin, m_options.chunkMax + 1);
            m_queue.push_back({bytes.mid(at, size), 0, readyAt, at == 0 ? quietBefore : 0});
            at += size;
        }
    }
    m_queuedBytes += bytes.size();
    if (!m_pumpTimer.isActive() && !m_writeNotifier->isEnabled())
        pump();
}

void PtyPort::pump()
{
    while (m_fd >= 0 && !m_queue.empty()) {
        Piece &piece = m_queue.front();
        const qint64 now = m_clock.elapsed();
        // Quiet time applies before a piece's first byte, not to the rest of a partly written one.
        // With the last write at 1000 ms, a gap of 50 and readyAt 1020, the piece goes at 1050.
        if (piece.written == 0)
            piece.readyAt = std::max(piece.readyAt, m_lastWriteAt + piece.quietBefore);
        if (piece.readyAt > now) {
            m_pumpTimer.start(int(piece.readyAt - now));
            return;
        }
        const ssize_t n = ::write(m_fd, piece.bytes.constData() + piece.written,
                                  size_t(piece.bytes.size() - piece.written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                m_writeNotifier->setEnabled(true);  // nobody reads: wait for room
                return;
            }
            fail("write");
            return;
        }
        piece.written += n;
        m_queuedBytes -= n;
        m_lastWriteAt = m_clock.elapsed();
        if (piece.written < piece.bytes.size()) {
            m_writeNotifier->setEnabled(true);
            return;
        }
        m_queue.pop_front();
        if (m_queue.empty() && m_hangUpWhenSent)
            return hangUp();
        if (m_options.chunkMax > 0 && !m_queue.empty()) {
            // A short pause so that the reader sees each piece on its own.
            qint64 &next = m_queue.front().readyAt;
            // bounded() excludes its upper end, so the pause is 1 to 5 ms; a later readyAt still
            // wins.
            next = std::max(next, m_clock.elapsed() + m_rng.bounded(1, 6));
        }
    }
}

void PtyPort::readAvailable()
{
    char buffer[4096];
    for (;;) {
        // read() sets no errno at end of file, so the zero lets fail() tell that case from an
        // error.
        errno = 0;
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0) {
            const QList<QByteArray> lines = m_splitter.feed(QByteArrayView(buffer, n));
            for (const QByteArray &line : lines) {
                emit lineReceived(line);
                // A slot may have hung up: drop the remaining lines and do not read the closed
                // descriptor.
                if (m_fd < 0)
                    return;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        fail("read");
        return;
    }
}

void PtyPort::fail(const char *what)
{
    std::fprintf(stderr, "pelmora-sim: %s on the port failed: %s\n", what,
                 errno ? std::strerror(errno) : "end of file");
    // Hang up before the signal, so that a slot of lost() finds the port closed.
    hangUp();
    emit lost();
}
