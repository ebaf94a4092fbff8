// The timestamped text form of a session, without any widget or file: the
// device's bytes, the lines the program sent and the port's events, each
// line with the local time it began.
//
//   2026-12-16 14:03:07.125 text the device sent
//   2026-12-16 14:03:07.311 >> setread
//   2026-12-16 14:03:09.020 ** port /dev/ttyUSB0 lost: ...
//
// A device line takes the time of the arrival that brought its first byte.
// The device's line breaks (CR, LF or CR LF, also split across arrivals)
// become LF; all other bytes pass unchanged. A sent line or an event that
// comes while a device line is still open ends that line first; the rest of
// the device line then starts a line of its own.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "console/console_text_core.h"

#include <vector>

// "2026-12-16 14:03:07.125 ": the local date and time of msecs (since the
// epoch) with a space after it.
QByteArray stampPrefix(qint64 msecs);
// "14:03:07.125": the local time of day of msecs.
QString timeOfDay(qint64 msecs);

// What a sent line looks like in the log: its line end dropped, and a
// secret (a code, a PIN, a password) replaced by stars after its command
// word, so that it is kept nowhere.
QByteArray sentLineText(QByteArrayView line, bool secret);

class TimestampedText {
public:
    // Appends the lines of bytes that arrived at msecs.
    void received(QByteArrayView bytes, qint64 msecs, QByteArray &out);
    // Appends one line the program sent (see sentLineText), marked ">> ".
    void sent(QByteArrayView text, qint64 msecs, QByteArray &out);
    // Appends one event of the port, marked "** ".
    void event(const QString &text, qint64 msecs, QByteArray &out);
    // Appends the lines of bytes [from, to) of a console, whose arrival
    // times stamps give; bytes without a time get blanks in its place.
    void receivedRange(QByteArrayView bytes, const std::vector<ConsoleText::Stamp> &stamps, qint64 from,
                       qint64 to, QByteArray &out);

private:
    void ownLine(QByteArrayView mark, QByteArrayView text, qint64 msecs, QByteArray &out);
    const QByteArray &prefix(qint64 msecs);

    bool midLine_ = false;  // a device line is open
    bool afterCr_ = false;  // the last device byte was a CR: an LF next belongs to it
    qint64 cachedMsecs_ = -1;
    QByteArray cachedPrefix_;
};
