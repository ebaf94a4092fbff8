// Device profiles: the file round-trips every byte, bad files are refused
// with a reason, and each field maps to the line the tabs send for it.
#include "decode/profile_core.h"
#include "pages/command_lines_core.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks device profiles from three sides: writing and reading the file, turning a field into the
// command lines for the device, and comparing a wanted profile with the device's own. Items are
// addressed by one index throughout, the settings fields first and the telephone numbers after
// them, and itemOf() turns a name into that index. Most tests start from sampleProfile(), write it
// with written() and edit the resulting text, so their replacements depend on the exact values and
// layout these two produce.
int itemOf(const char *name)
{
    for (int i = 0; i < SettingsFieldCount; ++i) {
        if (qstrcmp(SettingsFields[size_t(i)].name, name) == 0)
            return i;
    }
    // The digit after "number" counts from 1: "number2" gives 2, so the index is
    // SettingsFieldCount + 1. The name must be a settings field or number1 to number4, as nothing
    // here checks it.
    return SettingsFieldCount + QByteArray(name).mid(6).toInt() - 1;  // "number2"
}

// Every field a different value, up to its limit.
TProfile sampleProfile()
{
    TProfile p;
    // The value of a field is its own name cut to the field's limit, so NAME holds "NAME". Other
    // tests search the file for exactly that text.
    for (const SettingsField &f : SettingsFields)
        p.settings.*f.member = QByteArray(f.name).left(f.limit);
    // Positions 2 and 4 are empty, so gaps in the list must survive as well.
    p.numbers = {"+48600100200", "", "+48600100202", ""};
    return p;
}

// Goes through itemValue for each item, so a new field is compared without a change here. A
// failing QCOMPARE leaves just this helper; the calling test is marked as failed but carries on.
void compareProfile(const TProfile &actual, const TProfile &expected)
{
    for (int item = 0; item < ProfileItemCount; ++item)
        QCOMPARE(itemValue(actual, item), itemValue(expected, item));
}

// Program version and time are fixed, so the same profile gives the same text and files can be
// compared byte for byte.
QByteArray written(const TProfile &p)
{
    return writeProfile(p, u"1.42"_s, QDateTime(QDate(2026, 12, 16), QTime(15, 30), Qt::UTC));
}

}  // namespace

class TestProfile : public QObject {
    Q_OBJECT
private slots:
    // Bytes 0x00 to 0xFF spread over fields of 100 bytes and a number come
    // back exactly, and the text written again is the same text.
    void everyByteRoundTrips()
    {
        TProfile p = sampleProfile();
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        // The 256 bytes are spread over three fields as 0 to 99, 100 to 199 and 200 to 255. The
        // number takes 40 bytes from 120 on, across the border between ASCII and higher bytes.
        p.settings.VERSION = all.mid(0, 100);
        p.settings.CALL_FUNCTION = all.mid(100, 100);
        p.settings.CONFIRM = all.mid(200);
        p.numbers[3] = all.mid(120, 40);
        const QByteArray text = written(p);
        const ProfileRead read = readProfile(text);
        // The profile is an optional value, so this check must come before it is dereferenced; on
        // failure it prints the reader's reason.
        QVERIFY2(read.profile, qPrintable(read.error));
        compareProfile(*read.profile, p);
        // Writing what was read gives the same text, so saving a loaded profile changes nothing
        // else in the file.
        QCOMPARE(written(*read.profile), text);
        QCOMPARE(read.info.program, u"PelmoraTools 1.42"_s);
        QCOMPARE(read.info.saved, u"2026-12-16T15:30:00Z"_s);
    }

    // Text that is UTF-8 reads as typed in the file; only bytes that are not
    // UTF-8 are escaped, and every value comes back exactly.
    void textAsTyped_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("inFile");
        QTest::newRow("ASCII") << "Gate open"_ba
                               << "\"Gate open\""_ba;
        QTest::newRow("Polish") << "Brama otwarta \xc5\xbc"_ba
                                << "\"Brama otwarta \xc5\xbc\""_ba;
        QTest::newRow("beyond U+FFFF") << "\xf0\x9f\x94\x92"_ba
                                       << "\"\xf0\x9f\x94\x92\""_ba;
        QTest::newRow("Latin-1 byte") << "Gr\xfc\xdf"_ba
                                      << "\"Gr\\udcfc\\udcdf\""_ba;
        // 0xC5 begins a two-byte character that never ends, so it is escaped alone while the 'a'
        // before it stays readable.
        QTest::newRow("cut sequence") << "a\xc5"_ba
                                      << "\"a\\udcc5\""_ba;
        // These bytes have the shape of UTF-8 but are not allowed in it. Here and in the next row
        // the bytes are escaped one by one, which brings them back unchanged.
        QTest::newRow("overlong slash") << "\xc0\xaf"_ba
                                        << "\"\\udcc0\\udcaf\""_ba;
        QTest::newRow("encoded surrogate") << "\xed\xa0\x80"_ba
                                           << "\"\\udced\\udca0\\udc80\""_ba;
        QTest::newRow("quote, backslash, control") << "a\"b\\c\x01"_ba
                                                   << "\"a\\\"b\\\\c\\u0001\""_ba;
    }
    void textAsTyped()
    {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, inFile);
        TProfile p = sampleProfile();
        p.settings.INPD1DES_H = value;
        const QByteArray text = written(p);
        // The key and the following comma are part of the search, so the value must stand in its
        // own field and end where expected.
        QVERIFY2(text.contains("\"INPD1DES_H\": " + inFile + ",\n"), text.constData());
        const ProfileRead read = readProfile(text);
        QVERIFY2(read.profile, qPrintable(read.error));
        QCOMPARE(read.profile->settings.INPD1DES_H, value);
    }

    // A file of format version 1 holds each byte as the character of the
    // same code: it reads as before.
    void versionOneFile()
    {
        // The old file is made from a current one by changing the version and one value, so both
        // replacements must find their text.
        QByteArray text = written(sampleProfile());
        text.replace("\"version\": 2", "\"version\": 1");
        text.replace("\"NAME\": \"NAME\"", "\"NAME\": \"Gate \\u00c5\\u00bc\\u00ff\"");
        const ProfileRead read = readProfile(text);
        QVERIFY2(read.profile, qPrintable(read.error));
        QCOMPARE(read.profile->settings.NAME, "Gate \xc5\xbc\xff"_ba);
    }

    // One key per field, in frame order, and the device's version and name
    // near the top: the file reads and diffs like the frame.
    void fieldsInFrameOrder()
    {
        const QByteArray text = written(sampleProfile());
        // The search starts at the settings object, so keys of the device part before it cannot
        // match.
        qsizetype last = text.indexOf("\"settings\"");
        QVERIFY(last > text.indexOf("\"device\""));
        for (const SettingsField &f : SettingsFields) {
            // The line break and the indent make this match a key and not a value of the same
            // text. Searching on from the last key checks the order: a missing or earlier key
            // gives -1 and fails the next line.
            const qsizetype at = text.indexOf("\n        \"" + QByteArray(f.name) + "\": ", last);
            QVERIFY2(at > last, f.name);
            last = at;
        }
        QVERIFY(
            text.startsWith("{\n    \"format\": \"pelmora-device-profile\",\n    \"version\": 2,\n"));
    }

    // An empty field comes in the frame as one space; the profile keeps it empty.
    void blankFieldsStoredEmpty()
    {
        // Exactly one space is the mark of an empty field, both in the settings and in the
        // numbers; two spaces are kept.
        TSettings s;
        s.PIN = " ";
        s.NAME = "  ";  // two spaces are a value
        const TProfile p = profileFromDevice(s, {"+4860", " ", "x", ""});
        QCOMPARE(p.settings.PIN, QByteArray());
        QCOMPARE(p.settings.NAME, "  "_ba);
        QCOMPARE(p.numbers[1], QByteArray());
        QCOMPARE(p.numbers[2], "x"_ba);
    }

    void badFiles_data()
    {
        // The expected text is a part of the message, enough to tell which check refused the file.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        // Rows that edit this file work on a copy, since replace() changes the array in place.
        const QByteArray good = written(sampleProfile());
        QTest::newRow("console log") << "*VERSION\x1e####\r\n"_ba << u"not a device profile"_s;
        QTest::newRow("other JSON") << "{\"a\": 1}"_ba << u"its \"format\" is not"_s;
        QTest::newRow("JSON list") << "[1, 2]"_ba << u"not a device profile"_s;
        // Half a file still begins like a profile, so it is reported as damaged and not as
        // something else.
        QTest::newRow("cut short") << good.left(good.size() / 2) << u"damaged"_s;
        QTest::newRow("newer version")
            << QByteArray(good).replace("\"version\": 2", "\"version\": 3") << u"newer PelmoraTools"_s;
        QTest::newRow("version not a number")
            << QByteArray(good).replace("\"version\": 2", "\"version\": \"2\"") << u"\"version\""_s;
        // Renaming the key leaves the JSON valid and makes the field HTTPVER missing.
        QTest::newRow("field missing")
            << QByteArray(good).replace("\"HTTPVER\"", "\"HTTPVERSION\"") << u"the field HTTPVER"_s;
        QTest::newRow("field a number")
            << QByteArray(good).replace("\"NAME\": \"NAME\"", "\"NAME\": 5") << u"the field NAME"_s;
        QTest::newRow("NAME of 33 bytes")
            << QByteArray(good).replace("\"NAME\": \"NAME\"", "\"NAME\": \"" + QByteArray(33, 'n') + '"')
            << u"NAME holds 33 bytes; the device keeps at most 32"_s;
        QTest::newRow("version 1: character beyond a byte")
            << QByteArray(good)
                   .replace("\"version\": 2", "\"version\": 1")
                   .replace("\"NAME\": \"NAME\"", "\"NAME\": \"\\u0142\"")
            << u"no single byte"_s;
        // By the rule of U+DC00 plus the byte this would be 0x41, the letter A. ASCII is never
        // escaped, so the reader refuses the code.
        QTest::newRow("escape of no byte")
            << QByteArray(good).replace("\"NAME\": \"NAME\"", "\"NAME\": \"\\udc41\"")
            << u"stands for no byte"_s;
        // One letter and 16 characters of two bytes make 33 bytes: the limit of 32 counts bytes,
        // not characters.
        QTest::newRow("NAME of 33 bytes in 17 characters") << QByteArray(good).replace(
            "\"NAME\": \"NAME\"", "\"NAME\": \"n" + QByteArray("\xc5\xbc").repeated(16) + '"')
                                                           << u"NAME holds 33 bytes"_s;
        // Removing the first entry with its comma leaves valid JSON with three numbers.
        QTest::newRow("three numbers")
            << QByteArray(good).replace("\"+48600100200\",", "") << u"list of 4 telephone numbers"_s;
    }
    void badFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        const ProfileRead read = readProfile(text);
        QVERIFY(!read.profile);
        // The message is compared in part, so its wording may change around the expected words.
        QVERIFY2(read.error.contains(error), qPrintable(read.error));
    }

    // The field-to-line table: what a profile sends for each field, built by
    // the same functions the tabs use.
    void lines_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("line");  // the lines one after the other; empty: not sent
        QTest::addColumn<QString>("whyNot");
        // A row with an empty line must give a reason; a row with a line leaves the reason out.
        const auto row = [](const char *field, const QByteArray &value, const QByteArray &line,
                            const QString &why = {}) {
            QTest::addRow("%s %s", field, value.constData())
                << QByteArray(field) << value << line << why;
        };
        row("NAME", "Garage", "name=Garage\r\n");
        row("PIN", "1234", "pin=1234\r\n");
        row("CODE", "4321", "code=4321\r\n");
        row("ACNUMBER", "3", "acnumber=3\r\n");
        row("GPRSAPN", "\"internet\",\"u\",\"p\"", "gprsapn=\"internet\",\"u\",\"p\"\r\n");
        row("GPRSAPN", "\"internet\",\"\",\"\"", "gprsapn=\"internet\",\"\",\"\"\r\n");
        // 21 letters with quotes make 23 bytes, the comma 1 and "user" with quotes 6, together 30.
        // A value that fills the limit may have lost its end, so it is not sent, and this reason
        // comes before the one about three texts.
        row("GPRSAPN", "\"abcdefghijklmnopqrstu\",\"user\"", {}, u"cut this value at 30 bytes"_s);
        row("GPRSAPN", "internet,u,p", {}, u"Not three quoted texts"_s);
        row("HTTPURL", "api.example.com/update?key=A", "httpurl=api.example.com/update?key=A\r\n");
        row("HTTPAUTOSEND", "60", "httpautosend=60\r\n");
        row("VIN_COMPARE", "1150", "vinset=1150\r\n");
        row("VINHIS", "40", "vinhis=40\r\n");
        // The line carries the input, counted from 1, then 0 for the _H text and 1 for the _L
        // text.
        row("INPD1DES_H", "Door open", "desinpd=1:0:Door open\r\n");
        row("INPD1DES_L", "Door shut", "desinpd=1:1:Door shut\r\n");
        row("INPD2DES_H", "a", "desinpd=2:0:a\r\n");
        row("INPD3DES_L", "b", "desinpd=3:1:b\r\n");
        row("INPD4DES_H", "c", "desinpd=4:0:c\r\n");
        row("INPD4DES_L", "d", "desinpd=4:1:d\r\n");
        row("VIN_UP", "Power back", "desanalog=0:0:Power back\r\n");
        row("VIN_DOWN", "Power low", "desanalog=0:1:Power low\r\n");
        row("number1", "+48600100200", "number=1:+48600100200\r\n");
        // An empty number is still sent, with nothing after the colon.
        row("number4", "", "number=4:\r\n");
        // The line break would end the command early and send "lines" as a command of its own.
        row("NAME", "two\r\nlines", {}, u"line break"_s);
        row("VERSION", "HW 1.0", {}, u"only reports"_s);
        row("DEBUGMODEM", "1", {}, u"only reports"_s);
        row("CALL_FUNCTION", "reboot=1,t5", "call=reboot=1,t5\r\n");
        row("CALL_FUNCTION", "on=0,4", "call=on=0,4\r\n");
        row("CALL_FUNCTION", "off=2", "call=off=2\r\n");
        // A reboot needs its time, as in "reboot=1,t5" above, so this value is refused before it
        // reaches the device.
        row("CALL_FUNCTION", "reboot=1", {}, u"Not a call response"_s);
        row("CALL_FUNCTION", "toggle=1", {}, u"Not a call response"_s);
        // Position n of the value stands for input n. "1010" gives one line for the inputs that
        // are on and one for those that are off; a line without inputs is left out, as the next
        // two rows show.
        row("MONITOR_ONOFF", "1010", "monitoron=1,3\r\nmonitoroff=2,4\r\n");
        row("MONITOR_ONOFF", "1111", "monitoron=1,2,3,4\r\n");
        row("MONITOR_ONOFF", "0000", "monitoroff=1,2,3,4\r\n");
        row("MONITOR_ONOFF", "101", {}, u"one 0 or 1 per input"_s);
        // These commands count inputs from 0, so input 1 is sent as 0 and input 4 as 3, unlike the
        // desinpd and monitoron lines.
        row("INPD1D_UPDOWN", "1", "upinpd=0\r\n");
        row("INPD4D_UPDOWN", "0", "downinpd=3\r\n");
        row("INPD2D_UPDOWN", "high", {}, u"Not 1 (high) or 0 (low)"_s);
        row("VIN_MONITOR", "1", "vinmon=1\r\n");
        row("VIN_MONITOR", "0", "vinmon=0\r\n");
        row("VIN_MONITOR", "", {}, u"Not 1 (on) or 0 (off)"_s);
        row("TIME", "5", {}, u"No command"_s);
        row("REMOUNTS", "1", {}, u"No command"_s);
        row("CONFIRM", "1", {}, u"use its tab"_s);
        row("HTTPVER", "1", {}, u"use its tab"_s);
        row("INP4CON", "0", {}, u"use its tab"_s);
        row("PT100DES_UP", "hot", {}, u"use its tab"_s);
    }
    void lines()
    {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, line);
        QFETCH(QString, whyNot);
        // Takes the field by index, so the names in the rows must be ones that itemOf knows.
        const SetLine set = setLine(itemOf(field.constData()), value);
        // The lines are joined without anything between them, as each brings its own CR LF. A
        // field that is not sent gives an empty list and so an empty text.
        QCOMPARE(set.lines.join(), line);
        if (line.isEmpty())
            QVERIFY2(set.whyNot.contains(whyNot), qPrintable(set.whyNot));
    }

    // Rows differ where the values do; secrets never show their digits.
    void comparison()
    {
        const TProfile wanted = sampleProfile();
        TProfile device = wanted;
        device.settings.NAME = "Other";
        device.numbers[1] = "+1";
        const QList<ProfileRow> rows = compareProfiles(wanted, device);
        // Equal items have a row too, which is why an item index can be used as a row index below.
        QCOMPARE(rows.size(), ProfileItemCount);
        QList<int> differing;
        for (const ProfileRow &r : rows) {
            if (r.differs)
                differing << r.item;
        }
        QCOMPARE(differing, (QList<int>{itemOf("NAME"), itemOf("number2")}));
        // The line carries the wanted value and not the device's "Other": it is what would bring
        // the device to the profile.
        QCOMPARE(rows[itemOf("NAME")].set.lines, QList<QByteArray>{"name=NAME\r\n"});

        const int pin = itemOf("PIN");
        QVERIFY(isSecretItem(pin) && isSecretItem(itemOf("CODE")) && !isSecretItem(itemOf("NAME")));
        QVERIFY(!shownValue(pin, "1234").contains(u'1'));
        // The command name stays readable, the four digits become four dots, and the line end is
        // dropped.
        QCOMPARE(shownLine(pin, "pin=1234\r\n"), u"pin=\u2022\u2022\u2022\u2022"_s);
        // Only the line end is cut off. The space before it is part of the value and must stay
        // visible.
        QCOMPARE(shownLine(itemOf("NAME"), "name=a \r\n"), u"name=a "_s);
        QCOMPARE(shownValue(itemOf("NAME"), {}), u"(empty)"_s);
        const int gprs = itemOf("GPRSAPN");
        // The third quoted text is hidden with its quotes: "pw" with quotes has four characters
        // and gives four dots, and the empty text in the next check gives two.
        QCOMPARE(shownValue(gprs, "\"apn\",\"me\",\"pw\""),
                 u"\"apn\",\"me\",\u2022\u2022\u2022\u2022"_s);
        QCOMPARE(shownLine(gprs, "gprsapn=\"apn\",\"me\",\"\"\r\n"),
                 u"gprsapn=\"apn\",\"me\",\u2022\u2022"_s);
        // With a single quoted text there is no third one to hide, so the value is shown as it is.
        QCOMPARE(shownValue(gprs, "\"apn\""), u"\"apn\""_s);
    }
};

// Creates a core application without a user interface, which is enough for tests of text and data.
QTEST_GUILESS_MAIN(TestProfile)
#include "tst_core_profile.moc"
