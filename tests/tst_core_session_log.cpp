// The timestamped text of a session and the console's arrival times, without
// widgets: lines get the time of their first byte whatever the cutting, the
// program's own lines and events stand apart, secrets stay out.
#include "console/console_text_core.h"
#include "console/session_log_core.h"
#include "test_random.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 Base = 1797429787125;  // 2026-12-16 14:03:07.125 UTC

// Turns the digit of an operation into a time, one second a step: '3' is Base + 3000 ms.
// Characters other than '0' to '9' are not meant to come here.
qint64 timeOf(char digit)
{
    return Base + (digit - '0') * 1000;
}

// "<3>" stands for the prefix of time 3 in the expected text.
QByteArray expand(QByteArray text)
{
    // The prefixes come from stampPrefix() itself, so the expected text fits whatever time zone
    // the machine has. In "<2>>> setread" just "<2>" is replaced, and ">> " stays as the mark of a
    // sent line.
    for (char d = '0'; d <= '9'; ++d)
        text.replace("<" + QByteArray(1, d) + ">", stampPrefix(timeOf(d)));
    return text;
}

// Runs ops, each "r3bytes" (received at time 3), "s3line" (sent), "e3text" (event).
QByteArray run(const QByteArrayList &ops)
{
    // One object takes all operations, because it has to remember between calls whether a line is
    // open and whether the last byte was a CR.
    TimestampedText text;
    QByteArray out;
    for (const QByteArray &op : ops) {
        const qint64 t = timeOf(op[1]);
        const QByteArray body = op.mid(2);
        // The letter picks the call; a letter other than 'r' or 's' is run as an event.
        if (op[0] == 'r')
            text.received(body, t, out);
        else if (op[0] == 's')
            text.sent(body, t, out);
        else
            text.event(QString::fromUtf8(body), t, out);
    }
    return out;
}

// The masked text of device, cut at every place into two arrivals and byte
// by byte, is logged (without the times); without masking (the console's
// own save) every byte stays.
void checkEveryCutting(const QByteArray &device, const QByteArray &logged)
{
    for (qsizetype cut = 0; cut <= device.size(); ++cut) {
        TimestampedText text(true);
        QByteArray out;
        text.received(device.first(cut), -1, out);
        text.received(device.sliced(cut), -1, out);
        out.replace(QByteArray(24, ' '), "");
        QCOMPARE(out, logged);
    }
    TimestampedText text(true);
    QByteArray out;
    for (char c : device)
        text.received(QByteArrayView(&c, 1), -1, out);
    QCOMPARE(out.replace(QByteArray(24, ' '), ""), logged);
    TimestampedText plain;
    out.clear();
    plain.received(device, -1, out);
    QCOMPARE(out.replace(QByteArray(24, ' '), "").replace('\n', ""),
             QByteArray(device).replace("\r\n", "").replace('\r', "").replace('\n', ""));
}

}  // namespace

class TestCoreSessionLog : public QObject {
    Q_OBJECT
private slots:
    void prefix()
    {
        const QByteArray p = stampPrefix(Base);
        // 24 is 10 for the date, 12 for the time with milliseconds and a space after each.
        QCOMPARE(p.size(), 24);
        // The prefix is in local time, so the day may be the 16th or 17th and hours and minutes
        // are left open. Seconds and milliseconds are the same in the usual zones.
        const QRegularExpression form(u"^2026-12-1[67] \\d\\d:\\d\\d:07\\.125 $"_s);
        QVERIFY2(form.match(QString::fromLatin1(p)).hasMatch(), p.constData());
        QCOMPARE(timeOfDay(Base), QString::fromLatin1(p.mid(11, 12)));
    }

    void lines_data()
    {
        QTest::addColumn<QByteArrayList>("ops");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("one piece, CR LF") << QByteArrayList{"r1ab\r\ncd\r\n"} << "<1>ab\n<1>cd\n"_ba;
        // "a" came at time 1 and the rest of its line at time 2, so the line has time 1. "c" opens
        // the second line at time 2, whatever time "d" has.
        QTest::newRow("line takes its first byte's time")
            << QByteArrayList{"r1a", "r2b\r\nc", "r3d\n"} << "<1>ab\n<2>cd\n"_ba;
        // The CR already ends the line at time 1. The LF at time 2 belongs to it and must not add
        // an empty line.
        QTest::newRow("CR LF split across arrivals")
            << QByteArrayList{"r1ab\r", "r2\ncd\r\n"} << "<1>ab\n<2>cd\n"_ba;
        // The CR, the LF, the CR LF and the last LF each end one line, which makes four lines, two
        // of them empty.
        QTest::newRow("CR alone, LF alone, empty lines")
            << QByteArrayList{"r1a\rb\n\r\n\n"} << "<1>a\n<1>b\n<1>\n<1>\n"_ba;
        QTest::newRow("other bytes pass")
            << QByteArrayList{"r1\x01\xff\x1e\tz"} << "<1>\x01\xff\x1e\tz"_ba;
        QTest::newRow("sent line between device lines")
            << QByteArrayList{"r1ok\r\n", "s2setread", "r3x\r\n"} << "<1>ok\n<2>>> setread\n<3>x\n"_ba;
        // The prompt has no line ending, so one is added before the sent line. What the device
        // sends next starts a new line with its own time, and its leading space is kept.
        QTest::newRow("sent line ends an open device line")
            << QByteArrayList{"r1Enter code:", "s2****", "r3 OK\r\n"}
            << "<1>Enter code:\n<2>>> ****\n<3> OK\n"_ba;
        // The event does not clear the memory of the CR: the LF that follows is still dropped, and
        // "b" opens the line at time 3.
        QTest::newRow("event after a CR: the LF still belongs to it")
            << QByteArrayList{"r1a\r", "e2port /dev/x lost: gone", "r3\nb"}
            << "<1>a\n<2>** port /dev/x lost: gone\n<3>b"_ba;
    }
    void lines()
    {
        QFETCH(QByteArrayList, ops);
        QFETCH(QByteArray, expected);
        QCOMPARE(run(ops), expand(expected));
    }

    // The command word decides what is secret, whoever sent the line.
    void sentLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        // Tells whether the device had asked for its code. Digits alone do not show that: "1234"
        // is starred as an answer and shown otherwise.
        QTest::addColumn<bool>("codeAnswer");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("CR LF dropped") << "setread\r\n"_ba << false << "setread"_ba;
        QTest::newRow("CR dropped") << "ver\r"_ba << false << "ver"_ba;
        QTest::newRow("code prompt's answer") << "1234\r\n"_ba << true << "****"_ba;
        // An empty answer stays empty, so the log shows that the prompt was cancelled and no code
        // was sent.
        QTest::newRow("cancelled code prompt") << "\r\n"_ba << true << ""_ba;
        QTest::newRow("bare number otherwise") << "1234\r"_ba << false << "1234"_ba;
        // Everything after the first "=" is replaced, a second "=" included. There are four stars
        // whatever the length, so the length is not shown either.
        QTest::newRow("code change") << "code=98=76\r\n"_ba << false << "code=****"_ba;
        QTest::newRow("PIN") << "pin=0000\r\n"_ba << false << "pin=****"_ba;
        // The word is matched without regard to case or a blank before it, but it is logged as it
        // was typed.
        QTest::newRow("PIN typed in capitals") << "PIN=0000\r"_ba << false << "PIN=****"_ba;
        QTest::newRow("blank before the word") << " code=1\r"_ba << false << " code=****"_ba;
        QTest::newRow("GPRS line") << "gprsapn=\"apn\",\"me\",\"pw\"\r\n"_ba << false
                                   << "gprsapn=****"_ba;
        QTest::newRow("secret word as answer") << "pin=1\r"_ba << true << "pin=****"_ba;
        QTest::newRow("query stays") << "code?\r"_ba << false << "code?"_ba;
        QTest::newRow("other word with a code") << "cusd=*100#\r\n"_ba << false << "cusd=*100#"_ba;
    }
    void sentLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, codeAnswer);
        QFETCH(QByteArray, shown);
        QCOMPARE(sentLineText(line, codeAnswer), shown);
    }

    // The settings frame's code, PIN and GPRS password are starred wherever
    // the device's text is cut; other text, other frames and a "*" in a
    // telephone number pass as they came.
    void settingsSecrets_data()
    {
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<QByteArray>("logged");
        QByteArrayList fields;
        for (int i = 0; i < 42; ++i)
            fields << "f" + QByteArray::number(i);
        fields[1] = "1234";
        fields[2] = "1111";
        fields[19] = R"("internet","user","pass,word")";
        QByteArrayList starred = fields;
        starred[1] = starred[2] = "****";
        starred[19] = R"("internet","user",****)";
        const QByteArray frame = "*" + fields.join('\x1e') + "####";
        QTest::newRow("settings frame")
            << "Settings:\r\n" + frame + "\r\nOK\r\n"
            << "Settings:\n" + ("*" + starred.join('\x1e') + "####") + "\nOK\n";
        QTest::newRow("empty PIN stays empty") << "*V\x1e"
                                                  "12\x1e\x1eT####\r\n"_ba
                                               << "*V\x1e****\x1e\x1eT####\n"_ba;
        QTest::newRow("text with stars") << "2 * 2, *ok*\r\n"_ba
                                         << "2 * 2, *ok*\n"_ba;
        QTest::newRow("input-state frame") << "!1\x1e"
                                              "2\x1e"
                                              "3@@@@\r\n"_ba
                                           << "!1\x1e"
                                              "2\x1e"
                                              "3@@@@\n"_ba;
        QTest::newRow("number with a star") << "^+4860\x1e*100#\x1e+1\x1e+2&&&&\r\n"_ba
                                            << "^+4860\x1e*100#\x1e+1\x1e+2&&&&\n"_ba;
        QTest::newRow("frame ends with its line") << "*V\x1e"
                                                     "12\r\nnext\x1eline\x1ez\r\n"_ba
                                                  << "*V\x1e****\nnext\x1eline\x1ez\n"_ba;
    }
    void settingsSecrets()
    {
        QFETCH(QByteArray, device);
        QFETCH(QByteArray, logged);
        checkEveryCutting(device, logged);
    }

    // A secret in a device line after its word, as answers to the queries
    // and echoes of typed lines show it, is starred however the text is
    // cut; the word stays, and so do lines that only name it.
    void answerSecrets_data()
    {
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<QByteArray>("logged");
        const auto row = [](const char *name, const QByteArray &device, const QByteArray &logged) {
            QTest::newRow(name) << device + "\r\n" << logged + "\n";
        };
        row("code?", "CODE: 4321", "CODE: ****");
        row("pin?", "PIN: 1111", "PIN: ****");
        row("gprsapn?", R"(GPRSAPN: "inet","user","p@ss,1x")", R"(GPRSAPN: "inet","user",****)");
        row("echo of a typed PIN", "ERROR: unknown command: PIN=1111 (send help for the list)",
            "ERROR: unknown command: PIN=****");
        row("code=", "CODE=4321", "CODE=****");
        row("lower case", "code: 4321", "code: ****");
        row("blanks around the mark", "Pin \t= \t1111", "Pin \t= \t****");
        row("echo of a GPRS line", R"(> gprsapn="a","b","c d")", R"(> gprsapn="a","b",****)");
        row("after other letters", "SIMPIN: 1111, new code=4321", "SIMPIN: ****");
        row("key word in a longer one", "gpin: 12", "gpin: ****");
        row("GPRS without a password", "GPRSAPN: changed", "GPRSAPN: changed");
        row("a PIN after the GPRS parameters", R"(GPRSAPN: "a" PIN: 1)", R"(GPRSAPN: "a" PIN: ****)");
        row("nothing after the mark", "Enter code:", "Enter code:");
        row("word without a mark", "ERROR: the code is 1 to 4 digits; pin? ping=3",
            "ERROR: the code is 1 to 4 digits; pin? ping=3");
        row("other words", "UPINPD: INP1D active high; pinned=1", "UPINPD: INP1D active high; pinned=1");
        QTest::newRow("the next line is free") << "PIN: 1\r\nx=1\rcode\n: 2\n"_ba
                                               << "PIN: ****\nx=1\ncode\n: 2\n"_ba;
        QTest::newRow("in a settings frame") << "*V\x1e"
                                                "12\x1e"
                                                "34\x1eGate code: 9\x1ez####\r\n"_ba
                                             << "*V\x1e****\x1e****\x1eGate code: ****\n"_ba;
    }
    void answerSecrets()
    {
        QFETCH(QByteArray, device);
        QFETCH(QByteArray, logged);
        checkEveryCutting(device, logged);
    }

    // A sent line or an event in the middle of a device line leaves its
    // secret starred on the line that goes on.
    void answerSecretAcrossOwnLines()
    {
        TimestampedText text(true);
        QByteArray out;
        text.received("ERROR: unknown command: PI", timeOf('1'), out);
        text.sent("inpread", timeOf('2'), out);
        text.received("N=11", timeOf('3'), out);
        text.event(u"port /dev/x lost: gone"_s, timeOf('4'), out);
        text.received("11 (send help)\r\nPIN", timeOf('5'), out);
        QCOMPARE(out, expand("<1>ERROR: unknown command: PI\n<2>>> inpread\n<3>N=****\n"
                             "<4>** port /dev/x lost: gone\n<5>\n<5>PIN"));
    }

    // Any cutting of the same arrivals gives the same text, and the
    // console's stamps give it again from its buffer, in any ranges.
    void anyCutting()
    {
        TestRandom random(21);
        // The pieces can meet as "x\r" and "\n", so a CR LF also arises across two of them, and
        // "long line " leaves a line open. The 7 below is the number of pieces and must change
        // with this list.
        const QByteArray lines[] = {"Pelmora 2\r\n", "OK\r\n", "\r\n", "x\r", "\n", "y\n", "long line "};
        QByteArray device;
        while (device.size() < 4000)
            device += lines[random.bounded(7)];
        // Arrivals: a few pieces, each at its own time.
        QList<std::pair<QByteArray, qint64>> arrivals;
        for (qsizetype at = 0; at < device.size();) {
            const qsizetype n = std::min<qsizetype>(device.size() - at, 1 + random.bounded(300));
            // An arrival's time is Base plus the position of its first byte, so times rise with
            // position and can be checked against it later.
            arrivals.append({device.mid(at, n), Base + at});
            at += n;
        }
        TimestampedText whole;
        QByteArray expected;
        ConsoleText console;
        for (const auto &[bytes, t] : arrivals) {
            whole.received(bytes, t, expected);
            // The console gets the same arrivals as the reference text. It keeps the raw bytes and
            // the times apart, and the log is built again from both.
            console.append(bytes, t);
        }
        QCOMPARE(console.bytes(), device);
        // Cut again, at random, into byte runs: each line keeps its time.
        for (int round = 0; round < 20; ++round) {
            TimestampedText text;
            QByteArray out;
            for (qint64 at = 0; at < device.size();) {
                // At least 1, so the loop moves on. Runs of up to 700 bytes cover several arrivals
                // at once, and the times inside a run have to come from the stamps.
                const qint64 n = std::min<qint64>(device.size() - at, 1 + random.bounded(700));
                // The range is given by its start and its end, not its length. The ranges follow
                // each other without a hole, since an open line carries over into the next one.
                text.receivedRange(console.bytes(), console.stamps(), at, at + n, out);
                at += n;
            }
            QCOMPARE(out, expected);
        }
        // Every line's time is the time of its first byte, never later.
        for (qsizetype i = 0; i < console.lineCount(); ++i) {
            const qint64 start = console.lineStart(i);
            // After a final line ending the last line is empty and starts at the end of the
            // buffer, where no byte has a time.
            if (start < device.size())
                QVERIFY(console.timeAt(start) <= Base + start);
        }
    }

    void stampsOfTheConsole()
    {
        ConsoleText console;
        console.append("no time\r\n");
        console.append("a", 10);
        console.append("b", 10);  // same time: no new stamp
        console.append("c", 20);
        console.append("plain");
        // A stamp is kept where the time changes: at byte 9 for 10, at byte 11 for 20 and at byte
        // 12 for no time. The first 9 bytes need none, because text before the first stamp has no
        // time.
        QCOMPARE(console.stamps().size(), std::size_t(3));
        QCOMPARE(console.timeAt(0), -1);
        QCOMPARE(console.timeAt(9), 10);
        QCOMPARE(console.timeAt(10), 10);
        QCOMPARE(console.timeAt(11), 20);
        // "plain" was added without a time and must not take over the 20 of the byte before it.
        QCOMPARE(console.timeAt(12), -1);
        console.clear();
        // Stamps refer to positions in the buffer, so they have to go with its text; otherwise new
        // text would get old times.
        QVERIFY(console.stamps().empty());
    }
};

QTEST_GUILESS_MAIN(TestCoreSessionLog)
#include "tst_core_session_log.moc"
