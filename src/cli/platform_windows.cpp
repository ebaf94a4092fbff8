// pelmora-cli on Windows: the console, the file's access list, and Ctrl+C.
#include "cli/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QSerialPortInfo>
#include <QStringList>

#include <windows.h>

#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <sddl.h>

#include <array>
#include <vector>

using namespace Qt::StringLiterals;

void setUpStandardOutput()
{
    ::_setmode(::_fileno(stdout), _O_BINARY);
}

static HANDLE handleOf(FILE *stream)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
}

// A console, not a file, pipe or the NUL device.
bool isTerminal(FILE *stream)
{
    DWORD mode = 0;
    return ::GetConsoleMode(handleOf(stream), &mode) != 0;
}

void setTerminalEcho(bool on)
{
    const HANDLE input = handleOf(stdin);
    DWORD mode = 0;
    if (!::GetConsoleMode(input, &mode))
        return;
    ::SetConsoleMode(input, on ? mode | ENABLE_ECHO_INPUT : mode & ~DWORD(ENABLE_ECHO_INPUT));
}

using SidBuffer = std::array<BYTE, SECURITY_MAX_SID_SIZE>;

static SidBuffer wellKnownSid(WELL_KNOWN_SID_TYPE type)
{
    SidBuffer sid{};
    DWORD size = DWORD(sid.size());
    ::CreateWellKnownSid(type, nullptr, sid.data(), &size);
    return sid;
}

// The account this program runs as; empty when the system does not say.
static std::vector<BYTE> currentUserSid()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> info(size);
    const bool ok = size && ::GetTokenInformation(token, TokenUser, info.data(), size, &size);
    ::CloseHandle(token);
    if (!ok)
        return {};
    const PSID sid = reinterpret_cast<TOKEN_USER *>(info.data())->User.Sid;
    const BYTE *bytes = static_cast<const BYTE *>(sid);
    return std::vector<BYTE>(bytes, bytes + ::GetLengthSid(sid));
}

// "BUILTIN\Users", or the SID's text when the account has no name.
static QString accountName(PSID sid)
{
    wchar_t name[256], domain[256];
    DWORD nameSize = DWORD(std::size(name)), domainSize = DWORD(std::size(domain));
    SID_NAME_USE use{};
    if (::LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use))
        return domainSize ? QString::fromWCharArray(domain) + u'\\' + QString::fromWCharArray(name)
                          : QString::fromWCharArray(name);
    wchar_t *text = nullptr;
    if (!::ConvertSidToStringSidW(sid, &text))
        return u"an unknown account"_s;
    const QString result = QString::fromWCharArray(text);
    ::LocalFree(text);
    return result;
}

// The accounts that the file's access list lets in, apart from those ssh on
// Windows accepts for a key: the current user, SYSTEM and the Administrators.
std::optional<QString> othersWhoMayRead(const QString &path)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES
        || ::GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                   nullptr, &dacl, nullptr, &descriptor)
               != ERROR_SUCCESS)
        return std::nullopt;
    if (!dacl) {
        ::LocalFree(descriptor);
        return u"everyone: it has no access list"_s;
    }
    std::vector<BYTE> user = currentUserSid();
    SidBuffer system = wellKnownSid(WinLocalSystemSid);
    SidBuffer administrators = wellKnownSid(WinBuiltinAdministratorsSid);
    const auto trusted = [&](PSID sid) {
        return (!user.empty() && ::EqualSid(sid, user.data())) || ::EqualSid(sid, system.data())
               || ::EqualSid(sid, administrators.data());
    };
    QStringList others;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void *ace = nullptr;
        if (!::GetAce(dacl, i, &ace))
            continue;
        const auto *header = static_cast<const ACE_HEADER *>(ace);
        // Denials only take access away; inherit-only entries are for the
        // files a folder will hold, not for this one.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE))
            continue;
        const PSID sid = &static_cast<ACCESS_ALLOWED_ACE *>(ace)->SidStart;
        if (!trusted(sid) && !others.contains(accountName(sid)))
            others << accountName(sid);
    }
    ::LocalFree(descriptor);
    return others.join(u", "_s);
}

QString ownerOnlyHint(const QString &path)
{
    return u"Make it the owner's only: icacls \"%1\" /inheritance:r /grant:r \"%USERNAME%:F\""_s.arg(
        QDir::toNativeSeparators(path));
}

// COM ports are no files: the system's list of ports says.
bool portPresent(const QString &port)
{
    return !QSerialPortInfo(port).isNull();
}

// The console's control handler runs in a thread of its own: stop is run
// on the event loop's.
static std::function<void()> interrupted;

static BOOL WINAPI consoleControl(DWORD)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (interrupted)
                interrupted();
        },
        Qt::QueuedConnection);
    return TRUE;
}

void onInterrupt(const std::function<void()> &stop)
{
    interrupted = stop;
    ::SetConsoleCtrlHandler(consoleControl, stop ? TRUE : FALSE);
}
