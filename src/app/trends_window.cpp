#include "app/trends_window.h"

#include "app/accessibility.h"
#include "app/background_save.h"

#include "app/dialogs.h"
#include "app/form_program.h"
#include "console/console_memo.h"
#include "link/lazserial.h"

#include <QBoxLayout>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QValueAxis>

#include <limits>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// About one bucket a pixel of a wide chart.
constexpr qint64 Buckets = 1000;

// The time ranges of RangeBox; 0 is everything kept.
constexpr qint64 RangeMs[] = {5 * 60 * 1000, 60 * 60 * 1000, 0};

const int DefaultRows[] = {5, 6, 10, 11, 12, 13, 14};  // Vin, PT100, DTH t, DTH w, DS1-DS3

// Rows of one kind share a value axis.
enum Group { Adc, Supply, Temperature, Analog, Humidity, States };
const char *const GroupTitles[] = {"ADC",
                                   "Vin",
                                   QT_TRANSLATE_NOOP("TTrendsWindow", "Temperature"),
                                   "INP1A-INP3A",
                                   QT_TRANSLATE_NOOP("TTrendsWindow", "Humidity"),
                                   QT_TRANSLATE_NOOP("TTrendsWindow", "Inputs, outputs")};

Group groupOf(int row)
{
    if (row <= 4)
        return Adc;
    if (row == 5)
        return Supply;
    if (row >= 7 && row <= 9)
        return Analog;
    if (row == 11)
        return Humidity;
    if (row >= 20)
        return States;
    return Temperature;  // PT100, DTH t, DS1-DS8
}

// Colours far apart, given to the shown rows in turn.
const QColor Palette[] = {0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd,
                          0x17becf, 0x8c564b, 0xe377c2, 0xbcbd22, 0x7f7f7f};

// Room kept on either side of a device label.
constexpr qreal LabelPadding = 4;

// The label of a device's turn on the chart, within room pixels so that
// labels never overlap: "2. Garage", shortened, the number alone, or blank.
// Labels must differ: a device that comes back gets its turn's number, and
// a blank label its own count of blanks.
QString deviceLabel(int turn, const QString &name, qreal room, const QFontMetricsF &metrics)
{
    const QString number = QString::number(turn) + u'.';
    const QString whole = number + u' ' + name;
    if (metrics.horizontalAdvance(whole) <= room)
        return whole;
    const QString shortened = metrics.elidedText(whole, Qt::ElideRight, room);
    if (shortened.size() > number.size() + 2)  // a letter of the name at least
        return shortened;
    if (metrics.horizontalAdvance(number) <= room)
        return number;
    return QString(turn, u' ');
}

QIcon swatch(const QColor &color)
{
    QPixmap square(12, 12);
    square.fill(color);
    return QIcon(square);
}

// Applies a trace's step to a line of the chart, changing only the points
// that change.
void apply(QLineSeries *line, const TraceStep &step)
{
    const int keep = line->count() - step.dropLast;
    int i = 0;
    for (; i < step.points.size() && keep + i < line->count(); ++i)
        line->replace(keep + i, step.points[i]);
    if (keep + i < line->count())
        line->removePoints(keep + i, line->count() - keep - i);
    for (; i < step.points.size(); ++i)
        line->append(step.points[i]);
    line->setPointsVisible(line->count() == 1);  // a lone reading between gaps
}

}  // namespace

// ---------------------------------------------------------------------------

void TFormProgram::wireTrends()
{
    auto *trends = new TTrends(this);
    connect(this, &TFormProgram::SettingsFrameArrived, trends, &TTrends::settingsArrived);
    connect(LazSerial, &TLazSerial::Closed, trends, &TTrends::portClosed);
    connect(LazSerial, &TLazSerial::PortLost, trends, &TTrends::portClosed);
    auto *item = new QAction(TTrendsWindow::tr("&Trends"), MainMenu);
    item->setObjectName(u"MenuTrends"_s);
    MainMenu->insertAction(MenuItem9, item);
    connect(item, &QAction::triggered, trends, &TTrends::showWindow);
}

TTrends::TTrends(TFormProgram *form) : QObject(form), m_form(form) {}

TTrends *TTrends::of(TFormProgram *form)
{
    return form->findChild<TTrends *>(QString(), Qt::FindDirectChildrenOnly);
}

void TTrends::inputStateFrame(const QList<QByteArray> &fields)
{
    store.add(makeSample(QDateTime::currentMSecsSinceEpoch(), fields));
    emit sampleAdded();
}

// The device is the port opened, named once its settings come.
void TTrends::portOpened()
{
    store.markGap();
    store.setDevice(TLazSerial::systemPath(m_form->LazSerial->Device), {});
    emit deviceChanged();
}

void TTrends::settingsArrived()
{
    const QString name = QString::fromUtf8(m_form->Settings.NAME.trimmed());
    if (!m_form->LazSerial->Active() || name.isEmpty())
        return;
    store.setDevice(TLazSerial::systemPath(m_form->LazSerial->Device), name);
    emit deviceChanged();
}

void TTrends::portClosed()
{
    if (store.portClosed(QDateTime::currentMSecsSinceEpoch()))
        emit sampleAdded();
}

bool TTrends::windowShown() const
{
    return window && window->isVisible();
}

void TTrends::showWindow()
{
    if (!window) {
        window = new TTrendsWindow(store, m_form);
        connect(this, &TTrends::sampleAdded, window, &TTrendsWindow::sampleAdded);
        connect(this, &TTrends::deviceChanged, window, &TTrendsWindow::deviceChanged);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// ---------------------------------------------------------------------------

struct TTrendsWindow::Row {
    QColor color;
    QList<QLineSeries *> lines;
    TTrace trace;
};

TTrendsWindow::TTrendsWindow(const TSampleStore &store, QWidget *parent)
    : QWidget(parent, Qt::Window), m_store(store)
{
    setObjectName(u"TrendsWindow"_s);
    resize(960, 600);

    SeriesList = new QListWidget;
    SeriesList->setObjectName(u"SeriesList"_s);
    SeriesList->setFixedWidth(170);
    SeriesList->setAccessibleName(tr("Values shown"));
    for (int row = 0; row < RowCount; ++row) {
        auto *item = new QListWidgetItem(QString(RowTitles[row]), SeriesList);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(
            std::ranges::find(DefaultRows, row) != std::end(DefaultRows) ? Qt::Checked : Qt::Unchecked);
    }
    installAccessibility();  // before the range box: it is named by its accessible name
    RangeBox = new QComboBox;
    RangeBox->setObjectName(u"RangeBox"_s);
    RangeBox->addItems({tr("Last 5 min"), tr("Last hour"), tr("All")});
    RangeBox->setCurrentIndex(2);  // everything: a new session's samples fill the chart
    RangeBox->setAccessibleName(tr("Time shown"));
    PauseBtn = new QPushButton(tr("Pause"));
    PauseBtn->setObjectName(u"PauseBtn"_s);
    PauseBtn->setCheckable(true);
    PauseBtn->setToolTip(tr("Holds the chart still; samples are still kept."));
    SaveBtn = new QPushButton(tr("Save as CSV…"));
    SaveBtn->setObjectName(u"SaveBtn"_s);
    CountLabel = new QLabel;
    CountLabel->setObjectName(u"CountLabel"_s);

    m_chart = new QChart;
    m_chart->legend()->hide();  // the list of rows is the legend
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_time = new QDateTimeAxis;
    m_time->setFormat(u"HH:mm:ss"_s);
    m_time->setTickCount(7);
    m_chart->addAxis(m_time, Qt::AlignBottom);
    // Above the chart, once a second device has come: which device each
    // stretch of time is from, with a line where one gives way to the next.
    m_devices = new QCategoryAxis;
    m_devices->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    m_devices->setGridLineVisible(true);
    m_devices->setGridLinePen(QPen(Qt::darkGray, 1, Qt::DashLine));
    m_devices->setVisible(false);
    m_chart->addAxis(m_devices, Qt::AlignTop);
    ChartView = new QChartView(m_chart);
    ChartView->setObjectName(u"ChartView"_s);
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setAccessibleName(tr("Chart"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(RangeBox);
    bar->addWidget(PauseBtn);
    bar->addStretch();
    bar->addWidget(CountLabel);
    bar->addWidget(SaveBtn);
    auto *right = new QVBoxLayout;
    right->addLayout(bar);
    right->addWidget(ChartView, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(SeriesList);
    layout->addLayout(right, 1);

    connect(SeriesList, &QListWidget::itemChanged, this, &TTrendsWindow::rebuild);  // a tick
    connect(RangeBox, &QComboBox::currentIndexChanged, this, &TTrendsWindow::rebuild);
    connect(PauseBtn, &QPushButton::toggled, this, [this](bool paused) {
        PauseBtn->setText(paused ? tr("Resume") : tr("Pause"));
        if (!paused)
            rebuild();
    });
    connect(SaveBtn, &QPushButton::clicked, this, guarded(this, [this] { saveCsv(); }));
    // The device labels fit the plot's width.
    connect(m_chart, &QChart::plotAreaChanged, this, [this](const QRectF &plot) {
        if (plot.width() != m_labelsWidth)
            showDevices();
    });
    rebuild();
    deviceChanged();
}

// The title names the device the samples come from now; the labels above
// the chart take a new name at once.
void TTrendsWindow::deviceChanged()
{
    const QString device = m_store.currentDeviceName();
    setWindowTitle(device.isEmpty() ? tr("Trends") : tr("Trends — %1").arg(device));
    showDevices();
}

TTrendsWindow::~TTrendsWindow() = default;

const QList<QLineSeries *> &TTrendsWindow::lines(int row) const
{
    static const QList<QLineSeries *> none;
    return m_rows[row] ? m_rows[row]->lines : none;
}

// Draws the shown rows anew from the samples in the chosen range.
void TTrendsWindow::rebuild()
{
    m_chart->removeAllSeries();
    for (QValueAxis *&axis : m_axes) {
        if (axis)
            m_chart->removeAxis(axis);
        delete std::exchange(axis, nullptr);
    }
    const qint64 range = RangeMs[RangeBox->currentIndex()];
    m_to = m_store.isEmpty() ? QDateTime::currentMSecsSinceEpoch() : m_store.last().time;
    m_from = range || m_store.isEmpty() ? m_to - range : m_store.at(0).time;
    m_bucketMs = qMax<qint64>(1, (m_to - m_from) / Buckets);
    m_gapRevision = m_store.gapRevision();

    QList<int> shown;
    const QSignalBlocker quiet(SeriesList);  // itemChanged is for ticks
    for (int row = 0; row < RowCount; ++row) {
        m_rows[row].reset();
        QListWidgetItem *item = SeriesList->item(row);
        if (item->checkState() != Qt::Checked) {
            item->setIcon(swatch(Qt::transparent));
            continue;
        }
        const QColor color = Palette[shown.size() % std::size(Palette)];
        item->setIcon(swatch(color));
        shown << row;
        m_rows[row].reset(new Row{color, {}, TTrace(row, m_bucketMs)});
    }
    // The points first, then one line object each: no redraw per point.
    std::array<QList<QList<QPointF>>, RowCount> points;
    for (qsizetype i = m_store.indexAt(m_from); i < m_store.size(); ++i) {
        for (int row : shown) {
            const TraceStep step = m_rows[row]->trace.add(m_store.at(i));
            if (step.newLine)
                points[row].append(QList<QPointF>());
            if (!step.isEmpty())
                step.applyTo(points[row].last());
        }
    }
    for (int row : shown) {
        for (const QList<QPointF> &part : points[row]) {
            QLineSeries *line = newLine(row);
            line->replace(part);
            line->setPointsVisible(part.size() == 1);
            m_rows[row]->lines << line;
        }
    }
    follow();
}

void TTrendsWindow::sampleAdded()
{
    if (PauseBtn->isChecked())
        return showLastValues();
    if (std::exchange(m_gapRevision, m_store.gapRevision()) != m_store.gapRevision())
        return rebuild();  // a gap found behind the chart's end
    const Sample &sample = m_store.last();
    // A range of everything keeps its buckets until it has grown to twice
    // as many as it started with.
    if (RangeMs[RangeBox->currentIndex()] == 0 && (sample.time - m_from) / m_bucketMs > 2 * Buckets)
        return rebuild();
    for (int row = 0; row < RowCount; ++row) {
        if (!m_rows[row])
            continue;
        Row &r = *m_rows[row];
        const TraceStep step = r.trace.add(sample);
        if (step.newLine)
            r.lines << newLine(row);
        if (!step.isEmpty())
            apply(r.lines.last(), step);
    }
    follow();
}

// Moves the time axis to the newest sample and lets go of lines that have
// left the range on the left.
void TTrendsWindow::follow()
{
    const qint64 range = RangeMs[RangeBox->currentIndex()];
    if (!m_store.isEmpty()) {
        m_to = m_store.last().time;
        m_from = range ? m_to - range : m_store.at(0).time;
    }
    m_time->setRange(QDateTime::fromMSecsSinceEpoch(m_from),
                     QDateTime::fromMSecsSinceEpoch(qMax(m_to, m_from + 1000)));
    const qint64 span = m_to - m_from;
    m_time->setFormat(span > 24 * 3600 * 1000 ? u"dd.MM HH:mm"_s
                      : span < 60 * 1000      ? u"HH:mm:ss.zzz"_s
                                              : u"HH:mm:ss"_s);
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (!row)
            continue;
        while (!row->lines.isEmpty() && row->lines.first()->points().last().x() < qreal(m_from)) {
            QLineSeries *gone = row->lines.takeFirst();
            m_chart->removeSeries(gone);
            delete gone;
        }
        if (row->lines.isEmpty())
            continue;
        // One point before the range keeps the line running in from the edge.
        QLineSeries *first = row->lines.first();
        int before = 0;
        while (before < first->count() && first->at(before).x() < qreal(m_from))
            ++before;
        if (before > 1)
            first->removePoints(0, before - 1);
    }
    showDevices();
    fitAxes();
    showLastValues();
}

// The devices' stretches of the time range on the axis above the chart.
void TTrendsWindow::showDevices()
{
    const QList<TSampleStore::DeviceStart> &starts = m_store.deviceStarts();
    const bool several = starts.size() > 1 && starts[1].time >= 0;
    m_devices->setVisible(several);
    if (!several)
        return;
    for (const QString &label : m_devices->categoriesLabels())
        m_devices->remove(label);
    const qint64 to = qMax(m_to, m_from + 1000);
    m_devices->setRange(qreal(m_from), qreal(to));
    m_devices->setStartValue(qreal(m_from));
    m_labelsWidth = m_chart->plotArea().width();
    const qreal pixelsPerMs = m_labelsWidth / qreal(to - m_from);
    const QFontMetricsF metrics(m_devices->labelsFont());
    qint64 last = m_from;  // each stretch ends after the one before
    for (qsizetype i = 0; i < starts.size() && starts[i].time >= 0; ++i) {
        const bool next = i + 1 < starts.size() && starts[i + 1].time >= 0;
        const qint64 end = std::max(next ? starts[i + 1].time : to, last + 1);
        if (next && end <= m_from)
            continue;
        const qreal room = qreal(end - last) * pixelsPerMs - 2 * LabelPadding;
        last = end;
        m_devices->append(
            deviceLabel(int(i + 1), m_store.deviceName(starts[i].device, false), room, metrics),
            qreal(end));
    }
}

// Each value axis spans the lines on it.
void TTrendsWindow::fitAxes()
{
    std::array<double, std::size(GroupTitles)> low, high;
    low.fill(qInf());
    high.fill(-qInf());
    for (int row = 0; row < RowCount; ++row) {
        if (!m_rows[row])
            continue;
        const int group = groupOf(row);
        for (QLineSeries *line : m_rows[row]->lines) {
            for (const QPointF &p : line->points()) {
                low[group] = qMin(low[group], p.y());
                high[group] = qMax(high[group], p.y());
            }
        }
    }
    for (size_t group = 0; group < m_axes.size(); ++group) {
        QValueAxis *axis = m_axes[group];
        if (!axis)
            continue;
        if (low[group] > high[group])
            low[group] = 0, high[group] = 1;
        else if (low[group] == high[group])
            low[group] -= 1, high[group] += 1;
        // A new range redraws every line on the axis: keep the one there
        // while it holds the lines and they fill at least half of it.
        const double span = axis->max() - axis->min();
        if (low[group] >= axis->min() && high[group] <= axis->max()
            && high[group] - low[group] >= span / 2)
            continue;
        axis->setRange(low[group], high[group]);
        axis->applyNiceNumbers();
    }
}

// The list of rows is the legend: each row with its colour and latest value.
void TTrendsWindow::showLastValues()
{
    const QSignalBlocker quiet(SeriesList);  // itemChanged is for ticks
    for (int row = 0; row < RowCount; ++row) {
        const QByteArrayView value = m_store.isEmpty() ? QByteArrayView() : m_store.last().cell(row);
        SeriesList->item(row)->setText(
            QString(RowTitles[row]) + u": "_s
            + (value.isEmpty() ? tr("n/a", "no reading") : QString::fromLatin1(value)));
    }
    CountLabel->setText(tr("%n samples", nullptr, int(m_store.size())));
}

QLineSeries *TTrendsWindow::newLine(int row)
{
    auto *line = new QLineSeries;
    line->setPen(QPen(m_rows[row]->color, 1.5));
    m_chart->addSeries(line);
    line->attachAxis(m_time);
    line->attachAxis(axisOf(row));
    return line;
}

QValueAxis *TTrendsWindow::axisOf(int row)
{
    QValueAxis *&axis = m_axes[groupOf(row)];
    if (!axis) {
        const auto count = std::ranges::count_if(m_axes, [](QValueAxis *a) { return a; });
        axis = new QValueAxis;
        axis->setTitleText(tr(GroupTitles[groupOf(row)]));
        axis->setLabelFormat(u"%g"_s);
        axis->setLinePenColor(m_rows[row]->color);
        m_chart->addAxis(axis, count % 2 ? Qt::AlignRight : Qt::AlignLeft);
    }
    return axis;
}

void TTrendsWindow::saveCsv()
{
    // Like the console's Save: the name chosen is the file written, no question;
    // with the CSV filter, a name typed without a suffix gets ".csv".
    const QString csvFilter = tr("CSV files (*.csv)");
    QFileDialog dialog(this, tr("Save as CSV"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters({csvFilter, tr("All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().first();
    if (dialog.selectedNameFilter() == csvFilter && QFileInfo(path).suffix().isEmpty())
        path += u".csv"_s;
    // The samples up to now, a few thousand lines a piece; the oldest may be
    // dropped meanwhile, so the place is kept as a time.
    struct Place {
        bool header = true;
        qint64 after = std::numeric_limits<qint64>::min();  // time of the last sample written
        qint64 end;                                         // time of the last sample to write
        qsizetype done = 0, total;
    };
    auto place = std::make_shared<Place>();
    place->end = m_store.isEmpty() ? place->after : m_store.last().time;
    place->total = m_store.size();
    const TSampleStore &store = m_store;
    auto next = [place, &store] {
        constexpr qsizetype Rows = 4096;
        QByteArray text;
        if (std::exchange(place->header, false))
            text = csvHeader();
        const qsizetype from = place->after == std::numeric_limits<qint64>::min()
                                   ? 0
                                   : store.indexAt(place->after + 1);
        const qsizetype to = std::min(from + Rows, store.indexAt(place->end + 1));
        if (from < to) {
            appendCsvRows(text, store, from, to, QTimeZone::systemTimeZone());
            place->after = store.at(to - 1).time;
            place->done += to - from;
        }
        return text;
    };
    auto progress = [place] {
        return place->total ? int(std::min<qint64>(1000, place->done * 1000 / place->total)) : 0;
    };
    //: what is saved, in "Could not save %1 to %2"
    TBackgroundSave::start(this, tr("the trends"), path, next, progress);
}
