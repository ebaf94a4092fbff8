// Cost of one receive-and-decode step (append to the console, which runs the
// reply decoder into the controls) with consoles of 1 KB, 1 MB and 100 MB.
// The step must cost the same whatever the console holds.
#include "app/form_program.h"
#include "console/console_memo.h"
#include "stream.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

// The first twelve values are base + their row.
static QByteArray inputFrame(int base = 1000)
{
    QList<QByteArray> fields;
    for (int i = 0; i < 29; ++i)
        fields << QByteArray::number(i < 12 ? base + i : (i < 20 ? -600 : i % 2));
    return "!" + fields.join('\x1E') + "@@@@\r\n";
}

static QByteArray settingsFrame()
{
    QList<QByteArray> fields;
    for (int i = 0; i < 42; ++i)
        fields << "value " + QByteArray::number(i);
    fields[19] = "\"internet\",\"user\",\"pass\"";
    return "*" + fields.join('\x1E') + "####\r\n";
}

int main(int argc, char *argv[])
{
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    TFormProgram form;
    form.show();

    const QByteArray filler = QByteArray("Pelmora 1.42 uptime 00:12:34 signal 21 vin 12.3 ok\r\n")
                                  .repeated(20000);
    const QByteArray line = "VIN: 1234 PT1000: 221 INP1A: 125 INP2A: 246 INP3A: 511\r\n";
    const struct {
        const char *name;
        QByteArray last;
    } ends[] = {
        {"plain text", line},
        {"input-state frame", inputFrame()},
        {"settings frame", settingsFrame()},
    };
    const qint64 sizes[] = {1000, 1000 * 1000, 100 * 1000 * 1000};
    const int steps = 4000;

    std::printf("receive-and-decode step: one arrival appended, the decoder runs over the end\n"
                "(median of 5 runs of %d steps; target: within 10%% across console sizes)\n",
                steps);
    for (const auto &end : ends) {
        double first = 0;
        for (qint64 size : sizes) {
            form.Memo->clear();
            while (form.Memo->bytes().size() + filler.size() < size)
                form.Memo->append(filler);
            form.Memo->append(QByteArray(size - form.Memo->bytes().size(), 'x'));
            QCoreApplication::processEvents();
            std::vector<double> runs;
            for (int run = 0; run < 5; ++run) {
                QElapsedTimer clock;
                clock.start();
                for (int i = 0; i < steps; ++i)
                    form.Memo->append(end.last);  // each arrival completes a new frame
                runs.push_back(double(clock.nsecsElapsed()) / 1000.0 / steps);
            }
            std::sort(runs.begin(), runs.end());
            const double us = runs[2];
            if (first == 0)
                first = us;
            std::printf("  %-18s console %9lld bytes: %7.2f us/step (%.2fx of 1 KB)\n", end.name,
                        qlonglong(size), us, us / first);
        }
    }

    // A device reports changing values: each frame then rewrites the grids,
    // the hidden list and the panels, and adds a Trends sample.
    std::vector<QByteArray> changing;
    for (int i = 0; i < steps; ++i)
        changing.push_back(inputFrame(i));
    form.Memo->clear();
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer clock;
        clock.start();
        for (const QByteArray &frame : changing)
            form.Memo->append(frame);
        QCoreApplication::processEvents();  // and what it repaints
        runs.push_back(double(clock.nsecsElapsed()) / 1000.0 / steps);
    }
    std::sort(runs.begin(), runs.end());
    std::printf("  %-18s console under 1 MB:      %7.2f us/step (new values in every frame)\n",
                "input-state frame", runs[2]);
    return 0;
}
