// Full speed against the floor, in one run: rounds in which the same device
// stream is written as fast as it is drained, in turns, first into a bare
// reader (a child process reading its terminal as `cat` does) and then into
// the window's port. Taking turns, both meet the same load on a shared
// machine, so their ratio holds where the rates themselves do not.
//
//   full_speed [--rounds N] [--mib M] [--seed S]   (default 9 rounds of 20 MiB, seed 1)
//
// Prints per round both rates and the program's as a multiple of the bare
// reader's, then the median and the minimum of that multiple, the CPU per
// MiB of both, and the longest stall of the window's event loop while the
// program read. Exit status 1 when the console does not hold exactly the
// bytes written.
#include "stream.h"

#include "app/form_program.h"
#include "console/console_memo.h"

#include <QApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char **argv)
{
    const int rounds = int(option(argc, argv, "--rounds", 9));
    const qint64 perTurn = qint64(option(argc, argv, "--mib", 20) * double(MiB));
    const auto seed = std::uint64_t(option(argc, argv, "--seed", 1));
    if (rounds < 1 || perTurn < MiB) {
        std::fprintf(stderr, "usage: full_speed [--rounds N (>= 1)] [--mib M (>= 1)] [--seed S]\n");
        return 2;
    }

    Device device(seed), bare(seed);
    BareReader bareReader;
    if (!bareReader.start(bare.pty.slaveFd()))
        fail(2, "no bare reader process");
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    TFormProgram form;
    openWindow(form, device, &form);
    TConsoleMemo *memo = form.Memo;

    StallWatch stalls;

    std::printf("full_speed: %d rounds of %.0f MiB of device text in pieces of 64-4096 bytes, "
                "seed %llu; each round the bare reader, then the program\n",
                rounds, double(perTurn) / MiB, qulonglong(seed));
    std::printf("%-7s %14s %14s %9s %16s %16s\n", "round", "bare MiB/s", "program MiB/s", "ratio",
                "bare CPU/MiB", "program CPU/MiB");
    std::vector<double> ratios, programCpu, bareCpu;
    for (int round = 1; round <= rounds; ++round) {
        // The bare reader's turn; the window is idle meanwhile.
        const qint64 bareTarget = bareReader.bytesRead() + perTurn;
        const double b0 = monotonicSeconds(), bc0 = bareReader.cpuSeconds();
        bare.writer.fullSpeed(perTurn);
        while (bareReader.bytesRead() < bareTarget) {
            if (monotonicSeconds() - b0 > 120)
                fail(1, "the bare reader stopped reading");
            QThread::usleep(200);
        }
        const double bareSecs = monotonicSeconds() - b0;
        bareCpu.push_back((bareReader.cpuSeconds() - bc0) / (double(perTurn) / MiB));

        // The program's turn.
        const qint64 target = memo->bytes().size() + perTurn;
        stalls.start();
        const double p0 = monotonicSeconds(), pc0 = processCpuSeconds();
        device.writer.fullSpeed(perTurn);
        if (!waitForConsole(memo, target))
            fail(1, "the console stopped growing");
        const double programSecs = monotonicSeconds() - p0;
        programCpu.push_back((processCpuSeconds() - pc0) / (double(perTurn) / MiB));
        stalls.stop();

        const double bareRate = double(perTurn) / MiB / bareSecs;
        const double programRate = double(perTurn) / MiB / programSecs;
        ratios.push_back(programRate / bareRate);
        std::printf("%-7d %14.1f %14.1f %8.2fx %13.2f ms %13.2f ms\n", round, bareRate, programRate,
                    ratios.back(), bareCpu.back() * 1e3, programCpu.back() * 1e3);
    }
    const double minRatio = *std::min_element(ratios.begin(), ratios.end());
    std::printf(
        "program / bare reader:   median %.2fx (goal >= 0.5: %s), minimum %.2fx (goal >= 0.3: %s)\n",
        median(ratios), median(ratios) >= 0.5 ? "met" : "MISSED", minRatio,
        minRatio >= 0.3 ? "met" : "MISSED");
    std::printf("CPU per MiB, median:     program %.2f ms, bare reader %.2f ms\n",
                median(programCpu) * 1e3, median(bareCpu) * 1e3);
    std::printf("longest event-loop stall while the program read: %.1f ms; working, at most %.1f ms "
                "(goal <= 16: %s)\n",
                stalls.worst() * 1e3, stalls.worstBusy() * 1e3,
                stalls.worstBusy() <= 0.016 ? "met" : "MISSED");
    device.writer.stop();
    bare.writer.stop();

    const qint64 mismatch = firstMismatch(memo->bytes(), seed);
    if (memo->bytes().size() != rounds * perTurn || mismatch >= 0) {
        std::printf("console check: FAILED: %lld bytes, first difference at %lld\n",
                    qlonglong(memo->bytes().size()), qlonglong(mismatch));
        return 1;
    }
    std::printf("console check: %lld bytes, equal to the bytes written\n",
                qlonglong(memo->bytes().size()));
    return 0;
}
