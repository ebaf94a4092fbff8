/*
 * Plays the device's end of a serial line on the master of a pseudo-terminal, in the same process
 * as the program under test. Reads and plain writes therefore run the event loop while they wait,
 * or the program could neither send nor take bytes. A background thread can write instead,
 * reporting through atomics; the descriptors are closed only after it has been joined.
 */
#include "pty_device.h"

#include "sim/free_pty.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

PtyDevice::PtyDevice()
{
    termios raw{};
    // Raw mode switches off echo, line editing and CR/LF translation, so bytes pass unchanged both
    // ways.
    cfmakeraw(&raw);
    QByteArray name;
    if (openFreePty(master_, slave_, name, &raw)) {
        path_ = QString::fromLocal8Bit(name);
        // Without O_NONBLOCK a read with nothing waiting would block the thread that the program
        // needs to answer.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
}

PtyDevice::~PtyDevice()
{
    stopWriter();
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
}

// What the program writes until count bytes or the deadline.
static QByteArray readUntil(int master, qsizetype count, int timeoutMs)
{
    QByteArray got;
    QDeadlineTimer deadline(timeoutMs);
    // The count is a minimum: one read takes up to 4096 bytes, so a caller awaiting 3 may get 10.
    while (master >= 0 && got.size() < count && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        char buffer[4096];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, n);
        else
            QThread::msleep(1);
    }
    return got;
}

QByteArray PtyDevice::read(qsizetype count, int timeoutMs)
{
    const QByteArray got = readUntil(master_, count, timeoutMs);
    if (got.size() < count)
        qWarning("the program wrote %lld of the %lld bytes awaited in %d ms: \"%s\"",
                 qlonglong(got.size()), qlonglong(count), timeoutMs,
                 got.left(200).toPercentEncoding(" \\/=").constData());
    return got;
}

QByteArray PtyDevice::readAvailable(int settleMs)
{
    // A count that is never reached makes the wait last the full settleMs.
    return readUntil(master_, std::numeric_limits<qsizetype>::max(), settleMs);
}

void PtyDevice::write(QByteArrayView data)
{
    qsizetype done = 0;
    while (master_ >= 0 && done < data.size()) {
        const ssize_t n = ::write(master_, data.data() + done, data.size() - done);
        if (n > 0) {
            done += n;
        } else if (errno == EAGAIN) {
            // The terminal's buffer is full until the program reads. The short poll gives way to
            // the event loop, where that reading happens; this goes on without a time limit.
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, 10);
            QCoreApplication::processEvents();
        } else {
            qWarning("the device could not write: %s", std::strerror(errno));
            return;
        }
    }
}

void PtyDevice::writeInBackground(QByteArray data)
{
    // Ends an earlier writer first, dropping what it had not sent; the fields below are then free
    // to be reset.
    stopWriter();
    stop_ = false;
    // Set before the thread starts, or a wait called at once would take the writer for finished.
    writing_ = true;
    sent_ = 0;
    writeError_ = 0;
    toSend_ = data.size();
    writer_ = std::thread([this, data = std::move(data)] {
        qsizetype done = 0;
        while (!stop_ && done < data.size()) {
            const ssize_t n = ::write(master_, data.constData() + done, data.size() - done);
            if (n > 0) {
                done += n;
                sent_ = done;
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                // Stored before writing_ turns false, so whoever sees the writer done also sees
                // its error.
                writeError_ = errno;
                break;
            } else {
                // At most 50 ms, so that stop_ is noticed soon and stopWriter() does not hang in
                // join().
                pollfd p{master_, POLLOUT, 0};
                ::poll(&p, 1, 50);
            }
        }
        writing_ = false;
    });
}

bool PtyDevice::writtenInBackground(int timeoutMs)
{
    return writerDone(QTest::qWaitFor([this] { return !writing_; }, timeoutMs), timeoutMs);
}

bool PtyDevice::writtenWhileBusy(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (writing_ && !clock.hasExpired(timeoutMs))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return writerDone(!writing_, timeoutMs);
}

// A writer ended by an error also counts as done: it warns, yet returns true. After a time-out the
// thread is left running.
bool PtyDevice::writerDone(bool done, int timeoutMs)
{
    if (done && writeError_)
        qWarning("the device's writer stopped after %lld of %lld bytes: %s", qlonglong(sent_.load()),
                 qlonglong(toSend_), std::strerror(writeError_));
    if (done)
        stopWriter();
    else
        qWarning("the device wrote %lld of %lld bytes in %d ms (%d unread by the program)",
                 qlonglong(sent_.load()), qlonglong(toSend_), timeoutMs, unread());
    return done;
}

int PtyDevice::unread() const
{
    int n = 0;
    return slave_ >= 0 && ::ioctl(slave_, FIONREAD, &n) == 0 ? n : 0;
}

void PtyDevice::stopWriter()
{
    stop_ = true;
    if (writer_.joinable())
        writer_.join();
}

void PtyDevice::hangUp()
{
    // Joined before closing, since the thread uses master_ and the freed number could go to
    // another file. The -1 values then turn later reads and writes into no-ops.
    stopWriter();
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
    if (slave_ >= 0)
        ::close(slave_);
    slave_ = -1;
}
