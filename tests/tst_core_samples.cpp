/*
 * Drives samples from raw text fields through a bounded store to CSV text and chart lines,
 * comparing each stage with values worked out by hand. Frames of fields become samples whose cells
 * keep the text while a parallel array holds floats, and a gap is an empty cell with NaN beside
 * it. The store flags samples that follow a break. The trace turns such flags, and NaN values that
 * fill a bucket, into separate lines. Order matters throughout: the device is set before its
 * samples are added, and samples go in by rising time.
 */
#include "decode/samples_core.h"

#include <QBuffer>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;
using Lines = QList<QList<QPointF>>;

// 29 fields: "1" to "29", with some replaced.
static QList<QByteArray> fields(const QMap<int, QByteArray> &changed = {}, int count = RowCount)
{
    QList<QByteArray> f;
    // The default for row i is i + 1, so row 5 reads "6". A count below RowCount gives a frame
    // that ends early.
    for (int i = 0; i < count; ++i)
        f << changed.value(i, QByteArray::number(i + 1));
    return f;
}

// A sample whose row 0 holds value (NaN: a gap).
static Sample at(qint64 time, float value, bool afterGap = false)
{
    Sample s;
    s.time = time;
    // The other rows stay NaN, so a test that reads row 0 cannot pick up a stray number.
    s.values.fill(NAN);
    s.values[0] = value;
    s.afterGap = afterGap;
    return s;
}

// The lines a chart holds after applying every step of a trace.
static Lines draw(const QList<Sample> &samples, qint64 bucketMs)
{
    TTrace trace(0, bucketMs);
    Lines lines;
    for (const Sample &s : samples) {
        // Nothing is called at the end to finish the last bucket, so a step has to draw a bucket
        // while it fills and revise its points as later samples arrive.
        const TraceStep step = trace.add(s);
        // The line is opened before the step is applied, because last() needs a line to exist. A
        // leading gap has to give an empty step without a new line, or the expected result would
        // hold an empty list.
        if (step.newLine)
            lines.append(QList<QPointF>());
        if (!step.isEmpty())
            step.applyTo(lines.last());
    }
    return lines;
}

// Qt Test runs a slot once for each row of the table built by its partner ending in _data. A
// QFETCH must repeat the column's name and exact type.
class TestSamples : public QObject {
    Q_OBJECT
private slots:
    void sampleFromFields_data()
    {
        QTest::addColumn<QList<QByteArray>>("frame");
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("cell");  // empty: a gap
        QTest::newRow("number") << fields() << 5 << "6"_ba;
        QTest::newRow("decimal kept as shown") << fields({{10, "23.50"}}) << 10 << "23.50"_ba;
        QTest::newRow("negative") << fields({{6, "-12.5"}}) << 6 << "-12.5"_ba;
        // The marker is matched as text, in rows 12 to 19: "-600" is a gap there, while "-600.0"
        // in row 14 and "-600" in row 10 stay numbers.
        QTest::newRow("DS -600 is n/a") << fields({{12, "-600"}}) << 12 << ""_ba;
        QTest::newRow("DS8 -600 is n/a") << fields({{19, "-600"}}) << 19 << ""_ba;
        QTest::newRow("DS 215") << fields({{13, "215"}}) << 13 << "215"_ba;
        QTest::newRow("DS -600.0 is a number") << fields({{14, "-600.0"}}) << 14 << "-600.0"_ba;
        QTest::newRow("-600 outside DS") << fields({{10, "-600"}}) << 10 << "-600"_ba;
        QTest::newRow("empty field") << fields({{3, " "}}) << 3 << ""_ba;
        QTest::newRow("letters") << fields({{3, "err"}}) << 3 << ""_ba;
        // Qt's own conversion accepts "nan" and "inf", so its success flag alone is not enough to
        // tell a number from a gap.
        QTest::newRow("nan") << fields({{3, "nan"}}) << 3 << ""_ba;
        QTest::newRow("inf") << fields({{3, "inf"}}) << 3 << ""_ba;
        QTest::newRow("decimal comma") << fields({{3, "1,5"}}) << 3 << ""_ba;
        // With 24 fields, row 23 is the last one filled and holds "24"; row 24 lies past the end
        // and must read as a gap.
        QTest::newRow("short frame: last field") << fields({}, 24) << 23 << "24"_ba;
        QTest::newRow("short frame: missing field") << fields({}, 24) << 24 << ""_ba;
        QTest::newRow("last row") << fields() << 28 << "29"_ba;
    }
    void sampleFromFields()
    {
        QFETCH(QList<QByteArray>, frame);
        QFETCH(int, row);
        QFETCH(QByteArray, cell);
        const Sample s = makeSample(1000, frame);
        QCOMPARE(s.time, 1000);
        QCOMPARE(s.cell(row), cell);
        if (cell.isEmpty())
            QVERIFY(std::isnan(s.values[row]));
        else
            QCOMPARE(s.values[row], cell.toFloat());
    }

    void storeDropsTheOldestPastItsBoundAndMarksGaps()
    {
        TSampleStore store(3);
        store.add(at(1, 1));
        // The mark waits for the next sample added, here time 2, and is used up by it, so time 3
        // is unflagged.
        store.markGap();
        store.add(at(2, 1));
        store.add(at(3, 1));
        store.add(at(4, 1));
        QCOMPARE(store.size(), 3);
        // Time 1 was pushed out by the fourth add, leaving times 2, 3 and 4; index 0 is the oldest
        // one kept.
        QCOMPARE(store.at(0).time, 2);
        QVERIFY(store.at(0).afterGap);
        QVERIFY(!store.at(1).afterGap);
        QCOMPARE(store.indexAt(3), 1);
        // A time later than all samples gives size(), which is not a valid index for at().
        QCOMPARE(store.indexAt(5), 3);
        QCOMPARE(TSampleStore().capacity(), 172800);  // two days at one frame a second
    }

    // A sample more than three usual intervals after the one before starts
    // a new line: nothing was measured in between.
    void gapsWhereNothingCame_data()
    {
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QList<bool>>("afterGap");
        QTest::newRow("steady") << QList<qint64>{0, 1000, 2000, 3000, 4000}
                                << QList<bool>{false, false, false, false, false};
        QTest::newRow("minutes without a sample")
            << QList<qint64>{0, 1000, 2000, 3000, 183000, 184000}
            << QList<bool>{false, false, false, false, true, false};
        // The last step is 3000, exactly three times the usual 1000, so the comparison must be
        // strict.
        QTest::newRow("three intervals is no gap")
            << QList<qint64>{0, 1000, 2000, 5000} << QList<bool>{false, false, false, false};
        QTest::newRow("too few intervals to tell")
            << QList<qint64>{0, 1000, 60000} << QList<bool>{false, false, false};
        // When 36000 arrives there is one interval and no usual one yet. The flag is set on that
        // sample after the 1000 steps have followed, so a flag read early can still change.
        QTest::newRow("early gap found once the usual is known")
            << QList<qint64>{0, 36000, 37000, 38000, 39000}
            << QList<bool>{false, true, false, false, false};
        // At 33000 there are three intervals of 1000 and three of 10000, and the sample is still
        // flagged. At 43000 the longer ones lead four to three and become the usual. Flags already
        // set stay.
        QTest::newRow("slower refresh is learnt")
            << QList<qint64>{0, 1000, 2000, 3000, 13000, 23000, 33000, 43000, 53000, 63000}
            << QList<bool>{false, false, false, false, true, true, true, false, false, false};
    }
    void gapsWhereNothingCame()
    {
        QFETCH(QList<qint64>, times);
        QFETCH(QList<bool>, afterGap);
        TSampleStore store;
        for (qint64 t : times)
            store.add(at(t, 1));
        // Flags are collected after the last add, since an early gap may be marked late.
        QList<bool> gaps;
        for (qsizetype i = 0; i < store.size(); ++i)
            gaps << store.at(i).afterGap;
        QCOMPARE(gaps, afterGap);
    }

    // Another port, or another NAME where one was known when the port was
    // opened again, is a new device; a NAME that comes after the first
    // samples names the same device, and so does a new NAME while the port
    // stays open (a rename).
    void devicesStartNewSeries()
    {
        TSampleStore store;
        store.setDevice(u"/dev/ttyUSB0"_s, {});
        store.add(at(1000, 1));
        store.setDevice(u"/dev/ttyUSB0"_s, u"Gate"_s);
        store.add(at(1500, 1));
        store.setDevice(u"/dev/ttyUSB0"_s, u"Garage"_s);  // renamed
        QCOMPARE(store.currentDeviceName(), u"Garage (/dev/ttyUSB0)"_s);
        store.add(at(2000, 1));
        QVERIFY(store.portClosed(2500));
        QVERIFY(!store.portClosed(2600));        // one marker
        // An empty name does not mean another device: the sample at 3000 still counts as Garage,
        // though it follows a break.
        store.setDevice(u"/dev/ttyUSB0"_s, {});  // opened again
        store.add(at(3000, 1));
        store.setDevice(u"/dev/ttyUSB0"_s, u"Barn"_s);  // another device on the same port
        store.add(at(4000, 1));
        store.setDevice(u"/dev/ttyUSB1"_s, {});
        store.add(at(5000, 1));
        QList<QString> names;
        QList<bool> gaps;
        for (qsizetype i = 0; i < store.size(); ++i) {
            // Names are looked up through the device number when read, so the rename to Garage
            // also shows on the samples taken before it.
            names << (store.at(i).portClosed ? u"closed"_s : store.deviceName(store.at(i).device));
            gaps << store.at(i).afterGap;
        }
        QCOMPARE(names,
                 (QList<QString>{u"Garage (/dev/ttyUSB0)"_s, u"Garage (/dev/ttyUSB0)"_s,
                                 u"Garage (/dev/ttyUSB0)"_s, u"closed"_s, u"Garage (/dev/ttyUSB0)"_s,
                                 u"Barn (/dev/ttyUSB0)"_s, u"/dev/ttyUSB1"_s}));
        // The steps of 1000 are within three times the usual 500, so the three flags come from the
        // reopening and the two device changes, not from elapsed time. The closing marker itself
        // carries none.
        QCOMPARE(gaps, (QList<bool>{false, false, false, false, true, true, true}));
        // The series begin at 1000, 4000 and 5000; reopening the same device at 3000 begins none.
        QCOMPARE(store.deviceStarts().size(), 3);
        QCOMPARE(store.deviceStarts()[1].time, 4000);
    }

    void csvHoldsEverySampleAsShown()
    {
        TSampleStore store;
        // The comma in the name forces the device column to be quoted.
        store.setDevice(u"/dev/ttyUSB0"_s, u"Gate, north"_s);
        store.add(makeSample(1765843200123, fields({{0, "3100"}, {10, "23.50"}})));
        store.add(makeSample(1765843201000, fields({{12, "-600"}, {11, "err"}})));
        store.add(makeSample(1765843202500, fields({}, 1)));
        store.portClosed(1765843203000);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // A fixed offset of one hour keeps the expected times independent of the machine's zone
        // and summer time.
        QVERIFY(writeCsv(out, store, QTimeZone(3600)));
        const QByteArray expected =
            "time,device,Vin (ADC),PT1000 (ADC),INP1A (ADC),INP2A (ADC),INP3A (ADC),Vin,PT100,INP1A,"
            "INP2A,INP3A,DTH t,DTH w,DS1,DS2,DS3,DS4,DS5,DS6,DS7,DS8,INP1D,INP2D,INP3D,INP4D,"
            "OUT0,OUT1,OUT2,OUT3,OUT4\r\n"
            "2025-12-16T01:00:00.123+01:00,\"Gate, north (/dev/ttyUSB0)\",3100,2,3,4,5,6,7,8,9,10,"
            "23.50,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29\r\n"
            "2025-12-16T01:00:01.000+01:00,\"Gate, north (/dev/ttyUSB0)\",1,2,3,4,5,6,7,8,9,10,11,,,"
            "14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29\r\n"
            "2025-12-16T01:00:02.500+01:00,\"Gate, north (/dev/ttyUSB0)\",1,,,,,,,,,,,,,,,,,,,,,,,,,,,,"
            "\r\n"
            "2025-12-16T01:00:03.000+01:00,port closed,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\r\n";
        QCOMPARE(out.data(), expected);
    }

    void traceThinsAndBreaksAtGaps_data()
    {
        QTest::addColumn<QList<Sample>>("samples");
        QTest::addColumn<qint64>("bucketMs");
        QTest::addColumn<Lines>("lines");
        QTest::newRow("one point a sample") << QList<Sample>{at(0, 1), at(1000, 2), at(2000, 3)} << 100LL
                                            << Lines{{{0, 1}, {1000, 2}, {2000, 3}}};
        QTest::newRow("gap breaks the line")
            << QList<Sample>{at(0, 1), at(1000, NAN), at(2000, 3), at(3000, 4)} << 100LL
            << Lines{{{0, 1}}, {{2000, 3}, {3000, 4}}};
        QTest::newRow("gap first") << QList<Sample>{at(0, NAN), at(1000, 2)} << 100LL
                                   << Lines{{{1000, 2}}};
        QTest::newRow("port reopened breaks the line")
            << QList<Sample>{at(0, 1), at(1000, 2), at(60000, 3, true)} << 100LL
            << Lines{{{0, 1}, {1000, 2}}, {{60000, 3}}};
        // Of the four samples in bucket 0 to 999, the highest, 9 at 100, comes before the lowest,
        // 1 at 200, and 5 and 4 are dropped.
        QTest::newRow("bucket keeps its lowest and highest in time order")
            << QList<Sample>{at(0, 5), at(100, 9), at(200, 1), at(300, 4), at(1000, 6)} << 1000LL
            << Lines{{{100, 9}, {200, 1}, {1000, 6}}};
        QTest::newRow("flat bucket is one point")
            << QList<Sample>{at(0, 5), at(100, 5), at(200, 5)} << 1000LL << Lines{{{0, 5}}};
        // The NaN shares its bucket with 5 and 7, so the line runs on.
        QTest::newRow("gap inside a bucket is narrower than a pixel")
            << QList<Sample>{at(0, 5), at(100, NAN), at(200, 7), at(1500, 8)} << 1000LL
            << Lines{{{0, 5}, {200, 7}, {1500, 8}}};
        // The NaN at 1100 is alone in the bucket from 1000 to 1999, so the line breaks between 900
        // and 2100.
        QTest::newRow("gap across buckets") << QList<Sample>{at(900, 5), at(1100, NAN), at(2100, 7)}
                                            << 1000LL << Lines{{{900, 5}}, {{2100, 7}}};
    }
    void traceThinsAndBreaksAtGaps()
    {
        QFETCH(QList<Sample>, samples);
        QFETCH(qint64, bucketMs);
        QFETCH(Lines, lines);
        QCOMPARE(draw(samples, bucketMs), lines);
    }
};

QTEST_GUILESS_MAIN(TestSamples)
#include "tst_core_samples.moc"
