/*
 * Turns device bytes, sent lines and port events into one timestamped text, appended to a buffer
 * the caller passes in. TimestampedText cuts the bytes at line breaks and puts a prefix before
 * each line; with masking on, the text goes through SecretFilter, which stars frame fields and
 * then has KeyedSecrets search that result for key words. These objects keep their place between
 * calls, so a line may come in pieces, but in stream order and through the same object. sent()
 * writes its text as given, so secrets have to be removed by sentLineText first.
 */
#include "console/session_log_core.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

QByteArray stampPrefix(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs).toString(u"yyyy-MM-dd HH:mm:ss.zzz "_s).toLatin1();
}

QString timeOfDay(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs).toString(u"HH:mm:ss.zzz"_s);
}

QByteArray sentLineText(QByteArrayView line, bool codeAnswer)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // The device reads its command word up to "=", in any case and after blanks.
    const qsizetype eq = line.indexOf('=');
    // Without "=" the word stays empty and matches nothing, so "code?" is kept whole unless
    // codeAnswer is set. "Code = 1234" is compared as "code" and comes out as "Code =****".
    const QByteArray word = eq < 0 ? QByteArray() : line.first(eq).trimmed().toByteArray().toLower();
    if (word == "code" || word == "pin" || word == "gprsapn")
        return line.first(eq + 1).toByteArray() + "****";
    // Always four stars, so the length of the answer does not show either.
    if (codeAnswer && !line.isEmpty())
        return "****";
    return line.toByteArray();
}

namespace {
constexpr char FieldSeparator = '\x1e';
// Field 0 is the text right after the star, so field 1 begins after the first separator. GprsField
// is also the last field looked at: its separator ends the frame.
constexpr int CodeField = 1, PinField = 2, GprsField = 19;
}  // namespace

void SecretFilter::startFrame()
{
    inFrame_ = true;
    field_ = 0;
    commas_ = 0;
    starred_ = false;
}

void SecretFilter::append(QByteArrayView text, QByteArray &out)
{
    // out may already hold earlier text, so the key word search starts at the bytes this call
    // adds.
    const qsizetype from = out.size();
    frames(text, out);
    keys_.mask(out, from);
}

void SecretFilter::frames(QByteArrayView text, QByteArray &out)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p < end) {
        if (!inFrame_) {
            const auto *star = static_cast<const char *>(std::memchr(p, '*', std::size_t(end - p)));
            if (!star)
                break;
            const char before = star > p ? star[-1] : last_;
            out.append(p, star + 1 - p);
            p = star + 1;
            if (before != FieldSeparator)
                startFrame();
            continue;
        }
        // A field's bytes up to its separator, or to a "*" that begins a frame anew.
        const char *stop = p;
        while (stop < end && *stop != FieldSeparator && *stop != '*')
            ++stop;
        for (const char *c = p; c < stop; ++c) {
            // In the GPRS field the first two commas are still copied and counted: "net,user,pw"
            // becomes "net,user,****".
            const bool secret = field_ == CodeField || field_ == PinField
                                || (field_ == GprsField && commas_ >= 2);
            if (!secret) {
                out += *c;
                commas_ += field_ == GprsField && *c == ',';
            } else if (!std::exchange(starred_, true)) {
                // Written at the first secret byte and once per field: an empty field gets no
                // stars, and a value split over two calls gets one set.
                out += "****";
            }
        }
        if (stop == end) {
            p = end;
            break;
        }
        out += *stop;
        if (*stop == '*') {
            startFrame();
        } else if (++field_ > GprsField) {
            inFrame_ = false;  // nothing secret follows
        } else {
            commas_ = 0;
            starred_ = false;
        }
        p = stop + 1;
    }
    // After a search that found no star, this copies the remaining text; in the other cases p
    // equals end and nothing is added.
    out.append(p, end - p);
    if (!text.isEmpty())
        last_ = text.back();
}

namespace {
// The words must be lower case letters, because scan() lowers its input before comparing and
// KeyStarts derives the capitals from them. GprsKey is an index into this list.
constexpr QByteArrayView KeyWords[] = {"code", "pin", "gprsapn"};
constexpr int GprsKey = 2;

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The bytes that may begin a key word, in either case.
constexpr std::array<bool, 256> KeyStarts = [] {
    std::array<bool, 256> starts{};
    for (QByteArrayView word : KeyWords) {
        starts[uchar(word[0])] = true;
        starts[uchar(word[0] - 'a' + 'A')] = true;
    }
    return starts;
}();
}  // namespace

// Takes one byte of text that may hold a key word; the key word's number
// when c is the mark after it, else -1.
int KeyedSecrets::scan(char c)
{
    // A whole word waits here for its mark. Blanks keep it waiting; any other byte drops it and is
    // then tried below as the start of a new word.
    if (whole_ >= 0) {
        if (isBlank(c))
            return -1;
        if (c == ':' || c == '=')
            return std::exchange(whole_, -1);
        whole_ = -1;
    }
    // The letters matched and c, or the longest end of them that begins a
    // key word.
    const char l = lower(c);
    const QByteArrayView matched = KeyWords[key_].first(length_);
    // Tries the longest kept end first. After "gprsap" an "i" does not continue "gprsapn", but the
    // last "p" and the "i" begin "pin", so "gprsapin=" still finds "pin".
    for (qsizetype from = 0; from <= matched.size(); ++from) {
        const QByteArrayView kept = matched.sliced(from);
        for (int key = 0; key < int(std::size(KeyWords)); ++key) {
            const QByteArrayView word = KeyWords[key];
            if (word.size() > kept.size() && word[kept.size()] == l
                && std::equal(kept.begin(), kept.end(), word.begin())) {
                key_ = key;
                length_ = kept.size() + 1;
                if (length_ == word.size()) {
                    whole_ = key;
                    length_ = 0;
                }
                return -1;
            }
        }
    }
    length_ = 0;
    return -1;
}

void KeyedSecrets::mask(QByteArray &text, qsizetype from)
{
    if (state_ == Starred)
        return text.truncate(from);  // the rest of the line is secret
    const char *const begin = text.constData();
    const char *const end = begin + text.size();
    for (const char *p = begin + from; p < end; ++p) {
        // Only valid in this idle state: a half matched word or one waiting for its mark has to
        // see the next byte, and in Gprs the commas must be counted.
        if (state_ == Scan && length_ == 0 && whole_ < 0) {
            // Fast past bytes that cannot begin a key word.
            p = std::find_if(p, end, [](char c) { return KeyStarts[uchar(c)]; });
            if (p == end)
                break;
        }
        if (state_ == Value) {
            if (isBlank(*p))
                continue;
            // Cuts from the first byte of the value to the end of the piece; blanks before it
            // stay. Changing text can move its data, so p, begin and end must not be used after
            // this.
            text.truncate(p - begin);
            text += "****";
            state_ = Starred;
            return;
        }
        if (state_ == Gprs && *p == ',' && ++commas_ == 2) {
            state_ = Value;
            continue;
        }
        if (const int key = scan(*p); key >= 0) {
            state_ = key == GprsKey ? Gprs : Value;
            commas_ = 0;
        }
    }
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
        // "ab\r" followed by "\ncd" in the next call gives two lines, not an empty one between
        // them.
        if (afterCr_) {
            afterCr_ = false;
            if (*p == '\n') {
                ++p;
                continue;
            }
        }
        // Runs before the break is looked for, so an empty device line gets a prefix too.
        if (!midLine_) {
            out += prefix(msecs);
            midLine_ = true;
        }
        // The first CR or LF: the LF by memchr, then a CR before it.
        const auto *lf = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
        const char *const lineEnd = lf ? lf : end;
        const auto *cr = static_cast<const char *>(std::memchr(p, '\r', std::size_t(lineEnd - p)));
        const char *const brk = cr ? cr : lineEnd;
        if (mask_)
            filter_.append(QByteArrayView(p, brk - p), out);
        else
            out.append(p, brk - p);
        // No break in what is left: midLine_ stays set, and the next call goes on without a second
        // prefix.
        if (brk == end)
            break;
        if (mask_)
            filter_.lineEnd();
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
        // Each piece ends where the next stamp begins. With stamps at 0 and 10, the range 4 to 15
        // is passed on as 4 to 10 with the first time and 10 to 15 with the second.
        const qint64 until = it == stamps.end() ? to : std::min(to, it->offset);
        received(bytes.sliced(at, until - at), msecs, out);
        at = until;
        if (it != stamps.end() && at == it->offset)
            msecs = (it++)->msecs;
    }
}

void TimestampedText::ownLine(QByteArrayView mark, QByteArrayView text, qint64 msecs, QByteArray &out)
{
    // The filter is not told of this break, because the device's line goes on: the rest of a
    // secret cut in two here stays hidden.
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
