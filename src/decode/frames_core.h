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

inline constexpr qsizetype ScanWindowSize = 1000;
inline constexpr char FieldSeparator = '\x1E';

// 1-based position of the last '-', '#', '@' or '&' in s; 0 when there is none.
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

enum class ReplyKind { None, Logout, Settings, InputState, NumberList };

struct Reply {
    ReplyKind kind = ReplyKind::None;
    QList<QByteArray> fields;  // empty for None and Logout
};

// What the end of the console holds: looks only at its scan window.
Reply readReply(QByteArrayView console);
