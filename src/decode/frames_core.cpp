#include "decode/frames_core.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace {

// FrameKinds is in ReplyKind order, and the markers that isMarker() knows
// are those of the frame kinds.
static_assert([] {
    for (int i = 0; i < int(std::size(FrameKinds)); ++i) {
        if (FrameKinds[i].kind != ReplyKind(i))
            return false;
    }
    for (int c = -128; c < 128; ++c) {
        if (isMarker(char(c)) != (frameKindOf(char(c)).kind != ReplyKind::None))
            return false;
    }
    return true;
}());

// The body in front of the end marker that ends at 1-based position `last`:
// everything after the last startChar at or before the byte just before the
// end marker. Searching backward from there reads each byte once.
QByteArrayView bodyBefore(QByteArrayView window, qsizetype last, char startChar)
{
    const qsizetype end = last - 4;  // bytes [0, end) precede the end marker
    for (qsizetype i = end; i > 0; --i) {
        if (window[i - 1] == startChar)
            return window.sliced(i, end - i);
    }
    return {};
}

}  // namespace

int OstatniZnak(QByteArrayView s)
{
    // The last marker is the first one seen from the end; the console tail
    // is usually a line end, so this stops after a few bytes.
    for (qsizetype i = s.size(); i > 0; --i) {
        if (isMarker(s[i - 1]))
            return int(i);
    }
    return 0;
}

QByteArrayView scanWindow(QByteArrayView console)
{
    return console.size() > ScanWindowSize ? console.last(ScanWindowSize) : console;
}

QByteArrayView frameBody(QByteArrayView window, char startChar)
{
    return bodyBefore(window, OstatniZnak(window), startChar);
}

QList<QByteArray> splitFields(QByteArrayView body)
{
    const char *p = body.data();
    const char *const end = p + body.size();

    QList<QByteArray> fields;
    fields.reserve(std::count(p, end, FieldSeparator) + 1);
    while (true) {
        const auto *sep = static_cast<const char *>(
            p == end ? nullptr : std::memchr(p, FieldSeparator, size_t(end - p)));
        if (!sep) {
            fields.append(QByteArray(p, end - p));  // the last field may stay empty
            return fields;
        }
        // An empty field becomes one space; it shares a static buffer, so a
        // body of many empty fields costs no allocation per field.
        fields.append(sep == p ? QByteArray::fromRawData(" ", 1) : QByteArray(p, sep - p));
        p = sep + 1;
    }
}

QList<qsizetype> endMarkerCuts(QByteArrayView before, QByteArrayView bytes)
{
    static constexpr auto markerTable = [] {
        std::array<bool, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[std::size_t(c)] = isMarker(char(c));
        return table;
    }();
    QList<qsizetype> cuts;
    const char *const b = bytes.data();
    const qsizetype n = bytes.size();
    before = before.last(std::min<qsizetype>(before.size(), 3));
    const auto byteAt = [&](qsizetype i) { return i < 0 ? before[before.size() + i] : b[i]; };
    // The run of equal characters over byte i: a cut after it when it is an
    // end marker. Returns where the run (and its line end) ends.
    const auto runOver = [&](qsizetype i) {
        const char c = b[i];
        qsizetype first = i, end = i + 1;
        while (first > -before.size() && byteAt(first - 1) == c)
            --first;
        while (end < n && b[end] == c)
            ++end;
        if (end - first < 4)
            return end;
        if (end < n && b[end] == '\r')
            ++end;
        if (end < n && b[end] == '\n')
            ++end;
        if (end < n)
            cuts.append(end);
        return end;
    };
    // A run of four covers byte 0 (when it begins in before) or one of the
    // bytes 3, 7, 11, ...: only those are looked at until one is a marker.
    const qsizetype from = n > 0 && isMarker(b[0]) ? runOver(0) : 0;
    const auto marker = [&](qsizetype i) { return markerTable[uchar(b[i])]; };
    for (qsizetype probe = 3 + from / 4 * 4; probe < n;) {
        // Four probes at a time while none is a marker (the usual case).
        if (probe + 12 < n
            && !(marker(probe) | marker(probe + 4) | marker(probe + 8) | marker(probe + 12)))
            probe += 16;
        else if (marker(probe))
            probe = 3 + runOver(probe) / 4 * 4;
        else
            probe += 4;
    }
    return cuts;
}

Reply readReply(QByteArrayView console)
{
    Reply reply;
    const QByteArrayView w = scanWindow(console);
    const int last = OstatniZnak(w);
    if (last < 4)  // no marker, or too few bytes up to it for an end marker
        return reply;

    const char c = w[last - 1];
    if (w[last - 2] != c || w[last - 3] != c || w[last - 4] != c)
        return reply;

    const FrameKind &kind = frameKindOf(c);
    reply.kind = kind.kind;
    if (!kind.startChar)  // the logout marker
        return reply;
    reply.fields = splitFields(bodyBefore(w, last, kind.startChar));
    return reply;
}

qsizetype TFrameWatch::markerEnd(QByteArrayView console)
{
    const QByteArrayView window = scanWindow(console);
    const int last = OstatniZnak(window);
    return last > 0 ? console.size() - window.size() + last : 0;
}

bool TFrameWatch::isNew(QByteArrayView console) const
{
    return markerEnd(console) > m_seen;
}

bool TFrameWatch::isCurrent(QByteArrayView console) const
{
    return markerEnd(console) > m_openedAt;
}
