// pelmora-cli against the simulator: the time from start to exit of `apply`
// of a profile that differs from the device in every field it sets, beside
// the window's Profile → Apply of the same profile (from the menu item to
// the confirming summary), and of `state`. Each a median of several runs, a
// fresh simulator for each apply.
//
// PELMORA_SIM and PELMORA_CLI name the programs.
#include "other_device.h"
#include "profile_menu.h"
#include "sim_rig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Applies = 5, States = 9;
const QStringList Device = {u"--logged-in"_s};

// pelmora-cli's start-to-exit time in ms, or -1 when it failed.
double runCli(const QStringList &args)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(qEnvironmentVariable("PELMORA_CLI"), args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        std::fprintf(stderr, "pelmora-cli %s: %s\n", qPrintable(args.join(u' ')),
                     process.readAllStandardError().constData());
        return -1;
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

// The window's Profile → Apply of path on a fresh device, in ms, or -1.
double windowApply(const QString &path)
{
    SimRig rig(Device);
    rig.open();
    if (!rig.tabsFilled())
        return -1;
    answerBoxes(rig.modals, path);
    QElapsedTimer clock;
    clock.start();
    TProfileWindow *window = openWindow(rig.form, u"Apply profile…"_s);
    if (!window)
        return -1;
    window->ApplyBtn->click();
    if (!QTest::qWaitFor([&] { return window->Summary->text().contains(u"confirmed"_s); }, 60000))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    std::printf("  window: %s\n", qPrintable(window->Summary->text()));
    window->close();
    return ms;
}

double median(std::vector<double> values)
{
    if (std::find(values.begin(), values.end(), -1.0) != values.end())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString profile = dir.filePath(u"other.json"_s);
    {
        SimProcess other(Device + OtherDevice);
        if (!other.started() || runCli({u"--port"_s, other.port, u"save"_s, profile}) < 0)
            return 1;
    }
    std::vector<double> cli, window, state;
    for (int i = 0; i < Applies; ++i) {
        SimProcess sim(Device);
        cli.push_back(sim.started() ? runCli({u"--port"_s, sim.port, u"apply"_s, profile}) : -1);
        window.push_back(windowApply(profile));
    }
    {
        SimProcess sim(Device);
        for (int i = 0; i < States; ++i)
            state.push_back(sim.started() ? runCli({u"--port"_s, sim.port, u"state"_s}) : -1);
    }
    std::printf("apply of a whole profile (every field it sets differs), median of %d:\n"
                "  pelmora-cli apply, start to exit:          %8.0f ms\n"
                "  window Profile > Apply, menu to summary:   %8.0f ms\n"
                "pelmora-cli state, start to exit, median of %d: %5.0f ms\n",
                Applies, median(cli), median(window), States, median(state));
    return 0;
}
