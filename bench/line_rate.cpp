// Receive path at the serial line's pace: the real window, its port fed at
// 115200 baud (11,520 bytes/s) the way a USB serial adapter hands bytes
// over, first with an empty console, then with one filled through the port
// at full speed. Prints the program's share of one core beside the floor:
// a bare read loop (a child reading a second terminal as `cat` does, paced
// the same way at the same time), their ratio, and the X server's share
// when the window is on an X display. Last, the floor for any Qt window
// that shows new text as often: a plain widget repainted at the rate the
// console was painted, with nothing read.
//
//   line_rate [--fill-mib N] [--seconds S] [--pieces MIN-MAX] [--tick-ms T]
//             [--rate B] [--seed S] [--log raw|text] [--times]
//   (default 50 MiB, 20 s, pieces of 16-256 bytes, 11520 bytes/s, seed 1)
//
// --pieces 64-4096 gives the large pieces of a fast adapter; --tick-ms T
// writes instead every T ms the bytes due by then. --rate slows the stream
// (for a profiler). A real window: QT_QPA_PLATFORM=xcb DISPLAY=:N line_rate.
// The writers and the bare reader are separate processes, so their time is
// not the program's. Exit status 1 when the console does not hold exactly
// the bytes written.
#include "stream.h"

#include "app/form_program.h"
#include "console/console_memo.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <sys/resource.h>

using namespace bench;
using namespace Qt::StringLiterals;

namespace {

double elapsed(const timeval &a, const timeval &b)
{
    return double(b.tv_sec - a.tv_sec) + double(b.tv_usec - a.tv_usec) / 1e6;
}

struct Usage {
    double wall, cpu, bare, x;
    rusage ru;
};

// The process that listens on the X display's local socket, or -1.
pid_t xServerPid()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !display.startsWith(':'))
        return -1;
    const QByteArray socket = "/tmp/.X11-unix/X" + display.mid(1).split('.').value(0);
    QFile sockets(u"/proc/net/unix"_s);
    if (!sockets.open(QIODevice::ReadOnly))
        return -1;
    QList<QByteArray> inodes;  // the listening socket, by path or abstract name
    for (const QByteArray &line : sockets.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 8 && (f[7] == socket || f[7] == '@' + socket))
            inodes << "socket:[" + f[6] + ']';
    }
    for (const QString &pid : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        if (pid.toInt() <= 0)
            continue;
        const QDir fds(u"/proc/%1/fd"_s.arg(pid));
        for (const QFileInfo &fd : fds.entryInfoList(QDir::System))
            if (inodes.contains(fd.symLinkTarget().section(u'/', -1).toUtf8()))
                return pid.toInt();
    }
    return -1;
}

}  // namespace

int main(int argc, char **argv)
{
    const double rate = option(argc, argv, "--rate", 11520);  // bytes per second at 115200 baud, 8N1
    const qint64 fill = qint64(option(argc, argv, "--fill-mib", 50) * double(MiB));
    const double seconds = option(argc, argv, "--seconds", 20);
    const auto seed = std::uint64_t(option(argc, argv, "--seed", 1));
    const int tick = int(option(argc, argv, "--tick-ms", 0));
    int pieceMin = 16, pieceMax = 256;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--pieces") == 0
            && std::sscanf(argv[i + 1], "%d-%d", &pieceMin, &pieceMax) != 2)
            pieceMin = 0;
    if (fill < 0 || seconds < 1 || tick < 0 || rate <= 0 || pieceMin < 1 || pieceMax < pieceMin
        || pieceMax > 1 << 20) {
        std::fprintf(stderr, "usage: line_rate [--fill-mib N] [--seconds S (>= 1)] [--pieces MIN-MAX] "
                             "[--tick-ms T] [--rate B] [--seed S]\n");
        return 2;
    }

    Device device(seed), bare(seed);
    Writer &writer = device.writer, &bareWriter = bare.writer;
    BareReader bareReader;
    if (!bareReader.start(bare.pty.slaveFd()))
        fail(2, "no bare reader process");
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    TFormProgram form;
    openWindow(form, device, &form);
    TConsoleMemo *memo = form.Memo;
    const QString logPath = startCapture(form, argc, argv);
    const pid_t xServer = xServerPid();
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
    auto usage = [&] {
        Usage u{monotonicSeconds(),
                processCpuSeconds(),
                bareReader.cpuSeconds(),
                xServer > 0 ? processCpuSeconds(xServer) : -1,
                {}};
        getrusage(RUSAGE_SELF, &u.ru);
        return u;
    };
    // The event loop as in use: QTest::qWait would poll every 10 ms.
    auto idle = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };

    const QByteArray how = tick ? "every " + QByteArray::number(tick) + " ms the bytes due"
                                : "pieces of " + QByteArray::number(pieceMin) + "-"
                                      + QByteArray::number(pieceMax) + " bytes";
    std::printf("line_rate: through %s, %s at %.0f bytes/s for %.0f s; window on %s%s\n",
                qPrintable(device.pty.path()), how.constData(), rate, seconds,
                qPrintable(QGuiApplication::platformName()),
                xServer > 0 ? qPrintable(u" (X server pid %1)"_s.arg(xServer)) : "");
    std::printf("%-30s %8s %8s %8s %9s %8s %7s %8s %7s %8s   %s\n", "CPU share of one core", "program",
                "user", "system", "switches", "reads", "paints", "bare", "ratio", "X server", "goal");
    // The goal holds for the line rate in the pieces a USB adapter hands over.
    const bool goalCase = rate == 11520 && !tick && pieceMin == 16 && pieceMax == 256;
    auto row = [&](const char *what, const Usage &a, const Usage &b, qint64 reads, qint64 paints,
                   bool judged) {
        const double wall = b.wall - a.wall;
        const double total = 100 * (b.cpu - a.cpu) / wall;
        const double bareShare = 100 * (b.bare - a.bare) / wall;
        const double x = a.x < 0 || b.x < 0 ? -1 : 100 * (b.x - a.x) / wall;
        // At the real rate: program <= 1 %, <= 3x the bare reader, X server <= 0.5 %.
        const bool met = total <= 1.0 && total <= 3 * bareShare && (x < 0 || x <= 0.5);
        // Rows without arrivals have no bare reader to compare with.
        const QByteArray bareText = reads ? QByteArray::number(bareShare, 'f', 2) + '%' : "-";
        const QByteArray ratioText = reads && bareShare > 0
                                         ? QByteArray::number(total / bareShare, 'f', 1) + 'x'
                                         : "-";
        std::printf("%-30s %7.2f%% %7.2f%% %7.2f%% %8.0f/s %8lld %7lld %8s %7s %7s%s   %s\n", what,
                    total, 100 * elapsed(a.ru.ru_utime, b.ru.ru_utime) / wall,
                    100 * elapsed(a.ru.ru_stime, b.ru.ru_stime) / wall,
                    double(b.ru.ru_nvcsw - a.ru.ru_nvcsw + b.ru.ru_nivcsw - a.ru.ru_nivcsw) / wall,
                    qlonglong(reads), qlonglong(paints), bareText.constData(), ratioText.constData(),
                    x < 0 ? "-" : QByteArray::number(x, 'f', 2).constData(), x < 0 ? "" : "%",
                    judged && goalCase ? (met ? "met" : "MISSED") : "");
    };

    // The paced stream into the program and, at the same time, into the
    // bare reader.
    auto pacedPhase = [&](const char *what) {
        const qint64 phaseBytes = qint64(rate * seconds);
        const qint64 target = memo->bytes().size() + phaseBytes;
        const qint64 arrivals0 = arrivals, paints0 = painted.paints;
        const Usage u0 = usage();
        writer.paced(phaseBytes, rate, tick, pieceMin, pieceMax);
        bareWriter.paced(phaseBytes, rate, tick, pieceMin, pieceMax);
        if (!waitForConsole(memo, target))
            fail(1, "the console stopped growing during the paced phase");
        row(what, u0, usage(), arrivals - arrivals0, painted.paints - paints0, true);
        return painted.paints - paints0;
    };

    // The floor for any window that shows new text as often: a plain widget
    // of the console's size and font, its text drawn again by Qt's own
    // drawText at the rate the console was painted, nothing read.
    auto paintFloor = [&](qint64 paints) {
        struct Plain : QWidget {
            qint64 paints = 0;
            void paintEvent(QPaintEvent *) override
            {
                QPainter p(this);
                p.fillRect(rect(), Qt::black);
                p.setPen(Qt::green);
                const int step = fontMetrics().lineSpacing();
                for (int y = 0; y + step <= height(); y += step)
                    p.drawText(
                        2, y + fontMetrics().ascent(),
                        u"%1 Pelmora status line with words and numbers 0123456789"_s.arg(paints + y));
                ++paints;
            }
        } plain;
        plain.setAttribute(Qt::WA_OpaquePaintEvent);
        plain.setFont(memo->font());
        plain.resize(memo->viewport()->size());
        plain.show();
        if (!QTest::qWaitForWindowExposed(&plain))
            fail(2, "the plain window was not shown");
        idle(500);
        QTimer repaint;
        QObject::connect(&repaint, &QTimer::timeout, &plain, [&] { plain.update(); });
        repaint.start(int(std::max<qint64>(1, qint64(1000 * seconds) / std::max<qint64>(1, paints))));
        const qint64 paints0 = plain.paints;
        const Usage u0 = usage();
        idle(int(1000 * seconds));
        row("a plain Qt window, same paints", u0, usage(), 0, plain.paints - paints0, false);
    };

    idle(1000);  // the window has settled
    {
        const qint64 paints0 = painted.paints;
        const Usage u0 = usage();
        idle(2000);
        row("no arrivals (2 s)", u0, usage(), 0, painted.paints - paints0, false);
    }
    const qint64 emptyPaints = pacedPhase("empty console");
    if (fill > 0) {
        const double f0 = monotonicSeconds();
        writer.fullSpeed(fill);
        if (!waitForConsole(memo, memo->bytes().size() + fill))
            fail(1, "the console stopped growing while filling");
        std::printf("(console filled with %.0f MiB more at full speed in %.1f s)\n", double(fill) / MiB,
                    monotonicSeconds() - f0);
        idle(1000);  // the view has caught up
        const QByteArray what = QByteArray::number(double(memo->bytes().size()) / MiB, 'f', 0)
                                + " MiB console";
        pacedPhase(what.constData());
    }
    paintFloor(emptyPaints);
    bareWriter.stop();
    writer.stop();

    const qint64 mismatch = firstMismatch(memo->bytes(), seed);
    if (mismatch >= 0) {
        std::printf("console check: FAILED, first difference at %lld\n", qlonglong(mismatch));
        return 1;
    }
    std::printf("console check: %lld bytes, equal to the bytes written\n",
                qlonglong(memo->bytes().size()));
    return 0;
}
