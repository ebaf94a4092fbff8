#include "pty_device.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyDevice::PtyDevice()
{
    char name[256] = {};
    termios raw {};
    cfmakeraw(&raw);
    if (openpty(&master_, &slave_, name, &raw, nullptr) == 0) {
        path_ = QString::fromLocal8Bit(name);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
}

PtyDevice::~PtyDevice()
{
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
            pollfd p {master_, POLLOUT, 0};
            ::poll(&p, 1, 10);
            QCoreApplication::processEvents();
        } else {
            return;
        }
    }
}

void PtyDevice::hangUp()
{
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
    if (slave_ >= 0)
        ::close(slave_);
    slave_ = -1;
}
