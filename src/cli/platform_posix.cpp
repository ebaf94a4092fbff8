// pelmora-cli on POSIX terminals: termios and file modes.
#include "cli/platform.h"

#include <QFile>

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
