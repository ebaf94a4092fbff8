// Cost of reading the end of the console: readReply calls per second on a
// 1000-byte window ending in each kind of reply, and the cost of one call on
// consoles of 1 KB, 1 MB and 100 MB, which should not grow with the console;
// and the cost per MiB of looking through what arrives for end markers.
// Prints figures only; times vary from machine to machine, so compare the
// lines of one run with each other.
#include "decode/frames_core.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

volatile qsizetype sink;  // keeps the calls from being optimised away

// Calls `fn` in growing batches for at least `ms` milliseconds; returns the
// calls per second.
template <typename Fn>
double callsPerSecond(Fn fn, int ms = 500)
{
    QElapsedTimer timer;
    timer.start();
    qint64 calls = 0;
    qint64 batch = 1;
    qint64 elapsed = 0;
    while ((elapsed = timer.nsecsElapsed()) < ms * 1000000LL) {
        for (qint64 i = 0; i < batch; ++i)
            sink = sink + fn();
        calls += batch;
        if (batch < 4096)
            batch *= 2;
    }
    return double(calls) * 1e9 / double(elapsed);
}

QByteArray join(const QByteArrayList &fields)
{
    return fields.join(FieldSeparator);
}

QByteArray settingsFrame()
{
    QByteArrayList f;
    f += {"HW 2.1 SW 1.42", "1234", "0000", "10", "1", "3", "Pelmora boiler room"};
    f += {"reboot=30", "1234", "1", "0", "1", "1", "1", "0", "0", "1", "11.5"};
    f += {"2", R"("internet","","")", "600", "1", "0"};
    for (int i = 0; i < 18; ++i)
        f << "input changed state " + QByteArray::number(i);
    f << "http://example.org/log.php?id=7&v=";
    return "*" + join(f) + "####\r\n";
}

QByteArray inputFrame()
{
    QByteArrayList f;
    f += {"3128", "1903", "522", "1030", "2039", "1221", "218", "128", "252", "497", "229", "454"};
    f += {"221", "192", "243", "-600", "-600", "-600", "-600", "-600"};
    f += {"0", "1", "0", "0", "0", "0", "1", "0", "1"};
    return "!" + join(f) + "@@@@\r\n";
}

QByteArray numberFrame()
{
    QByteArrayList f;
    for (int i = 0; i < 10; ++i)
        f << "+4860012345" + QByteArray::number(i);
    return "^" + join(f) + "&&&&\r\n";
}

// Plain device text of `size` bytes, no marker character in it.
QByteArray text(qsizetype size)
{
    static const QByteArray line = "OK temperature 23.5 C, input 1 high, output 2 off\r\n";
    QByteArray out;
    out.reserve(size);
    while (out.size() + line.size() <= size)
        out.append(line);
    out.append(QByteArray(size - out.size(), 'x'));
    return out;
}

// Text of `size` bytes in total that ends with `tail`.
QByteArray endingIn(qsizetype size, const QByteArray &tail)
{
    return text(size - tail.size()) + tail;
}

}  // namespace

int main()
{
    std::printf("readReply on a 1000-byte window\n");
    struct Window {
        const char *name;
        QByteArray bytes;
    };
    const Window windows[] = {
        {"settings frame", endingIn(1000, settingsFrame())},
        {"input-state frame", endingIn(1000, inputFrame())},
        {"number-list frame", endingIn(1000, numberFrame())},
        {"marker-free text", text(1000)},
        {"frame of 1000 bytes, 995 fields", "*" + QByteArray(995, FieldSeparator) + "####"},
    };
    for (const Window &w : windows) {
        const double rate = callsPerSecond([&] { return readReply(w.bytes).fields.size(); });
        std::printf("  %-34s %12.0f calls/s  %8.1f MB/s  %8.0f ns/call\n", w.name, rate,
                    rate * double(w.bytes.size()) / 1e6, 1e9 / rate);
    }

    std::printf("\nreadReply on a console ending in a settings frame\n");
    std::printf("  %-10s %12s %14s %22s\n", "console", "ns/call", "vs 1 KB", "copying first, ns/call");
    double base = 0;
    for (qsizetype size : {qsizetype(1) << 10, qsizetype(1) << 20, qsizetype(100) << 20}) {
        const QByteArray console = endingIn(size, settingsFrame());
        const double ns = 1e9 / callsPerSecond([&] { return readReply(console).fields.size(); });
        // A reader that takes its own copy of the console text, for comparison.
        const double copyNs = 1e9 / callsPerSecond([&] {
                                  const QByteArray copy(console.constData(), console.size());
                                  return readReply(copy).fields.size();
                              });
        if (base == 0)
            base = ns;
        const QByteArray label = size >= (1 << 20) ? QByteArray::number(size >> 20) + " MB"
                                                   : QByteArray::number(size >> 10) + " KB";
        std::printf("  %-10s %12.0f %13.2fx %22.0f\n", label.constData(), ns, ns / base, copyNs);
    }

    // Every read is looked through for end markers to cut it at: the cost
    // per MiB of what the device sends, beside copying it once.
    std::printf("\nendMarkerCuts over 1 MiB of device text\n");
    const QByteArray plain = text(1 << 20);
    QByteArray framed;
    while (framed.size() < (1 << 20))
        framed += text(2000) + inputFrame() + settingsFrame() + numberFrame();
    for (const auto &[name, bytes] :
         {std::pair{"marker-free text", plain}, {"text and frames", framed}}) {
        const double mib = double(bytes.size()) / double(1 << 20);
        const double us = 1e6 / callsPerSecond([&] { return endMarkerCuts("ab", bytes).size(); }) / mib;
        const double copyUs = 1e6 / callsPerSecond([&] {
                                  return QByteArray(bytes.constData(), bytes.size()).size();
                              })
                              / mib;
        std::printf("  %-18s %8.0f us per MiB (a copy: %.0f us per MiB)\n", name, us, copyUs);
    }
    return 0;
}
