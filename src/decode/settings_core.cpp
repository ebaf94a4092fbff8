/*
 * Describes the device's settings in one table and turns single setting fields into values the
 * program can use. storeSettings walks the table beside a frame's fields, so the table's order is
 * the frame's order, and the same entries supply the titles and the byte limits that overLimit
 * checks. The functions after that each read the text of one kind of field, and those returning an
 * optional give no value for text they do not recognise, instead of a default. No state is kept
 * between calls.
 */
#include "decode/settings_core.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

// The name is used both as text and as a member pointer, so the two cannot drift apart, and a
// misspelt field does not compile.
#define PELMORA_FIELD(name, limit, title)                                                               \
    SettingsField                                                                                       \
    {                                                                                                   \
#name, &TSettings::name, limit, title                                                           \
    }

// Entry i receives field i of the frame: moving a line here would put values into the wrong
// members without any error. The titles are only marked for translation, because the table is
// built at compile time, before a translator can be installed.
constinit const std::array<SettingsField, SettingsFieldCount> SettingsFields = {{
    PELMORA_FIELD(VERSION, 100, QT_TRANSLATE_NOOP("Settings", "Version")),
    PELMORA_FIELD(CODE, 4, QT_TRANSLATE_NOOP("Settings", "Authorisation code")),
    PELMORA_FIELD(PIN, 4, QT_TRANSLATE_NOOP("Settings", "SIM PIN")),
    PELMORA_FIELD(TIME, 10, QT_TRANSLATE_NOOP("Settings", "Reboot delay (s)")),
    PELMORA_FIELD(REMOUNTS, 1, QT_TRANSLATE_NOOP("Settings", "Output states kept after reboot")),
    PELMORA_FIELD(ACNUMBER, 1, QT_TRANSLATE_NOOP("Settings", "Numbers that receive SMS")),
    PELMORA_FIELD(NAME, 32, QT_TRANSLATE_NOOP("Settings", "Device name")),
    PELMORA_FIELD(CALL_FUNCTION, 100, QT_TRANSLATE_NOOP("Settings", "Response to a call")),
    PELMORA_FIELD(MONITOR_ONOFF, 10, QT_TRANSLATE_NOOP("Settings", "Monitored logic inputs")),
    PELMORA_FIELD(CONFIRM, 100, QT_TRANSLATE_NOOP("Settings", "SMS confirmation")),
    PELMORA_FIELD(ACDPRINT, 100, QT_TRANSLATE_NOOP("Settings", "Periodic printout")),
    PELMORA_FIELD(INP4CON, 100, QT_TRANSLATE_NOOP("Settings", "INP4D pulse counting")),
    PELMORA_FIELD(INPD1D_UPDOWN, 100, QT_TRANSLATE_NOOP("Settings", "INP1D active level")),
    PELMORA_FIELD(INPD2D_UPDOWN, 100, QT_TRANSLATE_NOOP("Settings", "INP2D active level")),
    PELMORA_FIELD(INPD3D_UPDOWN, 100, QT_TRANSLATE_NOOP("Settings", "INP3D active level")),
    PELMORA_FIELD(INPD4D_UPDOWN, 100, QT_TRANSLATE_NOOP("Settings", "INP4D active level")),
    PELMORA_FIELD(VIN_MONITOR, 100, QT_TRANSLATE_NOOP("Settings", "VIN monitoring")),
    PELMORA_FIELD(VIN_COMPARE, 100, QT_TRANSLATE_NOOP("Settings", "VIN threshold")),
    PELMORA_FIELD(VINHIS, 3, QT_TRANSLATE_NOOP("Settings", "VIN hysteresis")),
    PELMORA_FIELD(GPRSAPN, 30, QT_TRANSLATE_NOOP("Settings", "GPRS access (APN, user, password)")),
    PELMORA_FIELD(HTTPAUTOSEND, 100, QT_TRANSLATE_NOOP("Settings", "HTTP automatic sending")),
    PELMORA_FIELD(HTTPVER, 100, QT_TRANSLATE_NOOP("Settings", "HTTP version")),
    PELMORA_FIELD(DEBUGMODEM, 100, QT_TRANSLATE_NOOP("Settings", "Modem debugging")),
    PELMORA_FIELD(INPD1DES_H, 100, QT_TRANSLATE_NOOP("Settings", "INP1D high text")),
    PELMORA_FIELD(INPD1DES_L, 100, QT_TRANSLATE_NOOP("Settings", "INP1D low text")),
    PELMORA_FIELD(INPD2DES_H, 100, QT_TRANSLATE_NOOP("Settings", "INP2D high text")),
    PELMORA_FIELD(INPD2DES_L, 100, QT_TRANSLATE_NOOP("Settings", "INP2D low text")),
    PELMORA_FIELD(INPD3DES_H, 100, QT_TRANSLATE_NOOP("Settings", "INP3D high text")),
    PELMORA_FIELD(INPD3DES_L, 100, QT_TRANSLATE_NOOP("Settings", "INP3D low text")),
    PELMORA_FIELD(INPD4DES_H, 100, QT_TRANSLATE_NOOP("Settings", "INP4D high text")),
    PELMORA_FIELD(INPD4DES_L, 100, QT_TRANSLATE_NOOP("Settings", "INP4D low text")),
    PELMORA_FIELD(VIN_UP, 100, QT_TRANSLATE_NOOP("Settings", "VIN rising text")),
    PELMORA_FIELD(VIN_DOWN, 100, QT_TRANSLATE_NOOP("Settings", "VIN falling text")),
    PELMORA_FIELD(PT100DES_UP, 100, QT_TRANSLATE_NOOP("Settings", "PT1000 rising text")),
    PELMORA_FIELD(PT100DES_DOWN, 100, QT_TRANSLATE_NOOP("Settings", "PT1000 falling text")),
    PELMORA_FIELD(INP1ADES_UP, 100, QT_TRANSLATE_NOOP("Settings", "INP1A rising text")),
    PELMORA_FIELD(INP1ADES_DOWN, 100, QT_TRANSLATE_NOOP("Settings", "INP1A falling text")),
    PELMORA_FIELD(INP2ADES_UP, 100, QT_TRANSLATE_NOOP("Settings", "INP2A rising text")),
    PELMORA_FIELD(INP2ADES_DOWN, 100, QT_TRANSLATE_NOOP("Settings", "INP2A falling text")),
    PELMORA_FIELD(INP3ADES_UP, 100, QT_TRANSLATE_NOOP("Settings", "INP3A rising text")),
    PELMORA_FIELD(INP3ADES_DOWN, 100, QT_TRANSLATE_NOOP("Settings", "INP3A falling text")),
    PELMORA_FIELD(HTTPURL, 200, QT_TRANSLATE_NOOP("Settings", "HTTP URL")),
}};

#undef PELMORA_FIELD

QString fieldTitle(const SettingsField &field)
{
    // Looked up at each call, so the title follows the language installed at that moment. The
    // context must be the "Settings" used in the table.
    return QCoreApplication::translate("Settings", field.title);
}

// Finds the entry by comparing member pointers. The member has to be in the table; the assertion
// tests this in debug builds only.
int fieldLimit(QByteArray TSettings::*member)
{
    const auto field = std::find_if(SettingsFields.begin(), SettingsFields.end(),
                                    [member](const SettingsField &f) { return f.member == member; });
    Q_ASSERT(field != SettingsFields.end());
    return field->limit;
}

// Gives an empty string when the value fits, else a sentence for the user. The limit counts bytes,
// not characters, so a letter that takes two bytes in UTF-8 counts twice. For NAME, 32 bytes pass
// and 33 give the message.
QString overLimit(QByteArray TSettings::*member, QByteArrayView value, const QString &what)
{
    const int limit = fieldLimit(member);
    if (value.size() <= limit)
        return {};
    // The limit is passed as the count, which fills %n and selects the plural form; the two arg()
    // calls fill %1 and %2.
    return QCoreApplication::translate(
               "Settings", "The %1 is %2 bytes long; the device keeps at most %n bytes.", nullptr, limit)
        .arg(what)
        .arg(value.size());
}

// Returns how many fields were stored, by which the caller can tell a short frame: ten fields
// overwrite the first ten settings, leave the others as they were and return 10. Fields beyond the
// table are ignored.
int storeSettings(TSettings &settings, const QList<QByteArray> &fields)
{
    int written = 0;
    for (const SettingsField &f : SettingsFields) {
        if (written >= fields.size())
            break;  // fields from here on keep their old values
        // Longer values are cut to the limit without notice, so a PIN field of "12345" is stored
        // as "1234".
        settings.*f.member = fields[written].left(f.limit);
        ++written;
    }
    return written;
}

QList<QByteArray> splitAccessParams(QByteArrayView gprsapn)
{
    // The first and last byte (the quote opening the name and the one closing
    // the password) are never looked at; a comma ends a part even when empty.
    QList<QByteArray> parts;
    QByteArray part;
    // For "apn","user","pwd" with its quotes, the loop runs from the first a to the final d and
    // gives apn, user and pwd. The size is signed, so an empty or one-byte field skips the loop
    // and yields a single empty part.
    for (qsizetype i = 1; i < gprsapn.size() - 1; ++i) {
        const char c = gprsapn[i];
        if (c == ',') {
            parts.append(part);
            part.clear();
        } else if (c != '"') {
            part.append(c);
        }
    }
    parts.append(part);
    return parts;
}

bool isEmptyNumber(QByteArrayView field)
{
    // A field of spaces alone counts as empty too.
    return field.trimmed().isEmpty();
}

QString numberListEntry(int position, const QString &number)
{
    return QString::number(position) + u": "_s
           + (number.isEmpty() ? QCoreApplication::translate("Settings", "(empty)") : number);
}

// "1" is true, "0" false.
static std::optional<bool> flag(QByteArrayView field)
{
    if (field == "1")
        return true;
    if (field == "0")
        return false;
    // Other text, even " 1" or "01", is neither, so callers can tell an unknown state from a false
    // one.
    return std::nullopt;
}

// Gives the levels of INP1D to INP4D in that order, or nothing at all if one of the four is
// unknown; there is no partial list.
std::optional<QList<bool>> inputLevels(const TSettings &settings)
{
    QList<bool> high;
    for (const QByteArray *level : {&settings.INPD1D_UPDOWN, &settings.INPD2D_UPDOWN,
                                    &settings.INPD3D_UPDOWN, &settings.INPD4D_UPDOWN}) {
        const std::optional<bool> on = flag(*level);
        if (!on)
            return std::nullopt;
        high << *on;
    }
    return high;
}

// Character i stands for input i + 1: "0110" gives false, true, true, false. The table lets this
// field hold up to 10 bytes, so the length is checked here.
std::optional<QList<bool>> monitoredInputs(QByteArrayView field)
{
    if (field.size() != 4)
        return std::nullopt;
    QList<bool> monitored;
    for (const char c : field) {
        if (c != '0' && c != '1')
            return std::nullopt;
        monitored << (c == '1');
    }
    return monitored;
}

std::optional<bool> vinMonitoring(QByteArrayView field)
{
    return flag(field);
}

bool allDigits(QByteArrayView text)
{
    // The test for empty is needed because all_of is true for an empty range.
    return !text.isEmpty()
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads "reboot=0,2,t3" as choice 0, outputs 0 and 2 and delay "3", and "on=3,1,3" as choice 1,
// outputs 1 and 3. A single bad item refuses the whole field, and so does an empty list, since
// splitting "on=" gives one empty item.
std::optional<CallResponse> callResponseOf(QByteArrayView field)
{
    // The position of a word is the choice number that callResponseText switches on, so the order
    // must match there.
    static constexpr const char *Words[] = {"reboot=", "on=", "off="};
    for (int choice = 0; choice < 3; ++choice) {
        if (!field.startsWith(Words[choice]))
            continue;
        QList<QByteArray> items = field.sliced(qstrlen(Words[choice])).toByteArray().split(',');
        // The reboot response ends in its delay in seconds, "t3".
        QByteArray delay;
        if (choice == 0) {
            // A reboot needs at least one output before its delay, so "reboot=t3" is refused.
            if (items.size() < 2 || !items.last().startsWith('t'))
                return std::nullopt;
            // Taking the delay off the list leaves only outputs for the loop below. A bare "t"
            // leaves no digits and is refused.
            delay = items.takeLast().sliced(1);
            if (!allDigits(delay))
                return std::nullopt;
        }
        CallResponse response{choice, {}, delay};
        for (const QByteArray &item : std::as_const(items)) {
            if (item.size() != 1 || item[0] < '0' || item[0] > '4')
                return std::nullopt;
            const int output = item[0] - '0';
            if (!response.outputs.contains(output))
                response.outputs << output;
        }
        std::sort(response.outputs.begin(), response.outputs.end());
        return response;
    }
    return std::nullopt;
}

QString callResponseText(QByteArrayView field)
{
    const std::optional<CallResponse> response = callResponseOf(field);
    // Text that cannot be read as a response is shown as it came, so the user still sees what the
    // device holds.
    if (!response)
        return field.trimmed().isEmpty() ? QCoreApplication::translate("Settings", "(empty)")
                                         : QString::fromUtf8(field);
    QStringList outputs;
    for (const int output : response->outputs)
        outputs << u"OUT"_s + QString::number(output);
    const QString which = outputs.join(u", "_s);
    switch (response->choice) {
    case 0: {
        // The search cannot fail here, because callResponseOf accepts a reboot only when its last
        // item follows a comma and starts with t. In "reboot=0,2,t3" it finds 10, and the delay
        // starts at 12.
        const QByteArrayView delay = field.sliced(field.lastIndexOf(",t") + 2);
        return QCoreApplication::translate("Settings", "reboot %1 (off for %2 s, then on)")
            .arg(which, QString::fromUtf8(delay));
    }
    case 1:
        return QCoreApplication::translate("Settings", "switch on %1").arg(which);
    default:
        return QCoreApplication::translate("Settings", "switch off %1").arg(which);
    }
}
