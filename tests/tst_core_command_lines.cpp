// The command lines that follow rules, one row per example of the device's
// command formats.
#include "pages/command_lines_core.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Ints = QList<int>;
using Bools = QList<bool>;
using Lines = QList<QByteArray>;

// Qt Test pairs each slot with the _data slot of the same name: that one fills a table, and the
// test slot then runs once per row, fetching its cells by column name. A name or type in QFETCH
// must therefore match its addColumn call. Slots without a _data partner run once. The expected
// lines are spelled out byte for byte, line ends included, so a change in a builder's format shows
// up here.
class TestCommandLines : public QObject {
    Q_OBJECT
private slots:
    // The reboot line: "reboot=" + list + delay part.
    void rebootLine_data()
    {
        QTest::addColumn<Ints>("outputs");
        QTest::addColumn<QByteArray>("delay");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("OUT0, OUT2, 3") << Ints{0, 2} << "3"_ba
                                       << "reboot=0,2,t3"_ba;
        // An empty delay drops the whole ",t" part, so the line ends after the last output.
        QTest::newRow("OUT4, no delay") << Ints{4} << ""_ba
                                        << "reboot=4"_ba;
        QTest::newRow("OUT1, OUT4, 5") << Ints{1, 4} << "5"_ba
                                       << "reboot=1,4,t5"_ba;
        QTest::newRow("all, 10") << Ints{0, 1, 2, 3, 4} << "10"_ba
                                 << "reboot=0,1,2,3,4,t10"_ba;
        // The delay is pasted in as typed, letters and spaces included; nothing at this level
        // checks that it is a number.
        QTest::newRow("text delay unchanged") << Ints{2} << "abc"_ba
                                              << "reboot=2,tabc"_ba;
        QTest::newRow("spaces kept") << Ints{3} << " 7 "_ba
                                     << "reboot=3,t 7 "_ba;
    }
    void rebootLine()
    {
        QFETCH(Ints, outputs);
        QFETCH(QByteArray, delay);
        QFETCH(QByteArray, line);
        // numberList joins the outputs with commas and withDelay adds ",t" and the delay: {1, 4}
        // with "5" gives "1,4", then "1,4,t5". The result carries no line end.
        QCOMPARE("reboot=" + withDelay(numberList(outputs), delay), line);
    }

    void outputSwitch()
    {
        // Outputs count from 0, and this line ends in a lone carriage return, unlike the list
        // lines below, which end in "\r\n".
        QCOMPARE(outputSwitchLine(3, true), "on=3\r"_ba);
        QCOMPARE(outputSwitchLine(0, false), "off=0\r"_ba);
    }

    void inputLists_data()
    {
        QTest::addColumn<Bools>("checked");
        QTest::addColumn<Lines>("upDown");
        QTest::addColumn<Lines>("monitor");
        // The flags stand for INP1D to INP4D in order. Positions 0 and 2 are checked, so upinpd
        // gets 0,2 and downinpd the rest, 1,3; the monitor commands count the same inputs from 1
        // and get 1,3 and 2,4.
        QTest::newRow("INP1D, INP3D")
            << Bools{true, false, true, false} << Lines{"upinpd=0,2\r\n", "downinpd=1,3\r\n"}
            << Lines{"monitoron=1,3\r\n", "monitoroff=2,4\r\n"};
        // With every input checked the second list would be empty, and its line is left out
        // instead of being sent without numbers. The next row shows the same for the first list.
        QTest::newRow("all four") << Bools{true, true, true, true} << Lines{"upinpd=0,1,2,3\r\n"}
                                  << Lines{"monitoron=1,2,3,4\r\n"};
        QTest::newRow("none") << Bools{false, false, false, false} << Lines{"downinpd=0,1,2,3\r\n"}
                              << Lines{"monitoroff=1,2,3,4\r\n"};
        QTest::newRow("INP4D only") << Bools{false, false, false, true}
                                    << Lines{"upinpd=3\r\n", "downinpd=0,1,2\r\n"}
                                    << Lines{"monitoron=4\r\n", "monitoroff=1,2,3\r\n"};
    }
    void inputLists()
    {
        QFETCH(Bools, checked);
        QFETCH(Lines, upDown);
        QFETCH(Lines, monitor);
        // The last argument is the number given to the first flag. It is the difference between
        // the two commands' counting, so swapping the 0 and the 1 would address the neighbouring
        // input.
        QCOMPARE(inputListLines("upinpd=", "downinpd=", checked, 0), upDown);
        QCOMPARE(inputListLines("monitoron=", "monitoroff=", checked, 1), monitor);
    }

    void notificationText_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("VIN rises") << "desanalog="_ba << 0 << 0 << "Power back"_ba
                                   << "desanalog=0:0:Power back\r\n"_ba;
        // A choice of -1 is written into the line as it stands; the builder does not refuse it.
        QTest::newRow("VIN, no choice") << "desanalog="_ba << 0 << -1 << "Low supply"_ba
                                        << "desanalog=0:-1:Low supply\r\n"_ba;
        // Here INP3D is numbered 3, while the upinpd list above calls the same input 2.
        QTest::newRow("INP3D low") << "desinpd="_ba << 3 << 1 << "Door open"_ba
                                   << "desinpd=3:1:Door open\r\n"_ba;
    }
    void notificationText()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(int, first);
        QFETCH(int, choice);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, line);
        QCOMPARE(notificationTextLine(prefix, first, choice, text), line);
    }

    void callResponse_data()
    {
        // 0 builds a reboot, 1 an "on", 2 an "off", and -1 means that nothing is chosen.
        QTest::addColumn<int>("choice");
        QTest::addColumn<Ints>("outputs");
        QTest::addColumn<QByteArray>("delay");
        QTest::addColumn<QByteArray>("command");  // empty: nothing built
        QTest::newRow("reboot 0,2 t3") << 0 << Ints{0, 2} << "3"_ba
                                       << "call=reboot=0,2,t3"_ba;
        // The delay belongs to reboot alone: the "3" given here is dropped from the "on" command.
        QTest::newRow("on OUT4") << 1 << Ints{4} << "3"_ba
                                 << "call=on=4"_ba;
        QTest::newRow("off all") << 2 << Ints{0, 1, 2, 3, 4} << ""_ba
                                 << "call=off=0,1,2,3,4"_ba;
        QTest::newRow("on 1,3") << 1 << Ints{1, 3} << ""_ba
                                << "call=on=1,3"_ba;
        // A reboot inside a call response needs a delay, although the plain reboot line may go
        // without one.
        QTest::newRow("reboot without delay") << 0 << Ints{1} << ""_ba << QByteArray();
        // The delay must also be a number here, whereas withDelay would pass "3s" through
        // unchanged.
        QTest::newRow("reboot, delay not in seconds") << 0 << Ints{1} << "3s"_ba << QByteArray();
        QTest::newRow("no output") << 2 << Ints{} << "3"_ba << QByteArray();
        QTest::newRow("no choice") << -1 << Ints{0} << "3"_ba << QByteArray();
        QTest::newRow("nothing at all, empty delay") << -1 << Ints{} << ""_ba << QByteArray();
    }
    void callResponse()
    {
        QFETCH(int, choice);
        QFETCH(Ints, outputs);
        QFETCH(QByteArray, delay);
        QFETCH(QByteArray, command);
        // The leading :: is needed because the slot of the same name hides the free function
        // inside the class. An absent result is turned into an empty array, which is how the table
        // writes it.
        QCOMPARE(::callResponse(choice, outputs, delay).value_or(QByteArray()), command);
        // A gap is named exactly when no command is built.
        QCOMPARE(callResponseGaps(choice, outputs, delay).isEmpty(), !command.isEmpty());
    }

    // Which frames a line changes, read again after it; a line whose effect
    // ends later, read again then.
    void readBack_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<Lines>("now");
        QTest::addColumn<int>("laterSeconds");  // -1: nothing later
        QTest::addColumn<Lines>("later");
        const QByteArray in = InputStateRequest, set = SettingsRequest, num = NumbersRequest;
        QTest::newRow("typed number") << "number=2:+48600100201\r"_ba << Lines{num} << -1 << Lines{};
        QTest::newRow("name") << "name=Gate\r\n"_ba << Lines{set} << -1 << Lines{};
        // The command word is matched without regard to case, and a lone "\r" ends a line as well
        // as "\r\n" does.
        QTest::newRow("typed in capitals") << "NAME=Gate\r"_ba << Lines{set} << -1 << Lines{};
        QTest::newRow("output on") << "on=1\r"_ba << Lines{in} << -1 << Lines{};
        QTest::newRow("call response") << "call=reboot=1,t5\r\n"_ba << Lines{set} << -1 << Lines{};
        QTest::newRow("notification text") << "desinpd=1:0:Door\r\n"_ba << Lines{set} << -1 << Lines{};
        // Both frames are expected, and since lists compare element by element, their order counts
        // too.
        QTest::newRow("factory defaults") << "settingsseret\r\n"_ba << Lines{set, num} << -1 << Lines{};
        // The inputs are read at once and again after 5 seconds, the delay taken from the "t5"
        // part.
        QTest::newRow("reboot with delay") << "reboot=0,2,t5\r\n"_ba << Lines{in} << 5 << Lines{in};
        // Without a "t" part the wait comes from the device's own delay, the "3" that the test
        // passes to laterReadBack.
        QTest::newRow("reboot, the device's delay") << "reboot=4\r\n"_ba << Lines{in} << 3 << Lines{in};
        // A delay that is present but not a number gives no later read; it does not fall back to
        // the device's 3 seconds.
        QTest::newRow("reboot, delay no number") << "reboot=2,tabc\r\n"_ba << Lines{in} << -1 << Lines{};
        // Nothing is read straight after a restart; the three requests wait for RestartSeconds.
        QTest::newRow("restart") << "restart\r\n"_ba << Lines{} << RestartSeconds << Lines{in, set, num};
        QTest::newRow("query") << "name?\r\n"_ba << Lines{} << -1 << Lines{};
        QTest::newRow("request") << "setread\r\n"_ba << Lines{} << -1 << Lines{};
        QTest::newRow("settingsreset is not in a frame")
            << "settingsreset=1\r\n"_ba << Lines{} << -1 << Lines{};
        // The whole word has to match, so "names" is not taken for "name".
        QTest::newRow("unknown word") << "names=x\r"_ba << Lines{} << -1 << Lines{};
    }
    void readBack()
    {
        QFETCH(QByteArray, line);
        QFETCH(Lines, now);
        QFETCH(int, laterSeconds);
        QFETCH(Lines, later);
        QCOMPARE(readBackRequests(line), now);
        const std::optional<LaterReadBack> due = laterReadBack(line, "3");
        // An empty optional is mapped to -1 and an empty list, the values the table uses for
        // "nothing later".
        QCOMPARE(due ? due->seconds : -1, laterSeconds);
        QCOMPARE(due ? due->requests : Lines{}, later);
    }

    void requests()
    {
        QCOMPARE(requestOf("SETREAD\r"), QByteArray(SettingsRequest));
        QCOMPARE(requestOf("numread=1\r\n"), QByteArray(NumbersRequest));
        // The argument counts as part of the request: "numread=1" is recognised, "numread=2" is
        // not.
        QVERIFY(!requestOf("numread=2\r\n"));
        QVERIFY(!requestOf("inpread2\r\n"));
    }

    void ranges_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("range");  // index into the table below
        QTest::addColumn<bool>("secret");
        QTest::addColumn<QString>("problem");
        // An empty problem text means that the value is accepted.
        QTest::newRow("count 4") << "4"_ba << 0 << false << QString();
        QTest::newRow("count 7") << "7"_ba << 0 << false
                                 << u"The value \"7\" must be a whole number from 1 to 4."_s;
        QTest::newRow("count empty")
            << ""_ba << 0 << false << u"The value \"\" must be a whole number from 1 to 4."_s;
        QTest::newRow("voltage 0") << "0"_ba << 1 << false << QString();
        QTest::newRow("voltage with a point")
            << "11.5"_ba << 1 << false
            << u"The value \"11.5\" must be a whole number from 0 to 99999."_s;
        // Only plain digits pass, so "+5" is refused although the number 5 lies within the range.
        QTest::newRow("voltage signed")
            << "+5"_ba << 1 << false << u"The value \"+5\" must be a whole number from 0 to 99999."_s;
        QTest::newRow("voltage too big")
            << "100000"_ba << 1 << false
            << u"The value \"100000\" must be a whole number from 0 to 99999."_s;
        // A PIN is judged by its count of digits, not by its numeric value, so the leading 0
        // matters.
        QTest::newRow("PIN with a leading 0") << "0123"_ba << 2 << true << QString();
        // With secret set, the message leaves out the typed value that the other messages quote.
        QTest::newRow("PIN of 3, not repeated")
            << "123"_ba << 2 << true << u"The value must be 4 digits."_s;
        QTest::newRow("PIN with a letter") << "12a4"_ba << 2 << true << u"The value must be 4 digits."_s;
    }
    void ranges()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, range);
        QFETCH(bool, secret);
        QFETCH(QString, problem);
        // The order is what the range column indexes: 0 count, 1 voltage, 2 PIN. Inserting an
        // entry before the end would shift the rows to the wrong range.
        const ValueRange ranges[] = {SmsCountRange, VoltageRange, PinRange};
        QCOMPARE(rangeProblem(value, ranges[range], u"value"_s, secret), problem);
    }

    // The device's error lines, however the reads cut them.
    void errorLines()
    {
        QVERIFY(isErrorLine("ERROR: acnumber=<1..4>"));
        QVERIFY(isErrorLine("  error: unknown command: x"));
        // The word may also follow a command name and a colon.
        QVERIFY(isErrorLine("HTTPSEND: ERROR, GPRS not connected (send gprsstart)"));
        // ERROR must be a whole word, and, as the next check shows, in the middle of a text it
        // does not count.
        QVERIFY(!isErrorLine("NAME: ERRORS"));
        QVERIFY(!isErrorLine("CUSD: *100#: no ERROR here"));
        QVERIFY(!isErrorLine("VIN=12.3 PT1000=21.5"));
        // One object serves the three calls below because it keeps the unfinished end of a read
        // for the next one; their order matters.
        ErrorLines lines;
        // "VIN=1" is complete but no error, and "ERR" is held back until its line ends.
        QCOMPARE(lines.append("VIN=1\r\nERR"), Lines{});
        // "ERR" and "OR: ..." join into one line, which the "\r" alone already completes.
        QCOMPARE(lines.append("OR: on=<output 0..4>\r"), Lines{"ERROR: on=<output 0..4>"});
        // The leading "\n" is the other half of the previous "\r\n" and yields no line of its own.
        // The parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(lines.append("\nNAME: x\r\nERROR: a\r\nERROR: b\n"), (Lines{"ERROR: a", "ERROR: b"}));
    }

    void gprsapn()
    {
        QCOMPARE(gprsapnLine("", "", ""), "gprsapn=\"\",\"\",\"\"\r\n"_ba);
        // 8 characters for "gprsapn=", 6 quotes, 2 commas and 2 for the line end make 18;
        // "internet" adds 8 more for the 26 below.
        QCOMPARE(gprsapnLine("", "", "").size(), 18);
        QCOMPARE(gprsapnLine("internet", "", "").size(), 26);
        QCOMPARE(gprsapnLine("apn", "user", "pass"), "gprsapn=\"apn\",\"user\",\"pass\"\r\n"_ba);
        QCOMPARE(gprsapnValue("apn", "user", "pass"), "\"apn\",\"user\",\"pass\""_ba);
    }

    void urlParts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("number");  // -99: refused
        QTest::newRow("1") << u"1"_s << 1;
        QTest::newRow("leading zero") << u"07"_s << 7;
        QTest::newRow("minus") << u"-3"_s << -3;
        QTest::newRow("empty") << QString() << -99;
        QTest::newRow("letters") << u"x1"_s << -99;
        QTest::newRow("decimal") << u"1.5"_s << -99;
    }
    void urlParts()
    {
        QFETCH(QString, typed);
        QFETCH(int, number);
        QCOMPARE(wholeNumber(typed).value_or(-99), number);
    }

    void urlLines()
    {
        QCOMPARE(urlField(1, 2), "&field1=#2"_ba);
        QCOMPARE(httpurlLine("api.example/update?key=a"), "httpurl=api.example/update?key=a\r\n"_ba);
        // A pasted line that already starts with the command does not get the prefix twice.
        QCOMPARE(httpurlLine("httpurl=api.example/x"), "httpurl=api.example/x\r\n"_ba);
        QCOMPARE(httpurlLine(""), "httpurl=\r\n"_ba);
        QCOMPARE(httpurlValue("httpurl=a.b/c"), "a.b/c");
        // The prefix is stripped at the start only; the same text further on belongs to the
        // address.
        QCOMPARE(httpurlValue("a.b/httpurl="), "a.b/httpurl=");
    }

    // Only the user's fields count, by their number, wherever they stand.
    void urlFieldPresent_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("present");
        QTest::newRow("after the key") << u"h/u?key=K&field1=#2"_s << 1 << true;
        QTest::newRow("another number") << u"h/u?key=K&field1=#2"_s << 2 << false;
        // The number is compared whole, so field10 does not count as field1 followed by a 0.
        QTest::newRow("10 is not 1") << u"h/u?key=K&field10=#2"_s << 1 << false;
        // Numbers are compared by value, so "07" in the address matches 7.
        QTest::newRow("leading zero") << u"h/u?key=K&field07=#2"_s << 7 << true;
        QTest::newRow("first in the query") << u"h/u?field3=#1&key=K"_s << 3 << true;
        // The name must begin right after "?" or "&"; the next row fails likewise, as its "field5"
        // stands inside the value of key.
        QTest::newRow("part of another name") << u"h/u?key=K&myfield4=#1"_s << 4 << false;
        QTest::newRow("in the key") << u"h/u?key=field5=#1"_s << 5 << false;
        QTest::newRow("minus") << u"h/u?key=K&field-3=#1"_s << -3 << true;
    }
    void urlFieldPresent()
    {
        QFETCH(QString, url);
        QFETCH(int, field);
        QFETCH(bool, present);
        QCOMPARE(hasUrlField(url, field), present);
    }

    void lineBreaks()
    {
        QVERIFY(!holdsLineBreak("one line"));
        QVERIFY(holdsLineBreak("two\nlines"));
        QVERIFY(holdsLineBreak("cr\ralone"));
    }

    // The cursor is marked "|" in the text before and after.
    void oneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        const struct {
            const char *name;
            const char16_t *text, *line;
        } rows[] = {
            {"one line stays", u"abc|", u"abc|"},
            {"copied line's end dropped", u"+48600100999\r\n|", u"+48600100999|"},
            {"leading break dropped", u"\n|abc", u"|abc"},
            {"break between becomes a space", u"Door\r\n|open", u"Door |open"},
            {"run of breaks is one space", u"a\n\r\n\nb|", u"a b|"},
            {"separators", u"a\u2029b\u2028c|", u"a b c|"},
            {"cursor before a break", u"ab|\ncd", u"ab| cd"},
            {"cursor inside a run", u"ab\r|\ncd", u"ab |cd"},
            {"only breaks", u"\r\n|", u"|"},
            {"empty", u"|", u"|"},
        };
        for (const auto &r : rows)
            QTest::newRow(r.name) << QString::fromUtf16(r.text) << QString::fromUtf16(r.line);
    }
    void oneLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        // The marker's index equals the cursor's position once the marker is gone: in "ab\r|\ncd"
        // it is 3, and after the run of breaks shrinks to one space, 3 is still right behind that
        // space.
        qsizetype cursor = text.indexOf(u'|');
        // The text is copied before remove, which works in place, because it is needed again
        // below. oneLine moves the cursor through the pointer.
        const QString result = ::oneLine(QString(text).remove(u'|'), &cursor);
        // Putting the marker back lets one comparison check both the text and the cursor.
        QCOMPARE(QString(result).insert(cursor, u'|'), line);
        // Without a cursor the resulting text must be the same.
        QCOMPARE(::oneLine(QString(text).remove(u'|')), QString(line).remove(u'|'));
    }
};

// The tests run without an application object, so code under test here cannot rely on one.
QTEST_APPLESS_MAIN(TestCommandLines)
#include "tst_core_command_lines.moc"
