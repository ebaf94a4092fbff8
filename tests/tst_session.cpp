// The device session without a window: opening, the login, the frames into
// the record, the logout marker, the port's judgement and send and confirm,
// against a pseudo-terminal device and against the simulator, with the
// device talking in the background.
#include "chatter.h"
#include "device_frames.h"
#include "link/user_error.h"
#include "pty_device.h"
#include "session/session.h"
#include "sim_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using Login = TSession::LoginState;

static const QByteArray Requests = "inpread\r\nsetread\r\nnumread=1\r\n"_ba;

static QByteArray inputStateFrame()
{
    return '!' + (QByteArrayList(20, "7") + QByteArrayList(9, "1")).join('\x1E') + "@@@@\r\n";
}

// The rows of a profile that differ from the device and that a line sets.
static QList<ProfileRow> rowsToSend(const TProfile &wanted, const TProfile &device)
{
    QList<ProfileRow> rows;
    for (const ProfileRow &row : compareProfiles(wanted, device))
        if (row.differs && !row.set.lines.isEmpty())
            rows << row;
    return rows;
}

class TestSession : public QObject {
    Q_OBJECT

private slots:
    // The session's program loads no Qt Gui and no Qt Widgets library.
    void loadsNoWidgets()
    {
        QFile maps(u"/proc/self/maps"_s);
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray loaded = maps.readAll();
        QVERIFY(loaded.contains("libQt6SerialPort"));  // the check sees the libraries
        QVERIFY(!loaded.contains("libQt6Gui"));
        QVERIFY(!loaded.contains("libQt6Widgets"));
    }

    void refusals()
    {
        TSession session;
        // A port that cannot be opened says why, and what to do.
        const QString missing = u"/dev/ttyUSB-not-there"_s;
        try {
            session.open(missing);
            QFAIL("a missing port opened");
        } catch (const UserError &error) {
            QCOMPARE(error.message(), u"Could not open device "_s + missing);
            QVERIFY(!error.detail().isEmpty());
        }
        QVERIFY(!session.Serial->Active());
        QVERIFY(!session.writeLine("setread\r\n"));  // a closed port sends nothing

        // A line break inside a line would make two commands of it.
        PtyDevice device;
        session.open(device.path());
        QCOMPARE(device.read(Requests.size()), Requests);
        QVERIFY_THROWS_EXCEPTION(UserError, session.writeLine("name=a\r\nreboot\r\n"));
        QVERIFY(device.quiet(200));
    }

    // Logged out, a code, the frames into the record and the login; a code
    // the device answers with a logout is refused; a closed port has no login.
    void loginAndFrames()
    {
        PtyDevice device;
        Chatter chatter(&device);
        TSession session;
        QList<std::pair<QByteArray, bool>> written;
        connect(session.Serial, &TLazSerial::Written, this, [&](QByteArrayView line, bool secret) {
            written.append({line.toByteArray(), secret});
        });
        int logouts = 0;
        connect(&session, &TSession::loggedOut, this, [&] { ++logouts; });

        session.open(device.path());
        QCOMPARE(device.read(Requests.size()), Requests);
        QCOMPARE(session.login(), Login::Unknown);
        device.write("----\r\n");
        QTRY_COMPARE(session.login(), Login::LoggedOut);
        QCOMPARE(logouts, 1);
        QVERIFY(!session.takeRefusal());

        QVERIFY(session.sendCode("1234"));
        QCOMPARE(session.login(), Login::CodeSent);
        QCOMPARE(device.read(6 + Requests.size()), "1234\r\n" + Requests);
        QVERIFY(written.contains(std::pair("1234\r\n"_ba, true)));  // kept out of logs
        QVERIFY(written.contains(std::pair("setread\r\n"_ba, false)));
        device.write(inputStateFrame() + settingsFrame({{"NAME", "Gate"}, {"CODE", "1234"}})
                     + "^+48111\x1E+48222\x1E+48333\x1E&&&&\r\n");
        QTRY_COMPARE(session.Numbers.size(), 4);
        QCOMPARE(session.Settings.NAME, "Gate"_ba);
        QCOMPARE(session.InputStates.size(), 29);
        QCOMPARE(session.InputStates[3], "7"_ba);
        QCOMPARE(session.Numbers[1], "+48222"_ba);
        QCOMPARE(session.login(), Login::LoggedIn);

        // A logout while logged in is no refusal; one that answers a code is.
        device.write("----\r\n");
        QTRY_COMPARE(session.login(), Login::LoggedOut);
        QVERIFY(!session.takeRefusal());
        QVERIFY(session.sendCode("9"));
        device.write("Wrong code\r\n----\r\n");
        QTRY_COMPARE(session.login(), Login::LoggedOut);
        QCOMPARE(logouts, 3);
        QVERIFY(session.takeRefusal());
        QVERIFY(!session.takeRefusal());  // told once

        session.close();
        QCOMPARE(session.login(), Login::Unknown);
    }

    // Nothing from an opened port is said after a while; so are bytes that a
    // Pelmora does not send, until the device's logout marker comes.
    void judgements()
    {
        PtyDevice device;
        TSession session;
        session.open(device.path());
        QVERIFY(!session.noAnswer());
        QTRY_VERIFY_WITH_TIMEOUT(session.noAnswer(), 15000);
        device.write("\x01\x02\x03 modem garbage\r\n");
        QTRY_VERIFY(!session.noAnswer());
        QTRY_VERIFY_WITH_TIMEOUT(session.notPelmora(), 20000);
        device.write("----\r\n");
        QTRY_VERIFY(!session.notPelmora());
        session.close();
        QVERIFY(!session.noAnswer() && !session.notPelmora());
    }

    // A frame asked for from a silent device does not come, in a few seconds;
    // a wait can be cancelled.
    void silentDevice()
    {
        PtyDevice device;
        TSession session;
        session.open(device.path());
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(session.awaitFrame(ReplyKind::Settings), TSession::FrameWait::NotCome);
        QVERIFY(waited.elapsed() >= TSession::FrameWaitMs * 9 / 10);  // a coarse timer may end early
        QTimer::singleShot(10, &session, [&] { session.endWait(true); });
        QCOMPARE(session.awaitFrame(ReplyKind::NumberList), TSession::FrameWait::Cancelled);
    }

    // A stop between lines: the rest is not sent, the row half sent is told.
    void applyStopped()
    {
        PtyDevice device;
        Chatter chatter(&device);  // its lines answer each line at once
        TSession session;
        session.open(device.path());
        QCOMPARE(device.read(Requests.size()), Requests);
        ProfileRow name, number;
        name.set.lines = {"name=A\r\n", "name=B\r\n"};
        number.item = SettingsFieldCount;
        number.set.lines = {"number=1:+48111\r\n"};
        QList<std::pair<int, bool>> rowsSent;
        connect(&session, &TSession::applyRowSent, this, [&](int item, bool whole) {
            rowsSent.append({item, whole});
        });
        connect(&session, &TSession::applyLineDone, &session, &TSession::stopApply);
        const TSession::ApplyResult result = session.sendRows({name, number});
        QCOMPARE(result.sent, 1);
        QCOMPARE(result.total, 3);
        QCOMPARE(result.stop, TSession::ApplyStop::Cancelled);
        QCOMPARE(rowsSent, (QList<std::pair<int, bool>>{{0, false}}));
        QCOMPARE(device.readAvailable(200), "name=A\r\n"_ba);
    }

    // The simulator in pieces and with noise: a wrong code, the right one,
    // then a profile sent, read back and confirmed.
    void simulator()
    {
        SimProcess sim({u"--noise"_s, u"--chunks"_s, u"1-16"_s, u"--set"_s, u"NAME=Before"_s});
        QVERIFY2(sim.started(), qPrintable(sim.errors()));
        TSession session;
        session.open(sim.port);
        QTRY_COMPARE_WITH_TIMEOUT(session.login(), Login::LoggedOut, 10000);  // the requests refused
        QVERIFY(session.sendCode(sim.code == u"1"_s ? "2" : "1"));
        QTRY_COMPARE_WITH_TIMEOUT(session.login(), Login::LoggedOut, 10000);
        QVERIFY(session.takeRefusal());
        QVERIFY(session.sendCode(sim.code.toUtf8()));
        QTRY_VERIFY_WITH_TIMEOUT(session.login() == Login::LoggedIn && session.Numbers.size() == 4
                                     && session.Settings.NAME == "Before",
                                 10000);

        const TProfile before = profileFromDevice(session.Settings, session.Numbers);
        TProfile wanted = before;
        wanted.settings.NAME = "After";
        wanted.numbers[1] = "+48555";
        const QList<ProfileRow> rows = rowsToSend(wanted, before);
        QCOMPARE(rows.size(), 2);
        const TSession::ApplyResult result = session.sendRows(rows);
        QCOMPARE(result.stop, TSession::ApplyStop::None);
        QCOMPARE(result.sent, result.total);

        QVERIFY(session.writeLine("setread\r\n"));
        QCOMPARE(session.awaitFrame(ReplyKind::Settings), TSession::FrameWait::Arrived);
        QVERIFY(session.writeLine("numread=1\r\n"));
        QCOMPARE(session.awaitFrame(ReplyKind::NumberList), TSession::FrameWait::Arrived);
        const TProfile now = profileFromDevice(session.Settings, session.Numbers);
        QCOMPARE(TSession::confirm(rows, compareProfiles(wanted, now)).summary,
                 u"2 of 2 changes confirmed by the device."_s);
        // Had the device kept its values, the summary would name them.
        const TSession::Confirmation none = TSession::confirm(rows, compareProfiles(wanted, before));
        const int nameItem = int(
            std::ranges::find_if(SettingsFields,
                                 [](const SettingsField &f) { return f.member == &TSettings::NAME; })
            - SettingsFields.begin());
        QCOMPARE(none.notTaken, (QList<int>{nameItem, SettingsFieldCount + 1}));
        QVERIFY(none.summary.startsWith(u"0 of 2 changes confirmed by the device. Did not take: "_s));
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
