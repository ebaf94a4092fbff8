// The benchmarks' library: a reproducible device-like byte stream, a writer
// process that feeds it into a pseudo-terminal, a bare reader as the floor,
// and the window opened on the terminal as a user would.
//
//   DeviceStream(seed) -> Writer (forked child, writes to the master)
//     -> pseudo-terminal -> the program's port -> console
//
// The writer is a separate process so that the program's CPU time
// (CLOCK_PROCESS_CPUTIME_ID) holds only the program. Devices are made
// before any thread exists (before QApplication), as they fork.
#pragma once

#include "pty_device.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>

class QObject;
class QTimer;
class TConsoleMemo;
class TFormProgram;

namespace bench {

constexpr qint64 MiB = 1024 * 1024;

struct SplitMix64 {
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n).
    std::uint32_t below(std::uint32_t n) { return std::uint32_t(((next() >> 32) * n) >> 32); }
};

// Device text: ASCII lines of 40-80 bytes (CR LF included) of letters,
// digits and spaces, and every 150-250 lines an input-state frame
// ("!" + 29 fields joined by 0x1E + "@@@@" CR LF). The same seed gives the
// same bytes, so a run can be checked without keeping what was written.
// Without line breaks it is one endless line: the lines' text with two
// spaces in place of each CR LF, and no frames.
class DeviceStream {
public:
    explicit DeviceStream(std::uint64_t seed, bool lineBreaks = true);
    void read(char *out, std::size_t n);

private:
    void makeLine();

    SplitMix64 rng_;
    std::string line_;
    std::size_t pos_ = 0;
    int untilFrame_ = 0;
    bool lineBreaks_;
};

double monotonicSeconds();
// CPU time of the whole program (every thread; not the writer process).
double processCpuSeconds();
// CPU time of the calling thread alone.
double threadCpuSeconds();
// CPU time of another process (every thread), or -1 once it is gone.
double processCpuSeconds(pid_t pid);
qint64 residentBytes();

// The writer process: writes the device stream to a pseudo-terminal's
// master on command, waiting whenever the terminal is full, so it goes as
// fast as the program drains it (or at a given pace).
class Writer {
public:
    Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;
    ~Writer();

    // Forks the writer onto the master `fd`.
    bool start(int fd, std::uint64_t seed, bool lineBreaks = true);
    // Writes `bytes` more in random pieces of 64-4096 bytes, each as soon as
    // the pseudo-terminal takes it.
    void fullSpeed(qint64 bytes);
    // Writes `bytes` more at `rate` bytes per second: with tickMs 0 in random
    // pieces of pieceMin-pieceMax bytes, each when its last byte is due; else
    // every tickMs the bytes due by then, as a serial adapter hands them over.
    void paced(qint64 bytes, double rate, int tickMs, int pieceMin, int pieceMax);
    // Waits until everything asked for is written, then ends the writer.
    void stop();
    // For a run that failed: the writer may be blocked on a full terminal.
    void kill();

private:
    struct Command {
        char op;
        qint64 bytes;
        double rate;
        int tickMs;
        int pieceMin, pieceMax;
    };
    void send(const Command &c);
    [[noreturn]] static void run(int fd, int ctl, std::uint64_t seed, bool lineBreaks);

    pid_t pid_ = -1;
    int ctl_ = -1;
};

// A pseudo-terminal with the device stream's writer on its master.
struct Device {
    // Forks the writer; says why and exits with 2 when it cannot.
    explicit Device(std::uint64_t seed, bool lineBreaks = true);
    PtyDevice pty;
    Writer writer;
};

// The floor for a receive path: a child process that reads a terminal as
// `cat` does, one blocking read per wake-up, and throws the bytes away.
// Forked before any thread exists, like the writer.
class BareReader {
public:
    BareReader() = default;
    BareReader(const BareReader &) = delete;
    BareReader &operator=(const BareReader &) = delete;
    ~BareReader() { stop(); }

    bool start(int fd);
    double cpuSeconds() const { return processCpuSeconds(pid_); }
    // Bytes read so far.
    qint64 bytesRead() const;
    void stop();

private:
    pid_t pid_ = -1;
    qint64 *count_ = nullptr;  // shared with the child, which alone writes it
};

// How long the window's event loop was kept from running: a 10 ms timer
// on its thread, and how late it fires. On a shared machine a late firing
// may also be time the thread waited for a core; the thread's CPU time over
// the same interval bounds the part it spent working, so the busy figure
// holds however loaded the machine is.
class StallWatch {
public:
    StallWatch();
    ~StallWatch();
    void start();
    void stop();
    double worst() const { return worst_; }          // seconds late, the longest
    double worstBusy() const { return worstBusy_; }  // of a late firing, the seconds working, the most
    qint64 worstAt = 0;                              // set by `where` at the longest
    std::function<qint64()> where;                   // e.g. the console's size

private:
    QTimer *timer_;
    double lastWall_ = 0, lastCpu_ = 0, worst_ = 0, worstBusy_ = 0;
};

// Says why the run cannot go on, kills every writer and exits with `status`.
[[noreturn]] void fail(int status, const char *why);

// Compares the console with the first console.size() bytes of the stream;
// -1 when equal, else the first differing offset.
qint64 firstMismatch(const QByteArray &console, std::uint64_t seed, bool lineBreaks = true);

// Shows the window and opens the device's port as a user would: the path
// typed into the port entry, then "OPEN/CLOSE COM port"; checks the three
// state requests the program writes at open. From then on any modal dialog
// while `context` lives means the run went wrong and ends it. Fails the run
// when the port does not open.
void openWindow(TFormProgram &form, Device &device, QObject *context);

// Runs the event loop until the console holds `size` bytes; false when it
// has not grown for `stallMs`.
bool waitForConsole(TConsoleMemo *memo, qint64 size, int stallMs = 10000);

// Arguments of the form --name value.
double option(int argc, char **argv, const char *name, double fallback);
// Whether the argument --name is given.
bool flag(int argc, char **argv, const char *name);

// The capture options a benchmark shares: "--log raw" or "--log text"
// switches the session log on, into a file in the temporary folder, before
// the stream starts; "--times" shows the console's times. Returns the log's
// path (empty when off) and prints what is on.
QString startCapture(TFormProgram &form, int argc, char **argv);
// The log switched off, its file whole on disk: its bytes, and the file removed.
QByteArray endCapture(TFormProgram &form, const QString &path);

// Line-buffered output, and the offscreen platform unless one is chosen.
void useOffscreenUnlessSet();

}  // namespace bench
