// Whole receive path benchmark: the real window, its port on a pseudo-terminal
// fed as fast as the program drains it, every arrival read, appended to the
// console and decoded as in use.
//
//   console_ingest [--mib N] [--seed S] [--log raw|text] [--times] [--one-line]
//                                            (default 200 MiB, seed 1)
//
// --one-line: the device text without a line break, one endless line.
//
// Prints the sustained rate, CPU time per MiB early and late in the run and
// over the whole run (the window's thread apart from the others),
// resident memory as the console fills, the longest event-loop stall, and
// the cost of one decoder run, and how many of the stream's input-state
// frames were decoded; checks that the console holds exactly the bytes
// written (exit status 1 if not).
#include "stream.h"

#include "app/form_program.h"
#include "app/trends_window.h"
#include "console/console_memo.h"
#include "decode/frames_core.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace bench;
using namespace Qt::StringLiterals;

namespace {

struct Mark {
    qint64 size = 0;
    double wall = 0, cpu = 0, windowCpu = 0;  // windowCpu: the window's thread alone
};

const char *verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// Mean time of one call, in microseconds.
template <typename F>
double timeCalls(int calls, F f)
{
    const double t0 = monotonicSeconds();
    for (int i = 0; i < calls; ++i)
        f();
    return (monotonicSeconds() - t0) * 1e6 / calls;
}

}  // namespace

int main(int argc, char **argv)
{
    const qint64 total = qint64(option(argc, argv, "--mib", 200) * double(MiB));
    const auto seed = std::uint64_t(option(argc, argv, "--seed", 1));
    if (total < 2 * MiB) {
        std::fprintf(stderr, "usage: console_ingest [--mib N (>= 2, default 200)] [--seed S]\n");
        return 2;
    }

    const bool lineBreaks = !flag(argc, argv, "--one-line");
    Device device(seed, lineBreaks);
    Writer &writer = device.writer;
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    TFormProgram form;
    openWindow(form, device, &form);
    TConsoleMemo *memo = form.Memo;
    const QString logPath = startCapture(form, argc, argv);

    // CPU marks: the first 10 MiB, and the last 100 MiB (half the run each
    // when shorter).
    const qint64 firstEnd = std::min(10 * MiB, total / 2);
    const qint64 lastFrom = total - std::min(100 * MiB, total / 2);
    std::vector<Mark> marks = {{firstEnd}, {lastFrom}, {total}};
    std::vector<qint64> rssAt;
    for (qint64 m : {1, 10, 50, 100, 200})
        if (m * MiB < total)
            rssAt.push_back(m * MiB);
    rssAt.push_back(total);
    std::vector<std::pair<qint64, qint64>> rssSeen;  // console size, resident bytes

    // Every input-state frame that arrives gives Trends a sample.
    qint64 framesDecoded = 0;
    QObject::connect(TTrends::of(&form), &TTrends::sampleAdded, &form, [&] { ++framesDecoded; });

    QCoreApplication::processEvents();
    const qint64 rssBase = residentBytes();
    qint64 arrivals = 0;
    std::size_t nextMark = 0, nextRss = 0;
    QObject::connect(memo, &TConsoleMemo::Change, &form, [&] {
        ++arrivals;
        const qint64 size = memo->bytes().size();
        while (nextMark < marks.size() && size >= marks[nextMark].size)
            marks[nextMark++] = {size, monotonicSeconds(), processCpuSeconds(), threadCpuSeconds()};
        while (nextRss < rssAt.size() && size >= rssAt[nextRss]) {
            rssSeen.emplace_back(size, residentBytes());
            ++nextRss;
        }
    });

    StallWatch stalls;
    stalls.where = [memo] { return memo->bytes().size(); };

    const Mark start{0, monotonicSeconds(), processCpuSeconds(), threadCpuSeconds()};
    rusage ru0{};
    getrusage(RUSAGE_SELF, &ru0);
    stalls.start();
    writer.fullSpeed(total);
    if (!waitForConsole(memo, total))
        fail(1, qPrintable(u"the console stopped growing at %1 bytes of %2"_s.arg(memo->bytes().size())
                               .arg(total)));
    stalls.stop();
    rusage ru1{};
    getrusage(RUSAGE_SELF, &ru1);
    writer.stop();
    const Mark end = marks.back();

    auto secs = [](const timeval &a, const timeval &b) {
        return double(b.tv_sec - a.tv_sec) + double(b.tv_usec - a.tv_usec) / 1e6;
    };
    auto cpuPerMiB = [](const Mark &a, const Mark &b) {
        return (b.cpu - a.cpu) / (double(b.size - a.size) / MiB);
    };
    auto rate = [](const Mark &a, const Mark &b) {
        return double(b.size - a.size) / MiB / (b.wall - a.wall);
    };
    const double mibps = rate(start, end);
    const double cpuFirst = cpuPerMiB(start, marks[0]);
    const double cpuLast = cpuPerMiB(marks[1], end);
    const double growth = double(rssSeen.back().second - rssBase) / double(rssSeen.back().first);

    std::printf("console_ingest: %.0f MiB of device text%s through %s in pieces of 64-4096 bytes, seed "
                "%llu\n",
                double(total) / MiB, lineBreaks ? "" : " without a line break",
                qPrintable(device.pty.path()), qulonglong(seed));
    std::printf("arrivals:                           %lld (mean %.0f bytes)\n", qlonglong(arrivals),
                double(total) / double(std::max<qint64>(1, arrivals)));
    std::printf("sustained rate:                     %.1f MiB/s   (target >= 25: %s)\n", mibps,
                verdict(mibps >= 25));
    std::printf("  rate over the first %3.0f MiB:      %.1f MiB/s\n", double(firstEnd) / MiB,
                rate(start, marks[0]));
    std::printf("  rate over the last %3.0f MiB:       %.1f MiB/s\n", double(total - lastFrom) / MiB,
                rate(marks[1], end));
    std::printf("CPU per MiB, first %3.0f MiB:         %.2f ms\n", double(firstEnd) / MiB,
                cpuFirst * 1e3);
    std::printf(
        "CPU per MiB, last %3.0f MiB:          %.2f ms   (%.2fx the first; target <= 1.10x: %s)\n",
        double(total - lastFrom) / MiB, cpuLast * 1e3, cpuLast / cpuFirst,
        verdict(cpuLast <= 1.1 * cpuFirst));
    const double cpuAll = cpuPerMiB(start, end);
    const double cpuWindow = (end.windowCpu - start.windowCpu) / (double(end.size) / MiB);
    std::printf(
        "CPU per MiB, whole run:             %.2f ms (window's thread %.2f, other threads %.2f)\n",
        cpuAll * 1e3, cpuWindow * 1e3, (cpuAll - cpuWindow) * 1e3);
    std::printf("CPU over the run:                   %.1f s user, %.1f s system (%.0f%% of one core)\n",
                secs(ru0.ru_utime, ru1.ru_utime), secs(ru0.ru_stime, ru1.ru_stime),
                100 * (end.cpu - start.cpu) / (end.wall - start.wall));
    std::printf("resident memory before streaming:   %.1f MiB\n", double(rssBase) / MiB);
    for (const auto &[size, rss] : rssSeen)
        std::printf("resident memory at %5.0f MiB:       %.1f MiB (+%.3f bytes per console byte)\n",
                    double(size) / MiB, double(rss) / MiB, double(rss - rssBase) / double(size));
    std::printf("resident growth per console byte:   %.3f at %.0f MiB   (target <= 2: %s)\n", growth,
                double(rssSeen.back().first) / MiB, verdict(growth <= 2));
    std::printf("longest event-loop stall:           %.1f ms at %.0f MiB; working, at most %.1f ms   "
                "(target <= 16: %s)\n",
                stalls.worst() * 1e3, double(stalls.worstAt) / MiB, stalls.worstBusy() * 1e3,
                verdict(stalls.worstBusy() <= 0.016));

    // The console must hold exactly the stream, in order, nothing lost.
    const qint64 mismatch = firstMismatch(memo->bytes(), seed, lineBreaks);
    if (memo->bytes().size() != total || mismatch >= 0) {
        std::printf("console check:                      FAILED: %lld bytes, first difference at %lld\n",
                    qlonglong(memo->bytes().size()), qlonglong(mismatch));
        return 1;
    }
    std::printf("console check:                      %lld bytes, equal to the bytes written\n",
                qlonglong(total));
    std::printf("input-state frames decoded:         %lld of the %lld sent\n", qlonglong(framesDecoded),
                qlonglong(memo->bytes().count(endMarker(ReplyKind::InputState) + "\r\n")));
    if (!logPath.isEmpty()) {
        const QByteArray log = endCapture(form, logPath);
        if (logPath.endsWith(u".log"_s)) {
            const bool exact = log == memo->bytes();
            std::printf("log check:                          %s\n",
                        exact ? "the raw log equals the bytes written" : "FAILED: the raw log differs");
            if (!exact)
                return 1;
        } else {
            std::printf("log check:                          timestamped log of %.1f MiB\n",
                        double(log.size()) / MiB);
        }
    }

    // One decoder run on the full console (what every arrival costs beyond
    // the append): with plain text at the end, and with an input-state frame
    // there, which is decoded into the grids, panels and output marks.
    QByteArray plain;
    while (plain.size() < ScanWindowSize + 200)
        plain += "Pelmora 1234 status line with words and numbers 567890\r\n";
    memo->append(plain);
    constexpr int Calls = 20000;
    const double replyPlain = timeCalls(Calls, [&] { (void)readReply(memo->bytes()); });
    const double changePlain = timeCalls(Calls, [&] { form.MemoChange(); });
    const QByteArrayList fields = {"3128", "1903", "522",  "1030", "2039", "1221", "218", "128",
                                   "252",  "497",  "229",  "454",  "221",  "192",  "243", "-600",
                                   "-600", "-600", "-600", "-600", "0",    "1",    "0",   "0",
                                   "0",    "0",    "1",    "0",    "1"};
    memo->append('!' + fields.join('\x1E') + "@@@@\r\n");
    if (const Reply reply = readReply(memo->bytes());
        reply.kind != ReplyKind::InputState || !isDeviceFrame(reply)) {
        std::printf("decoder check:                      FAILED: the input-state frame was not found\n");
        return 1;
    }
    const double replyFrame = timeCalls(Calls, [&] { (void)readReply(memo->bytes()); });
    const double changeFrame = timeCalls(Calls / 10, [&] { form.MemoChange(); });
    std::printf("decoder run, plain text at the end: %.2f us (readReply alone %.2f us)\n", changePlain,
                replyPlain);
    std::printf("decoder run, frame at the end:      %.2f us (readReply alone %.2f us)\n", changeFrame,
                replyFrame);
    return 0;
}
