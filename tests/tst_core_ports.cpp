// The port list's pure core: what the drop-down says of each port, its
// order, and which ports are the same adapter.
#include "link/port_folder_core.h"
#include "link/port_list_core.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Checks what the port list shows and how it treats serial ports as plain data: the label of an
// entry, the order of the list, extra entries for stable names, and whether two entries are the
// same adapter. Most tests build SerialPortEntry values by hand, with ftdi() as the usual adapter,
// and need no hardware. The later tests use temporary folders, symbolic links and short-lived
// child processes to stand in for device nodes and simulators. Two of them point XDG_RUNTIME_DIR
// to a temporary folder and put it back when they end.
SerialPortEntry ftdi(const QString &path, const QString &serial = u"A50285BI"_s)
{
    // The entry is filled by position: path, description, maker, serial number, vendor id, product
    // id. The simulator flag keeps its default.
    return {path, u"FT232R USB UART"_s, u"FTDI"_s, serial, 0x0403, 0x6001};
}

}  // namespace

Q_DECLARE_METATYPE(SerialPortEntry)

class TestPortsCore : public QObject {
    Q_OBJECT
private slots:
    // A label is the path, a dash and the description, with the maker and the serial number in
    // brackets. Details that are not known leave no empty brackets or stray commas behind.
    void labels_data()
    {
        QTest::addColumn<SerialPortEntry>("port");
        QTest::addColumn<QString>("label");
        QTest::newRow("all known") << ftdi(u"/dev/ttyUSB0"_s)
                                   << u"/dev/ttyUSB0 — FT232R USB UART (FTDI, A50285BI)"_s;
        QTest::newRow("nothing known") << SerialPortEntry{u"/dev/ttyS0"_s} << u"/dev/ttyS0"_s;
        QTest::newRow("description only")
            << SerialPortEntry{u"/dev/ttyACM0"_s, u"Pelmora"_s} << u"/dev/ttyACM0 — Pelmora"_s;
        // Without a description the maker moves to its place, and just the serial number stays in
        // brackets.
        QTest::newRow("no description")
            << SerialPortEntry{u"/dev/ttyUSB2"_s, {}, u"Prolific"_s, u"123"_s}
            << u"/dev/ttyUSB2 — Prolific (123)"_s;
        // The maker repeats the description, so it is shown once.
        QTest::newRow("repeated detail")
            << SerialPortEntry{u"COM3"_s, u"USB Serial"_s, u"USB Serial"_s} << u"COM3 — USB Serial"_s;
        // The simulator flag alone supplies the description and the text in brackets.
        QTest::newRow("simulator") << SerialPortEntry{.path = u"/run/p/sim-7"_s, .simulator = true}
                                   << u"/run/p/sim-7 — Pelmora simulator (pelmora-sim)"_s;
    }
    void labels()
    {
        QFETCH(SerialPortEntry, port);
        QFETCH(QString, label);
        QCOMPARE(portLabel(port), label);
    }

    // Stable names go after the short names; each group keeps its order.
    void stableNamesComeLast()
    {
        const QString byId = StableNameFolder.toString()
                             + u"usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"_s;
        // Stable and short names are mixed, and ttyUSB1 stands before ttyUSB0 on purpose: a sort
        // by name would swap them and fail the test.
        const QList<SerialPortEntry> given{ftdi(byId), ftdi(u"/dev/ttyUSB1"_s), ftdi(byId + u"x"_s),
                                           ftdi(u"/dev/ttyUSB0"_s)};
        QStringList order;
        for (const SerialPortEntry &port : listOrder(given))
            order << port.path;
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the QCOMPARE macro.
        QCOMPARE(order, (QStringList{u"/dev/ttyUSB1"_s, u"/dev/ttyUSB0"_s, byId, byId + u"x"_s}));
    }

    // Windows' ports by number, not as text; other names keep their place.
    void comPortsByNumber_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("order");
        // Sorted as text, COM10 and COM20 would come before COM3.
        QTest::newRow("registry order") << QStringList{u"COM10"_s, u"COM4"_s, u"COM3"_s, u"COM20"_s}
                                        << QStringList{u"COM3"_s, u"COM4"_s, u"COM10"_s, u"COM20"_s};
        // The number is found behind the device prefix and in lower case too, and the path itself
        // stays as it was given.
        QTest::newRow("device names") << QStringList{u"\\\\.\\COM20"_s, u"COM1"_s, u"com2"_s}
                                      << QStringList{u"COM1"_s, u"com2"_s, u"\\\\.\\COM20"_s};
        // COMx and COM0 do not count as numbered ports. They keep their order together with the
        // Unix name, and COM3 goes after them.
        QTest::newRow("not numbered") << QStringList{u"COM3"_s, u"COMx"_s, u"COM0"_s, u"/dev/ttyS1"_s}
                                      << QStringList{u"COMx"_s, u"COM0"_s, u"/dev/ttyS1"_s, u"COM3"_s};
        QTest::newRow("Linux names keep the system's order")
            << QStringList{u"/dev/ttyUSB1"_s, u"/dev/ttyS0"_s, u"/dev/ttyACM0"_s}
            << QStringList{u"/dev/ttyUSB1"_s, u"/dev/ttyS0"_s, u"/dev/ttyACM0"_s};
    }
    void comPortsByNumber()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, order);
        QList<SerialPortEntry> ports;
        for (const QString &path : given)
            ports << SerialPortEntry{path};
        QStringList listed;
        for (const SerialPortEntry &port : listOrder(ports))
            listed << port.path;
        QCOMPARE(listed, order);
    }

    // Each stable name says what is known of the port it leads to; one that
    // leads to no listed port is listed bare.
    void stableNamesSayWhatTheirPortIs()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no stable names of ports");
#endif
        // One folder plays the part of the device nodes and the other the folder of stable names.
        QTemporaryDir dev, byId;
        // The temporary folder may itself be reached through a link. The canonical path makes the
        // port names equal to what a resolved link leads to.
        const QString base = QFileInfo(dev.path()).canonicalFilePath() + u'/';
        const QString usb0 = base + u"ttyUSB0"_s, usb1 = base + u"ttyUSB1"_s;
        // ttyUSB9 exists as a file but is left out of the ports given below, so that one link
        // leads to an unlisted port.
        for (const QString &node : {usb0, usb1, base + u"ttyUSB9"_s}) {
            QFile file(node);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString name0 = byId.filePath(u"usb-FTDI_A50285BI"_s),
                      name1 = byId.filePath(u"usb-Silicon_Labs_0001"_s),
                      unlisted = byId.filePath(u"usb-Prolific-if00"_s);
        // This link is relative and the other two are absolute, so both forms must resolve. It
        // works because both temporary folders have the same parent.
        QVERIFY(QFile::link(u"../"_s + QFileInfo(dev.path()).fileName() + u"/ttyUSB0"_s, name0));
        QVERIFY(QFile::link(usb1, name1));
        QVERIFY(QFile::link(base + u"ttyUSB9"_s, unlisted));
        const SerialPortEntry adapter1{usb1, u"CP2102"_s, u"Silicon Labs"_s, u"0001"_s, 0x10c4, 0xea60};
        // The given ports come first and unchanged, followed by one entry for each link in the
        // folder: 2 + 3 = 5.
        const QList<SerialPortEntry> ports = withStableNames({ftdi(usb0), adapter1}, byId.path());

        QCOMPARE(ports.size(), 5);
        QCOMPARE(ports[0], ftdi(usb0));
        QCOMPARE(ports[1], adapter1);
        // The entry for a stable name copies what is known of its port and differs in the path
        // alone.
        QCOMPARE(ports[2], ftdi(name0));
        // Links are created in the order FTDI, Silicon Labs, Prolific but listed by name, which
        // puts Prolific between the other two.
        QCOMPARE(ports[3], SerialPortEntry{unlisted});  // the links in name order
        SerialPortEntry expected1 = adapter1;
        expected1.path = name1;
        QCOMPARE(ports[4], expected1);
        // A folder that does not exist adds no entries and is not an error.
        QVERIFY(withStableNames({}, byId.filePath(u"none"_s)).isEmpty());
    }

    // Two entries are the same adapter when vendor, product and serial number are known and equal;
    // the path plays no part, since an adapter can get another name when it is plugged in again.
    void sameAdapter_data()
    {
        QTest::addColumn<SerialPortEntry>("other");
        QTest::addColumn<bool>("same");
        SerialPortEntry otherProduct = ftdi(u"/dev/ttyUSB1"_s);
        otherProduct.productId = 0x6015;
        // The ids are optional values, and reset() makes them unknown, which is not the same as
        // zero.
        SerialPortEntry noIds = ftdi(u"/dev/ttyUSB1"_s);
        noIds.vendorId.reset();
        noIds.productId.reset();
        QTest::newRow("same serial, other name") << ftdi(u"/dev/ttyUSB1"_s) << true;
        QTest::newRow("other serial") << ftdi(u"/dev/ttyUSB1"_s, u"A50285BJ"_s) << false;
        QTest::newRow("other product") << otherProduct << false;
        QTest::newRow("no vendor or product") << noIds << false;
    }
    void sameAdapter()
    {
        QFETCH(SerialPortEntry, other);
        QFETCH(bool, same);
        // The leading :: reaches the function under test, because the slot of the same name hides
        // it inside the class. The second comparison swaps the arguments, as the answer must not
        // depend on their order.
        QCOMPARE(::sameAdapter(ftdi(u"/dev/ttyUSB0"_s), other), same);
        QCOMPARE(::sameAdapter(other, ftdi(u"/dev/ttyUSB0"_s)), same);
    }

    // Without a serial number no two adapters can be told apart.
    void noSerialNumberIsNoKnownAdapter()
    {
        // The braces give an empty serial number in place of the default one.
        const SerialPortEntry bare = ftdi(u"/dev/ttyUSB0"_s, {});
        QVERIFY(!knownAdapter(bare));
        // Even an entry compared with itself does not match: two adapters of one model without
        // serial numbers would look exactly like this.
        QVERIFY(!::sameAdapter(bare, bare));
        QVERIFY(knownAdapter(ftdi(u"/dev/ttyUSB0"_s)));
    }

    // A simulator that has ended (killed, so its link stayed) is not listed,
    // also while its parent has not yet taken note of its end.
    void endedSimulatorIsNotListed()
    {
#ifndef Q_OS_UNIX
        QSKIP("The simulator runs on Unix only.");
#else
        QTemporaryDir runtime;
        // simulatorPorts takes no folder as argument, so the test redirects it through the
        // environment.
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        // A failed QVERIFY returns from the function at once, so the variable is put back by a
        // guard and not by a last line.
        const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", saved); });
        QVERIFY(QDir(runtime.path()).mkdir(u"pelmora-ports"_s));
        // This child is waited for, so its process number belongs to no process afterwards. _exit
        // ends it without running exit handlers or writing buffered test output a second time.
        const pid_t ended = ::fork();
        if (ended == 0)
            ::_exit(0);
        QVERIFY(ended > 0);
        QCOMPARE(::waitpid(ended, nullptr, 0), ended);
        // This child ends too but is not waited for until the guard below runs. Until then it
        // still has an entry in the process table, so a mere test whether the number exists would
        // take it for running.
        const pid_t unreaped = ::fork();
        if (unreaped == 0)
            ::_exit(0);
        QVERIFY(unreaped > 0);
        const auto reap = qScopeGuard([&] { ::waitpid(unreaped, nullptr, 0); });
        siginfo_t info{};
        // WNOWAIT waits for the end of the child without removing its entry. Without this wait the
        // child might still be running when the list is read.
        QCOMPARE(::waitid(P_PID, id_t(unreaped), &info, WEXITED | WNOWAIT), 0);  // ended, not reaped
        const QString folder = runtime.filePath(u"pelmora-ports"_s);
        // The link names carry the process number, as in sim-123. Of the three processes just the
        // test itself is still running, so its link is the one expected.
        for (const qint64 pid : {qint64(::getpid()), qint64(ended), qint64(unreaped)})
            QVERIFY(QFile::link(u"/dev/null"_s, folder + u"/sim-%1"_s.arg(pid)));
        QCOMPARE(simulatorPorts(), QStringList{folder + u"/sim-%1"_s.arg(::getpid())});
#endif
    }

    // A simulator's link leads to that simulator only while the process
    // runs and holds the terminal the link points to; other paths are
    // taken as they are.
    void simulatorLinkLeadsToItsSimulator_data()
    {
        QTest::addColumn<QString>("owner");  // "this", "ended" (a process that has ended) or a name
        QTest::addColumn<bool>("inFolder");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("leads");
        // In the first three rows the name and the folder are those of a simulator, and it takes
        // both a running process and a held terminal to get true.
        QTest::newRow("running, holds the terminal") << u"this"_s << true << true << true;
        QTest::newRow("running, terminal not its own") << u"this"_s << true << false << false;
        QTest::newRow("ended") << u"ended"_s << true << true << false;
        // Neither this name nor, in the next row, this place belongs to a simulator's link, so the
        // path is accepted without a look at any process.
        QTest::newRow("not a simulator's name") << u"ttyPelmora"_s << true << false << true;
        QTest::newRow("outside the folder") << u"ended"_s << false << false << true;
    }
    void simulatorLinkLeadsToItsSimulator()
    {
#ifndef Q_OS_LINUX
        QSKIP("The simulator's terminals are seen on Linux only.");
#else
        QFETCH(QString, owner);
        QFETCH(bool, inFolder);
        QFETCH(bool, held);
        QFETCH(bool, leads);
        QTemporaryDir runtime;
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", saved); });
        QVERIFY(QDir(runtime.path()).mkdir(u"pelmora-ports"_s));
        // An ordinary file stands in for the terminal. The test process holds it as long as it is
        // open.
        QFile terminal(runtime.filePath(u"terminal"_s));
        QVERIFY(terminal.open(QIODevice::WriteOnly));
        // Closing keeps the file on disk, so the link still has a target and what changes is that
        // this process no longer holds it.
        if (!held)
            terminal.close();
        // By default the link names the test process, which is running and may hold the terminal;
        // the "ended" rows replace the number with that of a child already waited for.
        qint64 pid = ::getpid();
        if (owner == u"ended"_s) {
            pid = ::fork();
            if (pid == 0)
                ::_exit(0);
            QVERIFY(pid > 0);
            QCOMPARE(::waitpid(pid_t(pid), nullptr, 0), pid);
        }
        const QString name = owner == u"this"_s || owner == u"ended"_s ? u"sim-%1"_s.arg(pid) : owner;
        const QString link = (inFolder ? runtime.filePath(u"pelmora-ports"_s) : runtime.path()) + u'/'
                             + name;
        QVERIFY(QFile::link(terminal.fileName(), link));
        QCOMPARE(leadsToItsSimulator(link), leads);
#endif
    }
};

// No application object is created; the tests use files, processes and plain functions.
QTEST_APPLESS_MAIN(TestPortsCore)
#include "tst_core_ports.moc"
