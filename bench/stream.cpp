/*
 * Supplies a reproducible device for the benchmarks, along with the helpers that drive the window
 * and measure it. A Device has its Writer fork a child process; openWindow opens the terminal
 * through the form and takes its first requests, and commands sent down a pipe then make the child
 * generate bytes and write them to the terminal, at full speed or at a set rate. The bytes depend
 * only on the seed and the line-break setting, so firstMismatch can generate them again and
 * compare them with the console. Running writers are kept in one list, which lets fail kill them
 * before it exits.
 */
#include "stream.h"

#include "app/form_program.h"
#include "console/console_memo.h"
#include "link/lazserial.h"
#include "console/session_log.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace bench {

DeviceStream::DeviceStream(std::uint64_t seed, bool lineBreaks) : rng_{seed}, lineBreaks_(lineBreaks)
{
    // The counter includes the frame itself: a draw of 0 gives 150, so 149 text lines come first
    // and the frame is the 150th.
    untilFrame_ = 150 + int(rng_.below(101));
}

// Carries the unread rest of the current line over to the next call, so the bytes are the same
// however the reads are cut. The writer reads in small pieces and the checks in 4 MiB blocks, and
// both must get one sequence.
void DeviceStream::read(char *out, std::size_t n)
{
    while (n > 0) {
        if (pos_ == line_.size())
            makeLine();
        const std::size_t k = std::min(n, line_.size() - pos_);
        std::memcpy(out, line_.data() + pos_, k);
        out += k;
        n -= k;
        pos_ += k;
    }
}

void DeviceStream::makeLine()
{
    line_.clear();
    pos_ = 0;
    // Without line breaks no frame is ever made, because a frame ends in a line break itself.
    if (--untilFrame_ == 0 && lineBreaks_) {
        untilFrame_ = 150 + int(rng_.below(101));
        // As a device reports them: raw readings, converted values, DS
        // sensors (absent: -600), then the input and output states.
        line_ += '!';
        for (int i = 0; i < 29; ++i) {
            if (i)
                line_ += '\x1E';
            // Fields 0-4 stay below 4096, 5-11 below 1000, 12-19 are -600 or below 400, and 20-28
            // are 0 or 1. The order and number of draws are part of the stream: one more draw here
            // changes every byte after it.
            if (i < 5)
                line_ += std::to_string(rng_.below(4096));
            else if (i < 12)
                line_ += std::to_string(rng_.below(1000));
            else if (i < 20)
                line_ += rng_.below(2) ? std::string("-600") : std::to_string(rng_.below(400));
            else
                line_ += std::to_string(rng_.below(2));
        }
        line_ += "@@@@\r\n";
        return;
    }
    // The five spaces weight the draw: 5 of 67 characters are blanks. The terminating zero is left
    // out by the -1 below.
    static const char chars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789     ";
    // The 2 taken off are the ending added below, so a whole line is 40 to 80 bytes in both modes.
    const std::uint32_t len = 40 + rng_.below(41) - 2;
    for (std::uint32_t i = 0; i < len; ++i)
        line_ += chars[rng_.below(sizeof chars - 1)];
    line_ += lineBreaks_ ? "\r\n" : "  ";
}

static double seconds(const timespec &ts)
{
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double monotonicSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return seconds(ts);
}

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return seconds(ts);
}

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return seconds(ts);
}

// Reads another process's CPU clock; -1 means that it could not be read, for example because the
// process is gone.
double processCpuSeconds(pid_t pid)
{
    clockid_t clock{};
    timespec ts{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0)
        return -1;
    return seconds(ts);
}

// Takes the number after the label and turns kB into bytes: "VmRSS: 2048 kB" gives 2097152.
// Returns -1 if the file or the line is absent.
qint64 residentBytes()
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Every writer that runs, so that a failed run can end them all.
static std::vector<Writer *> &writers()
{
    // Built inside the first Writer's constructor, so it is destroyed after any Writer, even a
    // static one.
    static std::vector<Writer *> all;
    return all;
}

Writer::Writer()
{
    writers().push_back(this);
}

// Waits for the child to finish its current and queued commands, so this can take as long as they
// do.
Writer::~Writer()
{
    stop();
    std::erase(writers(), this);
}

// Closes every descriptor but these two (and the standard ones): the
// terminal's slave held here would keep writes going after the program is
// gone, another writer's command pipe would never see its end.
static void keepOnly(int a, int b)
{
    // Closes the gaps around the two kept descriptors. Keeping 5 and 8 closes 3-4, 6-7 and then 9
    // upwards; the test below skips an empty gap, such as when 3 is kept.
    unsigned from = 3;
    for (const int k : {std::min(a, b), std::max(a, b)}) {
        if (unsigned(k) > from)
            ::close_range(from, unsigned(k) - 1, 0);
        from = std::max(from, unsigned(k) + 1);
    }
    ::close_range(from, ~0u, 0);
}

bool Writer::start(int fd, std::uint64_t seed, bool lineBreaks)
{
    int p[2];
    if (fd < 0 || ::pipe(p) != 0)
        return false;
    pid_ = ::fork();
    if (pid_ < 0)
        return false;
    // The child never returns from run, which ends in _exit. It also drops its copy of the pipe's
    // write end here; with that open, its read would never see the end of the commands.
    if (pid_ == 0) {
        keepOnly(fd, p[0]);
        run(fd, p[0], seed, lineBreaks);
    }
    ::close(p[0]);
    ctl_ = p[1];
    return true;
}

void Writer::fullSpeed(qint64 bytes)
{
    // Rate and tick are not used by 'F'; pieces are 64 to 4096 bytes.
    send({'F', bytes, 0, 0, 64, 4096});
}

// With a positive tickMs the child wakes at each tick and writes what has fallen due, ignoring the
// piece sizes. Otherwise it writes pieces of random size, each timed by the rate.
void Writer::paced(qint64 bytes, double rate, int tickMs, int pieceMin, int pieceMax)
{
    send({'P', bytes, rate, tickMs, pieceMin, pieceMax});
}

void Writer::send(const Command &c)
{
    // Commands queue in the pipe and run in order, so the caller does not wait for one to finish.
    // After stop, a command is dropped silently.
    if (ctl_ >= 0 && ::write(ctl_, &c, sizeof c) != ssize_t(sizeof c))
        std::fprintf(stderr, "writer: command lost\n");
}

// The pipe must be closed before the wait: the child leaves its loop only at the end of the
// commands, and waitpid would otherwise hang. Both members are reset, so a second call does
// nothing.
void Writer::stop()
{
    if (ctl_ >= 0) {
        ::close(ctl_);  // end of commands: the writer exits after the current one
        ctl_ = -1;
    }
    if (pid_ > 0) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
}

void Writer::kill()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Still needed after the signal, to close the pipe and reap the child.
        stop();
    }
}

// The master does not block (the test kit's terminal): a full terminal is
// waited for with poll, as a blocking write would wait.
static bool writeAll(int fd, const char *p, std::size_t n)
{
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0 && (errno == EINTR || errno == EAGAIN)) {
            pollfd wait{fd, POLLOUT, 0};
            ::poll(&wait, 1, -1);
            continue;
        }
        if (k <= 0)
            return false;
        p += k;
        n -= std::size_t(k);
    }
    return true;
}

// Sleeps to an absolute time, so a signal only restarts the same wait and adds no drift. A time
// already past returns at once.
static void sleepUntil(double t)
{
    timespec ts{};
    ts.tv_sec = time_t(t);
    ts.tv_nsec = long((t - double(ts.tv_sec)) * 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {}
}

// The child: no Qt, only the stream and system calls.
void Writer::run(int fd, int ctl, std::uint64_t seed, bool lineBreaks)
{
    DeviceStream stream(seed, lineBreaks);
    // A generator of its own keeps the piece sizes from using up the stream's draws; the bytes
    // could not be rebuilt from the seed otherwise.
    SplitMix64 pieces{seed ^ 0x5DEECE66Dull};  // piece sizes only
    std::vector<char> buf(1 << 20);
    Command c{};
    while (::read(ctl, &c, sizeof c) == ssize_t(sizeof c)) {
        auto pieceSize = [&] {
            // Both ends are included: 64 and 4096 give 64 plus a draw below 4033.
            return std::size_t(c.pieceMin) + pieces.below(std::uint32_t(c.pieceMax - c.pieceMin + 1));
        };
        qint64 left = c.bytes;
        if (c.op == 'F') {
            while (left > 0) {
                const std::size_t n = std::min<std::size_t>(pieceSize(), std::size_t(left));
                stream.read(buf.data(), n);
                if (!writeAll(fd, buf.data(), n))
                    ::_exit(1);
                left -= qint64(n);
            }
        } else if (c.op == 'P') {
            const double t0 = monotonicSeconds();
            qint64 sent = 0;
            while (sent < c.bytes) {
                std::size_t n;
                if (c.tickMs > 0) {
                    sleepUntil(monotonicSeconds() + c.tickMs / 1000.0);
                    // What is due is counted from t0, not from the last tick, so a late wake-up is
                    // made up in the next write. At 10000 bytes/s, 10 ms after t0 makes 100 bytes
                    // due; if the next wake-up comes at 25 ms, 250 are due and 150 go out.
                    const qint64 due = std::min<qint64>(c.bytes,
                                                        qint64((monotonicSeconds() - t0) * c.rate));
                    n = std::size_t(std::max<qint64>(0, due - sent));
                } else {
                    n = std::min<std::size_t>(pieceSize(), std::size_t(c.bytes - sent));
                    // Waits until the last byte of the piece would have arrived: at 1000 bytes/s,
                    // with 500 sent and a piece of 100, until t0 + 0.6 s.
                    sleepUntil(t0 + double(sent + qint64(n)) / c.rate);
                }
                // A backlog larger than the buffer goes out over several rounds, since sent counts
                // only what was written.
                n = std::min(n, buf.size());
                stream.read(buf.data(), n);
                if (!writeAll(fd, buf.data(), n))
                    ::_exit(1);
                sent += qint64(n);
            }
        }
    }
    ::_exit(0);
}

Device::Device(std::uint64_t seed, bool lineBreaks)
{
    if (pty.path().isEmpty() || !writer.start(pty.masterFd(), seed, lineBreaks))
        fail(2, "no pseudo-terminal or writer process");
}

bool BareReader::start(int fd)
{
    if (fd < 0)
        return false;
    // The mapping is shared, so the child's count is visible to the parent; ordinary memory would
    // be copied at the fork.
    void *shared = ::mmap(nullptr, sizeof(qint64), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                          -1, 0);
    if (shared == MAP_FAILED)
        return false;
    count_ = static_cast<qint64 *>(shared);
    pid_ = ::fork();
    if (pid_ < 0)
        return false;
    if (pid_ == 0) {
        ::close_range(3, unsigned(fd) - 1, 0);
        ::close_range(unsigned(fd) + 1, ~0u, 0);
        static char buffer[128 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // Only the child writes the count, so a plain read before the store is enough. The
            // release store pairs with the acquire load in bytesRead.
            if (n > 0)
                __atomic_store_n(count_, *count_ + n, __ATOMIC_RELEASE);
            else if (!(n < 0 && errno == EINTR))
                ::_exit(0);  // the terminal is gone
        }
    }
    return true;
}

qint64 BareReader::bytesRead() const
{
    return count_ ? __atomic_load_n(count_, __ATOMIC_ACQUIRE) : 0;
}

void BareReader::stop()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

// Measures how late a 10 ms timer fires on the event loop's thread. If ticks are 45 ms apart and
// the thread used 12 ms of CPU, the stall is 35 ms and the busy part at most 12 ms; the remainder
// was spent off the CPU.
StallWatch::StallWatch() : timer_(new QTimer)
{
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        const double wall = monotonicSeconds(), cpu = threadCpuSeconds();
        // The first tick after start only sets the baseline, so the time between a stop and a
        // start is not taken for a stall.
        if (lastWall_ > 0) {
            // The 0.010 is the timer's period and must change together with the 10 in start.
            const double late = wall - lastWall_ - 0.010;
            const double busy = std::min(late, cpu - lastCpu_);
            if (late > worst_) {
                worst_ = late;
                if (where)
                    worstAt = where();
            }
            worstBusy_ = std::max(worstBusy_, busy);
        }
        lastWall_ = wall;
        lastCpu_ = cpu;
    });
}

StallWatch::~StallWatch()
{
    // The callback captures this, so the timer must not outlive the object.
    delete timer_;
}

void StallWatch::start()
{
    lastWall_ = 0;
    timer_->start(10);
}

void StallWatch::stop()
{
    timer_->stop();
}

void fail(int status, const char *why)
{
    std::fprintf(stderr, "FAIL: %s\n", why);
    // std::exit does not destroy the caller's local objects, so their Writer destructors would not
    // run. Killing leaves the list unchanged, which keeps this loop valid.
    for (Writer *writer : writers())
        writer->kill();
    std::exit(status);
}

// Returns the first differing offset, or -1. A console that is merely too short also gives -1, so
// its size has to be checked separately.
qint64 firstMismatch(const QByteArray &console, std::uint64_t seed, bool lineBreaks)
{
    DeviceStream stream(seed, lineBreaks);
    std::vector<char> expected(4 * MiB);
    for (qint64 at = 0; at < console.size();) {
        const std::size_t n = std::size_t(
            std::min<qint64>(qint64(expected.size()), console.size() - at));
        stream.read(expected.data(), n);
        if (std::memcmp(expected.data(), console.constData() + at, n) != 0) {
            for (std::size_t i = 0; i < n; ++i)
                if (expected[i] != console.at(at + qint64(i)))
                    return at + qint64(i);
        }
        at += qint64(n);
    }
    return -1;
}

// Any modal dialog means the run went wrong (the port could not be opened,
// the port was lost): say so and end the program instead of waiting.
static void failOnDialogs(QObject *context)
{
    // Owned by the context, so deleting that ends the watch; the soak run does so before it opens
    // the save dialog. The timer also fires inside a dialog's own event loop.
    auto *t = new QTimer(context);
    QObject::connect(t, &QTimer::timeout, context, [] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            QString why = u"a dialog came up: "_s + w->windowTitle();
            if (auto *box = qobject_cast<QMessageBox *>(w))
                why += u"\n  "_s + box->text();
            fail(3, qPrintable(why));
        }
    });
    t->start(1000);  // a rare wake-up: the line-rate figures include it
}

void openWindow(TFormProgram &form, Device &device, QObject *context)
{
    failOnDialogs(context);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        fail(2, "the window was not shown");
    QTest::qWait(50);  // window activation refills the port entry first
    form.ComBox->setCurrentText(device.pty.path());
    form.OpenComBtn->click();
    if (!form.LazSerial->Active())
        fail(2, qPrintable(u"could not open "_s + device.pty.path() + u" through the window"_s));
    // Takes the requests off the terminal and checks them before the caller starts the stream.
    const QByteArray expected = "inpread\r\nsetread\r\nnumread=1\r\n";
    const QByteArray got = device.pty.read(expected.size(), 3000);
    if (got != expected)
        fail(2, ("unexpected requests at open: \"" + got.toPercentEncoding(" ") + '"').constData());
}

// Returns true once the console holds at least size bytes, and false when its size has not changed
// for more than stallMs. Growth is looked at every 500 ms, so a stall is noticed up to about half
// a second late.
bool waitForConsole(TConsoleMemo *memo, qint64 size, int stallMs)
{
    // With the bytes already there, no further Change might come to end the loop.
    if (memo->bytes().size() >= size)
        return true;
    QEventLoop loop;
    bool ok = true;
    QObject::connect(memo, &TConsoleMemo::Change, &loop, [&] {
        if (memo->bytes().size() >= size)
            loop.quit();
    });
    qint64 seen = memo->bytes().size();
    QElapsedTimer sinceGrowth;
    sinceGrowth.start();
    QTimer progress;
    QObject::connect(&progress, &QTimer::timeout, &loop, [&] {
        if (memo->bytes().size() != seen) {
            seen = memo->bytes().size();
            sinceGrowth.start();
        } else if (sinceGrowth.elapsed() > stallMs) {
            ok = false;
            loop.quit();
        }
    });
    progress.start(500);
    loop.exec();
    return ok;
}

// The first match wins, and a name without a value after it is ignored. Text that is not a number
// gives 0, and whole numbers above 2^53 may be rounded.
double option(int argc, char **argv, const char *name, double fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atof(argv[i + 1]);
    return fallback;
}

bool flag(int argc, char **argv, const char *name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

// Must run before the QApplication is built, which is when Qt picks its platform.
void useOffscreenUnlessSet()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // figures show as they come
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Returns the log's path, or an empty string without --log. Any word but "raw" after --log selects
// the timestamped form.
QString startCapture(TFormProgram &form, int argc, char **argv)
{
    QString path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--times") == 0) {
            form.MenuItem12->setChecked(true);
            std::printf("console times shown\n");
        }
        if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
            const bool raw = std::strcmp(argv[i + 1], "raw") == 0;
            path = QDir::temp().filePath(raw ? u"pelmora-bench.log"_s : u"pelmora-bench.txt"_s);
            form.SessionLog->start(path, raw ? TSessionLog::Raw : TSessionLog::Timestamped, false);
            std::printf("session log on: %s, %s\n", raw ? "raw" : "timestamped", qPrintable(path));
        }
    }
    return path;
}

QByteArray endCapture(TFormProgram &form, const QString &path)
{
    const qint64 size = form.SessionLog->size();
    form.SessionLog->stop();
    QElapsedTimer waited;
    waited.start();
    // Keeps events running until the file has reached the size the log reported before stop, for
    // at most 60 s. After that, whatever is on disk is returned, which may be shorter.
    while (QFileInfo(path).size() < size && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QFile::remove(path);
    return bytes;
}

}  // namespace bench
