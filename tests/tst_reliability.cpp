// Faults a serial tool meets every day: a cable pulled mid-frame, again and
// again; garbage at full speed; a line that never ends.
#include "app/dialogs.h"
#include "console/console_memo.h"
#include "link/lazserial.h"
#include "app/trends_window.h"
#include "decode/samples_core.h"
#include "port_link.h"
#include "tabs.h"
#include "test_random.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <ctime>
#include <memory>

using namespace Qt::StringLiterals;

// The boxes seen, for a failure's message.
static QString boxes(const Modals &modals, int round)
{
    QStringList texts;
    for (const Modals::Seen &seen : modals.seen.mid(modals.seen.size() - 3))
        texts << seen.text;
    for (const Modals::Seen &seen : modals.unexpected)
        texts << u"unexpected: "_s + seen.text;
    return u"round %1: "_s.arg(round) + texts.join(u" | "_s);
}

// CPU time of this process: the window and everything it runs.
static double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The CPU the process uses over one quiet second of its event loop.
static double cpuOverAQuietSecond()
{
    const double before = cpuSeconds();
    QTest::qWait(1000);
    return cpuSeconds() - before;
}

constexpr qsizetype MiB = 1024 * 1024;
constexpr qsizetype GarbageSize = 50 * MiB;
constexpr qsizetype LongLineSize = 100 * MiB;

static const QString LostMessageStart = u"The connection to "_s;

// Worst lateness of a 10 ms timer that the window itself causes: the
// longest its thread worked between two ticks, which is how long the user
// would wait for it to react. Processor time rather than wall time, so that
// other programs on a busy machine do not count against the window.
class LatenessProbe {
public:
    LatenessProbe()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = threadCpuMs();
            worst_ = std::max(worst_, now - last_);
            last_ = now;
        });
        last_ = threadCpuMs();
        timer_.start(10);
    }
    qint64 worstMs() const { return worst_; }

private:
    static qint64 threadCpuMs()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    }

    QTimer timer_;
    qint64 last_ = 0;
    qint64 worst_ = 0;
};

// Sanitizer builds run several times slower and pause for their own
// bookkeeping: there the window's lateness is not held to the bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// The window never held the thread for a whole second: a step whose work
// grows with the console (a re-layout or copy of all of it) takes seconds at
// these sizes. How short the stalls are is a figure of bench/console_ingest,
// not of this test, which must hold beside a build on a loaded machine.
static bool responsive(const LatenessProbe &probe)
{
    return Sanitized || probe.worstMs() <= 1000;
}

// Garbage as a broken line or a wrong baud rate gives it: random bytes with
// NUL, 0x1E, CR without LF, broken and split UTF-8, runs of start and marker
// characters. withLogout: runs of '-' long enough to end in a logout marker;
// without, '-' never comes four in a row, not even where two such pieces
// are sent one after the other, so the console must keep every byte.
static QByteArray garbage(qsizetype size, bool withLogout, QRandomGenerator &rng)
{
    static const QByteArray pieces[] = {
        "\0"_ba,           "\x1E"_ba,     "\r"_ba,   "\xC3"_ba, "\xE2\x82"_ba,
        "\xF0\x9F\x98"_ba, "\xBF\xBF"_ba, "****"_ba, "!!!!"_ba, "^^^"_ba,
        "####"_ba,         "@@@@"_ba,     "&&&&"_ba, "#@&#"_ba, "ok\r\n"_ba,
    };
    QByteArray out;
    out.reserve(size + 16);
    const auto add = [&](char c) {
        out += c;
        if (!withLogout && out.endsWith("----"))
            out.back() = '.';
    };
    while (out.size() < size) {
        const quint32 pick = rng.bounded(32);
        if (pick < std::size(pieces)) {
            for (const char c : pieces[pick])
                add(c);
        } else if (pick == 31 && withLogout) {
            out += "----"_ba;
        } else {
            for (int i = 0; i < 16; ++i)
                add(char(rng.bounded(256)));
        }
    }
    out.resize(size);
    if (!withLogout && out.endsWith('-'))
        out.back() = '.';
    return out;
}

// Another program's output: random bytes, with the marker and start
// characters, the field separator and the end markers of the frames among
// them; '-' never four in a row.
static QByteArray markedBytes(qsizetype size, QRandomGenerator &rng)
{
    static const QByteArray marks = "-#@&*!^\x1E"_ba;
    static const QByteArray endMarkers[] = {"####"_ba, "@@@@"_ba, "&&&&"_ba};
    QByteArray out;
    out.reserve(size + 4);
    while (out.size() < size) {
        const quint32 pick = rng.bounded(1024);
        if (pick == 0)
            out += endMarkers[rng.bounded(3)];
        else if (pick <= 16)
            out += marks[rng.bounded(int(marks.size()))];
        else
            out += char(rng.bounded(256));
        while (out.endsWith("----"))
            out[out.size() - 1] = '.';
    }
    return out;
}

// Runs the event loop until the console holds `size` bytes or `timeoutMs`
// has passed, then warns how far the console and the device got. Unlike
// QTest::qWaitFor it never sleeps, so the port is read as fast as the
// window can. `device` is the one writing, the rig's own unless another
// took its place.
static bool waitForConsole(Rig &rig, qsizetype size, int timeoutMs, const PtyDevice *device = nullptr)
{
    if (!device)
        device = &rig.device;
    TConsoleMemo *memo = rig.form.Memo;
    if (memo->bytes().size() >= size)
        return true;
    QEventLoop loop;
    QObject::connect(memo, &TConsoleMemo::Change, &loop, [&] {
        if (memo->bytes().size() >= size)
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    if (memo->bytes().size() >= size)
        return true;
    qWarning(
        "the console holds %lld of %lld bytes after %d ms; the device wrote %lld in the background, %d "
        "unread by the program; the port is %s",
        qlonglong(memo->bytes().size()), qlonglong(size), timeoutMs, qlonglong(device->writtenSoFar()),
        device->unread(), rig.form.LazSerial->Active() ? "open" : "closed");
    return false;
}

// Chooses an item of the console's context menu, as a right click and a
// click on the item do; returns how long the item took.
static qint64 chooseFromContextMenu(TConsoleMemo *memo, const QString &item)
{
    qint64 tookMs = -1;
    QTimer::singleShot(0, memo, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text() == item && action->isEnabled()) {
                QElapsedTimer took;
                took.start();
                action->trigger();
                tookMs = took.elapsed();
            }
        }
        menu->close();
    });
    const QPoint at(10, 10);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, memo->viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo->viewport(), &click);
    return tookMs;
}

// Everything that the device's frames fill, as shown: the grids, the status
// bar, the output marks, the settings and their edits, the numbers, the
// samples and the login status.
static QStringList deviceState(const TFormProgram &f)
{
    QStringList shown;
    for (TStringGrid *grid : {f.StringGrid1, f.StringGrid2, f.StringGrid3})
        for (int r = 1; r <= 12; ++r)
            shown << grid->Cells(1, r);
    for (QLabel *panel : {f.PanelInputs, f.PanelOutputs, f.PanelLogin})
        shown << panel->text();
    for (int i = 0; i < f.CheckOUT->count(); ++i)
        shown << QString::number(f.CheckOUT->Checked(i));
    for (const SettingsField &field : SettingsFields)
        shown << QString::fromLatin1(field.name) + u'=' + QString::fromUtf8(f.Settings.*field.member);
    for (QLineEdit *edit : {f.EdAPN, f.EdUser, f.EdPWD, f.EdURL, f.EdTime1})
        shown << edit->text();
    for (int i = 0; i < f.ListBoxNumRead1->count(); ++i)
        shown << f.ListBoxNumRead1->item(i)->text();
    const TSampleStore &samples = TTrends::of(const_cast<TFormProgram *>(&f))->store;
    shown << u"samples: %1"_s.arg(samples.size());
    return shown;
}

class TestReliability : public QObject {
    Q_OBJECT
private slots:
    // The cable is pulled in the middle of a frame, 100 times in one run,
    // with a command going out while the port is being lost: a button, an
    // auto-refresh tick, or the logout path's login and state requests. The
    // loss is told once a round, and a command of the user's (the typed
    // line, the code) is reported as not sent; the tick says no more.
    void pulledCableMidFrameHundredTimes()
    {
        Rig rig;
        rig.form.EditS->setText(u"3600"_s);  // ticks are run by hand below
        QByteArray console;
        for (int round = 0; round < 100; ++round) {
            const int way = round % 4;
            auto device = std::make_unique<PtyDevice>();
            rig.form.ComBox->setCurrentText(device->path());
            rig.form.OpenComBtn->click();
            QCOMPARE(device->read(StateRequestBytes.size()), StateRequestBytes);
            QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: CONNECTED"_s);
            if (round == 0) {
                // The control panel in front with auto refresh on (its tick
                // is run by hand below).
                rig.form.PageControl->setCurrentWidget(rig.form.ControlPanel);
                rig.form.AutoRefresh->click();
                QVERIFY(rig.form.AutoRefresh->isChecked());
                QCOMPARE(device->read(18), "setread\r\ninpread\r\n"_ba);
            }

            const QByteArray part = "!12\x1E"
                                    "34\x1E"
                                    + QByteArray::number(round)
                                    + "\x1E"
                                      "5";
            const qsizetype before = rig.form.Memo->bytes().size();
            device->write(part);
            QTRY_COMPARE(rig.form.Memo->bytes().size(), before + part.size());
            console += part;

            const Modals::Action lostBox = Modals::press(QMessageBox::Ok);  // once a round
            if (way != 3)
                rig.modals.expect(lostBox);
            switch (way) {
            case 0:
                device->hangUp();
                break;
            case 1:
                device->hangUp();
                rig.modals.expect(Modals::press(QMessageBox::Ok));  // "help" was not sent
                rig.form.ComboBox->setEditText(u"help"_s);
                rig.form.SendBtn->click();
                break;
            case 2:
                device->hangUp();
                // A tick, as the timer's connection runs it.
                guarded(&rig.form, [&] { rig.form.TimerAutoRefreshTimer(); })();
                break;
            case 3: {
                // The device logs the user out and is gone while the code
                // box is open; the login and the state requests follow.
                rig.modals.expect([&](QWidget *box) {
                    device->hangUp();
                    Modals::type(u"1234"_s)(box);
                });
                rig.modals.expect(lostBox);
                rig.modals.expect(Modals::press(QMessageBox::Ok));  // the code was not sent
                device->write("\r\n----\r\n");
                console.clear();
                break;
            }
            }
            QVERIFY2(rig.modals.answered(), qPrintable(boxes(rig.modals, round)));
            QTRY_VERIFY(!rig.form.LazSerial->Active());
            QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: NOT CONNECT"_s);
            QCOMPARE(rig.form.Memo->bytes(), console);
            if (round == 0 || round == 99)
                QVERIFY2(cpuOverAQuietSecond() < 0.25, "the window keeps working after the loss");
        }
        QVERIFY(rig.modals.unexpected.isEmpty());
        int lost = 0;
        for (const Modals::Seen &seen : rig.modals.seen)
            lost += seen.text.startsWith(LostMessageStart);
        QCOMPARE(lost, 100);
        int notSent = 0;
        for (const Modals::Seen &seen : rig.modals.seen)
            notSent += seen.text.startsWith(u"The command was not sent: the port "_s);
        QCOMPARE(notSent, 50);                            // the typed line and the code, each told once
        QCOMPARE(rig.modals.seen.size(), 100 + 25 + 50);  // and the 25 code boxes
    }

    // Garbage through the real port at full speed: every byte in the console,
    // no dialog, and the window never stalls.
    void garbageAtFullSpeed()
    {
        Rig rig;
        rig.open();
        // A first piece shown before the clock runs: the fonts for its
        // scripts are loaded once, on first sight.
        TestRandom rng(1);
        const QByteArray first = garbage(64 * 1024, false, rng);
        QVERIFY(rig.deviceSays(first));
        rig.form.Memo->viewport()->repaint();
        const QByteArray stream = garbage(GarbageSize, false, rng);
        LatenessProbe probe;
        rig.device.writeInBackground(stream);
        QVERIFY(waitForConsole(rig, first.size() + stream.size(), 120000));
        QVERIFY(rig.device.writtenInBackground(1000));
        QVERIFY(rig.form.Memo->bytes() == first + stream);
        QVERIFY(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty());
        QVERIFY2(responsive(probe), qPrintable(u"late by %1 ms"_s.arg(probe.worstMs())));
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: CONNECTED"_s);
    }

    // Garbage that holds logout markers: each one at the end of an arrival
    // brings the code box, but one at a time, never one inside another.
    void garbageWithLogoutMarkersPromptsOneAtATime()
    {
        Rig rig;
        rig.open();
        int prompts = 0;
        QStringList wrong;
        rig.modals.expectAny([&](QWidget *dialog) {
            ++prompts;
            int open = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                open += w->isVisible() && w->isModal();
            if (open != 1 || !qobject_cast<QInputDialog *>(dialog))
                wrong << dialog->windowTitle();
            Modals::cancel()(dialog);
        });
        TestRandom rng(2);
        const QByteArray stream = garbage(MiB, true, rng);
        rig.device.writeInBackground(stream);
        QVERIFY(rig.device.writtenInBackground(120000));
        // A single marker at the end: no logout, and the console then holds
        // what came after the last one.
        rig.device.write("\r\nEND#");
        QVERIFY(QTest::qWaitFor(
            [&] {
                return rig.form.Memo->bytes().endsWith("\r\nEND#") && !QApplication::activeModalWidget();
            },
            60000));
        QVERIFY(stream.endsWith(rig.form.Memo->bytes().chopped(6)));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u", "_s)));
        QVERIFY(prompts >= 1);
        QVERIFY(prompts <= stream.count("----"));
        // Every prompt was cancelled: logged out, or in again where a frame
        // followed the last logout marker.
        const QString status = rig.form.PanelLogin->text();
        QVERIFY2(status == u"Login status: LOG OUT"_s || status == u"Login status: LOG IN"_s,
                 qPrintable(status));
    }

    // The port comes back, but another program's terminal is behind it now
    // and pours out bytes with marker characters among them: all of it is
    // console text, nothing of it becomes the device's state, and the status
    // bar says that this is no Pelmora, until a frame of the device's comes.
    void anotherProgramsBytesAreNotTheDevice()
    {
        Rig rig;
        PortLink link;
        link.pointTo(rig.device.path());
        rig.form.ComBox->setCurrentText(link.path);
        rig.form.OpenComBtn->click();
        QCOMPARE(rig.device.read(StateRequestBytes.size()), StateRequestBytes);
        const QByteArray inputs = "!3150\x1E"
                                  "1900\x1E"
                                  "512\x1E"
                                  "1024\x1E"
                                  "2048\x1E"
                                  "1230\x1E"
                                  "215\x1E"
                                  "125\x1E"
                                  "250\x1E"
                                  "500\x1E"
                                  "231\x1E"
                                  "456\x1E"
                                  "215\x1E-600\x1E-600\x1E-600\x1E-600\x1E-600\x1E-600\x1E-600\x1E"
                                  "0\x1E"
                                  "1\x1E"
                                  "0\x1E"
                                  "0\x1E"
                                  "1\x1E"
                                  "0\x1E"
                                  "0\x1E"
                                  "0\x1E"
                                  "1@@@@\r\n";
        QVERIFY(rig.deviceSays(inputs));
        QVERIFY(rig.deviceSays(settingsFrame({{"CODE", "1234"},
                                              {"NAME", "Barn"},
                                              {"TIME", "5"},
                                              {"GPRSAPN", R"("apn","user","pass")"},
                                              {"HTTPURL", "example.org/a"}})));
        QVERIFY(rig.deviceSays("^+48600100200\x1E+48600100201\x1E\x1E&&&&\r\n"));
        QCOMPARE(rig.form.PanelLogin->text(), u"Login status: LOG IN"_s);

        link.pull(rig.device);
        QTRY_VERIFY(rig.form.TimerReconnect->isActive());
        PtyDevice other;
        link.pointTo(other.path());
        QCOMPARE(other.read(StateRequestBytes.size(), 5000), StateRequestBytes);
        const QStringList before = deviceState(rig.form);
        const QByteArray console = rig.form.Memo->bytes();

        TestRandom rng(3);
        const QByteArray stream = markedBytes(256 * 1024, rng);
        other.writeInBackground(stream);
        QVERIFY(other.writtenInBackground(60000));
        QVERIFY(waitForConsole(rig, console.size() + stream.size(), 60000, &other));
        QVERIFY(rig.form.Memo->bytes() == console + stream);
        QCOMPARE(deviceState(rig.form), before);
        QTRY_VERIFY_WITH_TIMEOUT(rig.form.PanelNotPelmora->isVisible(), 15000);
        QCOMPARE(rig.form.PanelNotPelmora->text(), u"This does not look like a Pelmora"_s);
        QVERIFY(rig.form.PanelNotPelmora->toolTip().contains(link.path));
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: CONNECTED"_s);
        QVERIFY(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty());

        other.write("\r\n" + inputs);
        QTRY_VERIFY(!rig.form.PanelNotPelmora->isVisible());
        QCOMPARE(rig.form.StringGrid1->Cells(1, 1), u"3150"_s);
    }

    // A device line that never ends: the window keeps answering, the text can
    // be scrolled, selected and copied whole.
    void lineWithoutEnd_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::newRow("10 MiB") << 10 * MiB;
        QTest::newRow("100 MiB") << LongLineSize;
    }
    void lineWithoutEnd()
    {
        QFETCH(qsizetype, size);
        Rig rig;
        rig.open();
        const QByteArray piece = "endless \xC5\xBC line #@& ";  // split UTF-8 on the way too
        QByteArray stream = piece.repeated(size / piece.size() + 1);
        stream.truncate(size);
        LatenessProbe probe;
        rig.device.writeInBackground(stream);
        QVERIFY(waitForConsole(rig, size, 120000));
        QVERIFY(rig.device.writtenInBackground(1000));
        QVERIFY(rig.form.Memo->bytes() == stream);
        QVERIFY2(responsive(probe), qPrintable(u"late by %1 ms"_s.arg(probe.worstMs())));

        // Scrolled to the start, as the scroll bar's top does.
        TConsoleMemo *memo = rig.form.Memo;
        memo->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(memo->verticalScrollBar()->value(), 0);
        QVERIFY(QString::fromUtf8(stream.first(TConsoleMemo::MaxSegment)).startsWith(memo->lineText(0)));

        // A drag over the first lines selects them.
        QWidget *view = memo->viewport();
        const int row = QFontMetrics(memo->font()).height();
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(1, 2 + row / 2));
        QTest::mouseMove(view, QPoint(view->width() / 2, 2 + 2 * row + row / 2));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width() / 2, 2 + 2 * row + row / 2));
        QCOMPARE(memo->selectionStart(), 0);
        QVERIFY(memo->selectionEnd() > 0);
        QCOMPARE(memo->selectedText(), QString::fromUtf8(stream.first(memo->selectionEnd())));

        // All of it to the clipboard within a second, or a message that it
        // is too large.
        QGuiApplication::clipboard()->setText(u"before"_s);
        QVERIFY(chooseFromContextMenu(memo, u"Select All"_s) >= 0);
        const bool tooLarge = size > TConsoleMemo::MaxCopy;
        if (tooLarge)
            rig.modals.expect(Modals::press(QMessageBox::Ok));
        const qint64 copyMs = chooseFromContextMenu(memo, u"Copy"_s);
        QVERIFY(copyMs >= 0);
        QVERIFY(rig.modals.answered() && rig.modals.unexpected.isEmpty());
        if (tooLarge) {
            QVERIFY(rig.modals.seen.last().text.startsWith(
                u"The selection is too large to copy: 100.0 MiB"_s));
            QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
        } else {
            QVERIFY2(Sanitized || copyMs <= 1000, qPrintable(u"copying took %1 ms"_s.arg(copyMs)));
            QVERIFY(QGuiApplication::clipboard()->text() == QString::fromUtf8(stream));
        }
        QGuiApplication::clipboard()->clear();
    }
};

QTEST_MAIN(TestReliability)
#include "tst_reliability.moc"
