// Receive path at the serial line's pace: the real window, its console first
// filled through the port at full speed, then the device stream at 115200
// baud (11,520 bytes/s). Prints the program's share of one core.
//
//   line_rate [--fill-mib N] [--seconds S] [--tick-ms T] [--seed S]
//             (default 50 MiB, 20 s, 10 ms, seed 1)
//
// Two paced phases: the stream's random pieces of 64-4096 bytes, each when
// its last byte is due; and what a serial adapter hands over every --tick-ms
// (default 10 ms, about 115 bytes), which makes many more, smaller arrivals.
// After each, the same pace into a bare poll-and-read loop shows what the
// wake-ups alone cost on this machine. The writers are separate processes,
// so their time is not counted. Exit status 1 when the console does not
// hold exactly the bytes written.
#include "stream.h"

#include <sys/resource.h>

using namespace bench;

namespace {

double elapsed(const timeval &a, const timeval &b)
{
    return double(b.tv_sec - a.tv_sec) + double(b.tv_usec - a.tv_usec) / 1e6;
}

struct Usage {
    double wall, cpu;
    rusage ru;
};

Usage usage()
{
    Usage u {monotonicSeconds(), processCpuSeconds(), {}};
    getrusage(RUSAGE_SELF, &u.ru);
    return u;
}

}  // namespace

int main(int argc, char **argv)
{
    constexpr double LineRate = 11520;  // bytes per second at 115200 baud, 8N1
    const qint64 fill = qint64(option(argc, argv, "--fill-mib", 50) * double(MiB));
    const double seconds = option(argc, argv, "--seconds", 20);
    const auto seed = std::uint64_t(option(argc, argv, "--seed", 1));
    const int tick = int(option(argc, argv, "--tick-ms", 10));
    if (fill < 0 || seconds < 1 || tick < 1) {
        std::fprintf(stderr, "usage: line_rate [--fill-mib N] [--seconds S (>= 1)] [--tick-ms T (>= 1)] [--seed S]\n");
        return 2;
    }

    Pty pty, bare;
    Writer writer, bareWriter;
    if (pty.master < 0 || bare.master < 0 || !writer.start(pty.master, seed)
        || !bareWriter.start(bare.master, seed)) {
        std::fprintf(stderr, "FAIL: no pseudo-terminal or writer process\n");
        return 2;
    }
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    TFormProgram form;
    failOnDialogs(&form, &writer);
    openWindowOrExit(form, pty, {&writer, &bareWriter});
    TConsoleMemo *memo = form.Memo;
    qint64 arrivals = 0;
    QObject::connect(memo, &TConsoleMemo::Change, &form, [&] { ++arrivals; });
    // Paints of the console's view: how often the view caught up.
    struct PaintCounter : QObject {
        qint64 paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } painted;
    memo->viewport()->installEventFilter(&painted);

    const double f0 = monotonicSeconds();
    writer.fullSpeed(fill);
    if (!waitForConsole(memo, fill)) {
        std::fprintf(stderr, "FAIL: the console stopped growing while filling\n");
        writer.kill();
        return 1;
    }
    std::printf("line_rate: console filled with %.0f MiB through %s in %.1f s; paced phases of %.0f s at %.0f bytes/s\n",
                double(fill) / MiB, qPrintable(pty.path), monotonicSeconds() - f0, seconds, LineRate);
    // The event loop as in use: QTest::qWait would poll every 10 ms.
    auto idle = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    idle(1000);  // the view has caught up

    const qint64 phaseBytes = qint64(LineRate * seconds);
    // Bytes at the pace into a bare poll-and-read loop on a second terminal:
    // what waking up for each arrival costs on this machine before any work.
    auto bareReader = [&](int tickMs) -> qint64 {
        bareWriter.paced(phaseBytes, LineRate, tickMs);
        qint64 got = 0, reads = 0;
        while (got < phaseBytes) {
            pollfd p {bare.slave, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0)
                return -1;
            char buffer[32768];
            const ssize_t n = ::read(bare.slave, buffer, sizeof buffer);
            if (n <= 0)
                return -1;
            got += n;
            ++reads;
        }
        return reads;
    };

    std::printf("%-26s %8s %8s %8s %9s %8s %7s   %s\n", "CPU share of one core", "total", "user", "system",
                "switches", "arrivals", "paints", "target <= 3%");
    auto row = [](const char *what, const Usage &a, const Usage &b, qint64 arrivals, qint64 paints, bool judged) {
        const double wall = b.wall - a.wall;
        const double total = 100 * (b.cpu - a.cpu) / wall;
        std::printf("%-26s %7.2f%% %7.2f%% %7.2f%% %8.0f/s %8lld %7s   %s\n", what, total,
                    100 * elapsed(a.ru.ru_utime, b.ru.ru_utime) / wall, 100 * elapsed(a.ru.ru_stime, b.ru.ru_stime) / wall,
                    double(b.ru.ru_nvcsw - a.ru.ru_nvcsw + b.ru.ru_nivcsw - a.ru.ru_nivcsw) / wall, qlonglong(arrivals),
                    paints < 0 ? "-" : QByteArray::number(paints).constData(),
                    judged ? (total <= 3 ? "met" : "MISSED") : "");
    };
    {
        const Usage u0 = usage();
        idle(2000);
        row("no arrivals (2 s)", u0, usage(), 0, 0, false);
    }
    for (const int tickMs : {0, tick}) {
        const QByteArray how = tickMs ? "every " + QByteArray::number(tickMs) + " ms, bytes due"
                                      : QByteArray("pieces of 64-4096 bytes");
        const qint64 target = memo->bytes().size() + phaseBytes;
        const qint64 arrivals0 = arrivals, paints0 = painted.paints;
        const Usage u0 = usage();
        writer.paced(phaseBytes, LineRate, tickMs);
        if (!waitForConsole(memo, target)) {
            std::fprintf(stderr, "FAIL: the console stopped growing during the paced phase\n");
            writer.kill();
            return 1;
        }
        row(how.constData(), u0, usage(), arrivals - arrivals0, painted.paints - paints0, true);

        const Usage b0 = usage();
        const qint64 reads = bareReader(tickMs);
        if (reads < 0) {
            std::fprintf(stderr, "FAIL: the bare reader got no bytes\n");
            return 1;
        }
        row("  bare reader, same pace", b0, usage(), reads, -1, false);
    }
    bareWriter.stop();
    writer.stop();

    const qint64 mismatch = firstMismatch(memo->bytes(), seed);
    if (mismatch >= 0) {
        std::printf("console check: FAILED, first difference at %lld\n", qlonglong(mismatch));
        return 1;
    }
    std::printf("console check: %lld bytes, equal to the bytes written\n", qlonglong(memo->bytes().size()));
    return 0;
}
