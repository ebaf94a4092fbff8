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
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTextStream>
#include <QTimer>

#include <cmath>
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

    // Opens the port, trying again for retryMs while it cannot be opened
    // (a port just come may not be ready), and logs in.
    void open(int retryMs = 0)
    {
        m_lost = false;
        m_heard.clear();
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            try {
                m_session.open(m_options.port);  // asks for the state: a harmless request
                break;
            } catch (const UserError &error) {
                if (clock.elapsed() >= retryMs)
                    throw CliError{ExitPort, error.message(), error.detail()};
            }
            waitFor([] { return false; }, 200);
        }
        m_target = QFileInfo(TLazSerial::systemPath(m_options.port)).canonicalFilePath();
        login();
    }

    void close() { m_session.close(); }

    // Ends every wait at once, and an apply after the line in flight.
    void stop()
    {
        m_stopped = true;
        m_session.stopApply();
        m_session.endWait(true);
    }
    bool stopped() const { return m_stopped; }

    // Runs the events until done() or ms; the port lost (exit 3) or a stop
    // ends it.
    bool waitFor(const std::function<bool()> &done, int ms)
    {
        runUntil(done, ms);
        checkPort();
        return done();
    }

    // Until the device has gone: its port lost or removed, or the link
    // pointing elsewhere. No limit; false when stopped first.
    bool waitGone()
    {
        const auto gone = [this] {
            return m_lost || !m_session.Serial->Active()
                   || QFileInfo(TLazSerial::systemPath(m_options.port)).canonicalFilePath() != m_target;
        };
        runUntil(gone, -1);
        m_session.close();
        m_lost = false;
        return !m_stopped;
    }

    // Until the port is there again; no limit; false when stopped first.
    bool waitForPort()
    {
        runUntil([this] { return portPresent(m_options.port); }, -1);
        return !m_stopped;
    }

    // Throws when the port was lost or the program is stopping.
    void checkPort() const
    {
        if (m_lost)
            throw CliError{ExitPort, u"%1: the port was lost"_s.arg(m_options.port), m_lostReason};
        if (m_stopped)
            throw CliError{ExitDifferences, u"%1: stopped"_s.arg(m_options.port)};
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
        checkPort();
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

    // The code, asked for now when neither the file nor the environment
    // gives one.
    void needCode()
    {
        if (m_code.isEmpty())
            m_code = codeFromTerminal();
        if (m_code.isEmpty())
            throw CliError{ExitUsage, u"%1: no code to give the devices"_s.arg(m_options.port),
                           u"Give it with --code-file FILE or PELMORA_CODE."_s};
    }

private:
    using Login = TSession::LoginState;

    // Runs the events until done(), the port lost, a stop, or ms (-1: no limit).
    // The waits without limit are for a person plugging devices: they look five
    // times a second, as the port list on Windows is not cheap to read.
    void runUntil(const std::function<bool()> &done, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (done() || m_lost || m_stopped || (ms >= 0 && clock.elapsed() >= ms))
                loop.quit();
        });
        look.start(ms < 0 ? 200 : 20);
        if (!done() && !m_stopped)
            loop.exec();
    }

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
    bool m_stopped = false;
    QString m_target;  // the port's file as opened, links followed
};

constexpr int OpenRetryMs = 5000;  // for a port just come, to become ready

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

// The rows to send, as the window ticks them: what differs and has a line,
// the secrets on request.
QList<ProfileRow> rowsToApply(Device &device, const TProfile &wanted, bool withSecrets)
{
    QList<ProfileRow> rows;
    for (const ProfileRow &row : differing(wanted, device.fetchProfile()))
        if (!row.set.lines.isEmpty() && (withSecrets || !isSecretItem(row.item)))
            rows << row;
    return rows;
}

// Sends the rows' lines one at a time and reads the settings back; returns
// the items the device did not take. A stop on the way throws.
QList<int> sendAndConfirm(Device &device, const TProfile &wanted, const QList<ProfileRow> &rows)
{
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
        break;
    case TSession::ApplyStop::Cancelled:
        throw CliError{ExitDifferences,
                       u"%1: stopped after %2 of %3 lines; none was read back"_s.arg(port)
                           .arg(result.sent)
                           .arg(result.total)};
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
    return TSession::confirm(rows, compareProfiles(wanted, device.fetchProfile())).notTaken;
}

QString settingNames(const QList<int> &items)
{
    QStringList names;
    for (int item : items)
        names << settingName(item);
    return names.join(u", "_s);
}

int apply(Device &device, const TProfile &wanted, const CliOptions &options)
{
    const QList<ProfileRow> rows = rowsToApply(device, wanted, options.withSecrets);
    if (options.dryRun) {
        for (const ProfileRow &row : rows)
            for (const QByteArray &line : row.set.lines)
                print(shownLine(row.item, line) + u'\n');
        return ExitDone;
    }
    const QList<int> notTaken = sendAndConfirm(device, wanted, rows);
    print(u"%1 of %2 changes confirmed by the device.\n"_s.arg(rows.size() - notTaken.size())
              .arg(rows.size()));
    if (!notTaken.isEmpty())
        throw CliError{ExitDifferences,
                       u"%1: not confirmed: %2"_s.arg(device.port(), settingNames(notTaken))};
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

// How one device at the station went.
struct Provisioned {
    QString name;  // its NAME as it came
    int lines = 0, confirmed = 0;
    double seconds = 0;
    QString error;  // empty: every line confirmed
};

// Opens the device, logs in, applies the profile and reads it back. Only
// what ends the station is thrown: no code to give, and the first device's
// port not opening.
Provisioned provisionOne(Device &device, const TProfile &wanted, const CliOptions &options, bool first)
{
    Provisioned done;
    QElapsedTimer clock;
    clock.start();
    bool opened = false;
    try {
        device.open(first ? 0 : OpenRetryMs);
        opened = true;
        const QList<ProfileRow> rows = rowsToApply(device, wanted, options.withSecrets);
        done.name = QString::fromUtf8(device.session().Settings.NAME);
        for (const ProfileRow &row : rows)
            done.lines += int(row.set.lines.size());
        const QList<int> notTaken = sendAndConfirm(device, wanted, rows);
        for (const ProfileRow &row : rows)
            if (!notTaken.contains(row.item))
                done.confirmed += int(row.set.lines.size());
        if (!notTaken.isEmpty())
            done.error = u"not confirmed: "_s + settingNames(notTaken);
    } catch (const CliError &error) {
        if (error.code == ExitUsage || (first && !opened))
            throw;
        done.error = error.message;
        done.error.remove(0, error.message.startsWith(device.port() + u": "_s) ? device.port().size() + 2
                                                                               : 0);
    } catch (const UserError &error) {
        done.error = error.message();  // a write that the open port failed
    }
    done.seconds = double(clock.elapsed()) / 1000;
    return done;
}

// "3. Brama 12 (/dev/ttyACM0): 38 of 38 lines confirmed in 4.1 s", or a JSON
// object on one line.
QByteArray provisionedLine(int number, const QString &port, const Provisioned &done, bool json)
{
    if (json)
        return QJsonDocument(QJsonObject{{u"device"_s, number},
                                         {u"port"_s, port},
                                         {u"name"_s, done.name},
                                         {u"ok"_s, done.error.isEmpty()},
                                         {u"lines"_s, done.lines},
                                         {u"confirmed"_s, done.confirmed},
                                         {u"seconds"_s, std::round(done.seconds * 10) / 10},
                                         {u"error"_s, done.error}})
                   .toJson(QJsonDocument::Compact)
               + '\n';
    const QString who = done.name.isEmpty() ? port : u"%1 (%2)"_s.arg(done.name, port);
    const QString what = done.error.isEmpty() ? u"%1 of %2 lines confirmed in %3 s"_s.arg(done.confirmed)
                                                    .arg(done.lines)
                                                    .arg(done.seconds, 0, 'f', 1)
                                              : done.error;
    return u"%1. %2: %3\n"_s.arg(number).arg(who, what).toUtf8();
}

// One device after another on the port: each applied, read back and said
// on its line, until count devices or a stop.
int provision(Device &device, const TProfile &wanted, const CliOptions &options)
{
    device.needCode();
    onInterrupt([&device] { device.stop(); });
    const auto usualEnding = qScopeGuard([] { onInterrupt({}); });
    int devices = 0;
    QStringList failed;
    for (;;) {
        const Provisioned done = provisionOne(device, wanted, options, devices == 0);
        ++devices;
        if (!done.error.isEmpty())
            failed << QString::number(devices);
        print(provisionedLine(devices, device.port(), done, options.json));
        if (devices == options.count || device.stopped())
            break;
        progress(u"Waiting for the next device on %1…"_s.arg(device.port()));
        if (!device.waitGone() || !device.waitForPort())
            break;
    }
    device.close();
    const QString summary = failed.isEmpty() ? u"%1 of %1 devices provisioned.\n"_s.arg(devices)
                                             : u"%1 of %2 devices provisioned; failed: %3.\n"_s
                                                   .arg(devices - failed.size())
                                                   .arg(devices)
                                                   .arg(failed.join(u", "_s));
    if (options.json)
        print(summary.toLocal8Bit(), stderr);
    else
        print(summary);
    return failed.isEmpty() ? ExitDone : ExitDifferences;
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
    if (command == u"provision" && options.dryRun)
        throw CliError{ExitUsage, u"provision has no --dry-run"_s,
                       u"apply --dry-run lists the lines."_s};
    // A profile is read before anything is sent.
    TProfile wanted;
    if (command == u"compare" || command == u"apply" || command == u"provision")
        wanted = loadProfile(args.first());
    Device device(options);
    if (command == u"provision")
        return provision(device, wanted, options);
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
