#include "link/lazserial.h"

#include "link/open_failure.h"
#include "link/user_error.h"

#include <QDateTime>
#include <QSocketNotifier>
#include <QTimer>

#include <utility>

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

using namespace Qt::StringLiterals;

TLazSerial::TLazSerial(QObject *parent) : QObject(parent)
{
    connect(&port_, &QSerialPort::readyRead, this, &TLazSerial::take);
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
    watching_ = true;  // a port opened anew watches its line
    lastDelivered_ = 0;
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
    take();  // what the port holds and has not announced yet
    readTimes_ = std::exchange(takenTimes_, {});
    return std::exchange(taken_, {});
}

// Takes what the port has read from the line, notes when it came and hands
// it on at once; RxData follows at the pace.
void TLazSerial::take()
{
    if (port_.bytesAvailable() <= 0)
        return;
    const QByteArray bytes = port_.readAll();
    watching_ = true;  // reading from the port switches its watching on
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (takenTimes_.isEmpty() || takenTimes_.last().second != now)
        takenTimes_.append({taken_.size(), now});
    taken_ += bytes;
    emit Received(bytes, now);
    announce();
    // A device at a serial line's pace: until the next RxData its pieces
    // wait in the system, which holds far more than it sends meanwhile, and
    // are taken together then instead of waking the program one by one. A
    // device that gave more is read whenever bytes wait.
    if (pace_.isActive() && lastDelivered_ + taken_.size() < SlowBytes)
        watchLine(false);
}

// QSerialPort watches the line through a read notifier of its own where
// the platform has one. Elsewhere (Windows) it goes on reading by itself:
// the line stays watched there, and nothing is taken by hand.
void TLazSerial::watchLine(bool on)
{
    if (watching_ == on)
        return;
    for (QSocketNotifier *n : port_.findChildren<QSocketNotifier *>())
        if (n->type() == QSocketNotifier::Read) {
            n->setEnabled(on);
            watching_ = on;
        }
}

// Starts the wait for the next RxData, unless one runs or is on its way.
void TLazSerial::announce()
{
    if (delivering_ || taken_.isEmpty())
        return;
    const qint64 since = delivered_.isValid() ? delivered_.elapsed() : PaceMs;
    const int wait = taken_.size() >= FastBytes ? 0 : int(std::max<qint64>(0, PaceMs - since));
    // RxData always comes from the event loop, never from inside the port's
    // own announcement, so that a dialog it opens leaves the port reading.
    if (!pace_.isActive() || wait < pace_.remainingTime())
        pace_.start(wait);
}

// The pace is over: what waited in the system is taken, and RxData gives
// all that came. A line at a serial line's pace is looked at again at the
// next pace's end; a quiet or faster one is watched again.
void TLazSerial::onPaceEnd()
{
    if (!watching_ && port_.isOpen())
        port_.waitForReadyRead(0);  // takes what waited, without waiting
    // Watched while the handler runs too: a box it opens leaves the port
    // reading.
    watchLine(true);
    if (delivering_ || !port_.isOpen() || taken_.isEmpty())
        return;
    pace_.stop();  // started again by the take above
    delivering_ = true;
    delivered_.start();
    lastDelivered_ = taken_.size();
    emit RxData();
    delivering_ = false;
    if (!port_.isOpen())
        return;
    if (lastDelivered_ + taken_.size() < SlowBytes) {
        watchLine(false);
        pace_.start(PaceMs);
    } else {
        watchLine(true);
        announce();  // what came while the handler ran
    }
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
