// Framed replies at the end of the console: last-marker search, body
// extraction and field splitting. Pure functions over bytes, no widgets.
//
//   console bytes -> last 1000 bytes (scan window) -> last marker character
//   -> four equal markers? -> body between start character and end marker
//   -> fields split on 0x1E
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <algorithm>

inline constexpr qsizetype ScanWindowSize = 1000;
inline constexpr char FieldSeparator = '\x1E';

// The marker characters: four equal ones in a row are an end marker.
constexpr bool isMarker(char c)
{
    return c == '-' || c == '#' || c == '@' || c == '&';
}

enum class ReplyKind { None, Logout, Settings, InputState, NumberList };

// What frames each kind of reply: the end marker is four `marker`s, and the
// body starts after the last `startChar` before it; the device sends
// `fieldCount` fields. The logout marker has no body; None has neither.
struct FrameKind {
    ReplyKind kind;
    char marker;
    char startChar;
    const char *name;
    int fieldCount;
};

inline constexpr FrameKind FrameKinds[] = {
    {ReplyKind::None, 0, 0, "None", 0},
    {ReplyKind::Logout, '-', 0, "Logout", 0},
    {ReplyKind::Settings, '#', '*', "Settings", 42},
    {ReplyKind::InputState, '@', '!', "InputState", 29},
    {ReplyKind::NumberList, '&', '^', "NumberList", 4},
};

constexpr const FrameKind &frameKind(ReplyKind kind)
{
    return FrameKinds[int(kind)];
}

// The kind whose end marker is made of `marker`; None for any other byte.
constexpr const FrameKind &frameKindOf(char marker)
{
    for (const FrameKind &k : FrameKinds) {
        if (k.marker && k.marker == marker)
            return k;
    }
    return FrameKinds[0];
}

// The end marker of a kind: four of its marker characters.
inline QByteArray endMarker(ReplyKind kind)
{
    return QByteArray(4, frameKind(kind).marker);
}

// 1-based position of the last marker character in s; 0 when there is none.
int OstatniZnak(QByteArrayView s);

// The last ScanWindowSize bytes of the console (all of it when shorter).
QByteArrayView scanWindow(QByteArrayView console);

// The frame body in a window whose last marker character ends an end marker:
// the bytes after the last startChar at or before the end marker, up to the
// end marker. Empty when no startChar lies there.
QByteArrayView frameBody(QByteArrayView window, char startChar);

// Splits a body on FieldSeparator. An empty field becomes " ", except the last
// one, which stays empty. Always one field more than there are separators.
QList<QByteArray> splitFields(QByteArrayView body);

struct Reply {
    ReplyKind kind = ReplyKind::None;
    QList<QByteArray> fields;  // empty for None and Logout
    // Where the scan window's last marker character ends, counted in the
    // console (one past it); 0 when the window holds none.
    qsizetype markerEnd = 0;
};

// What the end of the console holds: looks only at its scan window.
Reply readReply(QByteArrayView console);

// Whether a frame can be the device's, so that its fields may be shown: the
// start character in place, no end marker (four equal marker characters)
// inside a field, at least two fields before a closing separator, not all
// of them empty
// (but for a whole number list), no more fields than the kind has (one
// empty more where the body ends in a separator), no
// control byte but a tab in any field, and the fields whose form is known
// in that form. Input-state frame: raw readings whole numbers 0 to 65535,
// the other readings numbers of at most five digits before an optional
// decimal part, input and output states 0 or 1. Settings frame: VERSION
// printable ASCII; CODE, PIN, TIME and VINHIS digits, REMOUNTS 0 or 1,
// ACNUMBER one digit. Number list: printable ASCII. An empty field (" " or
// the last one "") fits any form. The other texts (names, SMS texts, URLs)
// may hold any other byte. The logout marker is always the device's; no
// reply never is.
bool isDeviceFrame(const Reply &reply);

// Whether an arrival holds a byte that the device's text never holds: a
// control byte other than tab, line ends and the field separator.
bool holdsBinary(QByteArrayView bytes);

// Where the text of one arrival is cut so that each end marker in it ends a
// piece of its own: the offsets in bytes just past every run of four or more
// equal marker characters and the line end that follows it (CR LF, CR or
// LF), in order. A run may begin in before, the console's last bytes (three
// are enough). A cut at the very end of bytes is not listed.
QList<qsizetype> endMarkerCuts(QByteArrayView before, QByteArrayView bytes);

// The console decodes its last frame again on every later change that brings
// no marker; this tells a frame that has just arrived from one seen before.
class TFrameWatch {
public:
    // After every change of the console, with its new size. A console
    // cleared holds nothing from before the port was opened.
    void consoleChanged(qsizetype size)
    {
        m_seen = size;
        m_openedAt = std::min(m_openedAt, size);
    }
    // True when the last marker of the console, as readReply found it,
    // came with the change being decoded now.
    bool isNew(const Reply &reply) const { return reply.markerEnd > m_seen; }
    // When the port is opened, with the console's size: what the console
    // holds by then came from another device, or an earlier session.
    void portOpened(qsizetype size) { m_openedAt = size; }
    // True when the last marker of the console came after the port was
    // opened.
    bool isCurrent(const Reply &reply) const { return reply.markerEnd > m_openedAt; }

private:
    qsizetype m_seen = 0;
    qsizetype m_openedAt = 0;
};
