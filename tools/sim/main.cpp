// pelmora-sim: a simulated Pelmora on a pseudo-terminal. Prints the path of
// its port (first line) and its authorisation code (second line), then
// answers command lines on that port until it is stopped.
#include "claimed_link.h"
#include "device.h"
#include "link/port_folder_core.h"
#include "pty_port.h"
#include "sim/free_pty.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const char Description[] =
    "A simulated Pelmora controller on a pseudo-terminal, for trying PelmoraTools\n"
    "without the device and for end-to-end tests.\n"
    "\n"
    "Standard output: line 1 is the port to open, line 2 \"code: CODE\"; nothing else.\n"
    "By default the port is a link sim-<pid> to /dev/pts/N in the folder\n"
    "pelmora-ports (created 0700) of the user's runtime folder ($XDG_RUNTIME_DIR),\n"
    "where PelmoraTools' port list can find it; the link is removed at exit.\n"
    "\n"
    "--link PATH makes the port a link at PATH instead, for plugging simulated\n"
    "devices in one after another under one name: the lock file PATH.lock beside\n"
    "it tells whose link it is. A link left by a simulator that has ended (also\n"
    "one killed) is taken over; while a running simulator holds PATH, the new one\n"
    "ends with exit code 2; anything else at PATH (a file, a folder, another\n"
    "program's link) is left as it is, and the simulator ends with exit code 1.\n"
    "Between two simulators the link is gone, as an unplugged port is.\n"
    "\n"
    "Login: the device starts logged out. A line equal to the code logs in\n"
    "(\"Login OK\"); another line that is no command answers \"Wrong code\"; an empty\n"
    "line (the program's Cancel) does nothing. While logged out, commands are\n"
    "refused: the first refused command after start or after a code attempt gets\n"
    "the logout marker \"----\" (PelmoraTools then asks for the code once), later\n"
    "ones \"Not logged in: send the authorization code\" (after a Cancel, log in\n"
    "with the program's Login button). --logout-after logs out after that many\n"
    "idle seconds, sending \"----\" once.\n"
    "\n"
    "\"restart\" (and --reboot-after) restarts the device as one on a USB serial\n"
    "port does: its port goes away, and after --down-time comes back under the\n"
    "same name (the link points to a new /dev/pts/N), sends boot noise, and a\n"
    "moment later a greeting; the device is logged out. With --no-link the name\n"
    "could not stay, so the port stays and only the line goes quiet.\n"
    "\n"
    "Lines end in CR LF or in CR alone. \"help\" on the port lists the commands.\n"
    "SIGINT, SIGTERM or SIGHUP end the simulator cleanly.";

// Global because a signal handler gets no data of its own. The handler writes to end 0; the
// notifier in main watches end 1.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // write() is one of the few calls allowed in a signal handler, so the handler only passes a
    // byte on and leaves the quitting to the event loop. The byte's value does not matter.
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
}

bool setCloseOnExec(int fd)
{
    return ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

// Ends through std::exit, which does not run the destructors of main's local objects: a claimed
// link must be released before this is called. The message goes to standard error because standard
// output is promised to hold two lines only.
[[noreturn]] void die(const QString &message, int exitCode = 1)
{
    std::fprintf(stderr, "pelmora-sim: %s\n", qPrintable(message));
    std::exit(exitCode);
}

// "MIN-MAX" with 1 <= MIN <= MAX.
bool parseRange(const QString &text, int &low, int &high)
{
    // "3-8" gives 3 and 8. "5" has one part and "-1-5" has three, so both fail, and "8-3" fails on
    // the order. low and high may have been written even when the result is false.
    const QStringList parts = text.split(QLatin1Char('-'));
    bool okLow = false, okHigh = false;
    if (parts.size() == 2) {
        low = parts[0].toInt(&okLow);
        high = parts[1].toInt(&okHigh);
    }
    return okLow && okHigh && low >= 1 && low <= high;
}

int parseCount(const QCommandLineParser &parser, const QString &name, int max)
{
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < 0 || value > max)
        die(u"--%1 wants a whole number from 0 to %2"_s.arg(name).arg(max));
    return value;
}

// SIGINT, SIGTERM and SIGHUP end the event loop through a socket pair.
void installSignalPipe()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        die(u"socketpair failed"_s);
    setCloseOnExec(signalPipe[0]);
    setCloseOnExec(signalPipe[1]);
    struct sigaction action {};
    action.sa_handler = onSignal;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
}

// The pseudo-terminal, raw on the slave side, nonblocking on the master side.
// The simulator keeps a slave descriptor of its own, so that the program may
// close and reopen the port without the master seeing a hang-up.
QByteArray openPort(int &master, int &slave)
{
    QByteArray name;
    if (!openFreePty(master, slave, name, nullptr))
        die(u"openpty failed: %1"_s.arg(QString::fromLocal8Bit(std::strerror(errno))));
    // The present attributes are read and then altered. Raw mode turns off echo and line-end
    // translation; with them the terminal would send the device's own output back to it as input
    // and change its CR LF.
    termios tio{};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B115200);
    ::cfsetospeed(&tio, B115200);
    ::tcsetattr(slave, TCSANOW, &tio);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    setCloseOnExec(master);
    setCloseOnExec(slave);
    return name;
}

// Removes links of simulators that are no longer running (one that crashed).
void removeStaleLinks(const QString &folder)
{
    // Links to a terminal, and links to nothing, are system entries to QDir, so QDir::Files alone
    // would miss them.
    const QStringList links = QDir(folder).entryList({u"sim-*"_s}, QDir::System | QDir::Files);
    for (const QString &name : links) {
        bool ok = false;
        // The number follows the four characters "sim-". Zero and negative numbers are kept out
        // because kill() takes them for process groups. Signal 0 only asks whether the process
        // exists, and ESRCH alone means it does not: a process of another user gives EPERM and
        // keeps its link.
        const pid_t pid = name.mid(4).toInt(&ok);
        if (ok && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlink(QFile::encodeName(folder + QLatin1Char('/') + name).constData());
    }
}

// The link sim-<pid> to the port in the simulator port folder.
QString createLink(const QByteArray &ptsPath)
{
    const QString folder = simulatorPortFolder();
    if (folder.isEmpty())
        die(u"no runtime folder for the port link (use --no-link)"_s);
    const QByteArray folderPath = QFile::encodeName(folder);
    if (::mkdir(folderPath.constData(), 0700) != 0 && errno != EEXIST)
        die(u"cannot create %1: %2"_s.arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    removeStaleLinks(folder);
    // A link already under this name comes from an ended process that had the same number.
    // removeStaleLinks() keeps it, as that number is alive again, so it is removed here; symlink()
    // would fail on it.
    const QString link = folder + u"/sim-"_s + QString::number(::getpid());
    const QByteArray linkPath = QFile::encodeName(link);
    ::unlink(linkPath.constData());
    if (::symlink(ptsPath.constData(), linkPath.constData()) != 0)
        die(u"cannot create %1: %2"_s.arg(link, QString::fromLocal8Bit(std::strerror(errno))));
    return link;
}

}  // namespace

// Checks the option values before the terminal and the link are created, so that a wrong one
// leaves nothing behind. Then come the signals, the terminal, the link and the two printed lines,
// and after them the port and the device, joined by Qt signals. The event loop runs until a
// process signal, a lost port or the hang-up timer ends it.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"pelmora-sim"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    parser.addHelpOption();
    parser.addOptions({
        {u"code"_s, u"Authorisation code, 1 to 4 digits (default 1234)."_s, u"CODE"_s, u"1234"_s},
        {u"logged-in"_s, u"Start logged in."_s},
        {u"logout-after"_s,
         u"Log out after SECONDS without a received line while logged in and send \"----\" "
         "once (default 0: never)."_s,
         u"SECONDS"_s, u"0"_s},
        {u"no-link"_s, u"Print /dev/pts/N as the port and create no link."_s},
        {u"link"_s,
         u"Make the port a link at PATH, taken over from a simulator that has ended "
         "(see above)."_s,
         u"PATH"_s},
        {u"chunks"_s, u"Write every reply in random pieces of MIN to MAX bytes, 1 to 5 ms apart."_s,
         u"MIN-MAX"_s},
        {u"delay"_s, u"Wait MS milliseconds before each reply (default 0)."_s, u"MS"_s, u"0"_s},
        {u"gap"_s,
         u"Keep the line quiet for MS milliseconds before each reply, as a device that answers "
         "one command at a time (default 30). Replies that follow each other closer than the "
         "program reads may reach it as one arrival (--gap 0 tries that)."_s,
         u"MS"_s, u"30"_s},
        {u"noise"_s, u"Now and then send an unrelated modem line (no marker characters)."_s},
        {u"hangup-after"_s,
         u"Close the port after SECONDS, as a pulled cable would, and exit (default 0: never)."_s,
         u"SECONDS"_s, u"0"_s},
        {u"reboot-after"_s,
         u"Restart the device once after SECONDS, as \"restart\" does (default 0: never)."_s,
         u"SECONDS"_s, u"0"_s},
        {u"down-time"_s, u"How long a restart keeps the device down and its port away (default 2000)."_s,
         u"MS"_s, u"2000"_s},
        {u"exit-with-parent"_s,
         u"End when the process that started the simulator ends (for test programs)."_s},
        {u"set"_s,
         u"Start with FIELD set to VALUE: a settings field by its name (NAME, GPRSAPN, ...) or "
         "a telephone position number1 to number4. May be given more than once."_s,
         u"FIELD=VALUE"_s},
        {u"settings-at-exit"_s,
         u"At exit, write every settings field and telephone position to standard error, "
         "one FIELD=VALUE a line, by the names --set takes."_s},
        {u"seed"_s, u"Seed of the random readings, pieces and noise (default: random)."_s, u"N"_s},
    });
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        die(u"unexpected argument %1 (see --help)"_s.arg(parser.positionalArguments().first()));

    const bool noLink = parser.isSet(u"no-link"_s);
    if (noLink && parser.isSet(u"link"_s))
        die(u"--link and --no-link exclude each other"_s);

    PelmoraDevice::Options deviceOptions;
    deviceOptions.code = parser.value(u"code"_s).toLatin1();
    if (!PelmoraDevice::isValidCode(deviceOptions.code))
        die(u"--code wants 1 to 4 digits"_s);
    deviceOptions.loggedIn = parser.isSet(u"logged-in"_s);
    // The limit of a day keeps the later conversion to milliseconds in range: 86400 * 1000 =
    // 86,400,000 fits an int.
    deviceOptions.logoutAfterS = parseCount(parser, u"logout-after"_s, 86400);
    deviceOptions.noise = parser.isSet(u"noise"_s);
    deviceOptions.downMs = parseCount(parser, u"down-time"_s, 600000);

    PtyPort::Options portOptions;
    if (parser.isSet(u"chunks"_s)
        && !parseRange(parser.value(u"chunks"_s), portOptions.chunkMin, portOptions.chunkMax))
        die(u"--chunks wants MIN-MAX with 1 <= MIN <= MAX"_s);
    portOptions.delayMs = parseCount(parser, u"delay"_s, 60000);
    portOptions.gapMs = parseCount(parser, u"gap"_s, 60000);
    const int hangupAfterS = parseCount(parser, u"hangup-after"_s, 86400);
    const int rebootAfterS = parseCount(parser, u"reboot-after"_s, 86400);

    bool seedOk = true;
    const quint32 seed = parser.isSet(u"seed"_s) ? parser.value(u"seed"_s).toUInt(&seedOk)
                                                 : QRandomGenerator::system()->generate();
    if (!seedOk)
        die(u"--seed wants a whole number from 0 to 4294967295"_s);
    // The device holds a reference to this generator, so it has to be declared before the device
    // and outlive it. A given seed repeats a run only as far as the draws come in the same order.
    QRandomGenerator rng(seed);

    QList<std::pair<QByteArray, QByteArray>> presets;
    // Names are checked now, but the values are applied once the device exists. They keep their
    // command-line order, so the last of two values for one field wins.
    for (const QString &assignment : parser.values(u"set"_s)) {
        // The first equals sign splits: "NAME=a=b" sets NAME to "a=b". A position of -1 (no sign)
        // or 0 (no name) is refused.
        const qsizetype eq = assignment.indexOf(u'=');
        if (eq < 1 || !PelmoraDevice::isPresetName(assignment.left(eq).toLatin1()))
            die(u"--set wants FIELD=VALUE with a settings field name or number1 to number4, not %1"_s
                    .arg(assignment));
        presets.append({assignment.left(eq).toLatin1(), assignment.mid(eq + 1).toUtf8()});
    }

    // Signals first, so that no link is left behind once one exists.
    installSignalPipe();
    if (parser.isSet(u"exit-with-parent"_s)) {
        // The parent-death signal covers only a parent that ends after prctl(). One that ended
        // just before shows as a changed parent number, so the number is taken first and compared
        // afterwards.
        const pid_t parent = ::getppid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)  // the parent was gone already
            return 0;
    }
    // A signal during the setup is not lost: its byte waits in the socket and the notifier fires
    // once the loop runs.
    QSocketNotifier signalNotifier(signalPipe[1], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app,
                     [] { QCoreApplication::quit(); });

    int master = -1, slave = -1;
    const QByteArray ptsName = openPort(master, slave);
    ClaimedLink claimed;
    if (parser.isSet(u"link"_s)) {
        QString why;
        const ClaimedLink::Result result = claimed.claim(parser.value(u"link"_s), &why);
        if (result != ClaimedLink::Result::Claimed)
            die(why, result == ClaimedLink::Result::Busy ? 2 : 1);
    }
    // The port's name: the link at --link PATH or sim-<pid>.
    const auto linkTo = [&claimed](const QByteArray &pts) {
        // Serves at start and after each restart. Both ways give a new terminal the same name as
        // before, which is why link below can be constant.
        if (!claimed.isClaimed())
            return createLink(pts);
        if (const QString why = claimed.point(pts); !why.isEmpty()) {
            // die() skips the destructor that would otherwise release the claim, so the lock file
            // is given up here.
            claimed.release();
            die(why);
        }
        return claimed.path();
    };
    const QString link = noLink ? QString() : linkTo(ptsName);
    // For --link the claim itself is kept, so no other simulator can take the name during a
    // restart. The end of main calls this again after a hang-up and then finds nothing to remove.
    const auto removeLink = [&link, &claimed] {
        if (claimed.isClaimed())
            claimed.remove();
        else if (!link.isEmpty())
            ::unlink(QFile::encodeName(link).constData());
    };

    // Printed only once the link exists, so that a program reading the first line can open the
    // port at once.
    std::printf("%s\ncode: %s\n", link.isEmpty() ? ptsName.constData() : qPrintable(link),
                deviceOptions.code.constData());
    // Standard output into a pipe is buffered; without the flush the reader would wait for lines
    // that stay here.
    std::fflush(stdout);

    PtyPort port(master, portOptions, rng);
    PelmoraDevice device(deviceOptions, rng);
    // Applied after construction, because the constructor fills in the defaults and would
    // overwrite them.
    for (const auto &[name, value] : presets)
        device.preset(name, value);
    QObject::connect(&port, &PtyPort::lineReceived, &device, &PelmoraDevice::receiveLine);
    QObject::connect(&device, &PelmoraDevice::reply, &port, &PtyPort::sendReply);
    QObject::connect(&device, &PelmoraDevice::chatter, &port, &PtyPort::sendChatter);
    QObject::connect(&port, &PtyPort::lost, &app, [] { QCoreApplication::exit(1); });

    // A restart takes the port away: the link at once, the pseudo-terminal
    // once the last answer is out. When the device is up again, a new one is
    // linked under the same name.
    if (!link.isEmpty()) {
        QObject::connect(&device, &PelmoraDevice::poweredOff, &port, [&] {
            removeLink();
            port.hangUpWhenSent();
        });
        QObject::connect(&device, &PelmoraDevice::poweredOn, &port, [&] {
            // openPort() writes new descriptors into master and slave, so the old terminal is
            // closed first; otherwise its slave number would be lost and stay open. The port gets
            // the new master last, once the link points to its terminal.
            port.hangUp();
            ::close(slave);
            linkTo(openPort(master, slave));
            port.attach(master);
        });
    }
    if (rebootAfterS > 0)
        QTimer::singleShot(rebootAfterS * 1000, &device, &PelmoraDevice::restart);

    QTimer hangupTimer;
    hangupTimer.setSingleShot(true);
    QObject::connect(&hangupTimer, &QTimer::timeout, &app, [&] {
        removeLink();
        port.hangUp();
        ::close(slave);
        // Marks the descriptor as closed, so that the end of main does not close the same number a
        // second time.
        slave = -1;
        std::fprintf(stderr, "pelmora-sim: hung up\n");
        QCoreApplication::quit();
    });
    if (hangupAfterS > 0)
        hangupTimer.start(hangupAfterS * 1000);

    const int result = app.exec();
    // Taken after the event loop, so the lines show what commands have changed during the run.
    if (parser.isSet(u"settings-at-exit"_s))
        std::fputs(device.presetLines().constData(), stderr);
    // The lock file of a claimed link outlives this call; the destructor of claimed removes it
    // when main returns.
    removeLink();
    port.hangUp();
    if (slave >= 0)
        ::close(slave);
    return result;
}
