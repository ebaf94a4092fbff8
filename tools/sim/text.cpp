/*
 * Shapes outgoing text and frames byte by byte and cuts incoming bytes into lines. The free
 * functions keep no state, while the splitter carries an unfinished line and a trailing CR from
 * one feed() to the next.
 */
#include "text.h"

QByteArray breakMarkerRuns(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 3);
    char runChar = 0;
    int run = 0;
    for (char c : text) {
        if (isMarker(c) && c == runChar) {
            // The space goes in when a fourth equal marker arrives, so a run of exactly three
            // stays unchanged and seven become three, three and one.
            if (run == 3) {
                out += ' ';
                run = 0;
            }
            ++run;
        } else {
            runChar = isMarker(c) ? c : 0;
            run = runChar ? 1 : 0;
        }
        out += c;
    }
    return out;
}

QByteArray fieldSafe(QByteArrayView value, char startChar)
{
    QByteArray out;
    out.reserve(value.size());
    for (char c : value)
        if (c != FieldSeparator && c != startChar)
            out += c;
    return out;
}

QByteArray cutToLimit(QByteArrayView text, int limit)
{
    if (text.size() <= limit)
        return text.toByteArray();
    // text[end] is the first byte left out. With limit 4 and "abcé", byte 4 continues the é, so
    // end drops to 3 and "abc" remains.
    qsizetype end = limit;
    // Step back over continuation bytes so that no character is cut in two.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.first(end).toByteArray();
}

QByteArray buildFrame(ReplyKind kind, const QList<QByteArray> &fields)
{
    const char startChar = frameKind(kind).startChar;
    QByteArray frame(1, startChar);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            frame += FieldSeparator;
        frame += fieldSafe(fields[i], startChar);
    }
    frame += endMarker(kind);
    frame += "\r\n";
    return frame;
}

QList<QByteArray> LineSplitter::feed(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    for (char c : bytes) {
        const bool lfOfCrLf = c == '\n' && m_afterCR;
        m_afterCR = c == '\r';
        if (lfOfCrLf)
            continue;
        if (c == '\r' || c == '\n') {
            lines.append(m_line);
            // An empty line is reported too; clearing also ends the discarding of an overlong
            // line's surplus bytes.
            m_line.clear();
        } else if (m_line.size() <= MaxLine) {
            m_line += c;
        }
    }
    return lines;
}
