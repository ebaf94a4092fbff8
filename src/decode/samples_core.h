// The device's readings over time. Pure core, no widgets.
//
//   input-state fields -> Sample (arrival time, one value per grid row,
//   NaN where the grid shows no number) -> TSampleStore (bounded, oldest
//   dropped first) -> CSV, and TTrace: one row's chart line, fed a sample
//   at a time, thinned to about one bucket per pixel and broken at gaps.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QPointF>
#include <QString>
#include <QTimeZone>

#include <array>
#include <deque>

// The grid rows, in the order of the input-state frame's fields.
inline constexpr int RowCount = 29;
extern const std::array<QLatin1StringView, RowCount> RowTitles;

struct Sample {
    qint64 time = 0;                       // arrival, milliseconds since the epoch
    bool afterGap = false;                 // nothing is drawn from the sample before to this one
    bool portClosed = false;               // no reading: the port was closed at this time
    quint16 device = 0;                    // the device it came from (TSampleStore::deviceName)
    std::array<float, RowCount> values{};  // NaN: the grid shows no number
    QByteArray cells;                      // the numbers as the grid shows them, 0x1E between
                                           // rows, an empty cell where the value is NaN

    // The grid's text of one row when it is a number, else empty.
    QByteArrayView cell(int row) const;
};

// One sample from the fields of an input-state frame: a DS field of exactly
// "-600" (shown as "n/a"), a field that is no finite number and a field the
// frame lacks are gaps.
Sample makeSample(qint64 time, const QList<QByteArray> &fields);

class TSampleStore {
public:
    // Two days at one frame a second.
    static constexpr qsizetype DefaultCapacity = 2 * 24 * 3600;

    explicit TSampleStore(qsizetype capacity = DefaultCapacity) : m_capacity(capacity) {}

    // Appends, from the current device; past the capacity the oldest sample
    // is dropped. A sample that comes more than GapFactor times the usual
    // interval (the median of the last few) after the one before starts a
    // new line: nothing was measured between them.
    void add(Sample sample);
    // The next sample starts a new line: nothing is drawn across the time
    // since the last one.
    void markGap() { m_gapPending = true; }
    // Counts the samples found, after they were added, to have come after
    // a gap (an early interval is judged once the usual one is known): a
    // chart drawn before it changed draws again.
    int gapRevision() const { return m_gapRevision; }
    // The port has been closed: a marker sample without readings, unless
    // the last sample is one (false then).
    bool portClosed(qint64 time);
    // The device the next samples come from: its port and its NAME (empty
    // when the port has just been opened and the NAME is not known yet).
    // Another port, or another NAME than the one known when the port was
    // opened again, is a new device, whose samples start new lines; a NAME
    // that becomes known names the current device, and a NAME that changes
    // while the port stays open renames it.
    void setDevice(const QString &port, const QString &name);
    // The current device's name (deviceName), empty before the first.
    QString currentDeviceName() const
    {
        return m_starts.isEmpty() ? QString() : deviceName(m_starts.last().device);
    }

    // Where each device's samples begin, in time order.
    struct DeviceStart {
        qint64 time;  // -1 until its first sample
        quint16 device;
    };
    const QList<DeviceStart> &deviceStarts() const { return m_starts; }
    // "NAME (port)", or the port while the name is not known; the name
    // alone where it is known and withPort is false.
    QString deviceName(quint16 device, bool withPort = true) const;

    static constexpr int GapFactor = 3;

    qsizetype size() const { return qsizetype(m_samples.size()); }
    bool isEmpty() const { return m_samples.empty(); }
    const Sample &at(qsizetype i) const { return m_samples[size_t(i)]; }
    const Sample &last() const { return m_samples.back(); }
    qsizetype capacity() const { return m_capacity; }
    // The first sample at or after time (size() when there is none).
    qsizetype indexAt(qint64 time) const;

private:
    struct Device {
        QString port, name;
    };
    bool breaksAfterGap(qint64 time);
    void markEarlyGaps();

    std::deque<Sample> m_samples;
    qsizetype m_capacity;
    bool m_gapPending = false;
    QList<Device> m_devices;
    QList<DeviceStart> m_starts;
    bool m_namedSinceOpen = false;        // the current device's NAME has come since its port opened
    std::array<qint64, 8> m_intervals{};  // the last intervals between samples, a ring
    qsizetype m_intervalCount = 0;
    int m_gapRevision = 0;
};

// Every sample as CSV: a header "time", "device" and the row titles, then
// one line per sample: its time in ISO 8601 in the given zone, its device's
// name, and each row's number as the grid showed it, empty for a gap. Where
// the port was closed, a line says "port closed" in place of the device.
// Lines end in CR LF.
bool writeCsv(QIODevice &out, const TSampleStore &store, const QTimeZone &zone);
// The same in parts: the header line, then the lines of samples [from, to),
// each device named by its NAME alone unless withPort.
QByteArray csvHeader();
void appendCsvRows(QByteArray &text, const TSampleStore &store, qsizetype from, qsizetype to,
                   const QTimeZone &zone, bool withPort = true);

// How a trace's chart line changes after one sample.
struct TraceStep {
    bool newLine = false;   // start a new line first (the old one ends)
    int dropLast = 0;       // then remove this many points from its end
    QList<QPointF> points;  // and append these
    bool isEmpty() const { return !newLine && dropLast == 0 && points.isEmpty(); }
    // Drops and appends on the points of the current line.
    void applyTo(QList<QPointF> &line) const
    {
        line.resize(line.size() - dropLast);
        line += points;
    }
};

// One grid row's line over time. Samples fall into buckets of a fixed width
// (about a pixel of the chart); a bucket shows its lowest and highest value,
// so a line holds at most two points a bucket and keeps its peaks. A gap
// breaks the line unless it falls inside one bucket, where it is narrower
// than a pixel.
class TTrace {
public:
    TTrace(int row, qint64 bucketMs) : m_row(row), m_width(qMax<qint64>(1, bucketMs)) {}
    TraceStep add(const Sample &sample);

private:
    QList<QPointF> bucketPoints() const;

    int m_row;
    qint64 m_width;
    bool m_drawing = false;  // a line has been started
    bool m_gap = false;      // a gap since its last point
    qint64 m_bucket = 0;     // the bucket of the last point
    QPointF m_low, m_high;   // that bucket's lowest and highest point
};
