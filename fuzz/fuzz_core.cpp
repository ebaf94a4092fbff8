// libFuzzer target: arbitrary bytes as the console text. Besides crashes and
// reads outside the input (sanitizers), it checks what must hold for any
// console: the body lies inside the scan window and equals the one cut from
// the reversed window, one field more than separators, record fields within
// their limits, one access-parameter part more than commas. The same bytes,
// cut into pieces, feed the command-line builders, whose lines must keep
// every piece and end as their commands do. The console text core indexes
// the bytes the same way however they are cut into appends.
#include "decode/frames_core.h"
#include "decode/settings_core.h"
#include "console/console_text_core.h"
#include "pages/command_lines_core.h"
#include "frames_reference.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define CHECK(cond)                                                                                     \
    do {                                                                                                \
        if (!(cond)) {                                                                                  \
            std::fprintf(stderr, "check failed: %s (line %d)\n", #cond, __LINE__);                      \
            std::abort();                                                                               \
        }                                                                                               \
    } while (0)

namespace {

void checkAccessParams(QByteArrayView stored)
{
    const QList<QByteArray> parts = splitAccessParams(stored);
    const QByteArrayView inner = stored.size() > 2 ? stored.sliced(1, stored.size() - 2)
                                                   : QByteArrayView();
    CHECK(parts.size() == inner.count(',') + 1);
    qsizetype kept = 0;
    for (const QByteArray &part : parts) {
        CHECK(!part.contains('"') && !part.contains(','));
        kept += part.size();
    }
    CHECK(kept == inner.size() - inner.count(',') - inner.count('"'));
}

// The builders over pieces of the input: numbers from its bytes, texts cut at
// the first two 0x00 bytes.
void checkCommandLines(QByteArrayView in)
{
    QList<int> numbers;
    QList<bool> checked;
    for (qsizetype i = 0; i < std::min<qsizetype>(in.size(), 16); ++i) {
        numbers.append(static_cast<signed char>(in[i]) * 1000003);
        checked.append(in[i] & 1);
    }
    const QByteArray list = numberList(numbers);
    const QList<QByteArray> items = list.split(',');
    CHECK(numbers.isEmpty() ? list.isEmpty() : items.size() == numbers.size());
    for (qsizetype i = 0; i < numbers.size(); ++i)
        CHECK(items[i].toInt() == numbers[i]);

    const qsizetype cut1 = in.indexOf('\0');
    const qsizetype cut2 = cut1 < 0 ? -1 : in.indexOf('\0', cut1 + 1);
    const QByteArrayView a = cut1 < 0 ? in : in.first(cut1);
    const QByteArrayView b = cut1 < 0 ? QByteArrayView()
                                      : in.sliced(cut1 + 1, (cut2 < 0 ? in.size() : cut2) - cut1 - 1);
    const QByteArrayView c = cut2 < 0 ? QByteArrayView() : in.sliced(cut2 + 1);

    const QByteArray delayed = withDelay(list, b);
    CHECK(delayed == (b.isEmpty() ? list : list + ",t" + b.toByteArray()));

    const int first = numbers.isEmpty() ? 0 : numbers[0];
    const QByteArray sw = outputSwitchLine(first, checked.value(0));
    CHECK(sw.endsWith('\r') && !sw.endsWith("\n") && sw.count('\r') == 1);

    const QList<QByteArray> inputs = inputListLines("inon=", "inoff=", checked, first / 1000003);
    CHECK(inputs.size() == int(checked.contains(true)) + int(checked.contains(false)));
    qsizetype listed = 0;
    for (const QByteArray &line : inputs) {
        CHECK(line.endsWith("\r\n") && line.count('\n') == 1);
        listed += line.count(',') + 1;
    }
    CHECK(listed == checked.size());

    const QByteArray note = notificationTextLine("desinpd=", first, checked.value(1), a);
    CHECK(note.endsWith(a.toByteArray() + "\r\n"));

    for (int choice = -1; choice <= 3; ++choice) {
        const std::optional<QByteArray> call = callResponse(choice, numbers, b);
        const bool complete = !numbers.isEmpty() && choice >= 0 && choice <= 2
                              && (choice != 0 || allDigits(b));
        CHECK(call.has_value() == complete);
        if (call)
            CHECK(call->startsWith("call=") && call->contains(list));
    }

    const QByteArray apn = gprsapnLine(a, b, c);
    CHECK(apn
          == "gprsapn=\"" + a.toByteArray() + "\",\"" + b.toByteArray() + "\",\"" + c.toByteArray()
                 + "\"\r\n");

    const QByteArray url = httpurlLine(a);
    CHECK(url.startsWith("httpurl=") && url.endsWith("\r\n"));
    CHECK(url.size() == a.size() + (a.startsWith("httpurl=") ? 2 : 10));
    CHECK(holdsLineBreak(a) == (a.contains('\r') || a.contains('\n')));

    if (const std::optional<int> n = wholeNumber(QString::fromLatin1(a)))
        CHECK(wholeNumber(QString::number(*n)) == n);
    CHECK(urlField(first, checked.size()).startsWith("&field"));
}

}  // namespace

// The bytes appended whole and in pieces whose sizes come from the bytes
// themselves: the same bytes, the same lines, no line longer than the limit,
// and each line's text decodes.
void checkConsoleText(QByteArrayView in)
{
    ConsoleText whole, pieces;
    whole.append(in);
    for (qsizetype at = 0, k = 0; at < in.size(); ++k) {
        const qsizetype n = std::min<qsizetype>(in.size() - at, 1 + uchar(in[k % in.size()]) % 97);
        pieces.append(in.sliced(at, n));
        at += n;
    }
    CHECK(whole.bytes() == in && pieces.bytes() == in);
    CHECK(whole.lineCount() == pieces.lineCount());
    for (qsizetype i = 0; i < whole.lineCount(); ++i) {
        CHECK(whole.lineStart(i) == pieces.lineStart(i));
        CHECK(whole.lineEndWithBreak(i) - whole.lineStart(i) <= ConsoleText::MaxSegment + 2);
        CHECK(whole.lineAt(whole.lineStart(i)) == i);
        QString text;
        std::vector<int> offs;
        whole.decode(i, text, offs);
        CHECK(offs.size() == std::size_t(text.size()) + 1);
        CHECK(whole.lineStart(i) + offs.back() <= whole.lineTextEnd(i));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView console(reinterpret_cast<const char *>(data), qsizetype(size));

    const QByteArrayView w = scanWindow(console);
    CHECK(w.size() == std::min<qsizetype>(console.size(), ScanWindowSize));
    CHECK(w.data() + w.size() == console.data() + console.size());

    const Reply reply = readReply(console);
    const int last = OstatniZnak(w);
    CHECK(last >= 0 && last <= w.size());
    if (last > 0)
        CHECK(isMarker(w[last - 1]));

    if (reply.kind == ReplyKind::None || reply.kind == ReplyKind::Logout)
        CHECK(reply.fields.isEmpty());
    if (reply.kind != ReplyKind::None) {
        CHECK(last >= 4);
        const char c = w[last - 1];
        CHECK(w[last - 2] == c && w[last - 3] == c && w[last - 4] == c);
        CHECK((c == '-') == (reply.kind == ReplyKind::Logout));
    }

    if (const char t = frameKind(reply.kind).startChar) {
        const QByteArrayView body = frameBody(w, t);
        if (!body.isEmpty()) {
            CHECK(body.data() > w.data());                            // the start char comes first
            CHECK(body.data() + body.size() == w.data() + last - 4);  // up to the end marker
            CHECK(body.data()[-1] == t && !body.contains(t));
        }
        CHECK(body.toByteArray() == reference::body(w.toByteArray(), w[last - 1], t));
        CHECK(reply.fields.size() == body.count(FieldSeparator) + 1);
        for (qsizetype i = 0; i < reply.fields.size(); ++i) {
            const QByteArray &f = reply.fields[i];
            CHECK(!f.contains(FieldSeparator));
            if (i + 1 < reply.fields.size())
                CHECK(!f.isEmpty());
        }
    }

    // Any field list, also from other frame kinds, goes into the record.
    TSettings settings;
    const int written = storeSettings(settings, reply.fields);
    CHECK(written == std::min<qsizetype>(reply.fields.size(), SettingsFieldCount));
    for (int i = 0; i < SettingsFieldCount; ++i) {
        const SettingsField &f = SettingsFields[i];
        const QByteArray &value = settings.*f.member;
        CHECK(value.size() <= f.limit);
        CHECK(i < written ? value == reply.fields[i].left(f.limit) : value.isEmpty());
    }
    // The same bytes as an arrival after a console of its first three.
    const QByteArrayView before = console.first(std::min<qsizetype>(console.size(), 3));
    const QByteArrayView arrival = console.sliced(before.size());
    CHECK(endMarkerCuts(before, arrival)
          == reference::cuts(before.toByteArray(), arrival.toByteArray()));
    checkAccessParams(settings.GPRSAPN);
    checkAccessParams(console.first(std::min<qsizetype>(console.size(), 64)));
    checkCommandLines(console);
    checkConsoleText(console);
    return 0;
}
