#include "decode/frames_core.h"

#include "decode/settings_core.h"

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
    if (last > 0)
        reply.markerEnd = console.size() - w.size() + last;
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

namespace {

bool isEmptyField(QByteArrayView field)
{
    return field.isEmpty() || field == " ";
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isControl(char c)
{
    return (uchar(c) < 0x20 && c != '\t') || c == '\x7F';
}

// Four equal marker characters in a row: an end marker out of place.
bool holdsEndMarker(QByteArrayView field)
{
    for (qsizetype i = 3; i < field.size(); ++i) {
        const char c = field[i];
        if (isMarker(c) && field[i - 1] == c && field[i - 2] == c && field[i - 3] == c)
            return true;
    }
    return false;
}

bool isPrintableAscii(QByteArrayView field)
{
    return std::all_of(field.begin(), field.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

bool isDigits(QByteArrayView field)
{
    return !field.isEmpty() && std::all_of(field.begin(), field.end(), isDigit);
}

bool isState(QByteArrayView field)
{
    return field == "0" || field == "1";
}

// A raw converter reading: a whole number from 0 to 65535.
bool isRawReading(QByteArrayView field)
{
    return isDigits(field) && field.size() <= 5 && field.toInt() <= 65535;
}

// A converted reading: an optional sign, one to five digits, and an
// optional decimal part.
bool isReading(QByteArrayView field)
{
    if (field.startsWith('-') || field.startsWith('+'))
        field = field.sliced(1);
    const qsizetype point = field.indexOf('.');
    const QByteArrayView whole = point < 0 ? field : field.first(point);
    return isDigits(whole) && whole.size() <= 5 && (point < 0 || isDigits(field.sliced(point + 1)));
}

using FieldTest = bool (*)(QByteArrayView);

bool inputStateField(qsizetype i, QByteArrayView field)
{
    constexpr qsizetype RawReadings = 5, Readings = 20;
    const FieldTest test = i < RawReadings ? isRawReading : i < Readings ? isReading : isState;
    return test(field);
}

bool settingsField(qsizetype i, QByteArrayView field)
{
    static const std::pair<QByteArray TSettings::*, FieldTest> forms[] = {
        {&TSettings::VERSION, isPrintableAscii},
        {&TSettings::CODE, isDigits},
        {&TSettings::PIN, isDigits},
        {&TSettings::TIME, isDigits},
        {&TSettings::REMOUNTS, isState},
        {&TSettings::ACNUMBER, [](QByteArrayView f) { return f.size() == 1 && isDigit(f[0]); }},
        {&TSettings::VINHIS, isDigits},
    };
    for (const auto &[member, test] : forms) {
        if (SettingsFields[size_t(i)].member == member)
            return test(field);
    }
    return true;
}

}  // namespace

bool isDeviceFrame(const Reply &reply)
{
    const FrameKind &kind = frameKind(reply.kind);
    if (!kind.startChar)
        return reply.kind == ReplyKind::Logout;
    const QList<QByteArray> &fields = reply.fields;
    const bool closingSeparator = fields.size() > 1 && fields.last().isEmpty();
    if (fields.size() - closingSeparator < 2)
        return false;  // no start character before the end marker, or no separator between fields
    // Only empty fields carry nothing, except a whole number list: a device
    // without numbers.
    if (std::all_of(fields.begin(), fields.end(), isEmptyField)
        && (reply.kind != ReplyKind::NumberList || fields.size() < kind.fieldCount))
        return false;
    if (fields.size() > kind.fieldCount + 1
        || (fields.size() == kind.fieldCount + 1 && !fields.last().isEmpty()))
        return false;
    for (qsizetype i = 0; i < fields.size() && i < kind.fieldCount; ++i) {
        const QByteArray &field = fields[i];
        if (std::any_of(field.begin(), field.end(), isControl) || holdsEndMarker(field))
            return false;
        if (isEmptyField(field))
            continue;
        const bool fits = reply.kind == ReplyKind::InputState ? inputStateField(i, field)
                          : reply.kind == ReplyKind::Settings ? settingsField(i, field)
                                                              : isPrintableAscii(field);
        if (!fits)
            return false;
    }
    return true;
}

bool holdsBinary(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        return isControl(c) && c != '\r' && c != '\n' && c != FieldSeparator;
    });
}
