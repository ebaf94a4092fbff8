// Framed replies at the end of the console: last marker, scan window, end
// marker, body extraction and field splitting.
#include "decode/frames_core.h"
#include "frames_reference.h"
#include "test_random.h"

#include <QTest>

#include <algorithm>

// Checks how framed replies are found at the end of a console text, comparing production functions
// with rows worked out by hand and with the slower-to-trust twin in frames_reference.h. The rows
// follow the path of a reply: find the last marker character, look at the scan window, test for a
// run of four, cut out the body, split it into fields, and judge whether the result looks like a
// device's frame. Two randomised tests then compare both implementations on generated text.
// TFrameWatch is the one piece with state between calls, so its test depends on the order of its
// steps.
Q_DECLARE_METATYPE(ReplyKind)

char *toString(ReplyKind kind)
{
    // Qt Test prints a ReplyKind through this overload when a QCOMPARE fails, and frees the text
    // with delete[]. That is why the name is duplicated with qstrdup and not returned directly.
    return qstrdup(frameKind(kind).name);
}

namespace {

// Short name for the separator, used wherever a row builds a body from fields.
const char RS = FieldSeparator;

// Puts separators between fields and none after the last one, so a trailing separator has to be
// asked for with an empty last field: {"a", ""} gives "a" and one separator.
QByteArray join(const QByteArrayList &fields)
{
    return fields.join(RS);
}

// The start characters of the frame kinds that carry a body.
QByteArray startChars()
{
    QByteArray chars;
    for (const FrameKind &kind : FrameKinds) {
        // A kind whose start character is zero has no body to cut out, and adding it would put a
        // NUL among the characters tried by the body tests.
        if (kind.startChar)
            chars += kind.startChar;
    }
    return chars;
}

// Makes console text readable in row names and failure messages.
QByteArray visible(const QByteArray &bytes)
{
    // replace() changes the array in place, so the work is done on a copy.
    QByteArray out = bytes;
    out.replace(RS, "<RS>").replace("\r", "\\r").replace("\n", "\\n");
    // The length is measured after the escapes are written out. A long text keeps 80 bytes of its
    // start and 100 of its end, because the end is where the last frame stands.
    return out.size() > 200 ? out.left(80) + "..." + out.right(100) : out;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row.
class TestCoreFrames : public QObject {
    Q_OBJECT
private slots:
    void lastMarker_data();
    void lastMarker();
    void window();
    void fields_data();
    void fields();
    void reply_data();
    void reply();
    void bodyMatchesReversedWindow_data();
    void bodyMatchesReversedWindow();
    void randomConsolesMatchReference();
    void frameWatchTellsNewFramesFromRepeats();
    void arrivalIsCutAfterEachEndMarker_data();
    void arrivalIsCutAfterEachEndMarker();
    void cutsMatchTheReference();
    void deviceFrames_data();
    void deviceFrames();
    void binaryArrivals_data();
    void binaryArrivals();
};

// Positions count from 1, so that 0 can mean that no marker was found. The markers are '-', '#',
// '@' and '&'; the start characters '*', '!' and '^' do not count, as the second row shows.
void TestCoreFrames::lastMarker_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("pos");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("no marker") << QByteArray("*abc!^\r\n") << 0;
    QTest::newRow("first byte") << QByteArray("-abc") << 1;
    QTest::newRow("last byte") << QByteArray("abc&") << 4;
    // Markers stand at positions 1, 3, 5 and 7; the '&' at 7 wins whatever its kind.
    QTest::newRow("last of several kinds") << QByteArray("#a@b-c&d\r\n") << 7;
    // The dash after the line end is the ninth byte. It hides the finished frame before it, which
    // is what makes readReply return no reply for such a console.
    QTest::newRow("lone dash after frame") << QByteArray("*a####\r\n-") << 9;
}

// The reference is held to the same handwritten positions, because later tests trust it as the
// measure for random text.
void TestCoreFrames::lastMarker()
{
    QFETCH(QByteArray, text);
    QFETCH(int, pos);
    QCOMPARE(OstatniZnak(text), pos);
    QCOMPARE(reference::lastMarker(text), pos);
}

// Sizes on both sides of the limit of 1000 bytes show that a shorter console is seen whole and a
// longer one is cut.
void TestCoreFrames::window()
{
    for (qsizetype size : {0, 1, 999, 1000, 1001, 250000}) {
        const QByteArray console(size, 'x');
        const QByteArrayView w = scanWindow(console);
        QCOMPARE(w.size(), std::min<qsizetype>(size, 1000));
        // Comparing end pointers proves two things at once: the window is the end of the console,
        // not its start, and it points into the console's own bytes. The console must therefore
        // outlive the view.
        QCOMPARE(w.data() + w.size(), console.constData() + size);  // the tail
    }
}

// An empty field that a separator follows becomes one space, while an empty field at the very end
// stays empty.
void TestCoreFrames::fields_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArrayList>("expected");
    // An empty body still gives one field, not an empty list.
    QTest::newRow("empty") << QByteArray() << QByteArrayList{""};
    QTest::newRow("one") << QByteArray("a") << QByteArrayList{"a"};
    QTest::newRow("two") << join({"a", "b"}) << QByteArrayList{"a", "b"};
    QTest::newRow("empty middle") << join({"a", "", "b"}) << QByteArrayList{"a", " ", "b"};
    QTest::newRow("empty first") << join({"", "a"}) << QByteArrayList{" ", "a"};
    QTest::newRow("empty last") << join({"a", ""}) << QByteArrayList{"a", ""};
    // Three separators bound four fields: the first three are closed by a separator and become
    // spaces, the fourth is the empty rest.
    QTest::newRow("separators only") << QByteArray(3, RS) << QByteArrayList{" ", " ", " ", ""};
    QTest::newRow("spaces and line ends kept")
        << join({" x ", "\r\n", "a\tb"}) << QByteArrayList{" x ", "\r\n", "a\tb"};
}

void TestCoreFrames::fields()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArrayList, expected);
    QCOMPARE(splitFields(body), expected);
}

// A reply counts when the last marker character in the window ends a run of four equal ones. Its
// body then runs from the last matching start character up to that run.
void TestCoreFrames::reply_data()
{
    QTest::addColumn<QByteArray>("console");
    QTest::addColumn<ReplyKind>("kind");
    QTest::addColumn<QByteArrayList>("fields");

    const QByteArray settings = "*" + join({"1.0", "1234", "abc"}) + "####";
    const QByteArrayList settingsFields{"1.0", "1234", "abc"};
    const auto none = ReplyKind::None;
    const auto logout = ReplyKind::Logout;
    const auto set = ReplyKind::Settings;

    QTest::newRow("empty") << QByteArray() << none << QByteArrayList();
    QTest::newRow("no marker") << QByteArray("OK\r\nready\r\n") << none << QByteArrayList();
    QTest::newRow("settings, CR LF after") << settings + "\r\n" << set << settingsFields;
    QTest::newRow("settings, then a line of letters") << settings + "\r\nhello world 12\r\n"
                                                      << set << settingsFields;
    // The lone dash is now the last marker and has no three dashes before it, so the complete
    // settings frame earlier in the text is not reported.
    QTest::newRow("settings, then a lone dash") << settings + "\r\n-" << none << QByteArrayList();
    QTest::newRow("three markers only") << QByteArray("*a###") << none << QByteArrayList();
    // The last marker stands at position 3, so looking back for four characters must stop at the
    // start of the text.
    QTest::newRow("three dashes at the start") << QByteArray("---\r\n") << none << QByteArrayList();
    QTest::newRow("mixed markers") << QByteArray("*a@###") << none << QByteArrayList();
    QTest::newRow("logout marker") << QByteArray("OK\r\n----\r\n") << logout << QByteArrayList();
    // Only the last four dashes matter for the kind; a longer run is still a logout.
    QTest::newRow("line of ten dashes")
        << QByteArray("----------\r\nPelmora 2\r\n") << logout << QByteArrayList();
    // The kind comes from the end marker alone. Without a start character the body is empty, which
    // splits into one empty field.
    QTest::newRow("end marker alone") << QByteArray("####") << set << QByteArrayList{""};
    QTest::newRow("start right before end marker") << QByteArray("x*####") << set << QByteArrayList{""};
    QTest::newRow("no start char") << join({"a", "b"}) + "####" << set << QByteArrayList{""};
    // The search for the start goes backwards from the end marker and stops at the first '*' it
    // meets, so the "v1" field and the text "sms" are lost.
    QTest::newRow("star inside a field restarts")
        << "*" + join({"v1", "sms*text", "b"}) + "####" << set << QByteArrayList{"text", "b"};
    QTest::newRow("two frames, last counts")
        << "!" + join({"1", "0"}) + "@@@@\r\n*" + join({"a", "b"}) + "####\r\n"
        << set << QByteArrayList{"a", "b"};
    QTest::newRow("input frame with -600")
        << "!" + join({"-600", "-600", "1"}) + "@@@@\r\n"
        << ReplyKind::InputState << QByteArrayList{"-600", "-600", "1"};
    // Marker characters of other kinds and start characters of other kinds are plain text inside a
    // settings body; just a '*' would restart it.
    QTest::newRow("markers and other start chars in settings texts")
        << "*" + join({"a#b", "c-d", "@&", "!^"}) + "####" << set
        << QByteArrayList{"a#b", "c-d", "@&", "!^"};
    QTest::newRow("number list") << "^" + join({"+4812", "", "555"}) + "&&&&\r\n"
                                 << ReplyKind::NumberList << QByteArrayList{"+4812", " ", "555"};
    // The last four of the five '#' form the end marker, and the first one belongs to the body.
    QTest::newRow("five end markers") << QByteArray("*ab#####") << set << QByteArrayList{"ab#"};
    QTest::newRow("trailing separator")
        << "*a" + QByteArray(1, RS) + "####" << set << QByteArrayList{"a", ""};

    // The scan window is the last 1000 bytes: the start char at byte 1 is seen
    // in a console of 1000 bytes and lost in one of 1001.
    QTest::newRow("1000 bytes, read whole")
        << "*" + QByteArray(995, 'x') + "####" << set << QByteArrayList{QByteArray(995, 'x')};
    // One byte more pushes the '*' out of the window. The end marker is still seen, so the kind
    // stays Settings but the body is empty.
    QTest::newRow("1001 bytes, first byte out")
        << "*" + QByteArray(996, 'x') + "####" << set << QByteArrayList{""};
    QTest::newRow("1000 bytes, end marker at the start")
        << "----" + QByteArray(996, 'x') << logout << QByteArrayList();
    // The window begins at the second dash, which leaves three dashes and therefore no end marker.
    QTest::newRow("1001 bytes, end marker cut by the window")
        << "----" + QByteArray(997, 'x') << none << QByteArrayList();
    QTest::newRow("long console, frame at the end")
        << QByteArray(5000, '#') + "\r\n*" + join({"a", "b"}) + "####\r\n"
        << set << QByteArrayList{"a", "b"};
    // The frame takes 1 + 500 + 1 + 600 + 4 = 1106 bytes, so its start lies outside the window and
    // the result is the same as for a missing start character.
    QTest::newRow("frame longer than the window")
        << "*" + QByteArray(500, 'x') + RS + QByteArray(600, 'y') + "####" << set << QByteArrayList{""};
}

void TestCoreFrames::reply()
{
    QFETCH(QByteArray, console);
    QFETCH(ReplyKind, kind);
    QFETCH(QByteArrayList, fields);
    const Reply r = readReply(console);
    QCOMPARE(r.kind, kind);
    QCOMPARE(r.fields, fields);
    // The reference is checked here for its fields; the random test compares the kinds as well.
    QCOMPARE(reference::read(console).fields, fields);
}

// Covers end markers with nothing, one byte or several bytes before them, repeated start
// characters, and windows with fewer than four markers. The row names are the escaped windows, so
// a failing row can be read directly.
void TestCoreFrames::bodyMatchesReversedWindow_data()
{
    QTest::addColumn<QByteArray>("window");
    for (const char *w : {"####",
                          "*####",
                          "**####",
                          "*a####",
                          "#####",
                          "*a#####",
                          "a*b*c####",
                          "*a\x1E####",
                          "x*####\r\n",
                          "####*",
                          "*@@@@",
                          "!@@@@",
                          "*!a@@@@",
                          "-",
                          "#",
                          "*#",
                          "**#",
                          "*a#",
                          "*ab#",
                          "*abc#",
                          "*abcd#",
                          "a-b-c-d",
                          "*x####*y####",
                          "^^&&&&^&&&&&",
                          "*\x1E\x1E####\r\n-\r\n"})
        QTest::newRow(visible(w).constData()) << QByteArray(w);
}

// The body cut directly from the window equals the one cut from the reversed
// window, for every start character, also where the end-marker test fails.
void TestCoreFrames::bodyMatchesReversedWindow()
{
    QFETCH(QByteArray, window);
    const int last = reference::lastMarker(window);
    // The position is used as last - 1 below, so a window without a marker would read before its
    // first byte.
    QVERIFY(last > 0);
    // Start characters that do not belong to the marker found are tried too, since the two body
    // functions must agree on any pair.
    for (char t : startChars())
        QCOMPARE(frameBody(window, t).toByteArray(), reference::body(window, window[last - 1], t));
}

void TestCoreFrames::randomConsolesMatchReference()
{
    // The literal is split after the separator byte because 'a' and 'b' are hex digits and would
    // otherwise be read as part of the \x escape.
    static const char alphabet[] = "-#@&*!^\x1E"
                                   "ab\r\n";
    // A fixed seed makes a failing console come back on the next run.
    TestRandom rng(20260515);
    int frames = 0;
    for (int n = 0; n < 5000; ++n) {
        // Mostly short consoles; some around and beyond the window size.
        const int size = n % 10 == 0 ? 900 + rng.bounded(300) : rng.bounded(40);
        QByteArray console;
        // sizeof counts the terminating NUL of the alphabet, so 1 is taken off to keep it from
        // being drawn.
        for (int i = 0; i < size; ++i)
            console.append(alphabet[rng.bounded(int(sizeof alphabet) - 1)]);
        // Random characters seldom end in four equal markers, so about half the consoles get a
        // real end marker. The index starts at 1 to leave out the first entry of FrameKinds.
        if (rng.bounded(2))
            console.append(endMarker(FrameKinds[1 + rng.bounded(4)].kind))
                .append(rng.bounded(2) ? "\r\n" : "");

        const Reply want = reference::read(console);
        const Reply got = readReply(console);
        const QByteArray where = "console " + visible(console);
        QVERIFY2(got.kind == want.kind, where.constData());
        QVERIFY2(got.fields == want.fields, where.constData());
        // Relies on the order of the enum: the kinds that carry a body must come after Logout.
        frames += want.kind > ReplyKind::Logout;

        // frameBody works on a window, not on the console, so the cut to 1000 bytes that
        // scanWindow makes is repeated here.
        const QByteArray w = console.right(1000);
        if (const int last = reference::lastMarker(w)) {
            for (char t : startChars()) {
                QVERIFY2(frameBody(w, t).toByteArray() == reference::body(w, w[last - 1], t),
                         where.constData());
            }
        }
    }
    QVERIFY(frames > 1000);  // the random consoles did reach the body extraction
}

// The watch is told the console length after an arrival has been read. A frame is expected to be
// new when its end marker ends beyond the length told last, so isNew comes before consoleChanged
// for each arrival.
void TestCoreFrames::frameWatchTellsNewFramesFromRepeats()
{
    // The literal is split because '2' is a hex digit and would join the \x1E escape. The frame
    // has 10 bytes and its end marker ends at byte 8.
    const QByteArray frame = "!1\x1E"
                             "2@@@@\r\n";
    TFrameWatch watch;
    QVERIFY(watch.isNew(readReply(frame)));
    // All 10 bytes are now known, so the marker ending at byte 8 is a repeat when the same frame
    // is decoded again with "OK" after it.
    watch.consoleChanged(frame.size());
    QVERIFY(!watch.isNew(readReply(frame + "OK\r\n")));  // decoded again after later text
    watch.consoleChanged(frame.size() + 4);
    // The second copy begins after 14 bytes and its marker ends at byte 22, beyond the 14 told
    // before.
    QVERIFY(watch.isNew(readReply(frame + "OK\r\n" + frame)));
    // Five bytes of the frame and four markers put the end at byte 9, which is still within the 14
    // known bytes even though the body differs.
    QVERIFY(!watch.isNew(readReply(frame.first(5) + "@@@@")));  // end marker already seen
    // A length of 0 forgets the earlier frames, so the same bytes count as new once more.
    watch.consoleChanged(0);                                    // cleared
    QVERIFY(watch.isNew(readReply(frame)));
    QVERIFY(!watch.isNew(readReply("no marker")));
    // A marker split over two arrivals belongs to the arrival that ends it.
    watch.consoleChanged(6);
    // At 6 bytes the console held half of the end marker. It ends at byte 8, after the known
    // length, so the frame is new.
    QVERIFY(watch.isNew(readReply("!1\x1E"
                                  "2@@@@")));
    // Past the scan window, the marker is placed in the whole console.
    const QByteArray longer = QByteArray(2000, 'x') + frame;
    // The marker ends at byte 2008 of the whole console. A position taken within the 1000-byte
    // window would always be below 2000, and the frame would look old.
    watch.consoleChanged(2000);
    QVERIFY(watch.isNew(readReply(longer)));
    watch.consoleChanged(longer.size());
    QVERIFY(!watch.isNew(readReply(longer + "OK\r\n")));
}

using Cuts = QList<qsizetype>;

// The cuts are offsets into the arriving bytes, placed after an end marker and its line end, so
// that several answers in one arrival can be read one by one. The end of the arrival is not listed
// as a cut, since nothing follows it.
void TestCoreFrames::arrivalIsCutAfterEachEndMarker_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Cuts>("cuts");
    QTest::newRow("plain text") << QByteArray("ab") << QByteArray("a - b # c\r\n") << Cuts{};
    QTest::newRow("one frame at the end") << QByteArray() << QByteArray("!1@@@@\r\n") << Cuts{};
    // The answers take 8 bytes each. Cuts come at 8 and 16, and the third answer ends at 24, the
    // end of the arrival.
    QTest::newRow("three answers in one")
        << QByteArray() << QByteArray("!1@@@@\r\n*2####\r\n^3&&&&\r\n") << Cuts{8, 16};
    // The line end after a marker may be LF, CR or missing: 4 + 1 = 5, then 5 + 5 + 1 = 11, then
    // 11 + 5 = 16.
    QTest::newRow("line end LF, CR, none")
        << QByteArray() << QByteArray("@@@@\nx####\ry&&&&z") << Cuts{5, 11, 16};
    QTest::newRow("logout, then a dash in text")
        << QByteArray() << QByteArray("----\r\nGSM - OK\r\n") << Cuts{6};
    // The run is cut after its last dash and the line end, 10 + 2 = 12, not after each group of
    // four.
    QTest::newRow("ten dashes are one run")
        << QByteArray() << QByteArray("----------\r\nabc") << Cuts{12};
    // Two markers came earlier and two come now. The cut counts from the start of the new bytes:
    // two markers and CR LF make 4.
    QTest::newRow("begun before the arrival") << QByteArray("xx##") << QByteArray("##\r\nOK") << Cuts{4};
    // The 'x' breaks the run that began before the arrival, and the new run of four reaches the
    // end, so there is nothing to cut.
    QTest::newRow("three before are not enough") << QByteArray("@@@") << QByteArray("x@@@@") << Cuts{};
    QTest::newRow("values that are not markers")
        << QByteArray() << QByteArray("!-600\x1E-600\x1E--- ###@@@\r\n") << Cuts{};
    QTest::newRow("mixed markers are no run") << QByteArray() << QByteArray("--##--##\r\nx") << Cuts{};
}

// Both implementations are compared with the handwritten cuts before the random test compares them
// with each other.
void TestCoreFrames::arrivalIsCutAfterEachEndMarker()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, bytes);
    QFETCH(Cuts, cuts);
    QCOMPARE(endMarkerCuts(before, bytes), cuts);
    QCOMPARE(reference::cuts(before, bytes), cuts);
}

// Any text of markers, line ends and letters, with any console before it.
void TestCoreFrames::cutsMatchTheReference()
{
    TestRandom random(11);
    // Each marker is listed four times, so 16 of the 20 characters are markers and runs of four
    // turn up often without being built on purpose.
    const char alphabet[] = "----####@@@@&&&&\r\nab";
    for (int round = 0; round < 20000; ++round) {
        QByteArray before, bytes;
        // The start value is drawn once, so the loop adds 0 to 4 bytes. That is enough for an end
        // marker to begin, or to be complete, before the arrival.
        for (quint32 n = random.bounded(5); n > 0; --n)
            before += alphabet[random.bounded(int(sizeof alphabet - 1))];
        for (quint32 n = random.bounded(40); n > 0; --n)
            bytes += alphabet[random.bounded(int(sizeof alphabet - 1))];
        // The '|' in the message shows where the arrival begins; it is not in the alphabet, so it
        // cannot be mistaken for data.
        QVERIFY2(endMarkerCuts(before, bytes) == reference::cuts(before, bytes),
                 visible(before + "|" + bytes).constData());
    }
}

// The frames a device sends, each changed in one way. Fields are given
// as "a|b|c" with '|' for the separator.
void TestCoreFrames::deviceFrames_data()
{
    QTest::addColumn<QByteArray>("console");
    QTest::addColumn<bool>("device");
    // The fields are taken by value because replace() changes them in place. Since '|' becomes the
    // separator, no field value in these rows may contain it.
    const auto frame = [](char start, QByteArray fields, const char *end) {
        return start + fields.replace('|', RS) + end + "\r\n";
    };
    // A settings frame that passes, with 42 fields. The rows change one thing in it at a time, so
    // a refusal can be put down to that change.
    QByteArrayList settings(42, "");
    settings[0] = "HW 1.0 SW 1.42";
    settings[1] = "1234";
    settings[2] = "1111";
    settings[3] = "3";
    settings[4] = "0";
    settings[5] = "2";
    settings[6] = "G\xC3\xBCnter's gate #1 - \x7E\xFF";  // a name may hold any text
    settings[18] = "50";
    settings[23] = "Alarm: door open @ 10:00! ^^ -600";
    settings[41] = "api.example.com/update?key=A&b=c#x";
    // Copies the base list before changing it, so the rows do not affect each other.
    const auto withSetting = [&](int i, const QByteArray &value) {
        QByteArrayList changed = settings;
        changed[i] = value;
        return frame('*', changed.join('|'), "####");
    };
    // 29 fields, all acceptable. The rows change raw readings at the front, decimal readings in
    // the middle and states of 0 or 1 at the end.
    const QByteArray inputs = "3150|1900|512|1024|2048|1230|215|125|250|500|231|456|"
                              "215|-600|-600|-600|-600|-600|-600|-600|0|1|0|0|1|0|0|0|1";
    const auto withInput = [&](int i, const QByteArray &value) {
        QByteArrayList fields = inputs.split('|');
        fields[i] = value;
        return frame('!', fields.join('|'), "@@@@");
    };

    QTest::newRow("settings") << frame('*', settings.join('|'), "####") << true;
    // The extra separator makes an empty 43rd field, which is accepted, while the next row shows
    // that a 43rd field with text is not.
    QTest::newRow("settings, separator before the end marker")
        << frame('*', settings.join('|') + '|', "####") << true;
    QTest::newRow("settings, one field too many")
        << frame('*', settings.join('|') + "|x", "####") << false;
    QTest::newRow("settings of 20 fields") << frame('*', settings.mid(0, 20).join('|'), "####") << true;
    QTest::newRow("code of letters") << withSetting(1, "12ab") << false;
    QTest::newRow("PIN of letters") << withSetting(2, "PIN1") << false;
    QTest::newRow("delay with a unit") << withSetting(3, "3s") << false;
    QTest::newRow("remounts 2") << withSetting(4, "2") << false;
    QTest::newRow("count of two digits") << withSetting(5, "12") << false;
    QTest::newRow("hysteresis of letters") << withSetting(18, "x") << false;
    QTest::newRow("version not ASCII") << withSetting(0, "\x8F\xF3") << false;
    // One space is how splitFields writes an empty field, so a code and a PIN of one space must
    // pass although letters there do not.
    QTest::newRow("empty code and PIN") << withSetting(1, " ").replace("1111", " ") << true;
    QTest::newRow("control byte in an SMS text") << withSetting(23, "door\x1B[2J") << false;
    QTest::newRow("tab in an SMS text") << withSetting(23, "door\topen") << true;
    QTest::newRow("line end in a name") << withSetting(6, "a\r\nb") << false;
    // Four equal markers inside a value are refused even when they belong to another kind of
    // frame; three, as in the next row, are allowed.
    QTest::newRow("end marker in a name") << withSetting(6, "a&&&&b") << false;
    QTest::newRow("three markers in a name") << withSetting(6, "a&&&b---c") << true;
    QTest::newRow("no start character") << settings.join(RS) + "####\r\n" << false;
    QTest::newRow("end marker alone") << QByteArray("####") << false;
    QTest::newRow("one field") << QByteArray("*HW 1.0####\r\n") << false;
    // Splits into "HW 1.0" and an empty field, which is still too little for a settings frame.
    QTest::newRow("one field and a separator") << frame('*', "HW 1.0|", "####") << false;
    QTest::newRow("empty fields only") << frame('*', "||", "####") << false;

    QTest::newRow("input state") << frame('!', inputs, "@@@@") << true;
    QTest::newRow("input state of 24 fields")
        << frame('!', inputs.split('|').mid(0, 24).join('|'), "@@@@") << true;
    QTest::newRow("input state of 35 fields") << frame('!', inputs + "|1|2|3|4|5|6", "@@@@") << false;
    // 65535 is the largest value of 16 bits; this row and the next stand on both sides of that
    // limit.
    QTest::newRow("raw reading above 16 bits") << withInput(0, "65536") << false;
    QTest::newRow("raw reading 65535") << withInput(0, "65535") << true;
    QTest::newRow("negative raw reading") << withInput(1, "-5") << false;
    QTest::newRow("reading with a decimal part") << withInput(10, "-23.5") << true;
    QTest::newRow("reading of six digits") << withInput(5, "123456") << false;
    QTest::newRow("reading of letters") << withInput(6, "12x") << false;
    QTest::newRow("reading of a point only") << withInput(6, ".") << false;
    QTest::newRow("empty reading") << withInput(7, " ") << true;
    QTest::newRow("input state 2") << withInput(21, "2") << false;
    QTest::newRow("output state 01") << withInput(24, "01") << false;
    QTest::newRow("output state with a space") << withInput(28, "1 ") << false;
    QTest::newRow("binary in a reading") << withInput(3, "5\x01") << false;

    QTest::newRow("numbers") << frame('^', "+48600100200|+48600100201||", "&&&&") << true;
    // Three separators give four empty positions, the full list of numbers, so a list without any
    // number is valid. The next row has two positions and is refused.
    QTest::newRow("no numbers") << frame('^', "|||", "&&&&") << true;
    QTest::newRow("two empty positions only") << frame('^', "|", "&&&&") << false;
    QTest::newRow("five numbers") << frame('^', "1|2|3|4|5", "&&&&") << false;
    QTest::newRow("number not ASCII") << frame('^', "+48\xE2\x82|2", "&&&&") << false;

    QTest::newRow("logout marker") << QByteArray("----\r\n") << true;
    QTest::newRow("no reply") << QByteArray("OK\r\n") << false;
}

// The console goes through readReply first, so the check sees the fields as the scan window and
// splitFields deliver them. A frame in these rows must therefore stay within 1000 bytes.
void TestCoreFrames::deviceFrames()
{
    QFETCH(QByteArray, console);
    QFETCH(bool, device);
    QCOMPARE(isDeviceFrame(readReply(console)), device);
}

void TestCoreFrames::binaryArrivals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("binary");
    QTest::newRow("text lines") << QByteArray("+CSQ: 18,0\r\nGSM: ok\r\n") << false;
    QTest::newRow("frame with tabs and UTF-8") << QByteArray("*a\tb\x1E\xC3\xBC####\r\n") << false;
    // The length is given because a constructor that stops at the first NUL would leave just "ok"
    // and test nothing.
    QTest::newRow("NUL") << QByteArray("ok\0", 3) << true;
    QTest::newRow("escape sequence") << QByteArray("\x1B[1mbold") << true;
    QTest::newRow("DEL") << QByteArray("x\x7F") << true;
}

// Tabs, line ends, separators and UTF-8 bytes count as text; NUL, escape and DEL are the control
// bytes shown to make an arrival binary.
void TestCoreFrames::binaryArrivals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, binary);
    QCOMPARE(holdsBinary(bytes), binary);
}

// Runs the tests without an application object. The .moc file has to be included after it because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestCoreFrames)
#include "tst_core_frames.moc"
