// The simulated Pelmora seen from its port: frames byte for byte, the login
// and logout flow, state changes in the next frame, line ends, plain answers
// free of marker runs, pieces, idle logout, hang-up and the port links.
#include "decode/frames_core.h"
#include "decode/settings_core.h"
#include "link/port_folder_core.h"
#include "sim_process.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// While logged out, this is the answer to a line that is not a code. The tests compare it byte for
// byte, so a change of wording in the simulator has to be made here too.
const QByteArray Refusal = "Not logged in: send the authorization code\r\n";
const QByteArray Sentinel = "sentinel\r\n";
// The answer quotes the unknown word back, so this text must stay in step with Sentinel.
// answerTo() waits for it as the end of an answer and cuts it off again.
const QByteArray SentinelAnswer = "ERROR: unknown command: sentinel (send help for the list)\r\n";

bool hasMarkerRun(QByteArrayView text)
{
    // Length of the current run of one and the same marker character. For "a####" it goes 0, 1, 2,
    // 3, 4 and the function returns true; for "### #" it goes 1, 2, 3, 0, 1 and the text passes.
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool marker = isMarker(c);
        // A different marker starts a new run at 1, not 0, because it may itself be the first of
        // four: "--##" counts 1, 2, 1, 2. The test i > 0 comes before text[i - 1], so the first
        // character does not read in front of the text.
        run = marker && i > 0 && text[i - 1] == c ? run + 1 : (marker ? 1 : 0);
        if (run >= 4)
            return true;
    }
    return false;
}

// The fields of `reply` when it is exactly one frame: start, fields separated
// by 0x1E, end marker, CR LF. Empty, with the reason in *why, otherwise.
QList<QByteArray> exactFrame(const QByteArray &reply, ReplyKind kind, QByteArray *why)
{
    const char start = frameKind(kind).startChar;
    // The end marker counts only together with its CR LF. This tail is what the start and end
    // tests below and the length of the body are based on.
    const QByteArray tail = endMarker(kind) + "\r\n";
    if (!reply.startsWith(start) || !reply.endsWith(tail)) {
        *why = "not one frame: " + reply.toPercentEncoding(" ");
        return {};
    }
    // Cuts off the start character and the tail. "*a\x1Eb####\r\n" has 10 bytes and a tail of 6,
    // so the body is the 3 bytes "a\x1Eb", which split into two fields.
    const QByteArray body = reply.mid(1, reply.size() - 1 - tail.size());
    // A second start character would mean two frames in one reply or a value that was not
    // stripped. Marker characters are let through on purpose of the format: a name of "--------"
    // is legal inside a frame.
    if (body.contains(start) || body.contains('\r') || body.contains('\n')) {
        *why = "start character or line end inside the body: " + body.toPercentEncoding(" ");
        return {};
    }
    // Splitting an empty body still gives one empty field, so an empty list from this function
    // means failure and nothing else.
    return body.split(FieldSeparator);
}

// Position of a field in the settings frame, found by its name in SettingsFields, or -1 for an
// unknown name. Callers that index with [] depend on the name being in the table; value() with -1
// just gives an empty array.
int settingIndex(const char *name)
{
    for (int i = 0; i < SettingsFieldCount; ++i)
        if (qstrcmp(SettingsFields[i].name, name) == 0)
            return i;
    return -1;
}

// A running simulator, answering without a gap, and the program's end of
// its port.
class Sim : public SimProcess {
public:
    // The port is opened only after a successful start. Otherwise fd stays -1 and ok() is false,
    // which is why the tests check ok() before they send.
    explicit Sim(const QStringList &args = {}, const QString &runtimeDir = {})
        : SimProcess(QStringList{u"--gap"_s, u"0"_s} << args, runtimeDir)
    {
        if (started())
            openPort();
    }

    // Opens the port (again, after a restart took it away); false while it
    // is not there.
    bool openPort()
    {
        // After a restart the old descriptor still belongs to the vanished terminal. It is closed
        // first so that repeated attempts do not pile up descriptors, and fd is overwritten right
        // after, so it is not closed twice even when the open fails.
        if (fd >= 0)
            ::close(fd);
        // O_NOCTTY keeps the port from becoming the controlling terminal of the test. O_NONBLOCK
        // lets a read without data return EAGAIN, which readSome() counts as a port that is still
        // there.
        fd = ::open(QFile::encodeName(port).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) {
            // Raw mode passes bytes unchanged. With a terminal's usual settings CR would be read
            // as LF and the simulator's output would be echoed back to it as input, so no byte
            // comparison would hold. The current settings are read first and only the raw flags
            // changed.
            termios tio{};
            ::tcgetattr(fd, &tio);
            ::cfmakeraw(&tio);
            ::tcsetattr(fd, TCSANOW, &tio);
        }
        return fd >= 0;
    }

    // Runs before the destructor of SimProcess, so the port is closed before the base class part
    // is torn down.
    ~Sim()
    {
        if (fd >= 0)
            ::close(fd);
    }

    bool ok() const { return fd >= 0; }

    // A short write counts as a failure. QCOMPARE returns only from send() here: the test is
    // marked as failed, but its next line still runs.
    void send(QByteArrayView bytes) { QCOMPARE(::write(fd, bytes.data(), bytes.size()), bytes.size()); }

    // Reads what arrives within ms. False once the port has gone (end of
    // file or an error such as EIO).
    bool readSome(int ms)
    {
        // Silence is not a lost port: a timeout gives true, and so does a failed or interrupted
        // poll. Callers that wait for something therefore need a clock of their own.
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0)
            return true;
        char buffer[4096];
        // One read per call, so a long reply may take several calls and a call may bring the end
        // of one reply with the start of the next.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            received.append(buffer, n);
            all.append(buffer, n);
            ++reads;
            return true;
        }
        // Zero bytes is end of file and means the port is gone. Testing n < 0 first keeps an old
        // errno value from being taken for a harmless EAGAIN.
        return n < 0 && (errno == EAGAIN || errno == EINTR);
    }

    // Waits until `received` holds `needle` `count` times.
    bool waitFor(QByteArrayView needle, qsizetype count = 1, int timeoutMs = 5000)
    {
        // One clock covers the whole wait. Each round gets only the time that is left, so a slow
        // trickle of bytes cannot stretch the limit.
        QElapsedTimer clock;
        clock.start();
        // The count comes before the read, so text that has already arrived satisfies the wait at
        // once. On success `received` may hold bytes beyond the needle, since a read takes
        // whatever is there.
        while (received.count(needle) < count) {
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0 || !readSome(int(left)))
                return false;
        }
        return true;
    }

    // Sends line and returns what came until `until` had arrived.
    // A timeout fails the running test and returns what did come.
    QByteArray request(QByteArrayView line, QByteArrayView until)
    {
        // Cleared before sending, so that an earlier answer cannot satisfy this wait. Bytes not
        // yet read from the port are not dropped; they turn up in front of the new answer.
        received.clear();
        send(line);
        if (!waitFor(until)) {
            const QByteArray what = "no " + until.toByteArray().toPercentEncoding(" ")
                                    + " in time after " + line.toByteArray().toPercentEncoding(" ")
                                    + ", got " + received.toPercentEncoding(" ");
            // qFail() records the failure but does not leave the function, so the partial answer
            // is still returned. Percent encoding makes CR, LF and 0x1E visible in the message.
            QTest::qFail(what.constData(), __FILE__, __LINE__);
        }
        // Leaves `received` empty, so a waitFor() after a request sees only what comes later, such
        // as the second message of a timed output reboot.
        return std::exchange(received, {});
    }

    // The plain answer to line: everything before the sentinel's answer.
    QByteArray answerTo(QByteArrayView line)
    {
        // The sentinel is an unknown command whose error closes the answer, so answers of no line,
        // one line or many lines need no end test of their own. The line must bring its own line
        // end, or the sentinel would be glued to it, and the simulator must be logged in, or the
        // sentinel is only refused.
        const QByteArray got = request(line.toByteArray() + Sentinel, SentinelAnswer);
        // When the wait timed out or something followed the sentinel's answer, the whole text is
        // returned uncut, so that the caller's comparison shows it.
        return got.endsWith(SentinelAnswer) ? got.left(got.size() - SentinelAnswer.size()) : got;
    }

    // Needs a logged-in simulator. A broken frame is reported as a warning and returned as an
    // empty list; the caller's check of the size or of a value then fails.
    QList<QByteArray> settings()
    {
        QByteArray why;
        // Waiting for the marker together with CR LF keeps four # inside a field from ending the
        // wait early, since a field holds no line end.
        const QList<QByteArray> fields = exactFrame(request("setread\r\n", "####\r\n"),
                                                    ReplyKind::Settings, &why);
        if (fields.isEmpty())
            qWarning("%s", why.constData());
        return fields;
    }

    // The same for the input frame, which ends in @@@@. The fields have no name table here; the
    // tests address them by position.
    QList<QByteArray> inputs()
    {
        QByteArray why;
        const QList<QByteArray> fields = exactFrame(request("inpread\r\n", "@@@@\r\n"),
                                                    ReplyKind::InputState, &why);
        if (fields.isEmpty())
            qWarning("%s", why.constData());
        return fields;
    }

    // -1 means no open port; ok(), openPort() and the destructor all go by it.
    int fd = -1;
    QByteArray received;  // since the last request
    QByteArray all;       // everything
    // Number of reads that brought data. The test of pieces sets it to 0 and reads it again to see
    // that a reply really came in parts.
    int reads = 0;
};

// What a folder holds: each entry with its link target, "folder" or its
// contents, sorted.
QStringList snapshot(const QString &folder)
{
    QStringList entries;
    // QDir::System is needed to list links whose target does not exist, and QDir::Hidden for names
    // with a leading dot. Without them a stray link could be left behind unseen.
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QFile file(info.filePath());
        // The link test comes first because isDir() and open() follow links. A dead link is thus
        // recorded as "ttyPelmora: -> /dev/pts/999999" and not as unreadable, and no terminal is
        // opened by accident.
        const QString what = info.isSymLink()                 ? u"-> "_s + info.symLinkTarget()
                             : info.isDir()                   ? u"folder"_s
                             : file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                              : u"unreadable"_s;
        entries << QDir(folder).relativeFilePath(info.filePath()) + u": "_s + what;
    }
    // A folder is listed in no fixed order; sorted lists can be compared directly.
    entries.sort();
    return entries;
}

}  // namespace

// The tests share no simulator: each starts its own, so they can run alone or in another order. A
// slot ending in _data fills the rows for the slot of the same name, which then runs once per row.
class TestSim : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the other tests. An unset variable gives an empty
        // path, which is not executable, so that case ends here as well.
        QVERIFY2(QFileInfo(qEnvironmentVariable("PELMORA_SIM")).isExecutable(),
                 "PELMORA_SIM must name the simulator");
    }

    void startPrintsPortAndCode()
    {
        Sim sim({u"--code"_s, u"4321"_s});
        QVERIFY(sim.ok());
        // Without a runtime folder or a link the announced port is the pseudo-terminal itself.
        QVERIFY2(QRegularExpression(u"^/dev/pts/\\d+$"_s).match(sim.port).hasMatch(),
                 qPrintable(sim.port));
        QCOMPARE(sim.code, u"4321"_s);
    }

    void badOptionsEndWithAnError_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("code too long") << QStringList{u"--code"_s, u"12345"_s};
        QTest::newRow("code not digits") << QStringList{u"--code"_s, u"ab"_s};
        QTest::newRow("chunks reversed") << QStringList{u"--chunks"_s, u"7-1"_s};
        QTest::newRow("negative delay") << QStringList{u"--delay"_s, u"-5"_s};
        QTest::newRow("unknown option") << QStringList{u"--bogus"_s};
        // Two options that exclude each other; the other rows hold one bad value or an unknown
        // name.
        QTest::newRow("link and no link")
            << QStringList{u"--link"_s, u"/nonexistent/ttyPelmora"_s, u"--no-link"_s};
    }
    void badOptionsEndWithAnError()
    {
        QFETCH(QStringList, args);
        SimProcess sim(args);
        // waitForFinished() returns false for a process that has already ended, so the state is
        // looked at first. Without that a quick exit would fail the test.
        QVERIFY(sim.process.state() == QProcess::NotRunning || sim.process.waitForFinished(5000));
        QCOMPARE(sim.process.exitCode(), 1);
        // Standard output must stay empty, so that a program reading the port from it cannot take
        // an error for one.
        QVERIFY(!sim.started() && sim.process.readAllStandardOutput().isEmpty());
    }

    // The program's own flow: after opening it sends the three state
    // requests; on the logout marker it asks for the code once and sends the
    // code (or a bare line end on Cancel) and the three requests again.
    void loginFlowGivesOnePromptPerAttempt()
    {
        Sim sim;
        QVERIFY(sim.ok());
        // Three lines in one write, so one attempt must be answered as a whole: the first refused
        // line gets the marker, the other two the refusal text.
        const QByteArray requests = "inpread\r\nsetread\r\nnumread=1\r\n";
        const QByteArray onePrompt = "----\r\n" + Refusal + Refusal;

        QCOMPARE(sim.request(requests, Refusal + Refusal), onePrompt);
        // A wrong code arms the marker again: the first request after it gets "----" and not the
        // refusal.
        QCOMPARE(sim.request("9999\r\n" + requests, onePrompt), "Wrong code\r\n" + onePrompt);
        // A bare line end is no attempt. It gets no answer and does not arm the marker, so the
        // three requests give three refusals.
        QCOMPARE(sim.request("\r\n" + requests, Refusal + Refusal + Refusal),
                 Refusal + Refusal + Refusal);
        QCOMPARE(sim.request("name?\r", Refusal), Refusal);  // still no second prompt

        // The number list is asked for last, so its end marker shows that the other two frames are
        // in as well.
        const QByteArray loggedIn = sim.request("1234\r\n" + requests, "&&&&\r\n");
        QVERIFY2(loggedIn.startsWith("Login OK\r\n!"), loggedIn.constData());
        // Each of these strings spans the end of one frame and the start of the next: the frames
        // follow in the order of the requests with nothing in between.
        QVERIFY(loggedIn.contains("@@@@\r\n*"));
        QVERIFY(loggedIn.contains("####\r\n^"));
        QCOMPARE(sim.answerTo("name?\r\n"), "NAME: Pelmora\r\n");
    }

    void settingsFrameHoldsFortyTwoFieldsWithinLimits()
    {
        Sim sim({u"--logged-in"_s, u"--code"_s, u"777"_s});
        QVERIFY(sim.ok());
        const QList<QByteArray> fields = sim.settings();
        // Must come before the loop: on a wrong count QCOMPARE leaves the test, so fields[i] stays
        // in range.
        QCOMPARE(fields.size(), SettingsFieldCount);
        for (int i = 0; i < SettingsFieldCount; ++i)
            QVERIFY2(fields[i].size() <= SettingsFields[i].limit, SettingsFields[i].name);
        QCOMPARE(fields[settingIndex("CODE")], "777");
        QCOMPARE(fields[settingIndex("NAME")], "Pelmora");
        QCOMPARE(fields[settingIndex("TIME")], "3");
        QCOMPARE(fields[settingIndex("GPRSAPN")], R"("internet","","")");
    }

    void commandsShowInNextSettingsFrame_data()
    {
        // Each row sends `line` and expects `expected` in the settings field named `field`. A row
        // whose value equals the default would pass without the command having worked, except
        // where keeping the old value is the point.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("name") << QByteArray("name=Box\r\n") << QByteArray("NAME") << QByteArray("Box");
        QTest::newRow("name cut to 32") << QByteArray("name=" + QByteArray(40, 'x') + "\r\n")
                                        << QByteArray("NAME") << QByteArray(32, 'x');
        // The literal is split after \x1E because a hex escape takes in as many hex digits as
        // follow, and c is one. The sent value is a, *, b, 0x1E, c; the two characters with a
        // meaning in the frame are dropped and "abc" remains.
        QTest::newRow("separator and start stripped") << QByteArray("name=a*b\x1E"
                                                                    "c\r\n")
                                                      << QByteArray("NAME") << QByteArray("abc");
        // Plain answers break up such a run, but the frame has to carry the value as it was set.
        QTest::newRow("marker run kept in frame")
            << QByteArray("name=--------\r\n") << QByteArray("NAME") << QByteArray("--------");
        QTest::newRow("code") << QByteArray("code=5678\r\n") << QByteArray("CODE") << QByteArray("5678");
        QTest::newRow("pin") << QByteArray("pin=4321\r\n") << QByteArray("PIN") << QByteArray("4321");
        // The line end stands in a second literal because a raw string knows no escapes.
        QTest::newRow("gprsapn") << QByteArray(R"(gprsapn="apn","u","p")"
                                               "\r\n")
                                 << QByteArray("GPRSAPN") << QByteArray(R"("apn","u","p")");
        // Only the first = separates command and value; later =, & and # belong to the address.
        QTest::newRow("httpurl") << QByteArray("httpurl=h.example/update?key=K&field1=#2\r\n")
                                 << QByteArray("HTTPURL")
                                 << QByteArray("h.example/update?key=K&field1=#2");
        // The input number is the one in the field name, and the second number picks the text: 1
        // the _L field, 0 the _H field.
        QTest::newRow("desinpd 3 low") << QByteArray("desinpd=3:1:Door open\r\n")
                                       << QByteArray("INPD3DES_L") << QByteArray("Door open");
        // The text starts after the second colon and may hold colons itself.
        QTest::newRow("desinpd 1 high")
            << QByteArray("desinpd=1:0:a:b\r\n") << QByteArray("INPD1DES_H") << QByteArray("a:b");
        // Here the second number 0 sets VIN_UP and 1 sets VIN_DOWN.
        QTest::newRow("desanalog up") << QByteArray("desanalog=0:0:Power back\r\n")
                                      << QByteArray("VIN_UP") << QByteArray("Power back");
        QTest::newRow("desanalog down")
            << QByteArray("desanalog=0:1:Low\r\n") << QByteArray("VIN_DOWN") << QByteArray("Low");
        QTest::newRow("call reboot") << QByteArray("call=reboot=0,2,t3\r\n")
                                     << QByteArray("CALL_FUNCTION") << QByteArray("reboot=0,2,t3");
        QTest::newRow("call on") << QByteArray("call=on=4\r\n") << QByteArray("CALL_FUNCTION")
                                 << QByteArray("on=4");
        QTest::newRow("vinset") << QByteArray("vinset=1150\r\n") << QByteArray("VIN_COMPARE")
                                << QByteArray("1150");
        QTest::newRow("vinhis") << QByteArray("vinhis=20\r\n") << QByteArray("VINHIS")
                                << QByteArray("20");
        QTest::newRow("vinmon") << QByteArray("vinmon=0\r\n") << QByteArray("VIN_MONITOR")
                                << QByteArray("0");
        QTest::newRow("confirm") << QByteArray("confirm=1\r\n") << QByteArray("CONFIRM")
                                 << QByteArray("1");
        QTest::newRow("httpver") << QByteArray("httpver=0\r\n") << QByteArray("HTTPVER")
                                 << QByteArray("0");
        QTest::newRow("httpautosend")
            << QByteArray("httpautosend=60\r\n") << QByteArray("HTTPAUTOSEND") << QByteArray("60");
        QTest::newRow("inp4con") << QByteArray("inp4con=1\r\n") << QByteArray("INP4CON")
                                 << QByteArray("1");
        QTest::newRow("acnumber") << QByteArray("acnumber=3\r\n") << QByteArray("ACNUMBER")
                                  << QByteArray("3");
        // This command counts inputs from 0: 1 and 3 are INP2D and INP4D, so the field of input 2
        // becomes 0.
        QTest::newRow("downinpd") << QByteArray("downinpd=1,3\r\n") << QByteArray("INPD2D_UPDOWN")
                                  << QByteArray("0");
        // This one counts from 1: inputs 1 and 3 set the first and third digit of "1010".
        QTest::newRow("monitoron") << QByteArray("monitoron=1,3\r\n") << QByteArray("MONITOR_ONOFF")
                                   << QByteArray("1010");
        QTest::newRow("upinpd") << QByteArray("upinpd=2\r\n") << QByteArray("INPD3D_UPDOWN")
                                << QByteArray("1");
        // Two lines in one row: the first gives "1111", the second clears digits 2 and 4. Only a
        // command that leaves the other digits alone ends at "1010".
        QTest::newRow("monitoroff") << QByteArray("monitoron=1,2,3,4\r\nmonitoroff=2,4\r\n")
                                    << QByteArray("MONITOR_ONOFF") << QByteArray("1010");
        QTest::newRow("call off") << QByteArray("call=off=0,1,2,3,4\r\n") << QByteArray("CALL_FUNCTION")
                                  << QByteArray("off=0,1,2,3,4");
        QTest::newRow("adcprint") << QByteArray("adcprint=0\r\n") << QByteArray("ACDPRINT")
                                  << QByteArray("0");
        // 9 is refused, so the field keeps the value of a fresh start, 2.
        QTest::newRow("bad value keeps old")
            << QByteArray("acnumber=9\r\n") << QByteArray("ACNUMBER") << QByteArray("2");
        QTest::newRow("bad pin keeps old")
            << QByteArray("pin=12\r\n") << QByteArray("PIN") << QByteArray("1111");
    }
    void commandsShowInNextSettingsFrame()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, expected);
        Sim sim({u"--logged-in"_s});
        QVERIFY(sim.ok());
        // An error text is an answer too, so the rows with bad values pass here. Waiting for the
        // answer also makes sure the command is done before the frame is read.
        QVERIFY(!sim.answerTo(line).isEmpty());
        const QList<QByteArray> fields = sim.settings();
        QCOMPARE(fields.size(), SettingsFieldCount);
        QCOMPARE(fields[settingIndex(field.constData())], expected);
    }

    // The input lists' answers name the inputs as the device's texts do,
    // whichever way the command counts them.
    void inputListAnswersNameInputsOneToFour_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("answer");
        // 0 and 2 are INP1D and INP3D for upinpd, while 1 and 4 are INP1D and INP4D for monitoron.
        // The answers hide the difference in counting, so both ways must be converted before
        // printing.
        QTest::newRow("upinpd") << QByteArray("upinpd=0,2\r\n")
                                << QByteArray("UPINPD: INP1D, INP3D active high\r\n");
        QTest::newRow("downinpd") << QByteArray("downinpd=1,3\r\n")
                                  << QByteArray("DOWNINPD: INP2D, INP4D active low\r\n");
        QTest::newRow("monitoron") << QByteArray("monitoron=1,4\r\n")
                                   << QByteArray("MONITORON: INP1D, INP4D monitored\r\n");
    }
    void inputListAnswersNameInputsOneToFour()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, answer);
        Sim sim({u"--logged-in"_s});
        QVERIFY(sim.ok());
        QCOMPARE(sim.answerTo(line), answer);
    }

    void factoryResetRestoresDefaultsAndCode()
    {
        Sim sim({u"--logged-in"_s});
        QVERIFY(sim.ok());
        sim.answerTo("name=Box\r\ncode=99\r\n");
        // Shows that the name really changed; otherwise the default seen after the reset would
        // prove nothing. value() gives an empty array when the frame was broken, so that ends as a
        // failed comparison.
        QCOMPARE(sim.settings().value(settingIndex("NAME")), "Box");
        sim.answerTo("settingsseret\r\n");
        // The frame is answered without a new login: neither the changed code nor the reset logs
        // the session out.
        const QList<QByteArray> fields = sim.settings();
        QCOMPARE(fields.value(settingIndex("NAME")), "Pelmora");
        QCOMPARE(fields.value(settingIndex("CODE")), "1234");
    }

    void outputsAndSensorsShowInNextInputFrame()
    {
        Sim sim({u"--logged-in"_s});
        QVERIFY(sim.ok());
        // Positions used below: 0 to 4 are readings, 12 to 19 the sensors DS1 to DS8 with -600 for
        // one that is absent, and 24 to 28 the outputs OUT0 to OUT4. OUT2 is thus at 24 + 2 = 26.
        QList<QByteArray> f = sim.inputs();
        QCOMPARE(f.size(), 29);
        for (int i = 0; i < 5; ++i)
            QVERIFY(f[i].toInt() >= 0 && f[i].toInt() <= 4096);
        QCOMPARE_NE(f[12], "-600");                            // DS1 fitted
        QCOMPARE(f.mid(15, 5), QList<QByteArray>(5, "-600"));  // DS4..DS8 absent
        QCOMPARE(f.mid(24, 5), QList<QByteArray>(5, "0"));

        sim.answerTo("on=2\r");  // CR alone, as the output switches send it
        QCOMPARE(sim.inputs().value(26), "1");
        sim.answerTo("off=2\r");
        QCOMPARE(sim.inputs().value(26), "0");

        // Only OUT1 is on before the reboot, so that the frames below show both cases, an output
        // that was on and one that was off.
        sim.answerTo("on=1\r");
        QCOMPARE(sim.answerTo("reboot=0,1,t1\r\n"), "REBOOT: OUT0, OUT1 off for 1 s\r\n");
        f = sim.inputs();
        QCOMPARE(f.value(24), "0");
        QCOMPARE(f.value(25), "0");
        // This line comes by itself when the second is over, so it is waited for without sending
        // anything.
        QVERIFY(sim.waitFor("REBOOT: OUT0, OUT1 on\r\n"));
        // Both named outputs end up on, OUT0 too although it was off before: the command switches
        // on at the end and does not restore the earlier state.
        QCOMPARE(sim.inputs().mid(24, 5), (QList<QByteArray>{"1", "1", "0", "0", "0"}));
    }

    void numberListShowsSavedNumber()
    {
        Sim sim({u"--logged-in"_s});
        QVERIFY(sim.ok());
        QCOMPARE(sim.answerTo("number=2:+48111222333\r\n"), "NUMBER 2: +48111222333\r\n");
        QByteArray why;
        const QList<QByteArray> numbers = exactFrame(sim.request("numread=1\r\n", "&&&&\r\n"),
                                                     ReplyKind::NumberList, &why);
        QVERIFY2(numbers.size() == 4, why.constData());
        // The list starts at index 0, so number 2 is the second field. The size was checked just
        // above, which keeps the index in range.
        QCOMPARE(numbers[1], "+48111222333");
    }

    // Every command line of the program gets a plain answer that is no error
    // and holds no run of four equal marker characters, echoed values included.
    void everyCommandGetsAPlainAnswer()
    {
        Sim sim({u"--logged-in"_s});
        QVERIFY(sim.ok());
        // All lines go to one simulator in this order, so later queries answer with what earlier
        // lines set. The check after the loop relies on the last name= line being the one with
        // marker runs.
        const QList<QByteArray> lines = {
            "adcprint=1\r\n",
            "adcprint=2\r\n",
            "adcprint=3\r\n",
            "adcprint=0\r\n",
            "code?\r\n",
            "name?\r\n",
            "uptime\r\n",
            "httpsend\r\n",
            "httpurl?\r\n",
            "httpver?\r\n",
            "httpautosend?\r\n",
            "version\r\n",
            "help\r\n",
            "dthtread\r\n",
            "dthhread\r\n",
            "ptread?\r\n",
            "dsread\r\n",
            "gprsapn?\r\n",
            "signal\r\n",
            "pin?\r\n",
            "inp4con?\r\n",
            "inp4count?\r\n",
            "confirm?\r\n",
            "acnumber?\r\n",
            "vinread\r\n",
            "vinset?\r\n",
            "vinhis?\r\n",
            "settingsseret\r\n",
            "inp1aread\r\n",
            "inp2aread\r\n",
            "inp3aread\r\n",
            "monitoron?\r\n",
            "upinpd?\r\n",
            "inpd\r\n",
            "outs\r\n",
            "time?\r\n",
            "cusd=*101#\r\n",
            "on=4\r",
            "off=4\r",
            "reboot=0,2,t3\r\n",
            "inp4con=1\r\n",
            "inp4con=0\r\n",
            "vinset=1150\r\n",
            "vinhis=20\r\n",
            "vinmon=1\r\n",
            "vinmon=0\r\n",
            "desanalog=0:1:Low supply\r\n",
            "desinpd=3:1:Door open\r\n",
            "upinpd=0,2\r\n",
            "downinpd=1,3\r\n",
            "monitoron=1,3\r\n",
            "monitoroff=2,4\r\n",
            "name=Box\r\n",
            "httpver=0\r\n",
            "httpver=1\r\n",
            "httpurl=api.example.com/update?key=XYZ&field1=#2\r\n",
            "httpautosend=60\r\n",
            "settingsreset=1\r\n",
            "settingsreset=0\r\n",
            "settingsreset?\r\n",
            "upgrade\r\n",
            "pin=1234\r\n",
            "confirm=1\r\n",
            "confirm=0\r\n",
            "gprsstart\r\n",
            "httpsend\r\n",
            "gprsstop\r\n",
            R"(gprsapn="internet","","")"
            "\r\n",
            "number=2:+48600111222\r\n",
            "acnumber=3\r\n",
            "call=reboot=0,2,t3\r\n",
            "call=on=4\r\n",
            "call=off=0,1,2,3,4\r\n",
            "code=1234\r\n",
            "name=--------\r\n",
            "name?\r\n",
            "name=a####b@@@@c&&&&&\r\n",
            "cusd=*100####\r\n",
        };
        for (const QByteArray &line : lines) {
            const QByteArray answer = sim.answerTo(line);
            const QByteArray what = line.trimmed() + " -> " + answer;
            // The line end at the close shows that the answer is complete and that the sentinel's
            // answer started on a line of its own.
            QVERIFY2(!answer.isEmpty() && answer.endsWith("\r\n"), what.constData());
            QVERIFY2(!answer.startsWith("ERROR"), what.constData());
            QVERIFY2(!hasMarkerRun(answer), what.constData());
        }
        // A space goes in after three equal markers: "####" becomes "### #" and "&&&&&" becomes
        // "&&& &&". Only the answer is altered; the settings frame carries the stored name
        // unbroken.
        QCOMPARE(sim.answerTo("name?\r\n"), "NAME: a### #b@@@ @c&&& &&\r\n");
        // The answer only says that the value changed and does not repeat the user name or
        // password.
        QCOMPARE(sim.answerTo(R"(gprsapn="apn","user","secret")"
                              "\r\n"),
                 "GPRSAPN: changed\r\n");
        sim.answerTo("settingsreset=1\r\n");
        QCOMPARE(sim.answerTo("settingsreset?\r\n"),
                 "SETTINGSRESET: 1 (defaults after the reboot counter runs out)\r\n");
        // Both lines are sent at once. The version at the end shows that the line still takes
        // commands after an upgrade; the CR LF in front shows that the upgrade had its own answer.
        QVERIFY(sim.answerTo("upgrade\r\nversion\r\n")
                    .endsWith("\r\nVERSION: HW 1.0 SW 1.42\r\n"));  // line alive
        // No frame is asked for in this test and the session stays logged in, so there is no place
        // for even a genuine end marker in the whole traffic.
        QVERIFY(!hasMarkerRun(sim.all));
    }

    void lineEnds()
    {
        Sim sim({u"--logged-in"_s});
        QVERIFY(sim.ok());
        // CR alone ends the line at once; the simulator must not wait to see whether an LF
        // follows.
        QCOMPARE(sim.request("outs\r", "\r\n"), "OUTS: 0,0,0,0,0\r\n");
        // The LF of that CR LF comes late, in front of the next line.
        QCOMPARE(sim.answerTo("\noutsX\r\n"),
                 "ERROR: unknown command: outsX (send help for the list)\r\n");
        // CR alone and LF alone in one write: both end a line. OUT3 is the fourth value because
        // the outputs count from 0.
        QCOMPARE(sim.answerTo("on=3\routs\n"), "OUT3: on\r\nOUTS: 0,0,0,1,0\r\n");
        QCOMPARE(sim.answerTo("\r\n\r\r\n"), QByteArray());  // empty lines answer nothing
    }

    void piecesCarryTheSameBytes()
    {
        // The same seed for both simulators leaves the cutting into pieces as the only difference
        // between them.
        const QStringList common{u"--logged-in"_s, u"--seed"_s, u"3"_s};
        Sim whole(common);
        Sim pieces(common + QStringList{u"--chunks"_s, u"1-7"_s});
        QVERIFY(whole.ok() && pieces.ok());
        const QByteArray lines = "setread\r\nnumread=1\r\nhelp\r\nname=x---y\r\n";
        const QByteArray expected = whole.answerTo(lines);
        // Makes sure the text to compare holds real frames, one directly after the other; two
        // failed runs could otherwise agree.
        QVERIFY(expected.contains("####\r\n^"));
        // Counts only the reads of the answer below.
        pieces.reads = 0;
        QCOMPARE(pieces.answerTo(lines), expected);
        // A lower bound and not an exact number, because pieces that arrive close together can be
        // joined before they are read.
        QVERIFY2(pieces.reads >= 5, qPrintable(u"only %1 reads"_s.arg(pieces.reads)));
    }

    // Noise lines come between replies, never inside a frame, and hold no
    // marker character; replies still come whole when delayed and cut.
    void noiseStaysOutsideFrames()
    {
        Sim sim({u"--logged-in"_s, u"--noise"_s, u"--chunks"_s, u"1-7"_s, u"--delay"_s, u"20"_s,
                 u"--seed"_s, u"27"_s});
        QVERIFY(sim.ok());
        // Only setread is sent in this test, so a line that is not empty and does not start with *
        // can only be noise.
        const auto heardNoise = [&sim] {
            const QList<QByteArray> lines = sim.all.split('\n');
            return std::any_of(lines.begin(), lines.end(),
                               [](const QByteArray &l) { return !l.isEmpty() && !l.startsWith('*'); });
        };
        QElapsedTimer clock;
        clock.start();
        // Noise comes at times of its own, so frames are requested until some is heard, for at
        // most about 15 seconds. The requests in between give the noise a chance to fall into a
        // frame.
        while (!heardNoise() && clock.elapsed() < 15000)
            sim.request("setread\r\n", "####\r\n");
        QVERIFY(heardNoise());
        // A noise line may still be on its way, cut into chunks.
        for (int i = 0; i < 50 && !sim.all.endsWith("\r\n"); ++i)
            QVERIFY(sim.readSome(100));
        QVERIFY(sim.all.endsWith("\r\n"));
        // Sorts the whole traffic line by line. Noise inside a frame would cut it into lines that
        // are neither a full frame nor free of marker characters. The empty item after the last LF
        // is skipped.
        for (const QByteArray &line : sim.all.split('\n')) {
            if (line.startsWith('*')) {
                QByteArray why;
                // split() took the LF away; it is put back because exactFrame() asks for the full
                // CR LF.
                QVERIFY2(exactFrame(line + '\n', ReplyKind::Settings, &why).size() == SettingsFieldCount,
                         why.constData());
            } else if (!line.isEmpty()) {
                QVERIFY2(line.endsWith('\r') && !line.contains('*') && !line.contains('-')
                             && !line.contains('#') && !line.contains('@') && !line.contains('&'),
                         line.constData());
            }
        }
    }

    void idleLogoutSendsMarkerOnce()
    {
        Sim sim({u"--logged-in"_s, u"--logout-after"_s, u"1"_s});
        QVERIFY(sim.ok());
        QCOMPARE(sim.answerTo("outs\r\n"), "OUTS: 0,0,0,0,0\r\n");
        // No line is sent here: the marker comes unasked after one second without input.
        QVERIFY(sim.waitFor("----\r\n"));
        // In the login test the first refused line gets the marker. Here the idle logout has
        // already sent it, so the first line gets the refusal text.
        QCOMPARE(sim.request("inpread\r\n", Refusal), Refusal);  // refused without a second marker
        QCOMPARE(sim.all.count("----"), 1);
        QCOMPARE(sim.request("1234\r\n", "\r\n"), "Login OK\r\n");
        QCOMPARE(sim.answerTo("outs\r\n"), "OUTS: 0,0,0,0,0\r\n");
    }

    // Without a link the port stays through a restart: the line goes quiet
    // (lines sent meanwhile are lost), then boot noise free of frame
    // characters, then the greeting; the device is logged out.
    void restartGoesQuietThenBoots()
    {
        Sim sim({u"--logged-in"_s, u"--down-time"_s, u"300"_s});
        QVERIFY(sim.ok());
        sim.answerTo("on=1\r");
        // Both lines go out in one write, so inpread reaches the simulator when it has already
        // begun to restart.
        sim.request("restart\r\ninpread\r\n", "RESTART: restarting\r\n");
        QVERIFY(sim.waitFor("ready, send the authorization code\r\n"));
        const QByteArray boot = sim.received;
        // Greater than 0, not just found: some boot noise has to come before the boot line.
        const qsizetype bootLines = boot.indexOf("\r\nBOOT: Pelmora starting\r\n");
        QVERIFY2(bootLines > 0, boot.toPercentEncoding(" ").constData());
        // The three start characters, the four marker characters and the field separator. One of
        // them in the boot noise could be taken for part of a frame.
        for (char c : QByteArrayView("*!^-#@&\x1E"))
            QVERIFY2(!boot.contains(c), boot.toPercentEncoding(" ").constData());
        QVERIFY(!boot.contains("@@@@"));  // the inpread sent while down got no answer
        QCOMPARE(sim.request("inpread\r\n", "----\r\n"), "----\r\n");
        sim.request("1234\r\n", "Login OK\r\n");
        // Index 25 is OUT1, which was switched on before the restart.
        QCOMPARE(sim.inputs().value(25), "0");  // outputs not remembered by default
    }

    // With a link, a restart ("restart" or --reboot-after) takes the port
    // away and brings it back under the same name on a new pseudo-terminal.
    void restartBringsThePortBackUnderItsName_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<bool>("ownLink");
        QTest::newRow("restart") << QStringList() << "restart\r\n"_ba << false;
        // This row has no command: the simulator restarts on its own after one second.
        QTest::newRow("--reboot-after")
            << QStringList{u"--reboot-after"_s, u"1"_s} << QByteArray() << false;
        QTest::newRow("restart, --link") << QStringList() << "restart\r\n"_ba << true;
    }
    void restartBringsThePortBackUnderItsName()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, command);
        QFETCH(bool, ownLink);
        // Declared before the simulator and so removed after it; the folder has to outlive the
        // link inside.
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QString ownPath = runtime.filePath(u"ttyPelmora"_s);
        if (ownLink)
            args << u"--link"_s << ownPath;
        Sim sim(args << u"--logged-in"_s << u"--down-time"_s << u"300"_s, runtime.path());
        QVERIFY(sim.ok());
        if (ownLink)
            QCOMPARE(sim.port, ownPath);
        // Must be read before the restart, while the link still leads to the old terminal.
        const QString before = QFileInfo(sim.port).symLinkTarget();
        if (!command.isEmpty())
            sim.send(command);
        QElapsedTimer clock;
        clock.start();
        bool gone = false;
        // Short waits of 200 ms let the loop look at its clock; readSome() returns false as soon
        // as the terminal is gone.
        while (!gone && clock.elapsed() < 5000)
            gone = !sim.readSome(200);
        QVERIFY(gone);
        QVERIFY(!QFileInfo::exists(before));  // the old pseudo-terminal is no more
        // Tries again until the link is back. openPort() closes the old descriptor on the first
        // try, so the retries leave none open.
        QTRY_VERIFY_WITH_TIMEOUT(sim.openPort(), 5000);
        QVERIFY(QFileInfo(sim.port).symLinkTarget().startsWith(u"/dev/pts/"_s));
        QVERIFY(sim.waitFor("ready, send the authorization code\r\n"));
        // The marker shows the device logged out, although the process was started with
        // --logged-in: that option does not outlast a restart.
        QCOMPARE(sim.request("inpread\r\n", "----\r\n"), "----\r\n");
        sim.request("1234\r\n", "Login OK\r\n");
        QCOMPARE(sim.answerTo("outs\r\n"), "OUTS: 0,0,0,0,0\r\n");
        // The restart is only played; the process itself runs on.
        QCOMPARE(sim.process.state(), QProcess::Running);
    }

    void hangUpEndsThePort()
    {
        Sim sim({u"--hangup-after"_s, u"1"_s});
        QVERIFY(sim.ok());
        QElapsedTimer clock;
        clock.start();
        bool gone = false;
        while (!gone && clock.elapsed() < 5000)
            gone = !sim.readSome(200);
        QVERIFY(gone);
        QVERIFY(sim.process.waitForFinished(5000));
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(sim.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.process.exitCode(), 0);
    }

    void portLinkLivesAsLongAsTheSimulator()
    {
        QTemporaryDir runtime;  // mode 0700, as a runtime folder must be
        QVERIFY(runtime.isValid());
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        // The guard puts the variable back even when a check below leaves the test early, so later
        // tests do not see the temporary folder.
        const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", oldRuntime); });
        // Set in the test's own process because simulatorPortFolder() is called here; the
        // simulator is given the folder separately below.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        const QString folder = simulatorPortFolder();
        QCOMPARE(folder, runtime.path() + u"/pelmora-ports"_s);

        Sim sim({u"--logged-in"_s}, runtime.path());
        QVERIFY(sim.ok());
        // The process id in the name lets several simulators keep their links side by side in one
        // folder.
        QCOMPARE(sim.port, folder + u"/sim-"_s + QString::number(sim.process.processId()));
        QVERIFY(QFileInfo(sim.port).symLinkTarget().startsWith(u"/dev/pts/"_s));
        struct stat folderStat {};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &folderStat), 0);
        // The mask drops the file type bits. What remains must be access for the owner alone.
        QCOMPARE(folderStat.st_mode & 0777, 0700u);
        QCOMPARE(sim.answerTo("outs\r\n"), "OUTS: 0,0,0,0,0\r\n");

        sim.process.terminate();
        QVERIFY(sim.process.waitForFinished(5000));
        QCOMPARE(sim.process.exitCode(), 0);
        // exists() follows links and is false for a dead one too, so isSymLink() is needed to show
        // that the link itself was removed.
        QVERIFY(!QFileInfo::exists(sim.port) && !QFileInfo(sim.port).isSymLink());
    }

    // Devices plugged in one after another on one port: each simulator's
    // port is the same link, refused to a second one while the first runs,
    // taken over once it has ended, however it ended.
    void linkPassesToTheNextSimulator_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("first terminated") << false;
        QTest::newRow("first killed") << true;
    }
    void linkPassesToTheNextSimulator()
    {
        QFETCH(bool, killed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"ttyPelmora"_s);
        // The same link path with another name per device; the name in the answers tells which
        // simulator is behind the link.
        const auto device = [&path](const QString &name) {
            return QStringList{u"--logged-in"_s, u"--link"_s, path, u"--set"_s, u"NAME="_s + name};
        };
        // Held by pointer so that it can be destroyed in the middle of the test, before the next
        // simulator takes the path.
        auto first = std::make_unique<Sim>(device(u"Gate1"_s));
        QVERIFY(first->ok());
        QCOMPARE(first->port, path);
        const QString pts = QFileInfo(path).symLinkTarget();
        QVERIFY2(pts.startsWith(u"/dev/pts/"_s), qPrintable(pts));
        QCOMPARE(first->answerTo("name?\r\n"), "NAME: Gate1\r\n");

        SimProcess second(device(u"Gate2"_s));
        QVERIFY(second.process.state() == QProcess::NotRunning || second.process.waitForFinished(5000));
        // 2 stands for a link in use by a running simulator; bad options and foreign things at the
        // path end with 1.
        QCOMPARE(second.process.exitCode(), 2);
        QVERIFY(!second.started());
        const QString refusal = second.errors();
        QVERIFY2(refusal.contains(u"running simulator (pid %1)"_s.arg(first->process.processId())),
                 qPrintable(refusal));
        // The refused start must not have touched the link, and the first simulator must still
        // answer through it.
        QCOMPARE(QFileInfo(path).symLinkTarget(), pts);
        QCOMPARE(first->answerTo("name?\r\n"), "NAME: Gate1\r\n");

        // terminate() lets the simulator remove its link and end; kill() gives it no chance, so
        // the next one finds an old link and lock file.
        if (killed)
            first->process.kill();
        else
            first->process.terminate();
        QVERIFY(first->process.waitForFinished(5000));
        QCOMPARE(QFileInfo(path).isSymLink(), killed);  // a killed one cannot tidy up
        first.reset();

        Sim next(device(u"Gate2"_s));
        QVERIFY(next.ok());
        QCOMPARE(next.port, path);
        QCOMPARE(next.answerTo("name?\r\n"), "NAME: Gate2\r\n");
        next.process.terminate();
        QVERIFY(next.process.waitForFinished(5000));
        QCOMPARE(next.process.exitCode(), 0);
        // Holds for both rows, so the last simulator also clears away what it took over from a
        // killed one.
        QCOMPARE(snapshot(dir.path()), QStringList());  // link and lock file gone
    }

    // What a simulator did not leave at the path is refused and left as it
    // is. Setup items: "NAME=TEXT" a file, "NAME/" a folder, "NAME->TARGET"
    // a link.
    void linkLeavesWhatIsNotASimulatorsAlone_data()
    {
        QTest::addColumn<QString>("linkAt");
        QTest::addColumn<QStringList>("setup");
        QTest::newRow("file") << u"ttyPelmora"_s << QStringList{u"ttyPelmora=keep me"_s};
        QTest::newRow("folder") << u"ttyPelmora"_s
                                << QStringList{u"ttyPelmora/"_s, u"ttyPelmora/inside=x"_s};
        // The slash at the end of the path must not get round the check for a folder.
        QTest::newRow("folder named with a slash")
            << u"ttyPelmora/"_s << QStringList{u"ttyPelmora/"_s, u"ttyPelmora/inside=x"_s};
        QTest::newRow("another program's link")
            << u"ttyPelmora"_s << QStringList{u"ttyPelmora->/dev/pts/999999"_s};
        // The lock file has the right form but names terminal 5 while the link leads to 999999, so
        // it does not prove that a simulator made the link.
        QTest::newRow("link that its lock file does not name")
            << u"ttyPelmora"_s
            << QStringList{u"ttyPelmora->/dev/pts/999999"_s,
                           u"ttyPelmora.lock=pelmora-sim 1 /dev/pts/5\n"_s};
        QTest::newRow("lock file of another program")
            << u"ttyPelmora"_s << QStringList{u"ttyPelmora.lock=my notes\n"_s};
        // Writing through this link would change the file notes; the comparison of contents at the
        // end would show it.
        QTest::newRow("lock file that is a link")
            << u"ttyPelmora"_s << QStringList{u"notes=mine"_s, u"ttyPelmora.lock->notes"_s};
    }
    void linkLeavesWhatIsNotASimulatorsAlone()
    {
        QFETCH(QString, linkAt);
        QFETCH(QStringList, setup);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const QString &item : setup) {
            // The order of the tests below matters: a slash at the end first, then the arrow, then
            // =. "ttyPelmora->/dev/pts/999999" has its arrow at 10, so the name is the first 10
            // characters and the target starts at 12.
            const qsizetype arrow = item.indexOf(u"->"_s);
            const qsizetype eq = item.indexOf(u'=');
            if (item.endsWith(u'/')) {
                QVERIFY(QDir(dir.path()).mkpath(item));
            } else if (arrow > 0) {
                // A link may be made to a target that does not exist, and "notes" is looked up
                // next to the link.
                QVERIFY(QFile::link(item.mid(arrow + 2), dir.filePath(item.left(arrow))));
            } else {
                // The file is closed at the end of this block, so its text is on disk before the
                // snapshot and the simulator look at it.
                QFile file(dir.filePath(item.left(eq)));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(item.mid(eq + 1).toUtf8());
            }
        }
        const QStringList before = snapshot(dir.path());

        SimProcess sim({u"--link"_s, dir.filePath(linkAt)});
        QVERIFY(sim.process.state() == QProcess::NotRunning || sim.process.waitForFinished(5000));
        QCOMPARE(sim.process.exitCode(), 1);
        QVERIFY(!sim.started());
        const QString refusal = sim.errors();
        QVERIFY2(refusal.contains(u"left as it is"_s), qPrintable(refusal));
        // Names, link targets and contents must all match, so an extra lock file left by the
        // refused start fails the test as well.
        QCOMPARE(snapshot(dir.path()), before);
    }
};

// Runs the tests with an event loop but without a display, so they also work on a machine without
// a screen.
QTEST_GUILESS_MAIN(TestSim)
#include "tst_sim.moc"
