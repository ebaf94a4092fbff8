// pelmora-cli on POSIX terminals: termios, file modes and signals.
#include "cli/platform.h"

#include "link/lazserial.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

void setUpStandardOutput() {}

bool isTerminal(FILE *stream)
{
    return ::isatty(::fileno(stream));
}

void setTerminalEcho(bool on)
{
    termios mode{};
    if (::tcgetattr(STDIN_FILENO, &mode) != 0)
        return;
    mode.c_lflag = on ? mode.c_lflag | tcflag_t(ECHO) : mode.c_lflag & ~tcflag_t(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &mode);
}

// The group and others may read it when their bits are set, as ssh judges a key.
std::optional<QString> othersWhoMayRead(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    if (!(info.st_mode & (S_IRWXG | S_IRWXO)))
        return QString();
    return u"mode %1"_s.arg(info.st_mode & 0777, 4, 8, QChar(u'0'));
}

QString ownerOnlyHint(const QString &path)
{
    return u"Make it the owner's only: chmod 600 %1"_s.arg(path);
}

// Its device file, or the link to it.
bool portPresent(const QString &port)
{
    return QFileInfo::exists(TLazSerial::systemPath(port));
}

// The signal handler writes a byte to a socket pair that the event loop watches.
static int signalPipe[2] = {-1, -1};
static std::function<void()> interrupted;

static void signalled(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
}

void onInterrupt(const std::function<void()> &stop)
{
    interrupted = stop;
    if (signalPipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
            return;
        auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read,
                                             QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, [] {
            char byte;
            [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &byte, 1);
            if (interrupted)
                interrupted();
        });
    }
    struct sigaction action {};
    action.sa_handler = stop ? signalled : SIG_DFL;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM})
        ::sigaction(signal, &action, nullptr);
}
