// The program's serial component: one port at 115200 8N1, no flow control,
// with just the operations the send and receive paths use.
//
// The port lives in a reader thread of its own, which takes bytes from the
// line whenever the port announces them (Qt Serial Port's own notification,
// the same on every platform), each piece with the time it came, so the
// device never waits on a full system buffer, whatever the window does: a
// long handler, a modal dialog, a loaded machine. Only a device at a serial
// line's pace has its pieces left in the system for up to a pace, and taken
// together then, instead of waking the program piece by piece; and a window
// BacklogBytes behind a flood has the reader wait until it has caught up.
// Writing, opening and closing are carried out in that thread too, and wait
// for it there; the reader thread never waits for the window.
//
// On the window's thread the taken bytes are raised through Received (the
// session log takes them there, with their times) and given by RxData,
// which runs the console and the decoder. RxData is paced: never while a
// previous RxData is still being handled (a handler may open a modal
// dialog, which runs a nested event loop; the bytes wait in the buffer and
// are given after it returns), at most every PaceMs while the device talks,
// so that the pieces a serial adapter hands over are shown together, at
// once after a quiet spell, and at once whenever FastBytes wait (a device
// far faster than a serial line at 115200 baud). One RxData gives at most
// MaxRead bytes, so the window answers between two of them however far it
// has fallen behind.
//
// A port that goes away (cable pulled, device gone) is closed at once and
// reported once through PortLost, with the system's reason where there is
// one and an empty reason where the other end hung up. A read or write that
// only has to be tried again (the line full, or read by another for a
// moment), or an error that does not come again before the next bytes,
// leaves the port open and loses nothing.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QThread>
#include <QTimer>

#include <utility>

class TLazSerial : public QObject {
    Q_OBJECT
public:
    explicit TLazSerial(QObject *parent = nullptr);
    ~TLazSerial() override;

    QString Device = QStringLiteral("COM4");  // the port to open

    // Opens Device; throws UserError "Could not open device <path>" on failure.
    void Open();
    // Opens Device; false when it cannot be opened (yet).
    bool TryOpen();
    void Close();
    bool Active() const { return active_; }

    // Writes all bytes, unchanged and in order; those the line has no room
    // for yet go out as soon as it has. Returns the count, or -1 when the
    // port is closed or was lost during the write; never throws.
    qint64 WriteData(QByteArrayView data);

    // What was received and not yet read, MaxRead bytes at most (the next
    // RxData gives the rest); throws UserError on a closed port.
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

    static constexpr qsizetype MaxRead = 256 * 1024;

signals:
    void RxData();
    // Bytes just taken from the line, at msecs (since the epoch); before
    // any RxData that gives them.
    void Received(QByteArrayView bytes, qint64 msecs);
    void PortLost(const QString &reason);
    void Opened();
    void Closed();  // by Close, not by a loss
    // A line written, at msecs (since the epoch); after Received has given
    // every byte that came before it.
    void Written(QByteArrayView data, bool secret, qint64 msecs);

private:
    class Line;
    struct Piece {
        QByteArray bytes;
        qint64 msecs;  // when it was taken from the line
    };
    static constexpr int PaceMs = 50;
    static constexpr qsizetype FastBytes = 64 * 1024;
    static constexpr qsizetype SlowBytes = 2048;
    static constexpr qsizetype BacklogBytes = 64 * 1024 * 1024;
    static constexpr qint64 PortBufferBytes = 1024 * 1024;
    // A little longer than the pace, so that what a rest gathered is given at once.
    static constexpr int RestMs = PaceMs + 2;

    void arrived(bool many);
    void collect(bool all = false);
    void keep(QList<Piece> pieces);
    void announce();
    void onPaceEnd();
    void lost(unsigned opening, const QString &reason);
    void closeLine();

    QThread reader_;
    Line *line_;  // lives in reader_
    bool active_ = false;
    unsigned opening_ = 0;  // counts the opens: a late loss of an earlier one is ignored
    bool delivering_ = false;
    QTimer pace_;               // until the next RxData
    QElapsedTimer delivered_;   // since the last RxData began
    QList<Piece> taken_;        // taken from the line, not yet read
    qsizetype takenBytes_ = 0;  // in taken_
    int secret_ = 0;            // Secrets alive
    QList<Arrival> readTimes_;
    QSerialPort::SerialPortError openError_ = QSerialPort::NoError;
    QString openErrorString_;
};
