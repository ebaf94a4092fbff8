#include "link/lazserial.h"

#include "link/open_failure.h"
#include "link/user_error.h"

#include <QTimer>

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

using namespace Qt::StringLiterals;

TLazSerial::TLazSerial(QObject *parent) : QObject(parent)
{
    connect(&port_, &QSerialPort::readyRead, this, &TLazSerial::onReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &TLazSerial::onError);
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
    return !Device.isEmpty() && port_.open(QIODevice::ReadWrite);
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
    if (port_.isOpen())
        port_.close();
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
    return port_.isOpen() ? written : -1;  // the flush found the port gone
}

QByteArray TLazSerial::ReadData()
{
    if (!port_.isOpen())
        throw UserError(u"Could not read from device "_s + systemPath(Device),
                        u"The port is closed."_s);
    return port_.readAll();
}

void TLazSerial::onReadyRead()
{
    if (delivering_)
        return;  // announced again when the running handler returns
    delivering_ = true;
    emit RxData();
    delivering_ = false;
    // Bytes that came in while the handler ran: announce them from the event
    // loop, so that a device that never pauses cannot starve the window.
    if (port_.isOpen() && port_.bytesAvailable() > 0)
        QTimer::singleShot(0, this, &TLazSerial::onReadyRead);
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
