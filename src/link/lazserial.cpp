#include "link/lazserial.h"

#include "link/open_failure.h"
#include "link/user_error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMutex>
#include <QSocketNotifier>

#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <poll.h>
#endif

using namespace Qt::StringLiterals;

// The port, in the reader thread: it takes what the line brings, piece by
// piece, into a list that the window's thread empties, and tells the window
// once per emptying that bytes wait (and once more when FastBytes wait).
// Pieces, not one growing buffer: however far the window falls behind,
// nothing large is ever moved or copied on either thread. A window that is
// BacklogBytes behind (a device far faster than it can show) has the
// reader stop until it has caught up, so memory stays bounded; the device
// waits then only while the window works.
//
// A device at a serial line's pace (less than SlowBytes in PaceMs) is not
// read piece by piece: after a piece the reader rests for a pace, while the
// next pieces wait in the system, which holds far more than such a device
// sends meanwhile, and then takes them together; it watches the line again
// once a rest gathers nothing or SlowBytes. The first piece after a quiet
// spell is told at once. Where the port has no read notifier to switch off
// (Windows), it reads every piece.
class TLazSerial::Line : public QObject {
public:
    explicit Line(TLazSerial *owner) : owner_(owner)
    {
        connect(&port_, &QSerialPort::readyRead, this, [this] { failed_ = false; });
        connect(&port_, &QSerialPort::readyRead, this, &Line::take);
        connect(&port_, &QSerialPort::errorOccurred, this, &Line::onError);
        rest_.setSingleShot(true);
        connect(&rest_, &QTimer::timeout, this, &Line::restEnd);
    }

    // In the reader thread.
    bool open(const QString &name, unsigned opening, QSerialPort::SerialPortError &error,
              QString &errorString);
    void close();
    // -1 when the port is closed or was lost; msecs: when it was written.
    qint64 write(QByteArrayView data, qint64 &msecs);
    // QSerialPort watches the line through a read notifier of its own.
    void watchLine(bool on);

    // In the window's thread: everything taken so far. A reader that
    // stopped for the backlog goes on.
    QList<Piece> takeAll()
    {
        const QMutexLocker lock(&mutex_);
        told_ = toldMany_ = false;
        waiting_ = 0;
        if (std::exchange(held_, false))
            QMetaObject::invokeMethod(this, &Line::take, Qt::QueuedConnection);
        return std::exchange(pieces_, {});
    }

private:
    void take();
    void tell(bool many);
    void restEnd();
    void onError(QSerialPort::SerialPortError error);
    void clear()
    {
        rest_.stop();
        slow_ = failed_ = false;
        spellBytes_ = 0;
        lastTake_.invalidate();
        spell_.invalidate();
        const QMutexLocker lock(&mutex_);
        pieces_.clear();
        waiting_ = 0;
        told_ = toldMany_ = held_ = false;
    }

    TLazSerial *const owner_;
    QSerialPort port_{this};  // a child, so it moves to the reader thread with us
    unsigned opening_ = 0;
    bool canRest_ = false;      // the port has a read notifier
    bool watching_ = false;     // the reader wants the port to read the line
    bool failed_ = false;       // an error came, and nothing has been read since
    bool slow_ = false;         // the device sent less than SlowBytes in the last PaceMs
    QTimer rest_{this};         // while the reader rests
    bool draining_ = false;     // a rest's end takes what waited
    qint64 total_ = 0;          // bytes taken since the port opened
    QElapsedTimer lastTake_;    // since the last piece
    QElapsedTimer spell_;       // since the pace being measured began
    qsizetype spellBytes_ = 0;  // taken in it
    QMutex mutex_;              // guards what follows
    QList<Piece> pieces_;
    qsizetype waiting_ = 0;  // bytes in pieces_
    bool told_ = false, toldMany_ = false;
    bool held_ = false;  // the backlog is full
};

// Runs f in the reader thread and waits for it there.
template <class F>
static void inThreadOf(QObject *line, F &&f)
{
    QMetaObject::invokeMethod(line, std::forward<F>(f), Qt::BlockingQueuedConnection);
}

bool TLazSerial::Line::open(const QString &name, unsigned opening, QSerialPort::SerialPortError &error,
                            QString &errorString)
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
    // While the reader is held, the port reads this much more, then stops.
    port_.setReadBufferSize(PortBufferBytes);
    if (port_.open(QIODevice::ReadWrite)) {
        canRest_ = false;
        for (const QSocketNotifier *n : port_.findChildren<QSocketNotifier *>())
            canRest_ = canRest_ || n->type() == QSocketNotifier::Read;
        watchLine(false);  // until the window has told of the open
        return true;
    }
    error = port_.error();
    errorString = port_.errorString();
    port_.clearError();
    return false;
}

// What was taken stays for the window to fetch.
void TLazSerial::Line::close()
{
    port_.close();
    rest_.stop();
}

qint64 TLazSerial::Line::write(QByteArrayView data, qint64 &msecs)
{
    if (!port_.isOpen())
        return -1;
    msecs = QDateTime::currentMSecsSinceEpoch();
    const qint64 written = port_.write(data.data(), data.size());
    port_.flush();  // hand the bytes to the system now, not at the next event loop turn
    return port_.isOpen() ? written : -1;  // the flush may find the port gone
}

// Takes what the port has read from the line and notes when it came.
void TLazSerial::Line::take()
{
    {
        const QMutexLocker lock(&mutex_);
        if (waiting_ >= BacklogBytes) {
            held_ = true;  // the bytes stay in the port
            return;
        }
    }
    QByteArray bytes = port_.readAll();
    if (bytes.isEmpty())
        return;
    if (bytes.capacity() > 2 * bytes.size())
        bytes = QByteArray(bytes.constData(), bytes.size());  // not the port's whole read block
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qsizetype size = bytes.size();
    bool many = false;
    {
        const QMutexLocker lock(&mutex_);
        pieces_.append({std::move(bytes), now});
        waiting_ += size;
        many = waiting_ >= FastBytes && !std::exchange(toldMany_, true);
    }
    // How fast the device talks, pace by pace.
    const bool afterQuiet = !lastTake_.isValid() || lastTake_.elapsed() >= PaceMs;
    lastTake_.start();
    spellBytes_ += size;
    if (!spell_.isValid() || spell_.elapsed() >= PaceMs) {
        slow_ = spellBytes_ < SlowBytes;
        spellBytes_ = 0;
        spell_.start();
    }
    total_ += size;
    if (rest_.isActive() || draining_)
        return;
    if (canRest_ && slow_ && !afterQuiet) {
        watchLine(false);  // after the read, which switched it on
        rest_.start(RestMs);
        return;
    }
    tell(many);
}

// Tells the window that bytes wait, once until it takes them.
void TLazSerial::Line::tell(bool many)
{
    bool first = false;
    {
        const QMutexLocker lock(&mutex_);
        first = waiting_ > 0 && !std::exchange(told_, true);
    }
    if (first || many)
        QMetaObject::invokeMethod(
            owner_, [owner = owner_, many] { owner->arrived(many); }, Qt::QueuedConnection);
}

// The rest is over: what waited is taken and told. While the device stays
// at a serial line's pace the reader rests again at once.
void TLazSerial::Line::restEnd()
{
    if (!port_.isOpen())
        return;
    const qint64 before = total_;
    draining_ = true;
    port_.waitForReadyRead(0);  // takes what waits, without waiting
    draining_ = false;
    tell(false);
    const qint64 took = total_ - before;
    const bool again = took > 0 && took < SlowBytes && port_.isOpen();
    watchLine(!again);  // reading switched it on
    if (again)
        rest_.start(RestMs);
}

void TLazSerial::Line::watchLine(bool on)
{
    watching_ = on;
    for (QSocketNotifier *n : port_.findChildren<QSocketNotifier *>())
        if (n->type() == QSocketNotifier::Read)
            n->setEnabled(on);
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

#ifdef Q_OS_UNIX
// Whether the read or write only has to be tried again (EAGAIN: the line
// has no room or another reader holds it; EINTR): the port is still there.
// Qt gives the system's error only as its text. (On Windows Qt takes the
// like of these as no error, and reads no more after any other.)
static bool passing(const QSerialPort &port)
{
    const QString reason = port.errorString();
    return reason == qt_error_string(EAGAIN) || reason == qt_error_string(EINTR);
}
#endif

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
    const bool gone = hungUp(port_, error);
#ifdef Q_OS_UNIX
    // Unless the line hung up, the port stays for an error that asks to try
    // again, and for any other until it comes twice with nothing read
    // between: Qt reports a read that found nothing as an error too, with
    // whatever system error came last.
    if (!gone && (passing(port_) || !std::exchange(failed_, true))) {
        // What Qt could not write it keeps, and writes once the line has
        // room. After some errors it stops reading: the reader goes on
        // unless it rests.
        port_.clearError();
        if (watching_)
            watchLine(true);
        return;
    }
#endif
    // The port is gone: Qt repeats this error as long as the port stays
    // open, so close it now and report once. After a hang-up the error text
    // is whatever system error came last ("File exists"), not the reason.
    const QString reason = gone ? QString() : port_.errorString();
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
    takenBytes_ = 0;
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
    // Read from now on, so that what the device sends comes after the
    // open in the log.
    QMetaObject::invokeMethod(
        line_, [line = line_] { line->watchLine(true); }, Qt::QueuedConnection);
    return true;
}

void TLazSerial::Open()
{
    if (TryOpen())
        return;
    const QString path = systemPath(Device);
    const QString reason = Device.isEmpty() ? tr("No port name given.")
                                            : openFailureDetail(path, openError_, openErrorString_);
    throw UserError(tr("Could not open device %1").arg(path), reason);
}

void TLazSerial::closeLine()
{
    inThreadOf(line_, [this] { line_->close(); });
}

void TLazSerial::Close()
{
    pace_.stop();
    const bool open = std::exchange(active_, false);
    if (open) {
        closeLine();
        collect(true);  // for the log: what came before the close
    }
    taken_.clear();
    takenBytes_ = 0;
    if (open)
        emit Closed();
}

qint64 TLazSerial::WriteData(QByteArrayView data)
{
    if (!active_)
        return -1;
    qint64 written = -1, msecs = 0;
    // What the reader took before the line is told before it, and only that:
    // bytes that come while the line goes out follow it, so the log's times
    // never go back.
    QList<Piece> before;
    inThreadOf(line_, [&] {
        before = line_->takeAll();
        written = line_->write(data, msecs);
    });
    keep(std::move(before));
    if (written < 0) {
        // The write found the port gone: the loss is reported now, before
        // the writer goes on.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        return -1;
    }
    announce();  // the reader may have left telling of those bytes to us
    if (written > 0)
        emit Written(data.first(written), secret_ > 0, msecs);
    return written;
}

QByteArray TLazSerial::ReadData()
{
    if (!active_)
        throw UserError(tr("Could not read from device %1").arg(systemPath(Device)),
                        tr("The port is closed."));
    collect();  // what the reader has taken and not told yet
    const qsizetype n = std::min(takenBytes_, MaxRead);
    QByteArray read;
    read.reserve(n);
    readTimes_.clear();
    while (read.size() < n) {
        Piece &piece = taken_.first();
        const qsizetype k = std::min(piece.bytes.size(), n - read.size());
        if (readTimes_.isEmpty() || readTimes_.last().second != piece.msecs)
            readTimes_.append({read.size(), piece.msecs});
        read.append(piece.bytes.constData(), k);
        if (k == piece.bytes.size())
            taken_.removeFirst();
        else
            piece.bytes.remove(0, k);
    }
    takenBytes_ -= n;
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

// What the reader has taken: raised through Received, and kept for ReadData.
void TLazSerial::collect(bool all)
{
    // What the window has not shown yet stays with the reader, which stops
    // when it holds BacklogBytes; while a handler runs, everything is
    // fetched, for the log.
    if (!all && !delivering_ && takenBytes_ >= MaxRead)
        return;
    keep(line_->takeAll());
}

// Pieces taken from the reader: told to the log now, kept for ReadData.
void TLazSerial::keep(QList<Piece> pieces)
{
    for (Piece &piece : pieces) {
        emit Received(piece.bytes, piece.msecs);
        takenBytes_ += piece.bytes.size();
        taken_.append(std::move(piece));
    }
}

// Starts the wait for the next RxData, unless one runs or is on its way.
void TLazSerial::announce()
{
    if (delivering_ || takenBytes_ == 0)
        return;
    const qint64 since = delivered_.isValid() ? delivered_.elapsed() : PaceMs;
    const int wait = takenBytes_ >= FastBytes ? 0 : int(std::max<qint64>(0, PaceMs - since));
    // RxData always comes from the event loop, never from inside the
    // announcement, so that a dialog it opens leaves the port reading.
    if (!pace_.isActive() || wait < pace_.remainingTime())
        pace_.start(wait);
}

// The pace is over: RxData gives what came.
void TLazSerial::onPaceEnd()
{
    collect();
    if (delivering_ || !active_ || takenBytes_ == 0)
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
    collect(true);  // for the log: the bytes that came before the loss
    emit PortLost(reason);
}
