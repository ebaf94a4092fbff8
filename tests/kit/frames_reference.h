// The reading of a console done the long way round, step by step as the
// device protocol describes it: forward search for the last marker, and the
// body cut out of the reversed window. The fast code must give the same.
// QtCore only, header only: the core tests and the fuzz target use it.
#pragma once

#include "decode/frames_core.h"

#include <QByteArray>
#include <QByteArrayList>

#include <algorithm>

namespace reference {

inline int lastMarker(const QByteArray &s)  // 1-based, 0 when none
{
    int remembered = 0;
    for (int pos = 1; pos <= s.size(); ++pos) {
        if (isMarker(s[pos - 1]))
            remembered = pos;
    }
    return remembered;
}

// The body for end marker character c and start character t: after the first
// c of the reversed window and the three bytes after it, up to the next t.
inline QByteArray body(const QByteArray &w, char c, char t)
{
    QByteArray tekst;
    QByteArray r = w;
    std::reverse(r.begin(), r.end());
    const int p = int(r.indexOf(c)) + 1;  // the end marker's last byte in R
    const int from = p + 4;               // first position after the end marker
    int q = 0;
    if (from <= r.size()) {
        const int at = int(r.indexOf(t, from - 1));
        q = at < 0 ? 0 : at + 1;
    }
    const int to = q - 1;
    for (int k = from; k <= to; ++k)
        tekst.append(r[k - 1]);
    std::reverse(tekst.begin(), tekst.end());
    return tekst;
}

inline QByteArrayList split(const QByteArray &body)
{
    QByteArrayList items;
    QByteArray current;
    for (char b : body) {
        if (b == FieldSeparator) {
            items.append(current.isEmpty() ? QByteArray(" ") : current);
            current.clear();
        } else {
            current.append(b);
        }
    }
    items.append(current);
    return items;
}

// Where an arrival is cut: after each byte that ends a run of four or more
// equal marker characters (counting the console's last three bytes before
// it) and the CR, LF or CR LF right after that run; not at its very end.
inline QList<qsizetype> cuts(const QByteArray &before, const QByteArray &bytes)
{
    const QByteArray all = before.right(3) + bytes;
    const qsizetype offset = all.size() - bytes.size();
    QList<qsizetype> found;
    for (qsizetype i = offset; i < all.size(); ++i) {
        const char c = all[i];
        if (!isMarker(c) || (i + 1 < all.size() && all[i + 1] == c))
            continue;  // not the last byte of a run
        qsizetype length = 1;
        while (i - length >= 0 && all[i - length] == c)
            ++length;
        if (length < 4)
            continue;
        qsizetype end = i + 1;
        if (all.mid(end, 2) == "\r\n")
            end += 2;
        else if (end < all.size() && (all[end] == '\r' || all[end] == '\n'))
            end += 1;
        if (end < all.size())
            found.append(end - offset);
    }
    return found;
}

inline Reply read(const QByteArray &console)
{
    Reply reply;
    if (console.isEmpty())
        return reply;
    const QByteArray w = console.size() > 1000 ? console.right(1000) : console;
    const int last = lastMarker(w);
    if (last == 0)
        return reply;
    const char c = w[last - 1];
    if (!(last >= 4 && w[last - 2] == c && w[last - 3] == c && w[last - 4] == c))
        return reply;
    const FrameKind &kind = frameKindOf(c);
    reply.kind = kind.kind;
    if (kind.startChar)
        reply.fields = split(body(w, c, kind.startChar));
    return reply;
}

}  // namespace reference
