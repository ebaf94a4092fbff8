#include "pty_device.h"

#include "sim/free_pty.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

PtyDevice::PtyDevice()
{
    termios raw{};
    cfmakeraw(&raw);
    QByteArray name;
    if (openFreePty(master_, slave_, name, &raw)) {
        path_ = QString::fromLocal8Bit(name);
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

QByteArray PtyDevice::read(qsizetype count, int timeoutMs)
{
    QByteArray got;
    QDeadlineTimer deadline(timeoutMs);
    while (master_ >= 0 && got.size() < count && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, n);
        else
            QThread::msleep(1);
    }
    return got;
}

QByteArray PtyDevice::readAvailable(int settleMs)
{
    return read(std::numeric_limits<qsizetype>::max(), settleMs);
}

void PtyDevice::write(QByteArrayView data)
{
    qsizetype done = 0;
    while (master_ >= 0 && done < data.size()) {
        const ssize_t n = ::write(master_, data.data() + done, data.size() - done);
        if (n > 0) {
            done += n;
        } else if (errno == EAGAIN) {
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, 10);
            QCoreApplication::processEvents();
        } else {
            return;
        }
    }
}

void PtyDevice::writeInBackground(QByteArray data)
{
    stopWriter();
    stop_ = false;
    writing_ = true;
    writer_ = std::thread([this, data = std::move(data)] {
        qsizetype done = 0;
        while (!stop_ && done < data.size()) {
            const ssize_t n = ::write(master_, data.constData() + done, data.size() - done);
            if (n > 0) {
                done += n;
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                break;
            } else {
                pollfd p{master_, POLLOUT, 0};
                ::poll(&p, 1, 50);
            }
        }
        writing_ = false;
    });
}

bool PtyDevice::writtenInBackground(int timeoutMs)
{
    const bool done = QTest::qWaitFor([this] { return !writing_; }, timeoutMs);
    if (done)
        stopWriter();
    return done;
}

bool PtyDevice::writtenWhileBusy(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (writing_ && !clock.hasExpired(timeoutMs))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool done = !writing_;
    if (done)
        stopWriter();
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
    stopWriter();
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
    if (slave_ >= 0)
        ::close(slave_);
    slave_ = -1;
}
