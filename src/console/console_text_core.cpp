#include "console/console_text_core.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

inline bool isContinuation(uchar c)
{
    return (c & 0xC0) == 0x80;
}

}  // namespace

void decodeConsoleLine(const uchar *s, qsizetype n, bool holdTail, QString &text, std::vector<int> &offs)
{
    text.resize(0);
    text.reserve(n);
    offs.clear();
    offs.reserve(std::size_t(n) + 1);
    qsizetype i = 0;
    while (i < n) {
        const uchar c = s[i];
        if (c < 0x80) {
            char16_t u = c;
            if (c < 0x20 && c != '\t')
                u = char16_t(0x2400 + c);
            else if (c == 0x7F)
                u = 0x2421;
            text.append(QChar(u));
            offs.push_back(int(i));
            ++i;
            continue;
        }
        int need = 0;
        char32_t cp = 0;
        uchar lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            need = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2;
            cp = c & 0x0F;
            if (c == 0xE0)
                lo = 0xA0;  // no overlong forms
            else if (c == 0xED)
                hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3;
            cp = c & 0x07;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;  // not beyond U+10FFFF
        }
        qsizetype j = i + 1;
        int got = 0;
        while (need && got < need && j < n) {
            const uchar b = s[j];
            if (b < lo || b > hi)
                break;
            cp = (cp << 6) | (b & 0x3F);
            lo = 0x80;
            hi = 0xBF;
            ++j;
            ++got;
        }
        if (need && got == need) {
            if (cp > 0xFFFF) {
                text.append(QChar(QChar::highSurrogate(cp)));
                text.append(QChar(QChar::lowSurrogate(cp)));
                offs.push_back(int(i));
                offs.push_back(int(i));
            } else {
                text.append(QChar(char16_t(cp)));
                offs.push_back(int(i));
            }
        } else if (need && j == n && holdTail) {
            break;
        } else {
            text.append(QChar(QChar::ReplacementCharacter));
            offs.push_back(int(i));
        }
        i = j;
    }
    offs.push_back(int(i));
}

void ConsoleText::append(QByteArrayView data)
{
    if (!m_stamps.empty() && m_stamps.back().msecs != -1 && !data.isEmpty())
        m_stamps.push_back({m_buf.size(), -1});
    appendBytes(data);
}

void ConsoleText::appendBytes(QByteArrayView data)
{
    if (data.isEmpty())
        return;
    const qint64 from = m_buf.size();
    const char *b = m_buf.constData();
    QByteArray own;
    if (data.data() >= b && data.data() < b + from) {  // a view of our own bytes
        own = data.toByteArray();
        data = own;
    }
    // resize + copy rather than append: QByteArray::append moves the data
    // into a fresh block when it grows, resize grows it with realloc,
    // which for large blocks only remaps the pages.
    m_buf.resize(from + data.size());
    std::memcpy(m_buf.data() + from, data.data(), std::size_t(data.size()));
    indexFrom(from);
}

void ConsoleText::append(QByteArrayView data, qint64 msecs)
{
    if (data.isEmpty())
        return;
    if (m_stamps.empty() || m_stamps.back().msecs != msecs)
        m_stamps.push_back({m_buf.size(), msecs});
    appendBytes(data);
}

void ConsoleText::clear()
{
    m_buf = QByteArray();  // releases the memory, unlike resize(0)
    m_index.reset();
    std::vector<Stamp>().swap(m_stamps);
}

qint64 ConsoleText::timeAt(qint64 offset) const
{
    const auto after = std::upper_bound(m_stamps.begin(), m_stamps.end(), offset,
                                        [](qint64 o, const Stamp &s) { return o < s.offset; });
    return after == m_stamps.begin() ? -1 : std::prev(after)->msecs;
}

// Extends the index over the bytes from 'from' to the end of the buffer.
void ConsoleText::indexFrom(qint64 from)
{
    const char *b = m_buf.constData();
    const qint64 end = m_buf.size();
    qint64 p = from;
    while (p < end) {
        const qint64 s = m_index.last();
        // A break may sit right at the limit, so a full line ends cleanly.
        const qint64 stop = std::min(end, s + MaxSegment + 1);
        qint64 q = p;
        while (q < stop && b[q] != '\n' && b[q] != '\r')
            ++q;
        if (q < stop) {
            if (b[q] == '\n' && q > 0 && b[q - 1] == '\r' && s == q)
                m_index.setLast(q + 1);  // the LF of a CR LF whose CR already broke the line
            else
                m_index.push(q + 1);
            p = q + 1;
            continue;
        }
        if (stop == end && end <= s + MaxSegment)
            break;  // the line goes on in a later append
        // Line too long: cut it after a space in its second half, else at
        // a character boundary.
        qint64 cut = s + MaxSegment;
        while (cut > s + MaxSegment / 2 && b[cut - 1] != ' ')
            --cut;
        if (cut == s + MaxSegment / 2) {
            cut = s + MaxSegment;
            for (int k = 0; k < 3 && cut > s + 1 && isContinuation(uchar(b[cut])); ++k)
                --cut;
            if (isContinuation(uchar(b[cut])))
                cut = s + MaxSegment;  // not UTF-8 anyway
        }
        m_index.push(cut);
        p = cut;
    }
}

qint64 ConsoleText::lineTextEnd(qsizetype i) const
{
    const qint64 s = m_index[i];
    qint64 e = lineEndWithBreak(i);
    if (e > s && m_buf.at(e - 1) == '\n')
        --e;
    if (e > s && m_buf.at(e - 1) == '\r')
        --e;
    return e;
}

void ConsoleText::decode(qsizetype i, QString &text, std::vector<int> &offs) const
{
    const qint64 s = m_index[i];
    const qint64 e = lineTextEnd(i);
    const bool last = i + 1 == m_index.size();
    decodeConsoleLine(reinterpret_cast<const uchar *>(m_buf.constData()) + s, e - s, last, text, offs);
}

QString ConsoleText::lineText(qsizetype i) const
{
    if (i < 0 || i >= m_index.size())
        return {};
    QString text;
    std::vector<int> offs;
    decode(i, text, offs);
    return text;
}
