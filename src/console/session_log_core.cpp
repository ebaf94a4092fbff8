#include "console/session_log_core.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace Qt::StringLiterals;

QByteArray stampPrefix(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs).toString(u"yyyy-MM-dd HH:mm:ss.zzz "_s).toLatin1();
}

QString timeOfDay(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs).toString(u"HH:mm:ss.zzz"_s);
}

QByteArray sentLineText(QByteArrayView line, bool secret)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (!secret)
        return line.toByteArray();
    const qsizetype eq = line.indexOf('=');
    return line.first(eq + 1).toByteArray() + "****";
}

// Formatting a date costs microseconds; lines of one arrival share it.
const QByteArray &TimestampedText::prefix(qint64 msecs)
{
    if (msecs != cachedMsecs_) {
        cachedMsecs_ = msecs;
        cachedPrefix_ = msecs < 0 ? QByteArray(24, ' ') : stampPrefix(msecs);
    }
    return cachedPrefix_;
}

void TimestampedText::received(QByteArrayView bytes, qint64 msecs, QByteArray &out)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        if (afterCr_) {
            afterCr_ = false;
            if (*p == '\n') {
                ++p;
                continue;
            }
        }
        if (!midLine_) {
            out += prefix(msecs);
            midLine_ = true;
        }
        // The first CR or LF: the LF by memchr, then a CR before it.
        const auto *lf = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
        const char *const lineEnd = lf ? lf : end;
        const auto *cr = static_cast<const char *>(std::memchr(p, '\r', std::size_t(lineEnd - p)));
        const char *const brk = cr ? cr : lineEnd;
        out.append(p, brk - p);
        if (brk == end)
            break;
        out += '\n';
        midLine_ = false;
        afterCr_ = *brk == '\r';
        p = brk + 1;
    }
}

void TimestampedText::receivedRange(QByteArrayView bytes, const std::vector<ConsoleText::Stamp> &stamps,
                                    qint64 from, qint64 to, QByteArray &out)
{
    using Stamp = ConsoleText::Stamp;
    // The stamp that covers from: the last one at or before it.
    auto it = std::upper_bound(stamps.begin(), stamps.end(), from,
                               [](qint64 o, const Stamp &s) { return o < s.offset; });
    qint64 msecs = it == stamps.begin() ? -1 : std::prev(it)->msecs;
    for (qint64 at = from; at < to;) {
        const qint64 until = it == stamps.end() ? to : std::min(to, it->offset);
        received(bytes.sliced(at, until - at), msecs, out);
        at = until;
        if (it != stamps.end() && at == it->offset)
            msecs = (it++)->msecs;
    }
}

void TimestampedText::ownLine(QByteArrayView mark, QByteArrayView text, qint64 msecs, QByteArray &out)
{
    if (midLine_) {
        out += '\n';
        midLine_ = false;
    }
    out += prefix(msecs);
    out += mark;
    out += text;
    out += '\n';
}

void TimestampedText::sent(QByteArrayView text, qint64 msecs, QByteArray &out)
{
    ownLine(">> ", text, msecs, out);
}

void TimestampedText::event(const QString &text, qint64 msecs, QByteArray &out)
{
    ownLine("** ", text.toUtf8(), msecs, out);
}
