// The Trends window with a day of samples (86,400, one a second) and eight
// rows shown: the cost of one new sample (the chart's lines follow, then the
// chart is painted), for each range; the same on a plain Qt chart that holds
// every point; and the memory a sample takes in the store.
//
// PELMORA_TRENDS_PNG=file.png also writes a picture of the window showing
// the whole day.
#include "app/trends_window.h"
#include "stream.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QElapsedTimer>
#include <QLineSeries>
#include <QListWidget>
#include <QValueAxis>

#include <cmath>

namespace {

constexpr int Day = 86400;
constexpr int Rows[] = {0, 5, 6, 10, 11, 12, 13, 14};  // the default rows and Vin (ADC)

// Readings that wander like the simulated device's; DS3 is unplugged for
// a while, and the port is closed for ten minutes once.
class Readings {
public:
    explicit Readings(qint64 start) : time_(start) {}
    Sample next(TSampleStore &store)
    {
        ++n_;
        time_ += 1000;
        if (n_ == Day / 2) {
            store.markGap();
            time_ += 600 * 1000;
        }
        QList<QByteArray> f;
        for (int i = 0; i < RowCount; ++i) {
            value_[i] = std::clamp(value_[i] + double(int(rng_.below(7)) - 3), 0.0, 4095.0);
            f << QByteArray::number(500 + i * 40 + value_[i] / 10, 'f', i == 5 ? 2 : 0);
        }
        if (n_ % 20000 > 18000)
            f[14] = "-600";
        return makeSample(time_, f);
    }
    qint64 time() const { return time_; }

private:
    bench::SplitMix64 rng_{42};
    std::array<double, RowCount> value_{};
    qint64 time_;
    int n_ = 0;
};

struct Figures {
    double worstMs = 0, medianMs = 0, cpuMs = 0;
};

// Appends `count` samples, each followed by a paint of the chart.
template <typename Append>
Figures measure(int count, QWidget *paint, Append append)
{
    std::vector<double> wall;
    const double cpu0 = bench::processCpuSeconds();
    for (int i = 0; i < count; ++i) {
        QElapsedTimer clock;
        clock.start();
        append();
        paint->repaint();
        wall.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const double cpu = (bench::processCpuSeconds() - cpu0) * 1000 / count;
    std::sort(wall.begin(), wall.end());
    return {wall.back(), wall[wall.size() / 2], cpu};
}

void print(const char *name, const Figures &f)
{
    std::printf("  %-34s worst %8.2f ms   median %8.2f ms   CPU %8.2f ms/sample\n", name, f.worstMs,
                f.medianMs, f.cpuMs);
}

}  // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);

    // Memory: the store alone, filled with a day.
    const qint64 before = bench::residentBytes();
    TSampleStore store;
    Readings readings(QDateTime::currentMSecsSinceEpoch() - qint64(Day) * 1000);
    for (int i = 0; i < Day; ++i)
        store.add(readings.next(store));
    const qint64 after = bench::residentBytes();
    std::printf("store: %d samples, %.0f bytes per sample resident (%zu in the record, the rest\n"
                "the cell texts and the allocator); at the bound of %lld samples %.0f MiB\n",
                Day, double(after - before) / Day, sizeof(Sample), qlonglong(store.capacity()),
                double(after - before) / Day * double(store.capacity()) / bench::MiB);

    TTrendsWindow window(store, nullptr);
    window.resize(1200, 700);
    for (int row = 0; row < RowCount; ++row)
        window.SeriesList->item(row)->setCheckState(
            std::ranges::find(Rows, row) != std::end(Rows) ? Qt::Checked : Qt::Unchecked);
    window.show();
    QCoreApplication::processEvents();

    std::printf("one new sample, then a paint of the chart, 8 rows shown, %d samples kept:\n", Day);
    QWidget *view = window.ChartView->viewport();
    for (int range : {0, 1, 2}) {
        QElapsedTimer clock;
        clock.start();
        window.RangeBox->setCurrentIndex(range);
        view->repaint();
        const double rebuildMs = double(clock.nsecsElapsed()) / 1e6;
        int points = 0;
        for (int row : Rows)
            for (QLineSeries *line : window.lines(row))
                points += line->count();
        const Figures f = measure(300, view, [&] {
            store.add(readings.next(store));
            window.sampleAdded();
        });
        const QByteArray name = "Trends, " + window.RangeBox->currentText().toUtf8() + " ("
                                + QByteArray::number(points) + " points)";
        print(name.constData(), f);
        std::printf("  %-34s %8.2f ms to draw the range anew\n", "", rebuildMs);
    }
    if (const QString png = qEnvironmentVariable("PELMORA_TRENDS_PNG"); !png.isEmpty())
        window.grab().save(png);

    // Baseline: every point on the chart, one new point per line.
    auto *chart = new QChart;  // the view's scene owns it
    auto *time = new QDateTimeAxis;
    auto *value = new QValueAxis;
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(value, Qt::AlignLeft);
    value->setRange(0, 2000);
    QList<QLineSeries *> lines;
    for (int row : Rows) {
        auto *line = new QLineSeries;
        QList<QPointF> points;
        for (qsizetype i = store.size() - Day; i < store.size(); ++i)
            points << QPointF(double(store.at(i).time), double(store.at(i).values[row]));
        line->replace(points);
        chart->addSeries(line);
        line->attachAxis(time);
        line->attachAxis(value);
        lines << line;
    }
    QChartView plain(chart);
    plain.resize(1200, 700);
    plain.show();
    QCoreApplication::processEvents();
    const Figures f = measure(20, plain.viewport(), [&] {
        const Sample s = readings.next(store);
        for (int i = 0; i < lines.size(); ++i)
            lines[i]->append(double(s.time), double(s.values[Rows[i]]));
        time->setRange(QDateTime::fromMSecsSinceEpoch(s.time - qint64(Day) * 1000),
                       QDateTime::fromMSecsSinceEpoch(s.time));
    });
    print("plain chart, every point (691,200)", f);
    return 0;
}
