// Trends: samples from the input-state frames the console decodes, the
// window's chart lines, and the CSV file.
#include "app/trends_window.h"
#include "chatter.h"
#include "rig.h"
#include "sim_rig.h"

#include <QCategoryAxis>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QTextDocument>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

// An input-state frame: 29 fields, "1" to "29" unless changed.
static QByteArray frame(const QMap<int, QByteArray> &changed = {})
{
    QByteArrayList f;
    for (int i = 0; i < RowCount; ++i)
        f << changed.value(i, QByteArray::number(i < 20 ? i + 1 : i % 2));  // readings, then states
    return '!' + f.join('\x1E') + "@@@@\r\n";
}

static TTrends *trendsOf(Rig &rig)
{
    return TTrends::of(&rig.form);
}

static int pointCount(const QList<QLineSeries *> &lines)
{
    int n = 0;
    for (QLineSeries *line : lines)
        n += line->count();
    return n;
}

// Waits until a new sample would fall into a bucket of its own while the
// window shows everything (buckets of a few milliseconds during a test).
static void nextMoment(const TSampleStore &store)
{
    if (!store.isEmpty())
        QTRY_VERIFY(QDateTime::currentMSecsSinceEpoch() > store.last().time + 4);
}

static bool arrives(Rig &rig, const QByteArray &bytes)
{
    nextMoment(trendsOf(rig)->store);
    return rig.deviceSays(bytes);
}

// Opens the window as a user does: the "Trends" item of the menu bar.
static TTrendsWindow *openWindow(TFormProgram &form)
{
    QAction *item = form.findChild<QAction *>(u"MenuTrends"_s);
    if (!item || !form.MainMenu->actions().contains(item))
        return nullptr;
    item->trigger();
    return TTrends::of(&form)->window;
}

// Saves the samples through "Save as CSV…" into dir; the file's lines.
static QList<QByteArray> savedLines(Rig &rig, TTrendsWindow *window, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"trends.csv"_s);
    rig.modals.expect(Modals::saveAs(path));
    window->SaveBtn->click();
    QFile saved(path);
    if (!savesEnded(window) || !saved.open(QIODevice::ReadOnly))
        return {};
    return saved.readAll().split('\n');
}

class TestTrends : public QObject {
    Q_OBJECT
private slots:
    // One sample per frame that arrives, not per decoding of the console.
    void samplesComeFromArrivingFramesOnly()
    {
        Rig rig;
        rig.open();
        const TSampleStore &store = trendsOf(rig)->store;
        QVERIFY(rig.deviceSays(frame({{5, "3100"}})));
        QCOMPARE(store.size(), 1);
        QVERIFY(rig.deviceSays("OK\r\n"));  // decodes the same frame again
        QCOMPARE(rig.form.StringGrid1->Cells(1, 6), u"3100"_s);
        QCOMPARE(store.size(), 1);

        QVERIFY(rig.deviceSays(frame({{5, "3200"}, {12, "-600"}})));
        QCOMPARE(store.size(), 2);
        QCOMPARE(store.last().cell(5), "3200");
        QVERIFY(std::isnan(store.last().values[12]));

        rig.form.ClearBtn->click();  // the console goes, the samples stay
        QCOMPARE(store.size(), 2);
        QVERIFY(rig.deviceSays(frame()));
        QCOMPARE(store.size(), 3);
        QVERIFY(!store.last().afterGap);

        rig.form.OpenComBtn->click();  // closed: a marker without readings ...
        QCOMPARE(store.size(), 4);
        QVERIFY(store.last().portClosed);
        QVERIFY(std::isnan(store.last().values[5]));
        QCOMPARE(rig.open(), StateRequestBytes);  // ... and open again
        QVERIFY(rig.deviceSays(frame()));
        QCOMPARE(store.size(), 5);
        QVERIFY(store.last().afterGap);
    }

    // Samples keep coming while Trends is open on any tab; where none came
    // for a while the line breaks; another device starts its own stretch,
    // named on the chart and in the CSV. The device talks meanwhile.
    void gapsAndDevicesAreShown()
    {
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        const TSampleStore &store = trendsOf(rig)->store;
        TTrendsWindow *window = openWindow(rig.form);
        QVERIFY(window);
        QByteArrayList settings(42, "1");
        settings[6] = "Garage";
        QVERIFY(rig.deviceSays("*" + settings.join('\x1e') + "####\r\n"));

        // Auto refresh every second, then another tab in front: the device is
        // still asked, and each answer is a sample.
        rig.form.PageControl->setCurrentWidget(rig.form.ControlPanel);
        rig.form.EditS->setText(u"1"_s);
        QTest::mouseClick(rig.form.AutoRefresh, Qt::LeftButton);
        QVERIFY(rig.form.AutoRefresh->isChecked());
        rig.form.PageControl->setCurrentWidget(rig.form.GsmConfiguration);
        window->show();
        QByteArray asked;
        QVERIFY(QTest::qWaitFor(
            [&] {
                asked += rig.device.readAvailable(50);
                return asked.count("inpread\r\n") >= 2;
            },
            10000));
        rig.form.PageControl->setCurrentWidget(rig.form.ControlPanel);
        QTest::mouseClick(rig.form.AutoRefresh, Qt::LeftButton);
        QVERIFY(!rig.form.AutoRefresh->isChecked());

        // Samples every 100 ms, then nothing for seconds: the next sample
        // starts a new line.
        for (int i = 0; i < 4; ++i) {
            QTest::qWait(100);
            QVERIFY(arrives(rig, frame()));
        }
        QVERIFY(!store.last().afterGap);
        const qsizetype lines = window->lines(5).size();
        QTest::qWait(2500);
        QVERIFY(arrives(rig, frame()));
        QVERIFY(store.last().afterGap);
        QCOMPARE(window->lines(5).size(), lines + 1);

        // Another device on another port.
        PtyDevice other;
        rig.form.OpenComBtn->click();
        rig.form.ComBox->setCurrentText(other.path());
        rig.form.OpenComBtn->click();
        QVERIFY(other.read(StateRequestBytes.size()).startsWith(StateRequestBytes));
        nextMoment(store);
        other.write(frame());
        QTRY_VERIFY(!store.last().portClosed);
        QCOMPARE(store.deviceName(store.last().device), other.path());
        QCOMPARE(window->lines(5).size(), lines + 2);
        auto *devices = qobject_cast<QCategoryAxis *>(
            window->ChartView->chart()->axes(Qt::Horizontal).last());
        QVERIFY(devices && devices->isVisible());
        // The new device's stretch is too short yet for its name.
        const QStringList labels = devices->categoriesLabels();
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels[0], u"1. Garage"_s);
        QVERIFY(labels[1].startsWith(u"2."_s) || labels[1].trimmed().isEmpty());

        QTemporaryDir dir;
        QList<QByteArray> devicesInCsv;
        for (const QByteArray &line : savedLines(rig, window, dir).mid(1)) {
            const QByteArray device = line.split(',').value(1);
            if (!line.isEmpty() && devicesInCsv.value(devicesInCsv.size() - 1) != device)
                devicesInCsv << device;
        }
        QCOMPARE(devicesInCsv, (QList<QByteArray>{"Garage (" + rig.device.path().toUtf8() + ")",
                                                  "port closed", other.path().toUtf8()}));
    }

    // A new NAME while the port stays open is the same device renamed: the
    // title and the label above the chart follow it, and its lines go on.
    void renameNamesTheSameDevice()
    {
        Rig rig;
        rig.open();
        TTrendsWindow *window = openWindow(rig.form);
        QVERIFY(window);
        const QString port = rig.device.path();
        QCOMPARE(window->windowTitle(), u"Trends — "_s + port);
        QByteArrayList settings(42, "1");
        const auto named = [&](const QByteArray &name) {
            settings[6] = name;
            return rig.deviceSays("*" + settings.join('\x1e') + "####\r\n");
        };
        QVERIFY(named("Garage"));
        QCOMPARE(window->windowTitle(), u"Trends — Garage ("_s + port + u')');
        QVERIFY(arrives(rig, frame()));
        QVERIFY(named("Gate"));
        QCOMPARE(window->windowTitle(), u"Trends — Gate ("_s + port + u')');
        QVERIFY(arrives(rig, frame()));
        const TSampleStore &store = trendsOf(rig)->store;
        QCOMPARE(store.deviceStarts().size(), 1);
        QVERIFY(!store.last().afterGap);
        QCOMPARE(window->lines(5).size(), 1);
        QCOMPARE(pointCount(window->lines(5)), 2);
    }

    // Each device's label above the chart stays within its stretch, however
    // short, so labels never overlap, in a wide window and a narrow one.
    void deviceLabelsNeverOverlap()
    {
        TSampleStore store;
        constexpr qint64 Start = 1797429787125;
        const auto stretch = [&](const QString &port, const QString &name, qint64 from, qint64 to) {
            store.setDevice(port, {});
            store.setDevice(port, name);
            for (qint64 t = from; t <= to; t += 1000)
                store.add(makeSample(Start + t, {}));
        };
        stretch(u"/dev/ttyUSB0"_s, u"Garage by the north gate"_s, 0, 100'000);
        stretch(u"/dev/ttyUSB1"_s, u"Barn"_s, 101'000, 110'000);
        stretch(u"/dev/ttyUSB2"_s, u"Boiler room"_s, 111'000, 112'000);
        stretch(u"/dev/ttyUSB3"_s, u"Pump house"_s, 113'000, 200'000);
        TTrendsWindow window(store, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const int width : {960, 500}) {
            window.resize(width, 500);
            QTRY_COMPARE(window.ChartView->chart()->plotArea().width() < 500, width == 500);
            QCoreApplication::processEvents();
            // The labels as drawn: text items beginning with a turn's number.
            QList<QRectF> drawn;
            QStringList texts;
            for (QGraphicsItem *item : window.ChartView->scene()->items()) {
                auto *text = dynamic_cast<QGraphicsTextItem *>(item);
                if (!text || !text->isVisible()
                    || !QRegularExpression(u"^\\d\\."_s).match(text->toPlainText()).hasMatch())
                    continue;
                const qreal margin = text->document()->documentMargin();
                drawn << text->sceneBoundingRect().adjusted(margin, 0, -margin, 0);
                texts << text->toPlainText();
            }
            QVERIFY2(texts.size() >= 2, qPrintable(texts.join(u" | "_s)));
            QVERIFY2(texts.filter(u"1. Ga"_s).size() == 1, qPrintable(texts.join(u" | "_s)));
            for (qsizetype i = 0; i < drawn.size(); ++i)
                for (qsizetype j = i + 1; j < drawn.size(); ++j)
                    QVERIFY2(!drawn[i].intersects(drawn[j]),
                             qPrintable(texts[i] + u" overlaps "_s + texts[j]));
        }
    }

    // The window: default rows, a line per stretch without gaps, the last
    // value in the legend, rows picked and dropped, pause and follow, ranges.
    void windowDrawsTheShownRows()
    {
        Rig rig;
        rig.open();
        QVERIFY(rig.deviceSays(frame({{12, "215"}})));
        TTrendsWindow *window = openWindow(rig.form);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(rig.form.PageControl->count(), 6);  // a window, not a tab

        QStringList checked;
        for (int row = 0; row < RowCount; ++row)
            if (window->SeriesList->item(row)->checkState() == Qt::Checked)
                checked << RowTitles[row];
        QCOMPARE(checked, (QStringList{u"Vin"_s, u"PT100"_s, u"DTH t"_s, u"DTH w"_s, u"DS1"_s, u"DS2"_s,
                                       u"DS3"_s}));

        // It opens on everything: the time axis spans the samples there are.
        QCOMPARE(window->RangeBox->currentText(), u"All"_s);
        QVERIFY(arrives(rig, frame({{12, "-600"}})));  // DS1 unplugged ...
        QVERIFY(arrives(rig, frame({{12, "216"}})));   // ... and back
        QVERIFY(arrives(rig, frame({{12, "217"}})));
        QCOMPARE(window->lines(5).size(), 1);
        QCOMPARE(pointCount(window->lines(5)), 4);
        QCOMPARE(window->lines(12).size(), 2);
        QCOMPARE(window->lines(12).first()->points(),
                 QList<QPointF>{QPointF(double(trendsOf(rig)->store.at(0).time), 215)});
        QCOMPARE(window->lines(12).last()->count(), 2);
        const auto *span = qobject_cast<QDateTimeAxis *>(
            window->ChartView->chart()->axes(Qt::Horizontal).first());
        QVERIFY(span);
        QCOMPARE(span->min().toMSecsSinceEpoch(), trendsOf(rig)->store.at(0).time);
        QVERIFY(span->max().toMSecsSinceEpoch()
                >= trendsOf(rig)->store.last().time);  // a second at least

        // The list is the legend: every row with its latest value.
        QCOMPARE(window->SeriesList->item(12)->text(), u"DS1: 217"_s);
        QCOMPARE(window->SeriesList->item(28)->text(), u"OUT4: 0"_s);
        QVERIFY(arrives(rig, frame({{13, "-600"}, {3, " "}})));
        QCOMPARE(window->SeriesList->item(13)->text(), u"DS2: n/a"_s);
        QCOMPARE(window->SeriesList->item(3)->text(), u"INP2A (ADC): n/a"_s);
        QCOMPARE(window->SeriesList->item(12)->checkState(), Qt::Checked);

        window->SeriesList->item(5)->setCheckState(Qt::Unchecked);
        window->SeriesList->item(24)->setCheckState(Qt::Checked);
        QVERIFY(window->lines(5).isEmpty());
        QCOMPARE(pointCount(window->lines(24)), 5);

        window->PauseBtn->click();
        QCOMPARE(window->PauseBtn->text(), u"Resume"_s);
        QVERIFY(arrives(rig, frame({{24, "0"}})));
        QCOMPARE(pointCount(window->lines(24)), 5);  // held still
        window->PauseBtn->click();
        QCOMPARE(window->PauseBtn->text(), u"Pause"_s);
        QCOMPARE(pointCount(window->lines(24)), 6);  // follows again, with what came meanwhile
        QVERIFY(arrives(rig, frame()));
        QCOMPARE(pointCount(window->lines(24)), 7);

        auto *time = qobject_cast<QDateTimeAxis *>(
            window->ChartView->chart()->axes(Qt::Horizontal).first());
        QVERIFY(time);
        window->RangeBox->setCurrentIndex(0);  // last 5 min
        QCOMPARE(time->min().msecsTo(time->max()), 5 * 60 * 1000);
        QCOMPARE(time->max().toMSecsSinceEpoch(), trendsOf(rig)->store.last().time);
    }

    void saveWritesEverySampleAndAFailedSaveKeepsTheOldFile()
    {
        Rig rig;
        rig.open();
        QVERIFY(rig.deviceSays(frame()));
        QVERIFY(rig.deviceSays(frame({{12, "-600"}})));
        TTrendsWindow *window = openWindow(rig.form);
        QVERIFY(window);
        QTemporaryDir dir;
        const QList<QByteArray> lines = savedLines(rig, window, dir);
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                                          | QFile::WriteOther;
        QCOMPARE(QFileInfo(dir.filePath(u"trends.csv"_s)).permissions() & others, QFile::Permissions());
        QCOMPARE(lines.size(), 4);  // header, two samples, nothing after the last line end
        QVERIFY(lines[0].startsWith("time,device,Vin (ADC),PT1000 (ADC),"));
        QVERIFY(lines[2].endsWith(",12,,14,15,16,17,18,19,20,0,1,0,1,0,1,0,1,0\r"));

        // A name typed without a suffix gets the CSV filter's ".csv"; with
        // "All files" chosen, the name stays as typed.
        const auto typeName = [&dir](const QString &name, const QString &filter) {
            return [&dir, name, filter](QWidget *dialog) {
                auto *files = qobject_cast<QFileDialog *>(dialog);
                if (!files)
                    return;
                files->setDirectory(dir.path());
                files->selectNameFilter(filter);
                Modals::saveAs(name)(files);
            };
        };
        rig.modals.expect(typeName(u"typed"_s, u"CSV files (*.csv)"_s));
        window->SaveBtn->click();
        QVERIFY(rig.modals.answered());
        QVERIFY(savesEnded(window));
        QVERIFY(QFile::exists(dir.filePath(u"typed.csv"_s)));
        QVERIFY(!QFile::exists(dir.filePath(u"typed"_s)));
        rig.modals.expect(typeName(u"plain"_s, u"All files (*)"_s));
        window->SaveBtn->click();
        QVERIFY(rig.modals.answered());
        QVERIFY(savesEnded(window));
        QVERIFY(QFile::exists(dir.filePath(u"plain"_s)));

        // A name at the length limit: no temporary file can be made beside it.
        const QString longPath = dir.filePath(QString(255, u'n'));
        QFile old(longPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        rig.modals.expect(Modals::saveAs(longPath));
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        window->SaveBtn->click();
        QVERIFY(rig.modals.answered());
        QVERIFY(rig.modals.seen.last().text.startsWith(u"Could not save the trends to "_s));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), "old"_ba);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // With the simulated device: every "Refresh" brings one sample, and the
    // chart's lines hold them all. PELMORA_TRENDS_PNG names a picture of
    // the window to write.
    void refreshesWithTheSimulatorGrowTheLines()
    {
        SimRig rig({u"--logged-in"_s});
        QVERIFY(rig.sim.started());
        TFormProgram &form = rig.form;
        rig.open();
        const TSampleStore &store = TTrends::of(&form)->store;
        // The count starts from what the state requests gave, once all
        // their answers have come.
        QVERIFY2(rig.consoleHas(endMarker(ReplyKind::NumberList) + "\r\n"),
                 rig.form.Memo->bytes().right(300).constData());
        const qsizetype first = store.size();
        TTrendsWindow *window = openWindow(form);
        QVERIFY(window);
        window->RangeBox->setCurrentIndex(2);
        for (int tick = 1; tick <= 5; ++tick) {
            nextMoment(store);
            form.odswiez->click();
            QVERIFY2(QTest::qWaitFor([&] { return store.size() >= first + tick; }, 20000),
                     qPrintable(u"no sample after Refresh %1; the console ends: "_s.arg(tick)
                                + QString::fromLatin1(form.Memo->bytes().right(200))));
            QCOMPARE(store.size(), first + tick);
        }
        for (int row : {5, 6, 10, 11})
            QCOMPARE(pointCount(window->lines(row)), first + 5);
        QVERIFY(rig.modals.unexpected.isEmpty());
        if (const QString png = qEnvironmentVariable("PELMORA_TRENDS_PNG"); !png.isEmpty())
            QVERIFY(window->grab().save(png));
    }
};

QTEST_MAIN(TestTrends)
#include "tst_trends.moc"
