// Shared by the receive-path benchmarks: a reproducible device-like byte
// stream, a pseudo-terminal whose master is fed by a writer process, and the
// window opened on its slave as a user would.
//
//   DeviceStream(seed) -> Writer (forked child, blocking writes to the master)
//     -> pseudo-terminal -> the program's port -> console
//
// The writer is a separate process so that the program's CPU time
// (CLOCK_PROCESS_CPUTIME_ID) holds only the program. It must be started
// before any thread exists (before QApplication), as it forks.
#pragma once

#include "app/form_program.h"
#include "link/console_memo.h"
#include "link/lazserial.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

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
class DeviceStream {
public:
    explicit DeviceStream(std::uint64_t seed) : rng_ {seed} { untilFrame_ = 150 + rng_.below(101); }

    void read(char *out, std::size_t n)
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

private:
    void makeLine()
    {
        line_.clear();
        pos_ = 0;
        if (--untilFrame_ == 0) {
            untilFrame_ = 150 + rng_.below(101);
            static const char *const fixed[] = {"-600", "1", "0", "123"};
            line_ += '!';
            for (int i = 0; i < 29; ++i) {
                if (i)
                    line_ += '\x1E';
                const std::uint32_t pick = rng_.below(6);
                line_ += pick < 4 ? std::string(fixed[pick]) : std::to_string(rng_.below(4096));
            }
            line_ += "@@@@\r\n";
            return;
        }
        static const char chars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789     ";
        const std::uint32_t len = 40 + rng_.below(41) - 2;
        for (std::uint32_t i = 0; i < len; ++i)
            line_ += chars[rng_.below(sizeof chars - 1)];
        line_ += "\r\n";
    }

    SplitMix64 rng_;
    std::string line_;
    std::size_t pos_ = 0;
    int untilFrame_ = 0;
};

inline double monotonicSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// CPU time of the whole program (every thread; not the writer process).
inline double processCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

inline qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// A raw pseudo-terminal pair. The slave stays open here too, so the port
// does not see a hang-up between the program's open and close.
struct Pty {
    int master = -1;
    int slave = -1;
    QString path;

    Pty()
    {
        char name[256] = {};
        termios raw {};
        cfmakeraw(&raw);
        if (openpty(&master, &slave, name, &raw, nullptr) == 0)
            path = QString::fromLocal8Bit(name);
    }
    ~Pty()
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    // What the program wrote, waiting up to timeoutMs for `count` bytes while
    // the event loop runs.
    QByteArray read(qsizetype count, int timeoutMs)
    {
        QByteArray got;
        QDeadlineTimer deadline(timeoutMs);
        while (got.size() < count && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            pollfd p {master, POLLIN, 0};
            if (::poll(&p, 1, 5) > 0 && (p.revents & POLLIN)) {
                char buffer[4096];
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n > 0)
                    got.append(buffer, n);
            }
        }
        return got;
    }
};

// The writer process: writes the device stream to the pseudo-terminal's
// master on command, with blocking writes, so it goes as fast as the
// program drains it (or at a given pace).
class Writer {
public:
    Writer() = default;
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;
    ~Writer() { stop(); }

    // Forks the writer onto the master `fd`.
    bool start(int fd, std::uint64_t seed)
    {
        int p[2];
        if (::pipe(p) != 0)
            return false;
        pid_ = ::fork();
        if (pid_ < 0)
            return false;
        if (pid_ == 0) {
            keepOnly(fd, p[0]);
            run(fd, p[0], seed);
        }
        ::close(p[0]);
        ctl_ = p[1];
        return true;
    }

    // Writes `bytes` more in random pieces of 64-4096 bytes, each as soon as
    // the pseudo-terminal takes it.
    void fullSpeed(qint64 bytes) { send({'F', bytes, 0, 0, 64, 4096}); }

    // Writes `bytes` more at `rate` bytes per second: with tickMs 0 in random
    // pieces of pieceMin-pieceMax bytes, each when its last byte is due; else
    // every tickMs the bytes due by then, as a serial adapter hands them over.
    void paced(qint64 bytes, double rate, int tickMs, int pieceMin, int pieceMax)
    {
        send({'P', bytes, rate, tickMs, pieceMin, pieceMax});
    }

    void stop()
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

    // For a run that failed: the writer may be blocked on a full terminal.
    void kill()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            stop();
        }
    }

private:
    struct Command {
        char op;
        qint64 bytes;
        double rate;
        int tickMs;
        int pieceMin, pieceMax;
    };

    void send(const Command &c)
    {
        if (ctl_ >= 0 && ::write(ctl_, &c, sizeof c) != ssize_t(sizeof c))
            std::fprintf(stderr, "writer: command lost\n");
    }

    // Closes every descriptor but these two (and the standard ones): the
    // terminal's slave held here would keep writes going after the program
    // is gone, another writer's command pipe would never see its end.
    static void keepOnly(int a, int b)
    {
        unsigned from = 3;
        for (const int k : {std::min(a, b), std::max(a, b)}) {
            if (unsigned(k) > from)
                ::close_range(from, unsigned(k) - 1, 0);
            from = std::max(from, unsigned(k) + 1);
        }
        ::close_range(from, ~0u, 0);
    }

    static bool writeAll(int fd, const char *p, std::size_t n)
    {
        while (n > 0) {
            const ssize_t k = ::write(fd, p, n);
            if (k < 0 && errno == EINTR)
                continue;
            if (k <= 0)
                return false;
            p += k;
            n -= std::size_t(k);
        }
        return true;
    }

    static void sleepUntil(double t)
    {
        timespec ts {};
        ts.tv_sec = time_t(t);
        ts.tv_nsec = long((t - double(ts.tv_sec)) * 1e9);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
    }

    // The child: no Qt, only the stream and system calls.
    [[noreturn]] static void run(int fd, int ctl, std::uint64_t seed)
    {
        DeviceStream stream(seed);
        SplitMix64 pieces {seed ^ 0x5DEECE66Dull};  // piece sizes only
        std::vector<char> buf(1 << 20);
        Command c {};
        while (::read(ctl, &c, sizeof c) == ssize_t(sizeof c)) {
            auto pieceSize = [&] {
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
                        const qint64 due = std::min<qint64>(c.bytes, qint64((monotonicSeconds() - t0) * c.rate));
                        n = std::size_t(std::max<qint64>(0, due - sent));
                    } else {
                        n = std::min<std::size_t>(pieceSize(), std::size_t(c.bytes - sent));
                        sleepUntil(t0 + double(sent + qint64(n)) / c.rate);
                    }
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

    pid_t pid_ = -1;
    int ctl_ = -1;
};

// CPU time of another process (every thread), or -1 once it is gone.
inline double processCpuSeconds(pid_t pid)
{
    clockid_t clock {};
    timespec ts {};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0)
        return -1;
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The floor for a receive path: a child process that reads a terminal as
// `cat` does, one blocking read per wake-up, and throws the bytes away.
// Forked before any thread exists, like the writer.
class BareReader {
public:
    BareReader() = default;
    BareReader(const BareReader &) = delete;
    BareReader &operator=(const BareReader &) = delete;
    ~BareReader() { stop(); }

    bool start(int fd)
    {
        pid_ = ::fork();
        if (pid_ < 0)
            return false;
        if (pid_ == 0) {
            ::close_range(3, unsigned(fd) - 1, 0);
            ::close_range(unsigned(fd) + 1, ~0u, 0);
            static char buffer[128 * 1024];
            for (;;) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n <= 0 && !(n < 0 && errno == EINTR))
                    ::_exit(0);  // the terminal is gone
            }
        }
        return true;
    }
    double cpuSeconds() const { return processCpuSeconds(pid_); }

    void stop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
};

// Compares the console with the first console.size() bytes of the stream;
// -1 when equal, else the first differing offset.
inline qint64 firstMismatch(const QByteArray &console, std::uint64_t seed)
{
    DeviceStream stream(seed);
    std::vector<char> expected(4 * MiB);
    for (qint64 at = 0; at < console.size();) {
        const std::size_t n = std::size_t(std::min<qint64>(qint64(expected.size()), console.size() - at));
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
inline void failOnDialogs(QObject *context, Writer *writer)
{
    auto *t = new QTimer(context);
    QObject::connect(t, &QTimer::timeout, context, [writer] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            std::fprintf(stderr, "FAIL: a dialog came up: %s\n", qPrintable(w->windowTitle()));
            if (auto *box = qobject_cast<QMessageBox *>(w))
                std::fprintf(stderr, "  %s\n", qPrintable(box->text()));
            writer->kill();
            std::_Exit(3);
        }
    });
    t->start(1000);  // a rare wake-up: the line-rate figures include it
}

// Shows the window and opens the port as a user would: the path typed into
// the port entry, then "OPEN/CLOSE COM port". The three state requests the
// program writes at open are read off the master.
inline bool openWindow(TFormProgram &form, Pty &pty)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    QTest::qWait(50);  // window activation refills the port entry first
    form.ComBox->setCurrentText(pty.path);
    form.OpenComBtn->click();
    if (!form.LazSerial->Active())
        return false;
    const QByteArray expected = "inpread\r\nsetread\r\nnumread=1\r\n";
    const QByteArray got = pty.read(expected.size(), 3000);
    if (got != expected) {
        std::fprintf(stderr, "unexpected requests at open: \"%s\"\n", got.toPercentEncoding(" ").constData());
        return false;
    }
    return true;
}

// openWindow, or the end of the benchmark: says why, stops the writers and
// exits with 2.
inline void openWindowOrExit(TFormProgram &form, Pty &pty, std::initializer_list<Writer *> writers)
{
    if (openWindow(form, pty))
        return;
    std::fprintf(stderr, "FAIL: could not open %s through the window\n", qPrintable(pty.path));
    for (Writer *writer : writers)
        writer->kill();
    std::exit(2);
}

// Runs the event loop until the console holds `size` bytes; false when it
// has not grown for `stallMs`.
inline bool waitForConsole(TConsoleMemo *memo, qint64 size, int stallMs = 10000)
{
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

// Arguments of the form --name value.
inline double option(int argc, char **argv, const char *name, double fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atof(argv[i + 1]);
    return fallback;
}

inline void useOffscreenUnlessSet()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // figures show as they come
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace bench
