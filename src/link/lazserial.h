// The program's serial component: one port at 115200 8N1, no flow control,
// with just the operations the send and receive paths use.
//
// RxData is never raised while a previous RxData is still being handled (a
// handler may open a modal dialog, which runs a nested event loop): bytes
// that come meanwhile wait in the port and are announced after it returns.
// A device that talks without pause is read at most every PaceMs: once
// bytes have been read, the port stops watching the line and a timer takes
// what came meanwhile, so the pieces a serial adapter hands over wait in the
// system's buffer and come together instead of waking the program one by
// one. The first bytes after a quiet spell are read at once; a line that
// still holds bytes, or gave FastRead bytes or more at once (a device far
// faster than a serial line at 115200 baud), is read again at once.
// A port that goes away (cable pulled, device gone) is closed at once and
// reported once through PortLost, with the system's reason where there is
// one and an empty reason where the other end hung up.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <utility>

class TLazSerial : public QObject {
    Q_OBJECT
public:
    explicit TLazSerial(QObject *parent = nullptr);

    QString Device = QStringLiteral("COM4");  // the port to open

    // Opens Device; throws UserError "Could not open device <path>" on failure.
    void Open();
    // Opens Device; false when it cannot be opened (yet).
    bool TryOpen();
    void Close();
    bool Active() const;

    // Writes all bytes, unchanged. Returns the count, or -1 when the port is
    // closed or was lost during the write; never throws.
    qint64 WriteData(QByteArrayView data);

    // Everything received and not yet read; throws UserError on a closed port.
    QByteArray ReadData();
    // When the bytes of the last ReadData came: from offset on, at msecs
    // (since the epoch). Bytes held while a handler ran keep the time they
    // were taken from the line.
    using Arrival = std::pair<qsizetype, qint64>;
    const QList<Arrival> &ReadTimes() const { return readTimes_; }

    // The device path that Open tries for Device.
    static QString systemPath(const QString &device);

    // While one lives, what is written is announced as secret (a code, a
    // PIN, a password), so that no log keeps it.
    class Secret {
    public:
        explicit Secret(TLazSerial *serial) : serial_(serial) { ++serial_->secret_; }
        ~Secret() { --serial_->secret_; }
        Secret(const Secret &) = delete;
        Secret &operator=(const Secret &) = delete;

    private:
        TLazSerial *serial_;
    };

signals:
    void RxData();
    void PortLost(const QString &reason);
    void Opened();
    void Closed();  // by Close, not by a loss
    void Written(QByteArrayView data, bool secret);

private:
    static constexpr int PaceMs = 50;
    static constexpr qsizetype TakeChunk = 64 * 1024;
    static constexpr qsizetype FastRead = 1024;

    void deliver();
    void onPaceEnd();
    void watchLine(bool on);
    bool lineHoldsBytes() const;
    qint64 takeFromLine();
    void onError(QSerialPort::SerialPortError error);

    QSerialPort port_;
    bool delivering_ = false;
    QTimer pace_;
    qsizetype lastRead_ = 0;     // bytes ReadData gave last
    QByteArray taken_;           // read from the line by the timer, newer than the port's own buffer
    int secret_ = 0;             // Secrets alive
    QList<Arrival> takenTimes_;  // when the bytes of taken_ came, offsets into it
    QList<Arrival> readTimes_;
};
