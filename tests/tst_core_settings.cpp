// The Settings record: frame fields stored in order, each cut to its byte
// limit, and the split of the GPRS access parameters.
#include "decode/frames_core.h"
#include "decode/settings_core.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Field i of a frame as distinct text of `size` bytes.
QByteArray fieldText(int i, int size)
{
    QByteArray text = char('A' + i % 26) + QByteArray::number(i) + ":";
    while (text.size() < size)
        text.append(char('a' + i % 26));
    return text.left(size);
}

QByteArrayList frameFields(int count, int size = 8)
{
    QByteArrayList fields;
    for (int i = 0; i < count; ++i)
        fields.append(fieldText(i, size));
    return fields;
}

// The fields as they come out of a settings frame at the end of the console.
QByteArrayList fromFrame(const QByteArrayList &fields)
{
    const QByteArray console = "setread\r\n*" + fields.join(FieldSeparator) + "####\r\n";
    const Reply reply = readReply(console);
    return reply.kind == ReplyKind::Settings ? reply.fields : QByteArrayList{"not a settings frame"};
}

TSettings filledWith(const QByteArray &old)
{
    TSettings s;
    for (const SettingsField &f : SettingsFields)
        s.*f.member = old;
    return s;
}

}  // namespace

class TestCoreSettings : public QObject {
    Q_OBJECT
private slots:
    void fieldTable();
    void store_data();
    void store();
    void accessParams_data();
    void accessParams();
    void overLimit_data();
    void overLimit();
    void callResponseInWords_data();
    void callResponseInWords();
};

// Order, names and byte limits of the device's settings; each entry writes
// its own record member.
void TestCoreSettings::fieldTable()
{
    static const char *const names[] = {
        "VERSION",       "CODE",          "PIN",           "TIME",          "REMOUNTS",
        "ACNUMBER",      "NAME",          "CALL_FUNCTION", "MONITOR_ONOFF", "CONFIRM",
        "ACDPRINT",      "INP4CON",       "INPD1D_UPDOWN", "INPD2D_UPDOWN", "INPD3D_UPDOWN",
        "INPD4D_UPDOWN", "VIN_MONITOR",   "VIN_COMPARE",   "VINHIS",        "GPRSAPN",
        "HTTPAUTOSEND",  "HTTPVER",       "DEBUGMODEM",    "INPD1DES_H",    "INPD1DES_L",
        "INPD2DES_H",    "INPD2DES_L",    "INPD3DES_H",    "INPD3DES_L",    "INPD4DES_H",
        "INPD4DES_L",    "VIN_UP",        "VIN_DOWN",      "PT100DES_UP",   "PT100DES_DOWN",
        "INP1ADES_UP",   "INP1ADES_DOWN", "INP2ADES_UP",   "INP2ADES_DOWN", "INP3ADES_UP",
        "INP3ADES_DOWN", "HTTPURL"};
    static const int limits[] = {100, 4,   4,   10,  1,   1,   32,  100, 10,  100, 100, 100, 100, 100,
                                 100, 100, 100, 100, 3,   30,  100, 100, 100, 100, 100, 100, 100, 100,
                                 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 200};
    static_assert(std::size(names) == SettingsFieldCount && std::size(limits) == SettingsFieldCount);

    TSettings s;
    QCOMPARE(storeSettings(s, frameFields(42, 300)), 42);
    QSet<QByteArray> titles;
    for (int i = 0; i < SettingsFieldCount; ++i) {
        const SettingsField &f = SettingsFields[i];
        QCOMPARE(f.name, names[i]);
        QCOMPARE(f.limit, limits[i]);
        QCOMPARE(s.*f.member, fieldText(i, limits[i]));
        titles.insert(f.title);  // a plain name of its own
    }
    QCOMPARE(titles.size(), SettingsFieldCount);
    QVERIFY(!titles.contains(QByteArray()));
    QCOMPARE(SettingsFields[6].title, "Device name");
    // Spot checks by member name, so a swapped member pointer shows.
    QCOMPARE(s.VERSION, fieldText(0, 100));
    QCOMPARE(s.PIN, fieldText(2, 4));
    QCOMPARE(s.TIME, fieldText(3, 10));
    QCOMPARE(s.NAME, fieldText(6, 32));
    QCOMPARE(s.GPRSAPN, fieldText(19, 30));
    QCOMPARE(s.HTTPURL, fieldText(41, 200));
}

void TestCoreSettings::store_data()
{
    QTest::addColumn<QByteArrayList>("fields");
    QTest::addColumn<int>("written");

    QTest::newRow("42 fields") << fromFrame(frameFields(42)) << 42;
    QTest::newRow("20 fields") << fromFrame(frameFields(20)) << 20;
    QTest::newRow("42 fields and a trailing separator") << fromFrame(frameFields(42) << "") << 42;
    QTest::newRow("41 fields and a trailing separator") << fromFrame(frameFields(41) << "") << 42;
    QTest::newRow("start char missing") << QByteArrayList{""} << 1;
    QTest::newRow("no fields") << QByteArrayList() << 0;
}

// Fields from 0 upwards are replaced; those after the last one present keep
// their old values; items beyond 41 are not used.
void TestCoreSettings::store()
{
    QFETCH(QByteArrayList, fields);
    QFETCH(int, written);
    TSettings s = filledWith("old");
    QCOMPARE(storeSettings(s, fields), written);
    for (int i = 0; i < SettingsFieldCount; ++i) {
        const SettingsField &f = SettingsFields[i];
        QCOMPARE(s.*f.member, i < written ? fields[i].left(f.limit) : QByteArray("old"));
    }
}

void TestCoreSettings::accessParams_data()
{
    QTest::addColumn<QByteArray>("sent");  // the GPRSAPN field of the frame
    QTest::addColumn<QByteArrayList>("parts");

    QTest::newRow("name, empty user and password")
        << QByteArray(R"("internet","","")") << QByteArrayList{"internet", "", ""};
    QTest::newRow("all three quoted")
        << QByteArray(R"("apn","usr","pwd")") << QByteArrayList{"apn", "usr", "pwd"};
    // 21-byte name, 4-byte user: the 30-byte cut falls right after the user's
    // closing quote, so the password is gone.
    QTest::newRow("cut after the user name") << QByteArray(R"("internet21.example.cz","user","secret")")
                                             << QByteArrayList{"internet21.example.cz", "user"};
    QTest::newRow("unquoted") << QByteArray("internet,user,pass")
                              << QByteArrayList{"nternet", "user", "pas"};
    QTest::newRow("empty in the frame") << QByteArray() << QByteArrayList{""};
    QTest::newRow("one byte") << QByteArray("x") << QByteArrayList{""};
    QTest::newRow("two bytes") << QByteArray(R"("")") << QByteArrayList{""};
    QTest::newRow("commas only") << QByteArray(R"(",,")") << QByteArrayList{"", "", ""};
    QTest::newRow("comma inside quotes splits")
        << QByteArray(R"("a,b","u","p")") << QByteArrayList{"a", "b", "u", "p"};
}

// The access parameters as they reach the record through a settings frame.
void TestCoreSettings::accessParams()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArrayList, parts);
    QByteArrayList fields = frameFields(42);
    fields[19] = sent;
    TSettings s;
    QCOMPARE(storeSettings(s, fromFrame(fields)), 42);
    QCOMPARE(splitAccessParams(s.GPRSAPN), parts);
}

// A value the device would cut is named with its size in bytes (UTF-8) and
// the field's limit; one that fits is not.
void TestCoreSettings::overLimit_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("32 bytes fit") << QByteArray(32, 'n') << QString();
    QTest::newRow("33 bytes") << QByteArray(33, 'n')
                              << u"The name is 33 bytes long; the device keeps at most 32 bytes."_s;
    QTest::newRow("16 two-byte letters fit") << QString(16, u'ż').toUtf8() << QString();
    QTest::newRow("17 two-byte letters")
        << QString(17, u'ż').toUtf8()
        << u"The name is 34 bytes long; the device keeps at most 32 bytes."_s;
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestCoreSettings::overLimit()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, message);
    QCOMPARE(::overLimit(&TSettings::NAME, value, u"name"_s), message);
    QCOMPARE(fieldLimit(&TSettings::GPRSAPN), 30);
    QCOMPARE(fieldLimit(&TSettings::HTTPURL), 200);
}

// The call response as the Device window says it; a form not known here as
// the device sent it.
void TestCoreSettings::callResponseInWords_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("words");
    QTest::newRow("reboot") << "reboot=0,2,t5"_ba << u"reboot OUT0, OUT2 (off for 5 s, then on)"_s;
    QTest::newRow("on") << "on=4"_ba << u"switch on OUT4"_s;
    QTest::newRow("off") << "off=1,0"_ba << u"switch off OUT0, OUT1"_s;
    QTest::newRow("unknown") << "<b>x</b>"_ba << u"<b>x</b>"_s;
    QTest::newRow("empty") << " "_ba << u"(empty)"_s;
}

void TestCoreSettings::callResponseInWords()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, words);
    QCOMPARE(callResponseText(field), words);
}

QTEST_APPLESS_MAIN(TestCoreSettings)
#include "tst_core_settings.moc"
