// The program's serial component: one port at 115200 8N1, no flow control,
// with just the operations the send and receive paths use.
//
// Bytes are taken from the line whenever the port announces them, into a
// buffer of our own, and raised through Received with the time they came
// (the session log takes them there), so the device never waits on a full
// system buffer while the program is idle, also while a dialog is open. Only
// a device that sends fewer than SlowBytes per RxData (a serial line's pace)
// has its pieces left in the system until the next RxData, where they are
// taken together.
// RxData, which runs the console and the decoder on what was taken, is
// paced instead: never while a previous RxData is still being handled (a
// handler may open a modal dialog, which runs a nested event loop; the
// bytes wait in the buffer and are announced after it returns), and at
// most every PaceMs while the device talks, so the pieces a serial adapter
// hands over are shown together. The first bytes after a quiet spell are
// announced at once, and so is a buffer of FastBytes or more (a device far
// faster than a serial line at 115200 baud).
// A port that goes away (cable pulled, device gone) is closed at once and
// reported once through PortLost, with the system's reason where there is
// one and an empty reason where the other end hung up.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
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
    // Bytes just taken from the line, at msecs (since the epoch); before
    // any RxData that gives them.
    void Received(QByteArrayView bytes, qint64 msecs);
    void PortLost(const QString &reason);
    void Opened();
    void Closed();  // by Close, not by a loss
    void Written(QByteArrayView data, bool secret);

private:
    static constexpr int PaceMs = 50;
    static constexpr qsizetype FastBytes = 64 * 1024;
    static constexpr qsizetype SlowBytes = 2048;

    void take();
    void watchLine(bool on);
    void announce();
    void onPaceEnd();
    void onError(QSerialPort::SerialPortError error);

    QSerialPort port_;
    bool delivering_ = false;
    QTimer pace_;                  // until the next RxData
    QElapsedTimer delivered_;      // since the last RxData began
    qsizetype lastDelivered_ = 0;  // bytes the last RxData gave
    bool watching_ = true;         // the port reads the line as bytes come
    QByteArray taken_;             // taken from the line, not yet read
    int secret_ = 0;               // Secrets alive
    QList<Arrival> takenTimes_;    // when the bytes of taken_ came, offsets into it
    QList<Arrival> readTimes_;
};
