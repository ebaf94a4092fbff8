// The console's text without widgets: bytes kept whole, lines cut at every
// kind of line break and at the length limit, whatever the pieces.
#include "console/console_text_core.h"
#include "console_lines.h"
#include "test_random.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Pieces = QList<QByteArray>;

namespace {

// Device-like text with every kind of line break, UTF-8 and a long line.
QByteArray mixedText()
{
    QByteArray t;
    for (int i = 0; i < 40; ++i)
        t += "line " + QByteArray::number(i)
             + " za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84";
    // After the first CR LF this gives the lines A, B, C, an empty one, D, an empty one and E: LF
    // CR counts as two breaks, and in CR CR LF only the second CR pairs with the LF.
    t += "\r\nA\rB\nC\n\rD\r\r\nE\r\n";
    t += QByteArray(1023, 'x') + "\xE2\x82\xAC" + QByteArray(509, 'y')
         + "\r\n";  // a cut would land inside the euro sign
    QByteArray p;
    for (int i = 0; i < 300; ++i)
        p += "\xF0\x9F\x98\x80\xC5\xBC";  // 4- and 2-byte characters, no break
    return t + p + "\r\nend";
}

}  // namespace

class TestConsoleText : public QObject {
    Q_OBJECT
private slots:
    void linesAndBytes_data();
    void linesAndBytes();
    void piecesDoNotMatter();
    void longLinesAreCut_data();
    void longLinesAreCut();
};

void TestConsoleText::linesAndBytes_data()
{
    QTest::addColumn<Pieces>("pieces");
    QTest::addColumn<QStringList>("expected");

    const QString u = QString::fromUtf8("za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87");  // zażółć
    // An empty console still has one line, the empty one, just as text that ends in a break has an
    // empty last line.
    QTest::newRow("nothing") << Pieces{} << QStringList{u""_s};
    QTest::newRow("empty pieces") << Pieces{"", "a", ""} << QStringList{u"a"_s};
    QTest::newRow("CR LF") << Pieces{"ab\r\ncd"} << QStringList{u"ab"_s, u"cd"_s};
    // The LF that opens the second piece completes the CR before it; counted as a break of its
    // own, it would add an empty line between ab and cd.
    QTest::newRow("CR LF split") << Pieces{"ab\r", "\ncd"} << QStringList{u"ab"_s, u"cd"_s};
    QTest::newRow("CR LF split, LF alone")
        << Pieces{"ab\r", "\n", "cd"} << QStringList{u"ab"_s, u"cd"_s};
    QTest::newRow("lone CR") << Pieces{"ab\rcd"} << QStringList{u"ab"_s, u"cd"_s};
    QTest::newRow("lone CR at end of piece") << Pieces{"ab\r", "cd"} << QStringList{u"ab"_s, u"cd"_s};
    QTest::newRow("lone LF") << Pieces{"ab\ncd"} << QStringList{u"ab"_s, u"cd"_s};
    QTest::newRow("LF CR") << Pieces{"ab\n\rcd"} << QStringList{u"ab"_s, u""_s, u"cd"_s};
    QTest::newRow("CR CR LF") << Pieces{"a\r", "\r", "\nb"} << QStringList{u"a"_s, u""_s, u"b"_s};
    QTest::newRow("CR LF LF") << Pieces{"a\r\n\nb"} << QStringList{u"a"_s, u""_s, u"b"_s};
    QTest::newRow("ends in CR LF") << Pieces{"ab\r\n"} << QStringList{u"ab"_s, u""_s};
    QTest::newRow("UTF-8 split") << Pieces{"za\xC5", "\xBC\xC3\xB3\xC5\x82\xC4", "\x87"}
                                 << QStringList{u};
    // The next piece may still complete the lone lead byte, so it is held back from the text
    // instead of becoming a replacement character, while bytes() already has it.
    QTest::newRow("UTF-8 awaiting rest") << Pieces{"za\xC5"} << QStringList{u"za"_s};
    // FF can never start a character, the bracket does not continue C3, and the CR cuts E2 82
    // short, so each gives one U+FFFD. The final C5 is still waiting, which leaves the last line
    // empty. The literal is split after FF because the b would otherwise be read as part of the
    // hex escape.
    QTest::newRow("invalid UTF-8") << Pieces{"a\xFF"
                                             "b\xC3(\xE2\x82\r\n\xC5"}
                                   << QStringList{u"a\uFFFDb\uFFFD(\uFFFD"_s, u""_s};
    // The length 8 is passed because the text holds a zero byte, where a plain literal would end.
    // Control bytes show as Unicode control pictures, 00 as U+2400, but the tab stays a tab.
    QTest::newRow("control bytes") << Pieces{QByteArray("a\0b\x1E"
                                                        "c\x7F\td",
                                                        8)}
                                   << QStringList{u"a\u2400b\u241Ec\u2421\td"_s};
}

void TestConsoleText::linesAndBytes()
{
    QFETCH(Pieces, pieces);
    QFETCH(QStringList, expected);

    ConsoleText text;
    for (const QByteArray &p : pieces)
        text.append(p);
    QCOMPARE(text.bytes(), pieces.join());
    QCOMPARE(lines(text), expected);
}

// Cutting the same bytes into other pieces gives the same bytes and lines.
void TestConsoleText::piecesDoNotMatter()
{
    const QByteArray text = mixedText();
    ConsoleText whole;
    whole.append(text);
    const QStringList expected = lines(whole);
    QVERIFY(!expected.join(QString()).contains(QChar::ReplacementCharacter));

    TestRandom random(1);
    auto *rng = &random;
    for (int round = 0; round < 30; ++round) {
        ConsoleText pieces;
        for (qsizetype at = 0; at < text.size();) {
            const qsizetype n = std::min<qsizetype>(text.size() - at,
                                                    rng->bounded(1, round < 10 ? 4 : 200));
            pieces.append(QByteArrayView(text).sliced(at, n));
            at += n;
        }
        QCOMPARE(pieces.bytes(), text);
        QCOMPARE(lines(pieces), expected);
    }
}

void TestConsoleText::longLinesAreCut_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("lineCount");

    const qsizetype max = ConsoleText::MaxSegment;
    QTest::newRow("ASCII, 4 pieces") << QByteArray(3 * max + 100, 'a') << 4;
    // A line of exactly the limit is not cut, and the break after it adds no empty line; one byte
    // more, in the next row, leaves a single a as a line of its own.
    QTest::newRow("just fits, then CR LF") << QByteArray(max, 'a') + "\r\nb" << 2;
    QTest::newRow("one over, then CR LF") << QByteArray(max + 1, 'a') + "\r\nb" << 3;
    QByteArray polish;
    for (int i = 0; i < 1000; ++i)
        polish += "\xC5\xBC";  // ż
    // These 2000 bytes, and the 1500 bytes of the last row, have fixed line counts that depend on
    // the value of MaxSegment, so a new limit means working them out again.
    QTest::newRow("two-byte characters") << polish << 4;
    // The extra byte moves each character to an odd offset. Between this row and the one above,
    // the limit falls inside a character whether it is odd or even.
    QTest::newRow("odd offset") << "a" + polish << 4;
    QTest::newRow("words") << QByteArray("word ").repeated(300) << 3;
}

// A device line without breaks is shown in pieces of at most MaxSegment
// bytes, each cut between words or at least between characters.
void TestConsoleText::longLinesAreCut()
{
    QFETCH(QByteArray, text);
    QFETCH(int, lineCount);

    ConsoleText console;
    // The step is odd, so two-byte characters are also split between calls to append().
    for (qsizetype at = 0; at < text.size(); at += 37)
        console.append(QByteArrayView(text).sliced(at, std::min<qsizetype>(37, text.size() - at)));

    QCOMPARE(console.lineCount(), lineCount);
    QString joined;
    for (qsizetype i = 0; i < console.lineCount(); ++i) {
        QVERIFY(console.lineText(i).toUtf8().size() <= ConsoleText::MaxSegment);
        if (text.contains(' ') && i + 1 < console.lineCount())
            QVERIFY(console.lineText(i).endsWith(u' '));  // words stay whole
        joined += console.lineText(i);
    }
    QCOMPARE(joined, QString::fromUtf8(text).remove(u'\r').remove(u'\n'));
}

QTEST_GUILESS_MAIN(TestConsoleText)
#include "tst_core_console_text.moc"
