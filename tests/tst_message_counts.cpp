// Messages that count something, as the program's catalogues word them: the
// English singular ("1 byte"), and Polish's three forms (1 / 2–4 / 5 and more).
#include "app/language.h"
#include "decode/settings_core.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// Each row loads one catalogue, looks up a settings field by name and compares the refusal for a
// value one byte over its limit with the full expected sentence. The loaded language outlasts a
// row, so every row loads its own and English is put back at the end.
class TestMessageCounts : public QObject {
    Q_OBJECT

private slots:
    void byteLimit_data();
    void byteLimit();
    void cleanupTestCase() { loadLanguage(u"en"_s); }
};

// A value one byte over the field's limit: the limit is named in the
// catalogue's words for that number.
void TestMessageCounts::byteLimit_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("en 1") << u"en"_s << u"REMOUNTS"_s
                          << u"The setting is 2 bytes long; the device keeps at most 1 byte."_s;
    QTest::newRow("en 32") << u"en"_s << u"NAME"_s
                           << u"The setting is 33 bytes long; the device keeps at most 32 bytes."_s;
    QTest::newRow("pl 1") << u"pl"_s << u"REMOUNTS"_s
                          << u"Pole „setting” jest za długie (bajtów: 2); urządzenie przechowuje "
                             "najwyżej 1 bajt."_s;
    QTest::newRow("pl 3") << u"pl"_s << u"VINHIS"_s
                          << u"Pole „setting” jest za długie (bajtów: 4); urządzenie przechowuje "
                             "najwyżej 3 bajty."_s;
    // 32 is past 4 yet takes "bajty" like 3: Polish goes by the last digit, with 12 to 14
    // excepted. 200 ends in 0 and takes "bajtów".
    QTest::newRow("pl 32") << u"pl"_s << u"NAME"_s
                           << u"Pole „setting” jest za długie (bajtów: 33); urządzenie przechowuje "
                              "najwyżej 32 bajty."_s;
    QTest::newRow("pl 200") << u"pl"_s << u"HTTPURL"_s
                            << u"Pole „setting” jest za długie (bajtów: 201); urządzenie przechowuje "
                               "najwyżej 200 bajtów."_s;
}

void TestMessageCounts::byteLimit()
{
    QFETCH(QString, language);
    QFETCH(QString, field);
    QFETCH(QString, message);
    loadLanguage(language);
    const auto f = std::ranges::find_if(
        SettingsFields, [&](const SettingsField &s) { return QLatin1StringView(s.name) == field; });
    // A name missing from the table stops the row here, before the end iterator is dereferenced.
    QVERIFY(f != SettingsFields.end());
    // The length comes from the table, the numbers in the message from the row: REMOUNTS with
    // limit 1 gives "xx", hence "2 bytes" and "1 byte". Changing a field's limit therefore fails
    // its row.
    QCOMPARE(overLimit(f->member, QByteArray(f->limit + 1, 'x'), u"setting"_s), message);
}

QTEST_GUILESS_MAIN(TestMessageCounts)
#include "tst_message_counts.moc"
