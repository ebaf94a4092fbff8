#include "link/lazserial.h"

#include "link/open_failure.h"
#include "link/user_error.h"

#include <QDateTime>
#include <QSocketNotifier>
#include <QTimer>

#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <poll.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

TLazSerial::TLazSerial(QObject *parent) : QObject(parent)
{
    connect(&port_, &QSerialPort::readyRead, this, &TLazSerial::deliver);
    connect(&port_, &QSerialPort::errorOccurred, this, &TLazSerial::onError);
    pace_.setSingleShot(true);
    connect(&pace_, &QTimer::timeout, this, &TLazSerial::onPaceEnd);
}

QString TLazSerial::systemPath(const QString &device)
{
#ifdef Q_OS_WIN
    return device;
#else
    return device.startsWith(u'/') ? device : u"/dev/"_s + device;
#endif
}

bool TLazSerial::TryOpen()
{
    port_.setPortName(Device);
    port_.setBaudRate(QSerialPort::Baud115200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    // The modem control lines are left alone: the device needs none, and
    // pseudo-terminals have none.
    taken_.clear();
    takenTimes_.clear();
    if (Device.isEmpty() || !port_.open(QIODevice::ReadWrite))
        return false;
    emit Opened();
    return true;
}

void TLazSerial::Open()
{
    if (TryOpen())
        return;
    const QString path = systemPath(Device);
    const QString reason = Device.isEmpty()
                               ? u"No port name given."_s
                               : openFailureDetail(path, port_.error(), port_.errorString());
    port_.clearError();
    throw UserError(u"Could not open device "_s + path, reason);
}

void TLazSerial::Close()
{
    pace_.stop();
    taken_.clear();
    takenTimes_.clear();
    if (port_.isOpen()) {
        port_.close();
        emit Closed();
    }
}

bool TLazSerial::Active() const
{
    return port_.isOpen();
}

qint64 TLazSerial::WriteData(QByteArrayView data)
{
    if (!port_.isOpen())
        return -1;
    const qint64 written = port_.write(data.data(), data.size());
    port_.flush();  // hand the bytes to the system now, not at the next event loop turn
    if (!port_.isOpen())
        return -1;  // the flush found the port gone
    if (written > 0)
        emit Written(data.first(written), secret_ > 0);
    return written;
}

QByteArray TLazSerial::ReadData()
{
    if (!port_.isOpen())
        throw UserError(u"Could not read from device "_s + systemPath(Device), u"The port is closed."_s);
    // Reading from the port switches its watching on: off again, the timer
    // takes what comes next, also while a handler waits in a dialog.
    QByteArray data = port_.bytesAvailable() > 0 ? port_.readAll() : QByteArray();
    // The port's own buffer is older than what the timer took.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    readTimes_.clear();
    if (!data.isEmpty())
        readTimes_.append({0, takenTimes_.isEmpty() ? now : std::min(now, takenTimes_.first().second)});
    for (const Arrival &taken : std::as_const(takenTimes_))
        readTimes_.append({data.size() + taken.first, taken.second});
    takenTimes_.clear();
    data += std::exchange(taken_, {});
    watchLine(false);
    if (!pace_.isActive())
        pace_.start(PaceMs);
    lastRead_ = data.size();
    return data;
}

void TLazSerial::deliver()
{
    if (delivering_)
        return;  // announced again when the running handler returns
    delivering_ = true;
    emit RxData();
    delivering_ = false;
    // Bytes that came in while the handler ran are announced from the event
    // loop, so that a device that never pauses cannot starve the window.
    if (port_.isOpen())
        pace_.start(lastRead_ >= FastRead || port_.bytesAvailable() > 0 || !taken_.isEmpty()
                            || lineHoldsBytes()
                        ? 0
                        : PaceMs);
}

// What came during the pause is taken and announced; a quiet line is
// watched again. While a handler still runs (a dialog of its is open) the
// bytes are kept for it.
void TLazSerial::onPaceEnd()
{
    if (!port_.isOpen())
        return;
    const qint64 took = takeFromLine();
    if (took < 0)
        watchLine(true);  // the port's own reading reports the hang-up or error
    if (delivering_) {
        if (took >= 0)
            pace_.start(took == TakeChunk ? 0 : PaceMs);
    } else if (!taken_.isEmpty() || port_.bytesAvailable() > 0) {
        deliver();
    } else {
        watchLine(true);
    }
}

// QSerialPort watches the line through a read notifier of its own and
// switches it on again whenever bytes are read from it.
void TLazSerial::watchLine(bool on)
{
    for (QSocketNotifier *n : port_.findChildren<QSocketNotifier *>())
        if (n->type() == QSocketNotifier::Read)
            n->setEnabled(on);
}

bool TLazSerial::lineHoldsBytes() const
{
#ifdef Q_OS_UNIX
    pollfd line{int(port_.handle()), POLLIN, 0};
    return ::poll(&line, 1, 0) > 0;
#else
    return false;
#endif
}

// Appends what the line holds (at most TakeChunk) to taken_: the count, or
// -1 on an error. The port reads without waiting: nothing there reads as 0.
qint64 TLazSerial::takeFromLine()
{
#ifdef Q_OS_UNIX
    const qsizetype old = taken_.size();
    taken_.resize(old + TakeChunk);
    const ssize_t n = ::read(int(port_.handle()), taken_.data() + old, std::size_t(TakeChunk));
    const int error = errno;
    taken_.resize(old + std::max<qsizetype>(n, 0));
    if (n > 0)
        takenTimes_.append({old, QDateTime::currentMSecsSinceEpoch()});
    if (n >= 0)
        return n;
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR ? 0 : -1;
#else
    return 0;  // the port reads as it announces
#endif
}

// Whether the other end is gone (device switched off, adapter unplugged):
// the line reports a hang-up.
static bool hungUp(const QSerialPort &port, QSerialPort::SerialPortError error)
{
#ifdef Q_OS_UNIX
    Q_UNUSED(error);
    pollfd line{int(port.handle()), POLLIN, 0};
    return ::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL));
#else
    Q_UNUSED(port);
    return error == QSerialPort::ResourceError;
#endif
}

void TLazSerial::onError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        break;
#ifdef Q_OS_WIN
    case QSerialPort::UnknownError:
        // A failed overlapped read (Wine: "Broken pipe." once the other end
        // is gone): Qt reads nothing more from the port after it.
        break;
#endif
    default:
        return;
    }
    if (!port_.isOpen())
        return;
    // The port is gone: Qt repeats this error as long as the port stays
    // open, so close it now and report once. After a hang-up the error text
    // is whatever system error came last ("File exists"), not the reason.
    const QString reason = hungUp(port_, error) ? QString() : port_.errorString();
    port_.close();
    port_.clearError();
    emit PortLost(reason);
}
