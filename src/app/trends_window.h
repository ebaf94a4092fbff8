// Trends: every input-state frame becomes a sample, from the device of the
// port open then; the Trends window shows the samples as a chart that
// follows them live, and saves them as CSV.
//
//   decodeInputStateFrame -> TTrends::inputStateFrame (new frames only)
//   -> TSampleStore -> sampleAdded -> TTrendsWindow: one step per shown row
#pragma once

#include "decode/samples_core.h"

#include <QObject>
#include <QWidget>

#include <array>
#include <memory>

class TFormProgram;
class TTrendsWindow;
class QCategoryAxis;
class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class QLabel;
class QLineSeries;
class QListWidget;
class QPushButton;
class QValueAxis;

// The samples of one main window, kept for the whole run.
class TTrends : public QObject {
    Q_OBJECT
public:
    explicit TTrends(TFormProgram *form);
    static TTrends *of(TFormProgram *form);

    // Adds a sample, unless the console is only decoding its frame again.
    void inputStateFrame(const QList<QByteArray> &fields);
    // The port has been opened: no line is drawn across the time it was
    // closed, and another port is another device.
    void portOpened();
    // A settings frame has come: its NAME names the device.
    void settingsArrived();
    // The port was closed or lost: a marker sample.
    void portClosed();
    // The window is open: auto refresh keeps the samples coming on any tab.
    bool windowShown() const;
    // Opens the window (made on first use) and brings it to the front.
    void showWindow();

    TSampleStore store;
    TTrendsWindow *window = nullptr;

signals:
    void sampleAdded();
    void deviceChanged();  // another device, or the current one (re)named

private:
    TFormProgram *m_form;
};

class TTrendsWindow : public QWidget {
    Q_OBJECT
public:
    TTrendsWindow(const TSampleStore &store, QWidget *parent);
    ~TTrendsWindow() override;

    QListWidget *SeriesList;  // per grid row: a tick, its colour and latest value
    QComboBox *RangeBox;      // last 5 min, last hour, all
    QPushButton *PauseBtn;    // checked: the chart stands still
    QPushButton *SaveBtn;     // "Save as CSV…"
    QLabel *CountLabel;
    QChartView *ChartView;

    // The chart's lines of one row, oldest first; empty when it is not shown.
    const QList<QLineSeries *> &lines(int row) const;

    void sampleAdded();
    void deviceChanged();
    void saveCsv();

private:
    struct Row;
    void rebuild();
    void follow();
    void fitAxes();
    void showDevices();
    void showLastValues();
    QLineSeries *newLine(int row);
    QValueAxis *axisOf(int row);

    const TSampleStore &m_store;
    QChart *m_chart;
    QDateTimeAxis *m_time;
    QCategoryAxis *m_devices;
    std::array<std::unique_ptr<Row>, RowCount> m_rows;
    std::array<QValueAxis *, 6> m_axes{};
    qint64 m_from = 0, m_to = 0;  // the time axis' range
    qint64 m_bucketMs = 1;
    int m_gapRevision = 0;    // the store's when the lines were drawn
    qreal m_labelsWidth = 0;  // the plot's width the device labels were fitted to
};
