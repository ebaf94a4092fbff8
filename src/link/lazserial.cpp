#include "link/lazserial.h"

#include "link/open_failure.h"
#include "link/user_error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMutex>

#include <utility>

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

using namespace Qt::StringLiterals;

// The port, in the reader thread: it takes what the line brings into a
// buffer that the window's thread empties, and tells the window once per
// emptying that bytes wait (and once more when FastBytes wait).
class TLazSerial::Line : public QObject {
public:
    explicit Line(TLazSerial *owner) : owner_(owner)
    {
        connect(&port_, &QSerialPort::readyRead, this, &Line::take);
        connect(&port_, &QSerialPort::errorOccurred, this, &Line::onError);
    }

    // In the reader thread.
    bool open(const QString &name, unsigned opening, QSerialPort::SerialPortError &error,
              QString &errorString);
    void close();
    qint64 write(QByteArrayView data);

    // In the window's thread: everything taken so far, with its times.
    std::pair<QByteArray, QList<Arrival>> takeAll()
    {
        const QMutexLocker lock(&mutex_);
        told_ = toldMany_ = false;
        return {std::exchange(bytes_, {}), std::exchange(times_, {})};
    }

private:
    void take();
    void onError(QSerialPort::SerialPortError error);
    void clear()
    {
        const QMutexLocker lock(&mutex_);
        bytes_.clear();
        times_.clear();
        told_ = toldMany_ = false;
    }

    TLazSerial *const owner_;
    QSerialPort port_{this};  // a child, so it moves to the reader thread with us
    unsigned opening_ = 0;
    QMutex mutex_;  // guards what follows
    QByteArray bytes_;
    QList<Arrival> times_;  // offsets into bytes_
    bool told_ = false, toldMany_ = false;
};

// Runs f in the reader thread and waits for it there.
template <class F> static void inThreadOf(QObject *line, F &&f)
{
    QMetaObject::invokeMethod(line, std::forward<F>(f), Qt::BlockingQueuedConnection);
}

bool TLazSerial::Line::open(const QString &name, unsigned opening,
                            QSerialPort::SerialPortError &error, QString &errorString)
{
    clear();
    opening_ = opening;
    port_.setPortName(name);
    port_.setBaudRate(QSerialPort::Baud115200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    // The modem control lines are left alone: the device needs none, and
    // pseudo-terminals have none.
    if (port_.open(QIODevice::ReadWrite))
        return true;
    error = port_.error();
    errorString = port_.errorString();
    port_.clearError();
    return false;
}

void TLazSerial::Line::close()
{
    port_.close();
    clear();
}

qint64 TLazSerial::Line::write(QByteArrayView data)
{
    if (!port_.isOpen())
        return -1;
    const qint64 written = port_.write(data.data(), data.size());
    port_.flush();  // hand the bytes to the system now, not at the next event loop turn
    return port_.isOpen() ? written : -1;  // the flush may find the port gone
}

// Takes what the port has read from the line and notes when it came.
void TLazSerial::Line::take()
{
    const QByteArray bytes = port_.readAll();
    if (bytes.isEmpty())
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    bool tell = false, many = false;
    {
        const QMutexLocker lock(&mutex_);
        if (times_.isEmpty() || times_.last().second != now)
            times_.append({bytes_.size(), now});
        bytes_ += bytes;
        tell = !std::exchange(told_, true);
        many = bytes_.size() >= FastBytes && !std::exchange(toldMany_, true);
    }
    if (tell || many)
        QMetaObject::invokeMethod(owner_, [owner = owner_, many] { owner->arrived(many); },
                                  Qt::QueuedConnection);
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

void TLazSerial::Line::onError(QSerialPort::SerialPortError error)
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
    QMetaObject::invokeMethod(
        owner_, [owner = owner_, opening = opening_, reason] { owner->lost(opening, reason); },
        Qt::QueuedConnection);
}

TLazSerial::TLazSerial(QObject *parent) : QObject(parent), line_(new Line(this))
{
    reader_.setObjectName(u"serial reader"_s);
    line_->moveToThread(&reader_);
    connect(&reader_, &QThread::finished, line_, &QObject::deleteLater);
    reader_.start();
    pace_.setSingleShot(true);
    connect(&pace_, &QTimer::timeout, this, &TLazSerial::onPaceEnd);
}

TLazSerial::~TLazSerial()
{
    closeLine();
    reader_.quit();
    reader_.wait();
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
    pace_.stop();
    taken_.clear();
    takenTimes_.clear();
    openError_ = QSerialPort::NoError;
    openErrorString_.clear();
    if (Device.isEmpty() || active_)
        return false;
    const unsigned opening = ++opening_;
    bool opened = false;
    inThreadOf(line_, [&] { opened = line_->open(Device, opening, openError_, openErrorString_); });
    if (!opened)
        return false;
    active_ = true;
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
                               : openFailureDetail(path, openError_, openErrorString_);
    throw UserError(u"Could not open device "_s + path, reason);
}

void TLazSerial::closeLine()
{
    inThreadOf(line_, [this] { line_->close(); });
}

void TLazSerial::Close()
{
    pace_.stop();
    taken_.clear();
    takenTimes_.clear();
    if (!active_)
        return;
    active_ = false;
    closeLine();
    emit Closed();
}

qint64 TLazSerial::WriteData(QByteArrayView data)
{
    if (!active_)
        return -1;
    qint64 written = -1;
    inThreadOf(line_, [&] { written = line_->write(data); });
    if (written < 0) {
        // The write found the port gone: the loss is reported now, before
        // the writer goes on.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        return -1;
    }
    if (written > 0)
        emit Written(data.first(written), secret_ > 0);
    return written;
}

// The first n bytes' arrivals, taken off the front of times (whose
// offsets then count from n).
static QList<TLazSerial::Arrival> takeFront(QList<TLazSerial::Arrival> &times, qsizetype n)
{
    QList<TLazSerial::Arrival> front;
    qsizetype i = 0;
    for (; i < times.size() && times[i].first < n; ++i)
        front.append(times[i]);
    times.remove(0, i);
    if (!front.isEmpty() && (times.isEmpty() || times.first().first > n))
        times.prepend({n, front.last().second});  // the arrival that goes on past n
    for (TLazSerial::Arrival &arrival : times)
        arrival.first -= n;
    return front;
}

QByteArray TLazSerial::ReadData()
{
    if (!active_)
        throw UserError(u"Could not read from device "_s + systemPath(Device), u"The port is closed."_s);
    collect();  // what the reader has taken and not told yet
    if (taken_.size() <= MaxRead) {
        readTimes_ = std::exchange(takenTimes_, {});
        return std::exchange(taken_, {});
    }
    readTimes_ = takeFront(takenTimes_, MaxRead);
    QByteArray read = taken_.first(MaxRead);
    taken_.remove(0, MaxRead);  // moves no bytes: the front is only let go
    return read;
}

// The reader has taken bytes. The first after a quiet spell, those that
// come while a handler runs (so the log has them at once) and a batch of
// FastBytes are fetched now; others when the pace ends.
void TLazSerial::arrived(bool many)
{
    if (!active_)
        return;
    if (many || delivering_ || !pace_.isActive())
        collect();
    announce();
}

// What the reader has taken: raised through Received with its times, and
// kept for ReadData.
void TLazSerial::collect()
{
    auto [bytes, times] = line_->takeAll();
    if (bytes.isEmpty())
        return;
    for (qsizetype i = 0; i < times.size(); ++i) {
        const qsizetype from = times[i].first;
        const qsizetype to = i + 1 < times.size() ? times[i + 1].first : bytes.size();
        emit Received(QByteArrayView(bytes).sliced(from, to - from), times[i].second);
        if (takenTimes_.isEmpty() || takenTimes_.last().second != times[i].second)
            takenTimes_.append({taken_.size() + from, times[i].second});
    }
    if (taken_.isEmpty())
        taken_ = std::move(bytes);
    else
        taken_ += bytes;
}

// Starts the wait for the next RxData, unless one runs or is on its way.
void TLazSerial::announce()
{
    if (delivering_ || taken_.isEmpty())
        return;
    const qint64 since = delivered_.isValid() ? delivered_.elapsed() : PaceMs;
    const int wait = taken_.size() >= FastBytes ? 0 : int(std::max<qint64>(0, PaceMs - since));
    // RxData always comes from the event loop, never from inside the
    // announcement, so that a dialog it opens leaves the port reading.
    if (!pace_.isActive() || wait < pace_.remainingTime())
        pace_.start(wait);
}

// The pace is over: RxData gives what came.
void TLazSerial::onPaceEnd()
{
    collect();
    if (delivering_ || !active_ || taken_.isEmpty())
        return;
    delivering_ = true;
    delivered_.start();
    emit RxData();
    delivering_ = false;
    if (!active_)
        return;
    collect();  // what came while the handler ran
    announce();
}

// The reader found the port gone; a report from before the last Close or
// open is old news.
void TLazSerial::lost(unsigned opening, const QString &reason)
{
    if (opening != opening_ || !active_)
        return;
    active_ = false;
    pace_.stop();
    collect();  // for the log: the bytes that came before the loss
    emit PortLost(reason);
}
