/*
 * Plays the controller: it keeps settings, inputs, outputs and sensor readings, and answers
 * received lines through the reply signal. receiveLine() runs a line through the login gate and
 * then hands it to the handler found in the command table, which works on this object. Timers act
 * beside that: idle logout, drifting readings, periodic printouts and noise lines, the last two
 * sent as chatter that may be dropped. restart() sets m_down, which makes the device deaf and its
 * notices silent, and uses m_generation to cancel the delayed steps of an earlier restart.
 */
#include "device.h"

#include <algorithm>

namespace {
const char *const NoiseLines[] = {
    "+CREG: 1",
    "+CSQ: 18,0",
    "GSM: network registered",
    "GSM: clock synchronised with the network",
    "SMS: outbox empty",
    "+CGREG: 1",
};
}  // namespace

bool PelmoraDevice::isValidCode(QByteArrayView code)
{
    return !code.isEmpty() && code.size() <= 4
           && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// m_factoryCode keeps the code given at start, because m_options.code is the one in force and
// resetSettings() puts the factory one back into it.
PelmoraDevice::PelmoraDevice(const Options &options, QRandomGenerator &rng, QObject *parent)
    : QObject(parent), m_options(options), m_factoryCode(options.code), m_rng(rng),
      m_loggedIn(options.loggedIn)
{
    m_uptime.start();
    resetSettings();
    m_out.fill("0");
    m_inp = {"0", "1", "0", "0"};
    m_numbers = {"+48600100200", "+48600100201", "", ""};

    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(options.logoutAfterS * 1000);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        logOut();
        m_markerDue = false;  // this marker is the one prompt until the next attempt
        emit reply("----\r\n");
    });
    if (m_loggedIn && options.logoutAfterS > 0)
        m_idleTimer.start();

    connect(&m_driftTimer, &QTimer::timeout, this, &PelmoraDevice::drift);
    m_driftTimer.start(1000);
    connect(&m_adcTimer, &QTimer::timeout, this, &PelmoraDevice::printAdc);
    m_noiseTimer.setSingleShot(true);
    connect(&m_noiseTimer, &QTimer::timeout, this, &PelmoraDevice::makeNoise);
    if (options.noise)
        m_noiseTimer.start(m_rng.bounded(3000, 8000));
}

// --- Lines and login --------------------------------------------------------

void PelmoraDevice::receiveLine(const QByteArray &line)
{
    if (m_down)
        return;
    // Restarted before the line is examined, so empty, overlong and unknown lines all count as
    // activity.
    if (m_loggedIn && m_options.logoutAfterS > 0)
        m_idleTimer.start();

    if (line.size() > LineSplitter::MaxLine) {
        answer("ERROR: line too long");
        return;
    }
    // The table key keeps the equals sign: "NAME=Shed" is looked up as "NAME=" with the argument
    // "Shed", and "help" as the whole word with an empty argument. Only the first sign splits, so
    // a value may hold more of them.
    const qsizetype eq = line.indexOf('=');
    const QByteArray word = eq < 0 ? line : line.left(eq + 1);
    const Handler handler = commandTable().value(word);

    if (!passLoginGate(line, handler != nullptr))
        return;
    if (line.isEmpty())
        return;
    if (line == m_options.code) {
        answer("Login OK");
        return;
    }
    if (!handler) {
        answer("ERROR: unknown command: " + line + " (send help for the list)");
        return;
    }
    handler(*this, line.mid(word.size()));
}

// Lets the line through when logged in. Logged out, a line equal to the code
// logs in, another non-command line is a wrong code, and a command is refused:
// the first refusal after start or after a code attempt is the logout marker
// (the program then asks its user for the code once), later ones plain text.
// An empty line (a cancelled code prompt) changes nothing.
bool PelmoraDevice::passLoginGate(const QByteArray &line, bool isCommand)
{
    // With code 1234 and a logged-out start, "help" gets "----", "help" again gets the plain
    // refusal, "9999" gets "Wrong code", and the next "help" gets "----" once more.
    if (m_loggedIn)
        return true;
    if (line.isEmpty())
        return false;
    if (line == m_options.code) {
        m_loggedIn = true;
        m_markerDue = true;
        if (m_options.logoutAfterS > 0)
            m_idleTimer.start();
        answer("Login OK");
    } else if (!isCommand) {
        m_markerDue = true;
        answer("Wrong code");
    } else if (m_markerDue) {
        m_markerDue = false;
        // Sent without answer(), which would break up the run of dashes that makes this the
        // marker.
        emit reply("----\r\n");
    } else {
        answer("Not logged in: send the authorization code");
    }
    return false;
}

void PelmoraDevice::logOut()
{
    m_loggedIn = false;
    m_idleTimer.stop();
}

// --- Output -------------------------------------------------------------------

void PelmoraDevice::answer(const QByteArray &text)
{
    emit reply(breakMarkerRuns(text) + "\r\n");
}

void PelmoraDevice::notice(const QByteArray &text)
{
    // The printout and noise timers keep running through a restart; their lines are dropped here.
    if (m_down)
        return;
    emit chatter(breakMarkerRuns(text) + "\r\n");
}

// The fields carry no names, so their order is their meaning: 5 raw readings, 5 scaled ones, 2
// from the DHT pair, 8 DS values, 4 inputs and 5 outputs, 29 in all.
QByteArray PelmoraDevice::inputStateFrame() const
{
    QList<QByteArray> f;
    f << QByteArray::number(m_vinRaw) << QByteArray::number(m_ptRaw);
    for (int raw : m_inpARaw)
        f << QByteArray::number(raw);
    f << QByteArray::number(vin()) << QByteArray::number(pt());
    for (int i = 0; i < 3; ++i)
        f << QByteArray::number(inpA(i));
    f << QByteArray::number(m_dhtT) << QByteArray::number(m_dhtH);
    // All eight places are filled, although m_ds holds three, so that the inputs and outputs after
    // them keep their positions.
    for (int i = 0; i < 8; ++i)
        f << ds(i);
    for (const QByteArray &state : m_inp)
        f << state;
    for (const QByteArray &state : m_out)
        f << state;
    return buildFrame(ReplyKind::InputState, f);
}

QByteArray PelmoraDevice::settingsFrame() const
{
    QList<QByteArray> f;
    for (const SettingsField &field : SettingsFields)
        f << m_settings.*field.member;
    return buildFrame(ReplyKind::Settings, f);
}

QByteArray PelmoraDevice::numberListFrame() const
{
    return buildFrame(ReplyKind::NumberList, {m_numbers.begin(), m_numbers.end()});
}

// --- State ------------------------------------------------------------------

// Stores a value as the device keeps it: fit for the settings frame and cut
// to the field's byte limit.
void PelmoraDevice::store(QByteArray TSettings::*field, const QByteArray &value)
{
    // Made safe first and cut last, so that the limit holds for the bytes that end up in the
    // frame.
    const char startChar = frameKind(ReplyKind::Settings).startChar;
    m_settings.*field = cutToLimit(fieldSafe(value, startChar), fieldLimit(field));
}

void PelmoraDevice::resetSettings()
{
    using S = TSettings;
    const std::pair<QByteArray S::*, const char *> defaults[] = {
        {&S::VERSION, "HW 1.0 SW 1.42"},
        {&S::PIN, "1111"},
        {&S::TIME, "3"},
        {&S::REMOUNTS, "0"},
        {&S::ACNUMBER, "2"},
        {&S::NAME, "Pelmora"},
        {&S::CALL_FUNCTION, "reboot=0,t3"},
        {&S::MONITOR_ONOFF, "0000"},
        {&S::CONFIRM, "0"},
        {&S::ACDPRINT, "0"},
        {&S::INP4CON, "0"},
        {&S::INPD1D_UPDOWN, "1"},
        {&S::INPD2D_UPDOWN, "1"},
        {&S::INPD3D_UPDOWN, "1"},
        {&S::INPD4D_UPDOWN, "1"},
        {&S::VIN_MONITOR, "1"},
        {&S::VIN_COMPARE, "1100"},
        {&S::VINHIS, "50"},
        {&S::GPRSAPN, "\"internet\",\"\",\"\""},
        {&S::HTTPAUTOSEND, "0"},
        {&S::HTTPVER, "1"},
        {&S::DEBUGMODEM, "0"},
        {&S::INPD1DES_H, "INP1D high"},
        {&S::INPD1DES_L, "INP1D low"},
        {&S::INPD2DES_H, "INP2D high"},
        {&S::INPD2DES_L, "INP2D low"},
        {&S::INPD3DES_H, "INP3D high"},
        {&S::INPD3DES_L, "INP3D low"},
        {&S::INPD4DES_H, "INP4D high"},
        {&S::INPD4DES_L, "INP4D low"},
        {&S::VIN_UP, "Supply voltage back to normal"},
        {&S::VIN_DOWN, "Supply voltage low"},
        {&S::PT100DES_UP, "PT1000 temperature high"},
        {&S::PT100DES_DOWN, "PT1000 temperature low"},
        {&S::INP1ADES_UP, "INP1A high"},
        {&S::INP1ADES_DOWN, "INP1A low"},
        {&S::INP2ADES_UP, "INP2A high"},
        {&S::INP2ADES_DOWN, "INP2A low"},
        {&S::INP3ADES_UP, "INP3A high"},
        {&S::INP3ADES_DOWN, "INP3A low"},
        {&S::HTTPURL, "api.example.com/update?key=ABC"},
    };
    // Starts from an empty record, so a field that the table above does not list becomes empty.
    // Outputs, telephone numbers and the login state are left as they are.
    m_settings = {};
    for (const auto &[field, value] : defaults)
        store(field, value);
    // The settings field and the code the login gate compares are separate copies; both are set,
    // so that the code shown in the settings is the one that logs in.
    store(&S::CODE, m_factoryCode);
    m_options.code = m_factoryCode;
    m_resetAfterRebootCounter = false;
    m_adcTimer.stop();
}

// Accepts the names preset() does, without needing a device, so that main can refuse a wrong --set
// early. "number4" passes; "number5" and "number12" do not.
bool PelmoraDevice::isPresetName(QByteArrayView name)
{
    for (const SettingsField &f : SettingsFields) {
        if (name == f.name)
            return true;
    }
    return name.size() == 7 && name.startsWith("number") && name[6] >= '1' && name[6] <= '4';
}

QByteArray PelmoraDevice::presetLines() const
{
    QByteArray lines;
    for (const SettingsField &f : SettingsFields)
        lines += f.name + ('=' + m_settings.*f.member) + '\n';
    for (size_t p = 0; p < m_numbers.size(); ++p)
        lines += "number" + QByteArray::number(qulonglong(p + 1)) + '=' + m_numbers[p] + '\n';
    return lines;
}

bool PelmoraDevice::preset(QByteArrayView name, const QByteArray &value)
{
    for (const SettingsField &f : SettingsFields) {
        if (name == f.name) {
            store(f.member, value);
            return true;
        }
    }
    for (int p = 1; p <= int(m_numbers.size()); ++p) {
        if (name == "number" + QByteArray::number(p)) {
            m_numbers[size_t(p - 1)] = value;
            return true;
        }
    }
    return false;
}

void PelmoraDevice::setOutputs(const QList<int> &outputs, bool on)
{
    // The numbers index the five outputs directly, so callers must pass only 0 to 4.
    for (int i : outputs)
        m_out[i] = on ? "1" : "0";
}

// A restart: logged out, GPRS down, outputs off unless remembered. The
// device is down for a while, then sends its boot noise, and greets when
// ready. Pending reboots of outputs are forgotten.
void PelmoraDevice::restart()
{
    // A second restart during the first one makes the captured number old: the first timer then
    // sees 1 against 2 and returns, and the device comes up once, downMs after the later restart.
    ++m_generation;
    logOut();
    m_markerDue = true;
    m_gprsUp = false;
    if (m_settings.REMOUNTS != "1")
        m_out.fill("0");
    m_down = true;
    emit poweredOff();
    const int generation = m_generation;
    QTimer::singleShot(m_options.downMs, this, [this, generation] {
        if (generation != m_generation)
            return;
        m_down = false;
        // Announced before the first bytes, since the listener in main opens the new terminal
        // during this call and the boot noise has to go there.
        emit poweredOn();
        emit reply(bootNoise());
        QTimer::singleShot(1500, this, [this, generation] {
            if (generation == m_generation)
                notice("Pelmora " + m_settings.VERSION + " ready, send the authorization code");
        });
    });
}

// What a starting device sends before it is ready: bytes of its boot loader
// at another baud rate, then its first lines. Free of frame characters, so
// that none of it reads as a frame or the logout marker.
QByteArray PelmoraDevice::bootNoise()
{
    // Collected once from the frame table, so a new kind of frame is covered without a change
    // here. Zero characters in the table are skipped.
    static const QByteArray FrameCharacters = [] {
        QByteArray chars(1, FieldSeparator);
        for (const FrameKind &kind : FrameKinds) {
            for (char c : {kind.marker, kind.startChar}) {
                if (c)
                    chars += c;
            }
        }
        return chars;
    }();
    QByteArray noise;
    const int size = m_rng.bounded(24, 65);
    // A forbidden byte is drawn again and not counted, so the noise still reaches its chosen
    // length of 24 to 64 bytes.
    while (noise.size() < size) {
        const char c = char(m_rng.bounded(256));
        if (!FrameCharacters.contains(c))
            noise += c;
    }
    return noise + "\r\nBOOT: Pelmora starting\r\nGSM: modem power on\r\n";
}

QByteArray PelmoraDevice::outputsText() const
{
    QByteArrayList parts(m_out.begin(), m_out.end());
    return parts.join(',');
}

QByteArray PelmoraDevice::inputsText() const
{
    QByteArrayList parts(m_inp.begin(), m_inp.end());
    return parts.join(',');
}

// --- Sensors ------------------------------------------------------------------

int PelmoraDevice::vin() const
{
    // Full scale is 16.00 V. The start reading 3150 gives 3150 * 1600 / 4096 = 1230, or 12.30 V;
    // the division drops the rest.
    return m_vinRaw * 1600 / 4096;
}

int PelmoraDevice::pt() const
{
    return m_ptRaw - 1685;
}

int PelmoraDevice::inpA(int i) const
{
    // Full scale is 10.00 V: 1024 gives 250, or 2.50 V.
    return m_inpARaw[i] * 1000 / 4096;
}

QByteArray PelmoraDevice::ds(int i) const
{
    return i < int(m_ds.size()) ? QByteArray::number(m_ds[i]) : QByteArray("-600");
}

// Once a second every reading moves a little; INP4D sees a pulse now and then.
void PelmoraDevice::drift()
{
    // bounded() leaves out its upper end, so by + 1 makes the step even on both sides: 6 gives -6
    // to 6.
    auto step = [this](int &value, int by, int low, int high) {
        value = std::clamp(value + m_rng.bounded(-by, by + 1), low, high);
    };
    step(m_vinRaw, 6, 3050, 3250);
    step(m_ptRaw, 3, 1850, 1960);
    for (int &raw : m_inpARaw)
        step(raw, 10, 0, 4096);
    step(m_dhtT, 2, 180, 290);
    step(m_dhtH, 5, 300, 700);
    for (int &t : m_ds)
        step(t, 1, 150, 300);
    step(m_signal, 1, 10, 25);
    // The input flips in about one second of five. Only the change from 0 to 1 counts, so a full
    // pulse adds one, and only while INP4CON is 1.
    if (m_rng.bounded(5) == 0) {
        const bool rising = m_inp[3] == "0";
        m_inp[3] = rising ? "1" : "0";
        if (rising && m_settings.INP4CON == "1")
            ++m_inp4Count;
    }
}

void PelmoraDevice::printAdc()
{
    // Read anew at each tick: a changed ACDPRINT shows in the next line, and a value other than 1,
    // 2 or 3 stops the timer.
    const QByteArray mode = m_settings.ACDPRINT;
    QByteArray line;
    if (mode == "1") {
        line = "VIN=" + QByteArray::number(vin()) + " PT1000=" + QByteArray::number(pt());
        for (int i = 0; i < 3; ++i)
            line += " INP" + QByteArray::number(i + 1) + "A=" + QByteArray::number(inpA(i));
        line += " DTHT=" + QByteArray::number(m_dhtT) + " DTHH=" + QByteArray::number(m_dhtH);
    } else if (mode == "2") {
        line = "ADC VIN=" + QByteArray::number(m_vinRaw) + " PT1000=" + QByteArray::number(m_ptRaw);
        for (int i = 0; i < 3; ++i)
            line += " INP" + QByteArray::number(i + 1) + "A=" + QByteArray::number(m_inpARaw[i]);
    } else if (mode == "3") {
        for (int i = 0; i < 8; ++i)
            line += (i ? " DS" : "DS") + QByteArray::number(i + 1) + "=" + ds(i);
    } else {
        m_adcTimer.stop();
        return;
    }
    notice(line);
}

void PelmoraDevice::makeNoise()
{
    notice(NoiseLines[m_rng.bounded(int(std::size(NoiseLines)))]);
    m_noiseTimer.start(m_rng.bounded(3000, 8000));
}
