// The commands that talk to a device: the login, the frames asked for, and
// what each command prints.
#include "cli/commands.h"

#include "cli/platform.h"

#include "console/session_log_core.h"

#include "decode/samples_core.h"
#include "link/system_ports.h"
#include "link/user_error.h"
#include "session/session.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

void print(const QByteArray &bytes, FILE *to = stdout)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

void print(const QString &text)
{
    print(text.toUtf8());
}

void printJson(const QJsonDocument &document)
{
    print(document.toJson(QJsonDocument::Indented));
}

// Progress, only for a person watching.
void progress(const QString &text)
{
    if (isTerminal(stderr))
        print((text + u'\n').toLocal8Bit(), stderr);
}

// Rows of two or three columns, the first ones padded.
QString table(const QList<QStringList> &rows)
{
    QList<qsizetype> widths;
    for (const QStringList &row : rows)
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (widths.size() <= c)
                widths << 0;
            widths[c] = std::max(widths[c], row[c].size());
        }
    QString text;
    for (const QStringList &row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c)
            text += c + 1 < row.size() ? row[c].leftJustified(widths[c] + 2) : row[c];
        text += u'\n';
    }
    return text;
}

// --- The code -------------------------------------------------------------------

// The code from a file only its owner can read, as ssh takes a key.
QByteArray codeFromFile(const QString &path)
{
    const std::optional<QString> others = othersWhoMayRead(path);
    if (!others)
        throw CliError{ExitUsage, u"%1: the code file cannot be read"_s.arg(path)};
    if (!others->isEmpty())
        throw CliError{
            ExitUsage,
            u"%1: the code file can be read by others (%2); it is not used"_s.arg(path, *others),
            ownerOnlyHint(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CliError{ExitUsage,
                       u"%1: the code file cannot be read: %2"_s.arg(path, file.errorString())};
    return file.readLine().trimmed();
}

// "Enter code:" on the terminal, the typing not shown.
QByteArray codeFromTerminal()
{
    if (!isTerminal(stdin))
        return {};
    setTerminalEcho(false);
    std::fputs("Enter code: ", stderr);
    std::fflush(stderr);
    QTextStream in(stdin);
    const QByteArray code = in.readLine().trimmed().toUtf8();
    setTerminalEcho(true);
    std::fputs("\n", stderr);
    return code;
}

// --- The device -----------------------------------------------------------------

// One device on its port, logged in to before any command.
class Device {
public:
    explicit Device(const CliOptions &options) : m_options(options)
    {
        QObject::connect(m_session.Serial, &TLazSerial::PortLost, [this](const QString &reason) {
            m_lost = true;
            m_lostReason = reason;
        });
        QObject::connect(m_session.Serial, &TLazSerial::Received, [this](QByteArrayView bytes, qint64) {
            m_heard = (m_heard + bytes.toByteArray()).right(200);
        });
        // Read before the port is opened: a refused file is a usage error.
        if (!options.codeFile.isEmpty())
            m_code = codeFromFile(options.codeFile);
        else
            m_code = qgetenv("PELMORA_CODE");
    }

    TSession &session() { return m_session; }
    QString port() const { return m_options.port; }

    void open()
    {
        try {
            m_session.open(m_options.port);  // asks for the state: a harmless request
        } catch (const UserError &error) {
            throw CliError{ExitPort, error.message(), error.detail()};
        }
        login();
    }

    // Runs the events until done() or ms; the port lost ends it (exit 3).
    bool waitFor(const std::function<bool()> &done, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (done() || m_lost || clock.elapsed() >= ms)
                loop.quit();
        });
        look.start(20);
        if (!done())
            loop.exec();
        checkPort();
        return done();
    }

    void checkPort() const
    {
        if (m_lost)
            throw CliError{ExitPort, u"%1: the port was lost"_s.arg(m_options.port), m_lostReason};
    }

    CliError notAnswered(const QString &what) const
    {
        return CliError{ExitDevice,
                        u"%1: the device's %2 did not come within %3 seconds"_s.arg(m_options.port, what)
                            .arg(TSession::FrameWaitMs / 1000),
                        u"Is a Pelmora on this port, switched on?"_s};
    }

    // Sends a request and waits for the frame that answers it.
    void request(QByteArrayView line, ReplyKind kind, const QString &what)
    {
        m_session.writeLine(line);
        const TSession::FrameWait answer = m_session.awaitFrame(kind);
        checkPort();
        if (answer != TSession::FrameWait::Arrived)
            throw notAnswered(what);
    }

    TProfile fetchProfile()
    {
        request("setread\r\n", ReplyKind::Settings, u"settings"_s);
        request("numread=1\r\n", ReplyKind::NumberList, u"telephone numbers"_s);
        return profileFromDevice(m_session.Settings, m_session.Numbers);
    }

    QList<QByteArray> fetchInputs()
    {
        bool arrived = false;
        QObject watch;
        QObject::connect(&m_session, &TSession::inputStateFrame, &watch,
                         [&](const QList<QByteArray> &, bool isNew) { arrived = arrived || isNew; });
        m_session.writeLine("inpread\r\n");
        if (!waitFor([&] { return arrived; }, TSession::FrameWaitMs))
            throw notAnswered(u"input states"_s);
        return m_session.InputStates;
    }

private:
    using Login = TSession::LoginState;

    // The state requests of the open are answered by frames (logged in) or by
    // the logout marker: only then does the code go out.
    void login()
    {
        const auto answered = [this] { return m_session.login() != Login::Unknown; };
        if (!waitFor(answered, TSession::FrameWaitMs))
            throw CliError{ExitDevice,
                           u"%1: the device did not answer within %2 seconds"_s.arg(m_options.port)
                               .arg(TSession::FrameWaitMs / 1000),
                           lastWords()};
        if (m_session.login() == Login::LoggedIn)
            return;
        progress(u"Logging in…"_s);
        if (m_code.isEmpty())
            m_code = codeFromTerminal();
        if (m_code.isEmpty())
            throw CliError{ExitUsage,
                           u"%1: the device asks for its code, and none was given"_s.arg(m_options.port),
                           u"Give it with --code-file FILE or PELMORA_CODE."_s};
        m_session.loginAnswered();
        m_session.sendCode(m_code);
        const auto settled = [this] {
            return m_session.login() == Login::LoggedIn || m_session.login() == Login::LoggedOut;
        };
        waitFor(settled, TSession::FrameWaitMs);
        if (m_session.login() == Login::LoggedIn)
            return;
        if (m_session.login() == Login::LoggedOut)
            throw CliError{ExitDevice, u"%1: the device refused the code"_s.arg(m_options.port)};
        throw notAnswered(u"answer to the code"_s);
    }

    // What the device said last, when it said something but no frame.
    QString lastWords() const
    {
        const QByteArrayList lines = m_heard.split('\n');
        for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
            const QByteArray text = line->trimmed();
            if (!text.isEmpty() && !holdsBinary(text))
                return u"It said: %1"_s.arg(QString::fromUtf8(text));
        }
        return u"Is a Pelmora on this port, switched on?"_s;
    }

    const CliOptions &m_options;
    TSession m_session;
    QByteArray m_heard;
    QByteArray m_code;
    bool m_lost = false;
    QString m_lostReason;
};

// --- Profiles -------------------------------------------------------------------

TProfile loadProfile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CliError{ExitProfile, u"Could not read %1: %2"_s.arg(path, file.errorString()),
                       u"Nothing was sent."_s};
    const ProfileRead read = readProfile(file.readAll());
    if (!read.profile)
        throw CliError{ExitProfile, u"The file %1 cannot be used: %2"_s.arg(path, read.error),
                       u"Nothing was sent."_s};
    return *read.profile;
}

QString settingName(int item)
{
    return item < SettingsFieldCount ? QString::fromLatin1(SettingsFields[size_t(item)].name)
                                     : u"number%1"_s.arg(item - SettingsFieldCount + 1);
}

// A value as printed: secrets starred unless asked for; an empty value in
// words, or in JSON as empty text.
QString valueText(int item, const QByteArray &value, bool json, bool withSecrets = false)
{
    if (value.isEmpty())
        return json ? QString() : shownValue(item, value);
    return withSecrets ? QString::fromUtf8(value) : shownValue(item, value);
}

// --- The commands ---------------------------------------------------------------

int state(Device &device, const CliOptions &options)
{
    const TProfile profile = device.fetchProfile();
    const QList<QByteArray> inputs = device.fetchInputs();
    const auto shown = [&](int item, const QByteArray &value) {
        return valueText(item, value, options.json, options.withSecrets);
    };
    if (options.json) {
        QJsonObject settings, inputStates;
        for (int i = 0; i < SettingsFieldCount; ++i)
            settings.insert(settingName(i), shown(i, itemValue(profile, i)));
        QJsonArray numbers;
        for (int p = 0; p < ProfileNumberCount; ++p)
            numbers.append(QString::fromUtf8(profile.numbers[size_t(p)]));
        for (int r = 0; r < RowCount && r < inputs.size(); ++r)
            inputStates.insert(RowTitles[size_t(r)], QString::fromUtf8(inputs[r]));
        printJson(QJsonDocument(QJsonObject{{u"port"_s, device.port()},
                                            {u"settings"_s, settings},
                                            {u"numbers"_s, numbers},
                                            {u"inputs"_s, inputStates}}));
        return ExitDone;
    }
    QList<QStringList> rows;
    for (int item = 0; item < ProfileItemCount; ++item)
        rows << QStringList{settingName(item), shown(item, itemValue(profile, item))};
    QList<QStringList> inputRows;
    for (int r = 0; r < RowCount && r < inputs.size(); ++r)
        inputRows << QStringList{RowTitles[size_t(r)], QString::fromUtf8(inputs[r])};
    print(u"Settings of %1\n"_s.arg(device.port()) + table(rows) + u"\nInput states\n"_s
          + table(inputRows));
    return ExitDone;
}

int save(Device &device, const QString &path)
{
    const QByteArray text = writeProfile(device.fetchProfile(), QStringLiteral(PELMORA_VERSION),
                                         QDateTime::currentDateTimeUtc());
    if (path == u"-") {
        print(text);
        return ExitDone;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()
        || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || !file.commit())
        throw CliError{ExitProfile, u"Could not write %1: %2"_s.arg(path, file.errorString()),
                       u"Nothing was saved."_s};
    progress(u"Saved %1."_s.arg(path));
    return ExitDone;
}

QList<ProfileRow> differing(const TProfile &wanted, const TProfile &device)
{
    QList<ProfileRow> rows;
    for (const ProfileRow &row : compareProfiles(wanted, device))
        if (row.differs)
            rows << row;
    return rows;
}

int compare(Device &device, const TProfile &wanted, const CliOptions &options)
{
    const QList<ProfileRow> rows = differing(wanted, device.fetchProfile());
    if (options.json) {
        QJsonArray list;
        for (const ProfileRow &row : rows)
            list.append(QJsonObject{{u"key"_s, settingName(row.item)},
                                    {u"profile"_s, valueText(row.item, row.wanted, true)},
                                    {u"device"_s, valueText(row.item, row.device, true)}});
        printJson(QJsonDocument(list));
    } else if (!rows.isEmpty()) {
        QList<QStringList> table_{{u"Setting"_s, u"Profile"_s, u"Device"_s}};
        for (const ProfileRow &row : rows)
            table_ << QStringList{settingName(row.item), valueText(row.item, row.wanted, false),
                                  valueText(row.item, row.device, false)};
        print(table(table_));
    }
    return rows.isEmpty() ? ExitDone : ExitDifferences;
}

int apply(Device &device, const TProfile &wanted, const CliOptions &options)
{
    // As the window ticks them: what differs and has a line, secrets on request.
    QList<ProfileRow> rows;
    for (const ProfileRow &row : differing(wanted, device.fetchProfile()))
        if (!row.set.lines.isEmpty() && (options.withSecrets || !isSecretItem(row.item)))
            rows << row;
    if (options.dryRun) {
        for (const ProfileRow &row : rows)
            for (const QByteArray &line : row.set.lines)
                print(shownLine(row.item, line) + u'\n');
        return ExitDone;
    }
    TSession &session = device.session();
    QObject watch;
    QObject::connect(&session, &TSession::applyLine, &watch,
                     [](int index, int total, int item, const QByteArray &line) {
                         progress(u"Sending line %1 of %2: %3"_s.arg(index + 1).arg(total).arg(
                             shownLine(item, line)));
                     });
    const TSession::ApplyResult result = session.sendRows(rows);
    const QString port = device.port();
    switch (result.stop) {
    case TSession::ApplyStop::None:
    case TSession::ApplyStop::Cancelled:
        break;
    case TSession::ApplyStop::PortLost:
    case TSession::ApplyStop::NotWritten:
        throw CliError{
            ExitPort,
            u"%1: the port was lost after %2 of %3 lines; none was confirmed by reading back"_s.arg(port)
                .arg(result.sent)
                .arg(result.total),
            u"Compare with the profile once the device is back to see what took."_s};
    case TSession::ApplyStop::LoggedOut:
        throw CliError{ExitDifferences,
                       u"%1: the device logged out after %2 of %3 lines"_s.arg(port)
                           .arg(result.sent)
                           .arg(result.total),
                       u"Nothing more was sent."_s};
    }
    const TSession::Confirmation confirmation = TSession::confirm(
        rows, compareProfiles(wanted, device.fetchProfile()));
    QStringList notTaken;
    for (int item : confirmation.notTaken)
        notTaken << settingName(item);
    print(u"%1 of %2 changes confirmed by the device.\n"_s.arg(rows.size() - notTaken.size())
              .arg(rows.size()));
    if (!notTaken.isEmpty())
        throw CliError{ExitDifferences, u"%1: not confirmed: %2"_s.arg(port, notTaken.join(u", "_s))};
    return ExitDone;
}

// Device text as it comes, with its secrets starred as the session log stars
// them (the code, the PIN, the GPRS password); line breaks as they came.
static QByteArray starred(SecretFilter &filter, QByteArrayView bytes)
{
    QByteArray out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        filter.append(bytes.sliced(start, i - start), out);
        filter.lineEnd();
        out += bytes[i];
        start = i + 1;
    }
    filter.append(bytes.sliced(start), out);
    return out;
}

// Prints what comes until the line has been quiet a moment (or a limit),
// secrets starred.
int send(Device &device, const QString &line)
{
    TSession &session = device.session();
    constexpr int QuietMs = 500, SettleMs = 2000, LimitMs = 10000;
    QElapsedTimer quiet;
    // The answers to the login's requests come first.
    QObject watch;
    QObject::connect(session.Serial, &TLazSerial::Received, &watch,
                     [&](QByteArrayView, qint64) { quiet.start(); });
    quiet.start();
    device.waitFor([&] { return quiet.elapsed() >= QuietMs; }, SettleMs);
    SecretFilter secrets;
    QObject::connect(session.Serial, &TLazSerial::Received, &watch,
                     [&](QByteArrayView bytes, qint64) { print(starred(secrets, bytes)); });
    try {
        session.writeLine(line.toUtf8() + "\r\n");
    } catch (const UserError &error) {
        throw CliError{ExitUsage, error.message(), error.detail()};
    }
    quiet.start();
    device.waitFor([&] { return quiet.elapsed() >= QuietMs; }, LimitMs);
    return ExitDone;
}

int monitor(Device &device, const CliOptions &options)
{
    TSession &session = device.session();
    device.request("setread\r\n", ReplyKind::Settings, u"settings"_s);
    TSampleStore store(16);
    store.setDevice(device.port(), QString::fromUtf8(session.Settings.NAME));
    print(csvHeader());
    int rows = 0;
    QObject watch;
    QObject::connect(&session, &TSession::inputStateFrame, &watch,
                     [&](const QList<QByteArray> &fields, bool isNew) {
                         if (!isNew)
                             return;
                         store.add(makeSample(QDateTime::currentMSecsSinceEpoch(), fields));
                         QByteArray text;
                         appendCsvRows(text, store, store.size() - 1, store.size(),
                                       QTimeZone::systemTimeZone(), false);
                         print(text);
                         ++rows;
                     });
    QElapsedTimer sinceRow;
    while (options.count == 0 || rows < options.count) {
        const int before = rows;
        session.writeLine("inpread\r\n");
        if (!device.waitFor([&] { return rows > before; }, TSession::FrameWaitMs))
            throw device.notAnswered(u"input states"_s);
        sinceRow.start();
        const qint64 every = qint64(options.every * 1000);
        if (options.count == 0 || rows < options.count)
            device.waitFor([&] { return sinceRow.elapsed() >= every; }, int(every) + 1000);
    }
    return ExitDone;
}

}  // namespace

int listPorts(const CliOptions &options)
{
    const QList<SerialPortEntry> ports = listOrder(systemPorts().value_or(QList<SerialPortEntry>()));
    if (!options.json) {
        for (const SerialPortEntry &port : ports)
            print(portLabel(port) + u'\n');
        return ExitDone;
    }
    QJsonArray list;
    for (const SerialPortEntry &port : ports) {
        QJsonObject entry{{u"path"_s, port.path},
                          {u"description"_s, port.description},
                          {u"manufacturer"_s, port.manufacturer},
                          {u"serialNumber"_s, port.serialNumber},
                          {u"simulator"_s, port.simulator}};
        if (port.vendorId)
            entry.insert(u"vendorId"_s, *port.vendorId);
        if (port.productId)
            entry.insert(u"productId"_s, *port.productId);
        list.append(entry);
    }
    printJson(QJsonDocument(list));
    return ExitDone;
}

int runDeviceCommand(const QString &command, const QStringList &args, const CliOptions &options)
{
    // A profile is read before anything is sent.
    TProfile wanted;
    if (command == u"compare" || command == u"apply")
        wanted = loadProfile(args.first());
    Device device(options);
    try {
        device.open();
        if (command == u"state")
            return state(device, options);
        if (command == u"save")
            return save(device, args.first());
        if (command == u"compare")
            return compare(device, wanted, options);
        if (command == u"apply")
            return apply(device, wanted, options);
        if (command == u"send")
            return send(device, args.first());
        return monitor(device, options);
    } catch (const UserError &error) {
        // A write that the open port failed.
        throw CliError{ExitPort, error.message(), error.detail()};
    }
}
