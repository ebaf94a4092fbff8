/*
 * Turns the fields of input-state frames into samples, keeps the newest of them and gives them out
 * as CSV text or as steps of a chart line. makeSample holds a reading twice, as a float to draw
 * and as its own text to export. TSampleStore::add then stamps the sample with the current device
 * and a gap mark, so setDevice has to come before the samples it applies to. TTrace breaks its
 * line where it meets that mark or a NaN. Samples are expected in ascending time, on which indexAt
 * and the gap intervals rely.
 */
#include "decode/samples_core.h"

#include "decode/frames_core.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

const std::array<QLatin1StringView, RowCount> RowTitles = {
    "Vin (ADC)"_L1, "PT1000 (ADC)"_L1, "INP1A (ADC)"_L1, "INP2A (ADC)"_L1, "INP3A (ADC)"_L1, "Vin"_L1,
    "PT100"_L1,     "INP1A"_L1,        "INP2A"_L1,       "INP3A"_L1,       "DTH t"_L1,       "DTH w"_L1,
    "DS1"_L1,       "DS2"_L1,          "DS3"_L1,         "DS4"_L1,         "DS5"_L1,         "DS6"_L1,
    "DS7"_L1,       "DS8"_L1,          "INP1D"_L1,       "INP2D"_L1,       "INP3D"_L1,       "INP4D"_L1,
    "OUT0"_L1,      "OUT1"_L1,         "OUT2"_L1,        "OUT3"_L1,        "OUT4"_L1,
};

namespace {

constexpr int FirstDsRow = 12;
constexpr int LastDsRow = 19;

}  // namespace

// Steps over one separator per row, then takes the text up to the next one or the end. If cells is
// "12", 0x1E, 0x1E, "7", row 1 starts at 3 and is empty, and row 2 starts at 4 and gives "7". A
// row past the last separator would start again at 0, because indexOf gives -1 there. The view
// points into cells and must not outlive it.
QByteArrayView Sample::cell(int row) const
{
    qsizetype from = 0;
    for (int r = 0; r < row; ++r)
        from = cells.indexOf(FieldSeparator, from) + 1;
    const qsizetype to = cells.indexOf(FieldSeparator, from);
    return QByteArrayView(cells).sliced(from, (to < 0 ? cells.size() : to) - from);
}

Sample makeSample(qint64 time, const QList<QByteArray> &fields)
{
    Sample sample;
    sample.time = time;
    for (int row = 0; row < RowCount; ++row) {
        // The separator is written even when the field is missing or refused, so cells holds 28 of
        // them and cell() can count rows.
        if (row > 0)
            sample.cells += FieldSeparator;
        float value = NAN;
        if (row < fields.size()) {
            const QByteArray &field = fields[row];
            const bool absentDs = row >= FirstDsRow && row <= LastDsRow && field == "-600";
            bool number = false;
            const double parsed = field.toDouble(&number);  // takes " " for 0
            if (!absentDs && number && std::isfinite(parsed) && !field.trimmed().isEmpty()) {
                value = float(parsed);
                sample.cells += field;
            }
        }
        sample.values[row] = value;
    }
    sample.cells.squeeze();
    return sample;
}

// Whether a sample at time comes after a gap in the readings, and the
// interval to it noted.
bool TSampleStore::breaksAfterGap(qint64 time)
{
    if (m_samples.empty() || m_samples.back().portClosed)
        return false;
    const qint64 interval = time - m_samples.back().time;
    bool gap = false;
    // One interval is no measure of the usual one. Only the first n slots are filled until the
    // ring is full, so the median is taken over those: with 1000, 1000 and 1100 ms it is 1000, and
    // a gap needs more than 3000. The floor of 1 ms keeps a median of 0 from making each later
    // interval a gap.
    if (m_intervalCount >= 2) {
        const qsizetype n = std::min<qsizetype>(m_intervalCount, qsizetype(m_intervals.size()));
        std::array<qint64, 8> sorted = m_intervals;
        std::nth_element(sorted.begin(), sorted.begin() + n / 2, sorted.begin() + n);
        gap = interval > GapFactor * std::max<qint64>(1, sorted[size_t(n / 2)]);
    }
    // Noted after judging, so an interval does not weigh in its own median. Gaps are noted too,
    // which lets a lasting slower rate become the usual one: with a full ring, a change from 1 s
    // to 10 s marks four samples and not the fifth.
    m_intervals[size_t(m_intervalCount++ % qsizetype(m_intervals.size()))] = interval;
    return gap;
}

void TSampleStore::add(Sample sample)
{
    // Called on its own line because it must note the interval even when a gap is already pending,
    // and before the push because it reads the previous sample.
    const bool gap = breaksAfterGap(sample.time);
    sample.afterGap = std::exchange(m_gapPending, false) || gap;
    if (!m_starts.isEmpty()) {
        sample.device = m_starts.last().device;
        if (m_starts.last().time < 0)
            m_starts.last().time = sample.time;
    }
    if (size() >= m_capacity)
        m_samples.pop_front();
    m_samples.push_back(std::move(sample));
    markEarlyGaps();
}

// The first intervals after a start are judged once three are known: an
// early one far longer than the usual was a gap too.
void TSampleStore::markEarlyGaps()
{
    constexpr qsizetype Known = 3;
    // True once after each reset of the count, when the third interval has just been noted. That
    // one was judged on arrival, so the loop looks at the first two only.
    if (m_intervalCount != Known || m_samples.size() <= size_t(Known))
        return;
    std::array<qint64, Known> sorted{m_intervals[0], m_intervals[1], m_intervals[2]};
    std::ranges::sort(sorted);
    for (qsizetype k = 0; k < Known - 1; ++k) {
        // Interval k ends at this sample: with four samples, k = 0 gives index 1 and k = 1 gives
        // index 2. Intervals of 10000, 1000 and 1000 ms have the median 1000, so the sample at
        // index 1 is marked.
        Sample &ended = m_samples[m_samples.size() - 1 - size_t(Known - 1 - k)];
        if (m_intervals[size_t(k)] > GapFactor * std::max<qint64>(1, sorted[1]) && !ended.afterGap) {
            ended.afterGap = true;
            ++m_gapRevision;
        }
    }
}

bool TSampleStore::portClosed(qint64 time)
{
    if (m_samples.empty() || m_samples.back().portClosed)
        return false;
    Sample marker;
    marker.time = time;
    marker.values.fill(NAN);
    marker.cells = QByteArray(RowCount - 1, FieldSeparator);
    add(std::move(marker));
    m_samples.back().portClosed = true;
    // Set after add(), which would have used the mark up on the marker itself instead of leaving
    // it to the next reading.
    m_gapPending = true;
    m_intervalCount = 0;  // the next interval spans the closed time
    return true;
}

void TSampleStore::setDevice(const QString &port, const QString &name)
{
    if (!m_devices.isEmpty()) {
        Device &current = m_devices[m_starts.last().device];
        if (current.port == port && name.isEmpty()) {
            m_namedSinceOpen = false;  // opened again: its NAME tells whether it is the same
            return;
        }
        // A device named A whose port is opened again stays the same if A comes back, while B
        // makes a new device. If C follows B with the port still open, B is renamed.
        if (current.port == port
            && (current.name.isEmpty() || current.name == name || m_namedSinceOpen)) {
            current.name = name;
            m_namedSinceOpen = true;
            return;
        }
    }
    m_namedSinceOpen = !name.isEmpty();
    // Numbers beyond the last are not kept apart.
    const quint16 device = quint16(std::min<qsizetype>(m_devices.size(), 0xFFFF));
    if (device == m_devices.size())
        m_devices.append({port, name});
    // The start takes the time of the device's first sample.
    if (!m_starts.isEmpty() && m_starts.last().time < 0)
        m_starts.last().device = device;
    else
        m_starts.append({-1, device});
    m_gapPending = !m_samples.empty();
    m_intervalCount = 0;
}

QString TSampleStore::deviceName(quint16 device, bool withPort) const
{
    if (device >= m_devices.size())
        return {};
    const Device &d = m_devices[device];
    if (d.name.isEmpty())
        return d.port;
    return withPort ? u"%1 (%2)"_s.arg(d.name, d.port) : d.name;
}

qsizetype TSampleStore::indexAt(qint64 time) const
{
    // A binary search, so it holds only while the stored times ascend.
    const auto it = std::lower_bound(m_samples.begin(), m_samples.end(), time,
                                     [](const Sample &s, qint64 t) { return s.time < t; });
    return qsizetype(it - m_samples.begin());
}

QByteArray csvHeader()
{
    QByteArray text = "time,device";
    for (QLatin1StringView title : RowTitles)
        text.append(',').append(title.data(), title.size());
    return text + "\r\n";
}

// A text as one CSV field: quoted when it holds a comma, a quote or a line break.
static QByteArray csvField(const QString &text)
{
    QByteArray field = text.toUtf8();
    if (!field.contains(',') && !field.contains('"') && !field.contains('\n') && !field.contains('\r'))
        return field;
    return '"' + field.replace('"', "\"\"") + '"';
}

void appendCsvRows(QByteArray &text, const TSampleStore &store, qsizetype from, qsizetype to,
                   const QTimeZone &zone, bool withPort)
{
    for (qsizetype i = from; i < to; ++i) {
        const Sample &sample = store.at(i);
        text += QDateTime::fromMSecsSinceEpoch(sample.time, zone).toString(Qt::ISODateWithMs).toLatin1();
        text += ',';
        text += sample.portClosed ? "port closed"_ba
                                  : csvField(store.deviceName(sample.device, withPort));
        for (int row = 0; row < RowCount; ++row)
            text.append(',').append(sample.cell(row));
        text += "\r\n";
    }
}

bool writeCsv(QIODevice &out, const TSampleStore &store, const QTimeZone &zone)
{
    if (out.write(csvHeader()) < 0)
        return false;
    // Rows are built and written in blocks, so the text in memory stays small however long the
    // store is. After a failure the blocks already written remain in the output.
    constexpr qsizetype Rows = 1024;
    for (qsizetype from = 0; from < store.size(); from += Rows) {
        QByteArray text;
        appendCsvRows(text, store, from, std::min(store.size(), from + Rows), zone);
        if (out.write(text) != text.size())
            return false;
    }
    return true;
}

TraceStep TTrace::add(const Sample &sample)
{
    const float value = sample.values[m_row];
    m_gap = m_gap || sample.afterGap;
    if (std::isnan(value)) {
        // Nothing is drawn for a NaN, but the gap is remembered until the next number, which then
        // starts a new line unless it falls in the same bucket.
        m_gap = true;
        return {};
    }
    const QPointF point(double(sample.time), double(value));
    const qint64 bucket = sample.time / m_width;
    TraceStep step;
    if (m_drawing && bucket == m_bucket) {
        // A gap inside the bucket is narrower than a pixel: the line goes on.
        m_gap = false;
        if (point.y() >= m_low.y() && point.y() <= m_high.y())
            return {};
        // Counted before the low or high point changes, since it is the number of points now on
        // the chart. A bucket showing 5 that gets 8 drops one point and appends 5, 8; a later 3
        // drops two and appends 8, 3.
        step.dropLast = int(bucketPoints().size());
        if (point.y() < m_low.y())
            m_low = point;
        else
            m_high = point;
    } else {
        step.newLine = !m_drawing || m_gap;
        m_drawing = true;
        m_gap = false;
        m_bucket = bucket;
        m_low = m_high = point;
    }
    step.points = bucketPoints();
    return step;
}

QList<QPointF> TTrace::bucketPoints() const
{
    if (m_low == m_high)
        return {m_low};
    // The two points go out in time order, so the line does not run backwards within a bucket.
    if (m_low.x() < m_high.x())
        return {m_low, m_high};
    return {m_high, m_low};
}
