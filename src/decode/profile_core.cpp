/*
 * Turns the device's settings and telephone numbers into a profile, stores that as JSON text,
 * reads it back and works out which commands would bring a device to the stored state. Device
 * fields are first normalized, then either written out as a file or compared item by item with a
 * profile that was read. Values stay byte arrays throughout, and bytes that are not UTF-8 travel
 * through JSON as lone low surrogates, so writing and reading must agree on that escape. Settings
 * and numbers share one item index, which the comparison, the titles, the command lines and the
 * masked display texts all use.
 */
#include "decode/profile_core.h"

#include "pages/command_lines_core.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace {

// Finds a field by its member pointer, so the callers below keep working when the table is
// reordered. The -1 for an unlisted member equals no item, since items count from 0.
int fieldIndex(QByteArray TSettings::*member)
{
    for (int i = 0; i < SettingsFieldCount; ++i) {
        if (SettingsFields[size_t(i)].member == member)
            return i;
    }
    return -1;
}

// Items below SettingsFieldCount index SettingsFields directly; the telephone numbers follow, so
// item SettingsFieldCount is number 1 and the next one number 2.
bool isNumberItem(int item)
{
    return item >= SettingsFieldCount;
}

// The length of the valid UTF-8 sequence at the start of bytes, or 0.
qsizetype utf8Length(QByteArrayView bytes)
{
    const auto at = [&bytes](qsizetype i) { return uchar(bytes[i]); };
    // Reads byte 0 without a size test: bytes must not be empty, which jsonString ensures by
    // calling only while i is inside its input.
    const uchar b = at(0);
    if (b < 0x80)
        return 1;
    // The sequence's length and the range of its second byte (no overlong
    // form, no surrogate, nothing past U+10FFFF).
    qsizetype n = 0;
    uchar low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF)
        n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        // E0 80 80 would be an overlong form of a value that needs fewer bytes, and ED A0 80 would
        // be the surrogate U+D800. Refusing the surrogates also keeps such raw bytes apart from
        // the escapes that fromText looks for.
        low = b == 0xE0 ? 0xA0 : 0x80;
        high = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        // After F0 a second byte below 0x90 would give a value under U+10000; after F4 one above
        // 0x8F would pass U+10FFFF.
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;
    }
    // The size is tested before at(1) is read. A character cut off at the end of a value therefore
    // gives 0, and its bytes are escaped one by one.
    if (n == 0 || bytes.size() < n || at(1) < low || at(1) > high)
        return 0;
    for (qsizetype i = 2; i < n; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF)
            return 0;
    }
    return n;
}

// A low surrogate stands for a byte that is not UTF-8: 0x80..0xFF as
// U+DC80..U+DCFF, as PEP 383 has it. No text holds one on its own.
constexpr char16_t EscapeBase = 0xDC00;

// A JSON string literal of bytes: valid UTF-8 as itself, any other byte as
// "\udcXX".
QByteArray jsonString(QByteArrayView bytes)
{
    QByteArray text = "\"";
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar b = uchar(bytes[i]);
        const qsizetype n = utf8Length(bytes.sliced(i));
        if (n == 0)
            text += "\\u" + QByteArray::number(EscapeBase + b, 16);
        else if (b == '"' || b == '\\')
            text += QByteArray("\\") + char(b);
        else if (b < 0x20)
            text += "\\u" + QByteArray::number(b, 16).rightJustified(4, '0');
        else
            text += bytes.sliced(i, n);
        // A refused byte advances by one, so that the byte after it is tested afresh: E2 82 41
        // gives two escapes and then a plain A.
        i += std::max<qsizetype>(n, 1);
    }
    return text + '"';
}

QByteArray jsonString(const QString &text)
{
    // The explicit view selects the byte overload, because a QByteArray can convert to QString as
    // well. The output of toUtf8 is valid UTF-8, so no byte escape arises on this path.
    return jsonString(QByteArrayView(text.toUtf8()));
}

// A value of a version 1 file: each character one byte (Latin-1).
std::optional<QByteArray> fromLatin1(const QString &text)
{
    // Checked before the conversion, because toLatin1 has no byte for a character above 0xFF and
    // would change the value without reporting it.
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
    }
    return text.toLatin1();
}

// A value of a version 2 file: the text's UTF-8, each escaped byte as itself.
std::optional<QByteArray> fromText(const QString &text)
{
    QByteArray bytes;
    qsizetype runFrom = 0;  // the text not yet converted
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A proper pair is skipped as a whole. U+1F480 is D83D DC80, and its second half on its
        // own would be taken for the escaped byte 0x80.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;  // a character beyond U+FFFF
            continue;
        }
        if (!QChar::isSurrogate(c))
            continue;
        // Only DC80 to DCFF stand for a byte. Any other unpaired surrogate makes the whole value
        // invalid, as toUtf8 could not keep it.
        if (c < EscapeBase + 0x80 || c > EscapeBase + 0xFF)
            return std::nullopt;
        // The text before the escape is converted first, which keeps the order: a, U+DCB3, b
        // becomes the bytes 61 B3 62. The run then starts again behind the escape.
        bytes += QStringView(text).sliced(runFrom, i - runFrom).toUtf8();
        bytes += char(c - EscapeBase);
        runFrom = i + 1;
    }
    return bytes + QStringView(text).sliced(runFrom).toUtf8();
}

// "    \"KEY\": value" lines of an object, in the order given.
QByteArray jsonObject(const QList<std::pair<QString, QByteArray>> &members, int indent)
{
    // The keys are escaped here, but the values must already be JSON text, which lets objects and
    // lists nest. The indent is that of the line holding the opening brace; the members stand four
    // deeper.
    const QByteArray inner(indent + 4, ' ');
    QByteArray text = "{\n";
    for (qsizetype i = 0; i < members.size(); ++i) {
        text += inner + jsonString(members[i].first) + ": " + members[i].second;
        // JSON allows no comma after the last member.
        text += i + 1 < members.size() ? ",\n" : "\n";
    }
    return text + QByteArray(indent, ' ') + '}';
}

// splitFields gives an empty field as one space but leaves an empty last field empty. Both become
// empty here, so that the position in the frame makes no difference when profiles are compared.
QByteArray emptyWhenBlank(const QByteArray &field)
{
    return field == " " ? QByteArray() : field;
}

}  // namespace

TProfile profileFromDevice(const TSettings &settings, const QList<QByteArray> &numberFields)
{
    TProfile profile;
    for (const SettingsField &f : SettingsFields)
        profile.settings.*f.member = emptyWhenBlank(settings.*f.member);
    // Numbers the device did not send stay empty, and surplus fields are ignored.
    for (int p = 0; p < ProfileNumberCount && p < numberFields.size(); ++p)
        profile.numbers[size_t(p)] = isEmptyNumber(numberFields[p]) ? QByteArray() : numberFields[p];
    return profile;
}

QByteArray writeProfile(const TProfile &profile, const QString &programVersion, const QDateTime &saved)
{
    const auto text = [](const QByteArray &bytes) { return jsonString(QByteArrayView(bytes)); };
    QList<std::pair<QString, QByteArray>> fields;
    for (const SettingsField &f : SettingsFields)
        fields.append({QString::fromLatin1(f.name), text(profile.settings.*f.member)});
    // The list is laid out by hand to stand as a member of the root object: its entries are
    // indented by eight and its closing bracket by four.
    QByteArray numbers = "[\n";
    for (int p = 0; p < ProfileNumberCount; ++p)
        numbers += "        " + text(profile.numbers[size_t(p)])
                   + (p + 1 < ProfileNumberCount ? ",\n" : "\n");
    numbers += "    ]";
    // Information for whoever opens the file: readProfile does not look at this object and takes
    // VERSION and NAME from the settings.
    const QByteArray device = jsonObject(
        {{u"VERSION"_s, text(profile.settings.VERSION)}, {u"NAME"_s, text(profile.settings.NAME)}}, 4);
    // The members appear in the order given here, whereas a QJsonObject would sort them by key.
    return jsonObject({{u"format"_s, jsonString(QByteArrayView(ProfileFormatName))},
                       {u"version"_s, QByteArray::number(ProfileFormatVersion)},
                       {u"program"_s, jsonString(u"PelmoraTools "_s + programVersion)},
                       {u"saved"_s, jsonString(saved.toString(Qt::ISODate))},
                       {u"device"_s, device},
                       {u"settings"_s, jsonObject(fields, 4)},
                       {u"numbers"_s, numbers}},
                      0)
           + '\n';
}

// The checks go from the outside in: JSON syntax, format name, version, then every value. The
// first failure ends the reading with its message.
ProfileRead readProfile(const QByteArray &text)
{
    ProfileRead result;
    const auto fail = [&result](const QString &error) {
        result.error = error;
        return result;
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // Text that does not parse but holds the format name is reported as a damaged profile,
        // anything else as a foreign file.
        if (!text.contains(ProfileFormatName))
            return fail(QCoreApplication::translate(
                "Profile", "it is not a device profile (no JSON text of this program)."));
        return fail(QCoreApplication::translate("Profile", "it is damaged: %1 at byte %2.")
                        .arg(parseError.errorString())
                        .arg(parseError.offset));
    }
    // When the document is a list, object() is empty, so root can be taken before isObject is
    // tested.
    const QJsonObject root = document.object();
    if (!document.isObject()
        || root.value(u"format"_s).toString() != QLatin1StringView(ProfileFormatName))
        return fail(QCoreApplication::translate(
                        "Profile", "it is not a device profile (its \"format\" is not \"%1\").")
                        .arg(QLatin1StringView(ProfileFormatName)));
    const QJsonValue version = root.value(u"version"_s);
    // toInt gives 0 for a number that is not whole, so 1.5 fails the comparison with its own
    // toInt, while 0 and negative versions fail the last test.
    if (!version.isDouble() || version.toDouble() != version.toInt() || version.toInt() < 1)
        return fail(QCoreApplication::translate(
            "Profile", "it is damaged: its \"version\" is not a format version."));
    // Tested before any value is read, so that a newer layout is reported as such and not as
    // damage.
    if (version.toInt() > ProfileFormatVersion)
        return fail(QCoreApplication::translate(
                        "Profile",
                        "it was saved by a newer PelmoraTools (format version %1); this program reads "
                        "version %2. Open it with a newer PelmoraTools.")
                        .arg(version.toInt())
                        .arg(ProfileFormatVersion));
    // Both texts are optional: a missing one is left empty and causes no error. They are already
    // set when a later check fails.
    result.info.program = root.value(u"program"_s).toString();
    result.info.saved = root.value(u"saved"_s).toString();

    // A value: the bytes of its text, in the form of the file's version.
    const bool latin1Values = version.toInt() == 1;
    const auto bytesOf = [latin1Values](const QJsonValue &value, const QString &what,
                                        QString &error) -> std::optional<QByteArray> {
        // A missing key gives an undefined value, which is no string either, so both cases share
        // this message. An empty text is accepted.
        if (!value.isString()) {
            error = QCoreApplication::translate("Profile", "it is damaged: %1 is missing or not a text.")
                        .arg(what);
            return std::nullopt;
        }
        const std::optional<QByteArray> bytes = latin1Values ? fromLatin1(value.toString())
                                                             : fromText(value.toString());
        if (!bytes)
            error = latin1Values
                        ? QCoreApplication::translate(
                              "Profile", "it is damaged: %1 holds a character that is no single byte.")
                              .arg(what)
                        : QCoreApplication::translate(
                              "Profile", "it is damaged: %1 holds an escape that stands for no byte.")
                              .arg(what);
        return bytes;
    };

    TProfile profile;
    const QJsonValue settings = root.value(u"settings"_s);
    if (!settings.isObject())
        return fail(QCoreApplication::translate("Profile", "it is damaged: it holds no \"settings\"."));
    for (const SettingsField &f : SettingsFields) {
        const QString name = QString::fromLatin1(f.name);
        // bytesOf writes its message straight into result.error, so on failure the result can be
        // returned as it is.
        const auto bytes = bytesOf(settings.toObject().value(name),
                                   QCoreApplication::translate("Profile", "the field %1").arg(name),
                                   result.error);
        if (!bytes)
            return result;
        // The limit counts bytes, not characters: in a version 2 file a letter such as U+017C
        // takes two. A value of exactly the limit passes.
        if (bytes->size() > f.limit)
            return fail(QCoreApplication::translate(
                            "Profile", "the field %1 holds %2 bytes; the device keeps at most %3.")
                            .arg(name)
                            .arg(bytes->size())
                            .arg(f.limit));
        profile.settings.*f.member = *bytes;
    }
    const QJsonArray numbers = root.value(u"numbers"_s).toArray();
    // The exact count is required, which keeps numbers[p] in range in the loop below.
    if (!root.value(u"numbers"_s).isArray() || numbers.size() != ProfileNumberCount)
        return fail(QCoreApplication::translate(
                        "Profile", "it is damaged: \"numbers\" is not a list of %1 telephone numbers.")
                        .arg(ProfileNumberCount));
    for (int p = 0; p < ProfileNumberCount; ++p) {
        const auto bytes = bytesOf(
            numbers[p], QCoreApplication::translate("Profile", "telephone number %1").arg(p + 1),
            result.error);
        if (!bytes)
            return result;
        profile.numbers[size_t(p)] = *bytes;
    }
    // Assigned only after every value has passed, so a failed reading hands out no half-filled
    // profile.
    result.profile = profile;
    return result;
}

QString itemTitle(int item)
{
    if (isNumberItem(item))
        return QCoreApplication::translate("Profile", "Telephone number %1")
            .arg(item - SettingsFieldCount + 1);
    // Both arguments go into one arg call, which replaces them in a single pass; a percent sign in
    // the title is then not taken for a placeholder.
    return u"%1 (%2)"_s.arg(fieldTitle(SettingsFields[size_t(item)]),
                            QLatin1StringView(SettingsFields[size_t(item)].name));
}

// The item is not range-checked; it must lie between 0 and ProfileItemCount - 1.
QByteArray itemValue(const TProfile &profile, int item)
{
    if (isNumberItem(item))
        return profile.numbers[size_t(item - SettingsFieldCount)];
    return profile.settings.*SettingsFields[size_t(item)].member;
}

// Covers the items whose whole value is hidden. The GPRS parameters are hidden only in part, so
// shownValue and shownLine treat them separately.
bool isSecretItem(int item)
{
    return item == fieldIndex(&TSettings::CODE) || item == fieldIndex(&TSettings::PIN);
}

// Gives either the command lines that store the value or the reason why none are sent. The cases
// are tried in order, and an item that matches none falls through to the general reason at the
// end.
SetLine setLine(int item, const QByteArray &value)
{
    using S = TSettings;
    // Stands before all the cases because commands end in CR LF: a break inside the value would
    // end the command early and leave the rest as another one.
    if (holdsLineBreak(value))
        return {{},
                QCoreApplication::translate(
                    "Profile", "The value holds a line break, which would split the command.")};
    if (isNumberItem(item))
        return {{numberLine(item - SettingsFieldCount + 1, value)}, {}};

    // One value after the command word.
    const std::pair<QByteArray S::*, QByteArray (*)(QByteArrayView)> plain[] = {
        {&S::NAME, nameLine},
        {&S::PIN, pinLine},
        {&S::CODE, codeLine},
        {&S::ACNUMBER, acnumberLine},
        {&S::HTTPURL, [](QByteArrayView v) { return httpurlLine(v); }},
        {&S::HTTPAUTOSEND, httpautosendLine},
        {&S::VIN_COMPARE, vinsetLine},
        {&S::VINHIS, vinhisLine},
    };
    for (const auto &[member, build] : plain) {
        if (item == fieldIndex(member))
            return {{build(value)}, {}};
    }
    // The notification texts: input and state, channel and direction.
    QByteArray S::*const texts[] = {&S::INPD1DES_H, &S::INPD1DES_L, &S::INPD2DES_H, &S::INPD2DES_L,
                                    &S::INPD3DES_H, &S::INPD3DES_L, &S::INPD4DES_H, &S::INPD4DES_L};
    // The order of texts carries the meaning: i / 2 + 1 is the channel and i % 2 the state, 0 for
    // the _H and 1 for the _L member. For i = 5, INPD3DES_L, this gives channel 3 and state 1.
    for (int i = 0; i < 8; ++i) {
        if (item == fieldIndex(texts[i]))
            return {{notificationTextLine(DesinpdWord, i / 2 + 1, i % 2, value)}, {}};
    }
    // The analog texts use channel 0, with 0 for the upward and 1 for the downward direction.
    if (item == fieldIndex(&S::VIN_UP))
        return {{notificationTextLine(DesanalogWord, 0, 0, value)}, {}};
    if (item == fieldIndex(&S::VIN_DOWN))
        return {{notificationTextLine(DesanalogWord, 0, 1, value)}, {}};

    // The choices the tabs read from the device's settings, sent as the tabs
    // send them; a value in a form not known here is not sent.
    if (item == fieldIndex(&S::CALL_FUNCTION)) {
        // The parsed result serves only as a test; the line is built from the stored bytes
        // themselves.
        if (!callResponseOf(value))
            return {{},
                    QCoreApplication::translate(
                        "Profile",
                        "Not a call response this program knows (reboot=…,t…, on=…, off=…): set "
                        "it on the Number Settings tab.")};
        return {{CallWord.toByteArray() + value + "\r\n"}, {}};
    }
    if (item == fieldIndex(&S::MONITOR_ONOFF)) {
        const std::optional<QList<bool>> monitored = monitoredInputs(value);
        if (!monitored)
            return {
                {},
                QCoreApplication::translate(
                    "Profile", "Not one 0 or 1 per input (\"1010\"): set it on the Events Config tab.")};
        return {inputListLines(MonitoronWord, MonitoroffWord, *monitored, 1), {}};
    }
    QByteArray S::*const levels[] = {&S::INPD1D_UPDOWN, &S::INPD2D_UPDOWN, &S::INPD3D_UPDOWN,
                                     &S::INPD4D_UPDOWN};
    for (int input = 0; input < 4; ++input) {
        if (item != fieldIndex(levels[input]))
            continue;
        // Only the exact texts 1 and 0 pass, so an empty value gives a reason and is not sent as
        // low.
        if (value != "1" && value != "0")
            return {{},
                    QCoreApplication::translate(
                        "Profile", "Not 1 (high) or 0 (low): set it on the Events Config tab.")};
        // A list of one input: its number after the word of its level.
        return {inputListLines(UpinpdWord, DowninpdWord, {value == "1"}, input), {}};
    }
    if (item == fieldIndex(&S::VIN_MONITOR)) {
        const std::optional<bool> on = vinMonitoring(value);
        if (!on)
            return {{},
                    QCoreApplication::translate(
                        "Profile", "Not 1 (on) or 0 (off): set it on the Events Config tab.")};
        return {{vinmonLine(*on)}, {}};
    }

    if (item == fieldIndex(&S::GPRSAPN)) {
        // Sent only when the three quoted texts come back exactly as stored.
        const QList<QByteArray> parts = splitAccessParams(value);
        if (parts.size() == 3) {
            const QByteArray line = gprsapnLine(parts[0], parts[1], parts[2]);
            if (line == "gprsapn=" + value + "\r\n")
                return {{line}, {}};
        }
        // Reached only when the value could not be rebuilt, so a complete value that happens to
        // fill the limit has already been sent above.
        if (value.size() >= SettingsFields[size_t(item)].limit)
            return {{},
                    QCoreApplication::translate(
                        "Profile",
                        "The device cut this value at 30 bytes, so the password or user name is "
                        "incomplete: set it on the GSM Settings tab.")};
        return {{},
                QCoreApplication::translate(
                    "Profile",
                    "Not three quoted texts (\"APN\",\"user\",\"password\"): set it on the GSM "
                    "Settings tab.")};
    }
    if (item == fieldIndex(&S::VERSION) || item == fieldIndex(&S::DEBUGMODEM))
        return {{}, QCoreApplication::translate("Profile", "The device only reports this.")};
    if (item == fieldIndex(&S::TIME) || item == fieldIndex(&S::REMOUNTS))
        return {{}, QCoreApplication::translate("Profile", "No command of this program sets this.")};
    // Also catches a field newly added to SettingsFields until it gets a case above.
    return {{}, QCoreApplication::translate("Profile", "A profile does not set this: use its tab.")};
}

// Gives one row per item in item order, so a row's index equals its item. Equal rows are included
// too, with their command lines.
QList<ProfileRow> compareProfiles(const TProfile &wanted, const TProfile &device)
{
    QList<ProfileRow> rows;
    for (int item = 0; item < ProfileItemCount; ++item) {
        ProfileRow row;
        row.item = item;
        row.wanted = itemValue(wanted, item);
        row.device = itemValue(device, item);
        // A plain byte comparison, which relies on profileFromDevice having turned blank fields
        // into empty ones.
        row.differs = row.wanted != row.device;
        row.set = setLine(item, row.wanted);
        rows.append(row);
    }
    return rows;
}

// Dots in place of the text from `from` on.
static QString dotted(const QString &text, qsizetype from)
{
    // Puts one dot for each UTF-16 unit hidden; from must lie between 0 and the text's size.
    return text.left(from) + QString(text.size() - from, QChar(0x2022));
}

// The GPRS access parameters with the password, after the second comma, as dots.
static QString withoutPassword(const QString &text)
{
    const qsizetype first = text.indexOf(u',');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u',', first + 1);
    // Everything behind the second comma is hidden, quotes included. A comma inside an earlier
    // text only makes the dots start sooner. With fewer than two commas the text comes back
    // unchanged.
    return second < 0 ? text : dotted(text, second + 1);
}

QString shownValue(int item, const QByteArray &value)
{
    // Tested first, so an empty secret is shown as empty and not as a row of no dots.
    if (value.isEmpty())
        return QCoreApplication::translate("Settings", "(empty)");
    if (isSecretItem(item))
        return dotted(QString::fromUtf8(value), 0);
    if (item == fieldIndex(&TSettings::GPRSAPN))
        return withoutPassword(QString::fromUtf8(value));
    // Bytes that are not UTF-8 turn into replacement characters, so this text is for display and
    // cannot be converted back into the value.
    return QString::fromUtf8(value);
}

QString shownLine(int item, const QByteArray &line)
{
    const QString text = QString::fromUtf8(line.endsWith("\r\n") ? line.chopped(2) : line);
    // The command word stays readable: in word=1234 the equals sign is at 4, so the dots start at
    // 5. Without an equals sign indexOf gives -1, the start becomes 0 and the whole line is
    // hidden.
    if (isSecretItem(item))
        return dotted(text, text.indexOf(u'=') + 1);
    // The command word in front holds no comma, so the rule for the bare value fits the whole line
    // as well.
    if (item == fieldIndex(&TSettings::GPRSAPN))
        return withoutPassword(text);
    return text;
}
