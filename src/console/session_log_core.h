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
// secret replaced by stars, so that it is kept nowhere. The command word
// decides: "code=", "pin=" and "gprsapn=" keep their word and lose the rest;
// a line that answers the code prompt (codeAnswer) is all secret, unless
// it is empty (the prompt was cancelled).
QByteArray sentLineText(QByteArrayView line, bool codeAnswer);

// Stars the secrets that a device line shows after its word: whatever
// follows "code", "pin" or "gprsapn" (in any case, anywhere in the line) and
// a ":" or "=" (blanks around it), as in the device's answers to "code?",
// "pin?" and "gprsapn?" and its echoes of the lines that set them. The code
// and the PIN are the rest of the line, the GPRS parameters what follows
// their second comma (the password). The words are found however the text
// is cut; the words themselves pass unchanged.
class KeyedSecrets {
public:
    // Stars the secrets in text from `from` on, the next piece of a line.
    void mask(QByteArray &text, qsizetype from);
    void lineEnd()
    {
        state_ = Scan;
        length_ = 0;
        whole_ = -1;
    }

private:
    enum State { Scan, Gprs, Value, Starred };
    int scan(char c);

    State state_ = Scan;
    int key_ = 0;           // the key word the last letters begin ...
    qsizetype length_ = 0;  // ... with this many of its letters
    int whole_ = -1;        // the key word just passed whole, blanks after it
    int commas_ = 0;        // in the GPRS parameters, the commas passed
};

// Stars the secrets in device text that passes through it piece by piece:
// those of settings frames, the code and the PIN (fields 1 and 2) and the
// GPRS password (field 19 after its second comma), become "****"; then
// those of KeyedSecrets. A frame begins at "*" and ends with its line; a
// "*" right after a field separator is a field's text (a number list's),
// not a frame.
class SecretFilter {
public:
    void append(QByteArrayView text, QByteArray &out);
    void lineEnd()
    {
        inFrame_ = false;
        last_ = '\n';
        keys_.lineEnd();
    }

private:
    void frames(QByteArrayView text, QByteArray &out);
    void startFrame();

    bool inFrame_ = false;
    char last_ = 0;         // the byte before the text to come
    int field_ = 0;         // the field of the frame being passed
    int commas_ = 0;        // in the GPRS field, the commas passed
    bool starred_ = false;  // this field's stars are out
    KeyedSecrets keys_;
};

class TimestampedText {
public:
    // maskSecrets: the device's secrets are starred (SecretFilter).
    explicit TimestampedText(bool maskSecrets = false) : mask_(maskSecrets) {}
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

    bool mask_;
    SecretFilter filter_;
    bool midLine_ = false;  // a device line is open
    bool afterCr_ = false;  // the last device byte was a CR: an LF next belongs to it
    qint64 cachedMsecs_ = -1;
    QByteArray cachedPrefix_;
};
