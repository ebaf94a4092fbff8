// Soak run: a long stream of device text with input-state frames mixed in,
// through the real window and port in one run, then the console saved
// through its menu as a user does.
//
//   soak [--mib N] [--seed S] [--save PATH]   (default 1024 MiB, seed 7,
//                                              PATH in the temporary folder)
//
// Prints the rate, the longest event-loop stall, resident memory per console
// byte, the save's time, and whether the saved file equals the bytes written
// (exit status 1 if not, or if the console stops growing).
#include "stream.h"

#include "app/background_save.h"

#include "app/form_program.h"
#include "console/console_memo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <vector>

using namespace bench;
using namespace Qt::StringLiterals;

namespace {

// The saved file against the stream, read in pieces: -1 when equal, else
// the first differing offset (the file's size when it is shorter).
qint64 savedMismatch(const QString &path, qint64 size, std::uint64_t seed)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    if (file.size() != size)
        return std::min(file.size(), size);
    DeviceStream stream(seed);
    std::vector<char> expected(4 * MiB);
    for (qint64 at = 0; at < size;) {
        const QByteArray got = file.read(qint64(expected.size()));
        if (got.isEmpty())
            return at;
        stream.read(expected.data(), std::size_t(got.size()));
        if (std::memcmp(expected.data(), got.constData(), std::size_t(got.size())) != 0)
            return at;
        at += got.size();
    }
    return -1;
}

}  // namespace

int main(int argc, char **argv)
{
    const qint64 total = qint64(option(argc, argv, "--mib", 1024) * double(MiB));
    const auto seed = std::uint64_t(option(argc, argv, "--seed", 7));
    Device device(seed);
    Writer &writer = device.writer;
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    QString savePath = QDir::temp().filePath(u"pelmora-soak.txt"_s);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--save") == 0)
            savePath = QString::fromLocal8Bit(argv[i + 1]);

    TFormProgram form;
    auto *noDialogs = new QObject;  // any dialog while streaming ends the run
    openWindow(form, device, noDialogs);
    TConsoleMemo *memo = form.Memo;

    StallWatch stalls;

    QCoreApplication::processEvents();
    const qint64 rssBase = residentBytes();
    const double t0 = monotonicSeconds(), cpu0 = processCpuSeconds();
    stalls.start();
    writer.fullSpeed(total);
    if (!waitForConsole(memo, total, 30000))
        fail(1, qPrintable(u"the console stopped growing at %1 bytes of %2"_s.arg(memo->bytes().size())
                               .arg(total)));
    stalls.stop();
    const double t1 = monotonicSeconds(), cpu1 = processCpuSeconds();
    const qint64 rssFull = residentBytes();
    writer.stop();
    delete noDialogs;

    // File, Save: the dialog answered with the path.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &form, [&] {
        if (auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            // Typed into the file name box: selectFile leaves the box alone
            // while it has the focus.
            if (auto *name = files->findChild<QLineEdit *>(u"fileNameEdit"_s))
                name->setText(savePath);
            static_cast<QDialog *>(files)->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "FAIL: %s\n", qPrintable(box->text()));
            box->accept();
        }
    });
    answer.start(20);
    // The save runs beside the window: stalls are watched meanwhile.
    StallWatch saveStalls;
    const double s0 = monotonicSeconds();
    form.MenuItem8->trigger();
    const double started = monotonicSeconds();
    saveStalls.start();
    while (form.findChild<TBackgroundSave *>())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    saveStalls.stop();
    const double s1 = monotonicSeconds();
    answer.stop();
    const qint64 rssSaved = residentBytes();
    const qint64 mismatch = savedMismatch(savePath, total, seed);
    QFile::remove(savePath);

    const double growth = double(rssFull - rssBase) / double(total);
    std::printf("soak: %.0f MiB of device text with input-state frames through %s, seed %llu\n",
                double(total) / MiB, qPrintable(device.pty.path()), qulonglong(seed));
    std::printf("rate:                               %.1f MiB/s over %.0f s (%.0f%% of one core)\n",
                double(total) / MiB / (t1 - t0), t1 - t0, 100 * (cpu1 - cpu0) / (t1 - t0));
    std::printf(
        "longest event-loop stall:           %.1f ms; working, at most %.1f ms   (target <= 16: %s)\n",
        stalls.worst() * 1e3, stalls.worstBusy() * 1e3, stalls.worstBusy() <= 0.016 ? "met" : "MISSED");
    std::printf("resident memory before / full:      %.1f / %.1f MiB\n", double(rssBase) / MiB,
                double(rssFull) / MiB);
    std::printf("resident growth per console byte:   %.3f   (target <= 2: %s)\n", growth,
                growth <= 2 ? "met" : "MISSED");
    std::printf("last input-state frame shown:       %s\n", qPrintable(form.PanelOutputs->text()));
    std::printf("save of the console:                %.1f s, resident after %.1f MiB\n", s1 - s0,
                double(rssSaved) / MiB);
    std::printf("  window held by the save's start:  %.0f ms (the file dialog's closing included)\n",
                (started - s0) * 1e3);
    std::printf(
        "  longest stall while it ran:       %.1f ms; working, at most %.1f ms   (target <= 16: %s)\n",
        saveStalls.worst() * 1e3, saveStalls.worstBusy() * 1e3,
        saveStalls.worstBusy() <= 0.016 ? "met" : "MISSED");
    std::printf("saved file equals the bytes sent:   %s\n",
                mismatch < 0 ? "yes" : qPrintable(u"NO, from byte %1"_s.arg(mismatch)));
    return mismatch < 0 ? 0 : 1;
}
