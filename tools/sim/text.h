// Byte-level text rules of the simulated device: plain answers never carry a
// run of four equal marker characters, frame fields never carry the field
// separator nor their frame's start character, stored values fit their limit.
#pragma once

#include "decode/frames_core.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Plain answer text with every run of four or more equal marker characters
// broken by a space after each third one.
QByteArray breakMarkerRuns(QByteArrayView text);

// A value fit for a field of a frame that starts with startChar: without the
// field separator and without startChar.
QByteArray fieldSafe(QByteArrayView value, char startChar);

// The first bytes of text, at most limit of them, without cutting a UTF-8
// sequence in two.
QByteArray cutToLimit(QByteArrayView text, int limit);

// A frame of a kind: its start character, the fields (made field-safe)
// separated by the field separator, its end marker and CR LF.
QByteArray buildFrame(ReplyKind kind, const QList<QByteArray> &fields);

// Splits received bytes into lines. CR LF, CR alone and LF alone each end a
// line; a CR and the LF right after it are one line end even when they come
// in separate pieces. A line longer than MaxLine keeps MaxLine + 1 bytes so
// that the receiver can tell it was too long.
class LineSplitter {
public:
    static constexpr qsizetype MaxLine = 1024;
    QList<QByteArray> feed(QByteArrayView bytes);

private:
    QByteArray m_line;
    bool m_afterCR = false;
};
