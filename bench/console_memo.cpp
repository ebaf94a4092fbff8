// Console widget benchmark: cost of an append as the console fills, resident
// memory per console byte, cost of a paint and of showEnd on a full console.
//
//   console_memo [MiB]     (default 200)
//
// Each arrival is one append of 64-4096 bytes of device-like text (ASCII lines
// of 40-80 bytes ending in CR LF) followed by showEnd, as the window does,
// and one turn of the event loop (where the view catches up and paints).
#include "console/console_memo.h"
#include "stream.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using bench::MiB;
using bench::residentBytes;

// Device-like text, the same generator the receive-path benchmarks feed.
QByteArray deviceText(qint64 size, std::uint64_t seed)
{
    QByteArray out(size, Qt::Uninitialized);
    bench::DeviceStream(seed).read(out.data(), std::size_t(size));
    return out;
}

// CPU time of this thread: less disturbed by other programs than the clock.
qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct Window {
    const char *name;
    qint64 from, to;  // console size range, bytes
    qint64 calls = 0, bytes = 0, nsAppend = 0, nsTurn = 0, cpuTurn = 0;
};

}  // namespace

int main(int argc, char **argv)
{
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    const qint64 total = (argc > 1 ? QByteArray(argv[1]).toLongLong() : 200) * MiB;
    if (total < 2 * MiB) {
        std::fprintf(stderr, "usage: console_memo [MiB >= 2]\n");
        return 2;
    }

    QRandomGenerator rng(42);
    const QByteArray source = deviceText(16 * MiB, 42);

    TConsoleMemo memo;
    memo.resize(755, 156);
    memo.show();
    if (!QTest::qWaitForWindowExposed(&memo))
        return 1;
    app.processEvents();
    const qint64 rssBase = residentBytes();

    const qint64 win = std::min<qint64>(8 * MiB, total / 2);
    std::vector<Window> windows = {
        {"1 MiB", 1 * MiB, 1 * MiB + win},
        {"100 MiB", 100 * MiB, 100 * MiB + win},
        {"200 MiB", total - win, total},
    };
    std::vector<qint64> rssAt = {1 * MiB, 10 * MiB, 100 * MiB, 200 * MiB};
    std::vector<std::pair<qint64, qint64>> rssSeen;

    QElapsedTimer clock;
    clock.start();
    qint64 worstTurn = 0, worstAt = 0, src = 0, nsAll = 0;
    std::size_t nextRss = 0;
    while (memo.bytes().size() < total) {
        qint64 n = std::min<qint64>(rng.bounded(64, 4097), total - memo.bytes().size());
        if (src + n > source.size())
            src = 0;
        const qint64 size = memo.bytes().size();
        const qint64 c0 = threadCpuNs();
        const qint64 t0 = clock.nsecsElapsed();
        memo.append(QByteArrayView(source).sliced(src, n));
        memo.showEnd();
        const qint64 t1 = clock.nsecsElapsed();
        app.processEvents();
        const qint64 t2 = clock.nsecsElapsed();
        const qint64 c2 = threadCpuNs();
        src += n;
        nsAll += t2 - t0;
        if (t2 - t0 > worstTurn) {
            worstTurn = t2 - t0;
            worstAt = size;
        }
        for (Window &w : windows)
            if (size >= w.from && size < w.to) {
                ++w.calls;
                w.bytes += n;
                w.nsAppend += t1 - t0;
                w.nsTurn += t2 - t0;
                w.cpuTurn += c2 - c0;
            }
        while (nextRss < rssAt.size() && memo.bytes().size() >= rssAt[nextRss]) {
            rssSeen.emplace_back(memo.bytes().size(), residentBytes());
            ++nextRss;
        }
    }

    std::printf("console_memo: %lld MiB of device text in pieces of 64-4096 bytes, view 755x156\n",
                total / MiB);
    std::printf(
        "overall: %.1f MiB/s (append + showEnd + event loop turn), longest turn %.2f ms at %.0f MiB\n",
        double(total) / MiB / (double(nsAll) / 1e9), double(worstTurn) / 1e6, double(worstAt) / MiB);
    std::printf(
        "\nper call over %lld MiB: append + showEnd (wall); with the event loop turn where the view\n"
        "catches up and paints (wall, and CPU time of the thread):\n",
        win / MiB);
    for (const Window &w : windows) {
        if (!w.calls)
            continue;
        std::printf(
            "  console at %-8s %7.2f us %7.1f MiB/s | with turn %7.2f us %7.1f MiB/s | CPU %7.2f us %7.1f MiB/s\n",
            w.name, double(w.nsAppend) / 1e3 / double(w.calls),
            double(w.bytes) / MiB / (double(w.nsAppend) / 1e9), double(w.nsTurn) / 1e3 / double(w.calls),
            double(w.bytes) / MiB / (double(w.nsTurn) / 1e9), double(w.cpuTurn) / 1e3 / double(w.calls),
            double(w.bytes) / MiB / (double(w.cpuTurn) / 1e9));
    }
    std::printf("\nresident memory growth per console byte (VmRSS, base %.1f MiB):\n",
                double(rssBase) / MiB);
    for (const auto &[size, rss] : rssSeen)
        std::printf("  at %6.1f MiB: %.3f bytes/byte (+%.1f MiB)\n", double(size) / MiB,
                    double(rss - rssBase) / double(size), double(rss - rssBase) / MiB);

    // A paint of the end of the full console.
    app.processEvents();
    qint64 t = clock.nsecsElapsed();
    (void)memo.grab();
    const qint64 firstGrab = clock.nsecsElapsed() - t;
    constexpr int Grabs = 20;
    t = clock.nsecsElapsed();
    for (int i = 0; i < Grabs; ++i)
        (void)memo.grab();
    std::printf("\npaint (grab) at the end of %lld MiB: %.3f ms, first %.3f ms\n", total / MiB,
                double(clock.nsecsElapsed() - t) / 1e6 / Grabs, double(firstGrab) / 1e6);

    // showEnd from far away (the view catches up at once) and right after
    // another one (it only schedules).
    qint64 nsFar = 0;
    constexpr int Far = 10;
    for (int i = 0; i < Far; ++i) {
        memo.verticalScrollBar()->setValue(i * 1000);
        QTest::qWait(35);
        t = clock.nsecsElapsed();
        memo.showEnd();
        nsFar += clock.nsecsElapsed() - t;
    }
    constexpr int Near = 100000;
    t = clock.nsecsElapsed();
    for (int i = 0; i < Near; ++i)
        memo.showEnd();
    const qint64 nsNear = clock.nsecsElapsed() - t;
    std::printf("showEnd: %.3f ms when the view catches up, %.3f us when throttled\n",
                double(nsFar) / 1e6 / Far, double(nsNear) / 1e3 / Near);
    return 0;
}
