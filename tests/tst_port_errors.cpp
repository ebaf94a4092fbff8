// Errors of the line that only mean "not now": a device too busy to read,
// another reader of the same line. The port stays open and no byte is lost;
// only a line whose other end is gone is closed and reported.
#include "link/lazserial.h"
#include "rig.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A second descriptor of the program's end of the line. Opened before the
// program opens the port, which takes the line for itself from then on.
struct OtherDescriptor {
    int fd;
    explicit OtherDescriptor(const QString &path, int flags = 0)
        : fd(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | flags))
    {
    }
    ~OtherDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Writes towards the device, which reads nothing meanwhile, until the line
// takes no more: the next write from the program meets EAGAIN. Returns what
// it wrote.
QByteArray fillTowardsDevice(int fd)
{
    QByteArray sent;
    for (int i = 0;; ++i) {
        const QByteArray piece = "filler " + QByteArray::number(i) + "\r\n";
        const ssize_t n = ::write(fd, piece.constData(), piece.size());
        if (n > 0) {
            sent.append(piece.constData(), n);
            continue;
        }
        if (n < 0 && errno != EAGAIN)
            return {};
        pollfd room{fd, POLLOUT, 0};
        if (::poll(&room, 1, 200) == 0)
            return sent;  // no room came back
    }
}

// Reads nothing, as fast as it can, from another descriptor of the line:
// each read holds the line's reading for a moment, and a read of the
// program's that comes meanwhile meets EAGAIN.
class EmptyReader {
public:
    explicit EmptyReader(int fd)
        : thread_([this, fd] {
              char none;
              while (!stop_)
                  (void)::read(fd, &none, 0);
          })
    {
    }
    ~EmptyReader()
    {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

QByteArray numberedLines(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += "reading " + QByteArray::number(i).rightJustified(7, '0') + " VIN=12.3\r\n";
    return out;
}

QString boxes(const Modals &modals)
{
    QStringList texts;
    for (const Modals::Seen &seen : modals.seen + modals.unexpected)
        texts << seen.text;
    return texts.join(u" | "_s);
}

}  // namespace

class TestPortErrors : public QObject {
    Q_OBJECT
private slots:
    // The device reads nothing for a while and the line fills: the lines
    // the user sends meanwhile wait, and reach the device whole and in
    // order once it reads again.
    void linesSentToABusyDeviceArriveWhenItReads()
    {
        Rig rig;
        const OtherDescriptor other(rig.device.path(), O_NONBLOCK);
        QVERIFY(other.fd >= 0);
        QCOMPARE(rig.open(), StateRequestBytes);
        const QByteArray before = fillTowardsDevice(other.fd);
        QVERIFY(!before.isEmpty());

        QTest::mouseClick(rig.form.ComboBox, Qt::LeftButton);
        QByteArray sent;
        for (const QString &line : {u"version"_s, u"uptime"_s, u"help"_s}) {
            QVERIFY(typeKeys(line));
            QVERIFY(pressKey(Qt::Key_Return));
            QVERIFY2(rig.form.LazSerial->Active(), qPrintable(boxes(rig.modals)));
            sent += line.toUtf8() + '\r';
        }

        const QByteArray got = rig.device.read(before.size() + sent.size(), 10000);
        QCOMPARE(got.size(), before.size() + sent.size());
        QVERIFY(got == before + sent);
        QVERIFY2(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty(),
                 qPrintable(boxes(rig.modals)));
        QVERIFY(rig.form.LazSerial->Active());
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: CONNECTED"_s);
    }

    // Another reader keeps taking the line's reading for a moment while the
    // device talks, flooding or at a serial line's pace: reads that had to
    // wait lose nothing.
    void readsThatMustWaitLoseNothing_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("everyMs");  // 0: as fast as the line takes them
        QTest::newRow("flood") << 100000 << 0;
        QTest::newRow("a line at a time") << 150 << 10;
    }
    void readsThatMustWaitLoseNothing()
    {
        QFETCH(int, lines);
        QFETCH(int, everyMs);
        Rig rig;
        const OtherDescriptor other(rig.device.path());
        QVERIFY(other.fd >= 0);
        rig.open();
        const QByteArray stream = numberedLines(lines);
        const qsizetype lineSize = stream.size() / lines;
        QTimer pace;
        qsizetype next = 0;
        connect(&pace, &QTimer::timeout, [&] {
            rig.device.write(stream.mid(next, lineSize));
            next += lineSize;
            if (next == stream.size())
                pace.stop();
        });
        {
            const EmptyReader reader(other.fd);
            if (everyMs == 0)
                rig.device.writeInBackground(stream);
            else
                pace.start(everyMs);
            const bool ended = QTest::qWaitFor(
                [&] {
                    return rig.form.Memo->bytes().size() >= stream.size()
                           || !rig.form.LazSerial->Active();
                },
                60000);
            QVERIFY2(ended, qPrintable(u"the console has %1 of the %2 bytes sent"_s
                                           .arg(rig.form.Memo->bytes().size())
                                           .arg(stream.size())));
        }
        QVERIFY2(rig.form.LazSerial->Active(), qPrintable(boxes(rig.modals)));
        QVERIFY(rig.device.writtenInBackground(10000));
        QCOMPARE(rig.form.Memo->bytes().size(), stream.size());
        QVERIFY(rig.form.Memo->bytes() == stream);
        QVERIFY2(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty(),
                 qPrintable(boxes(rig.modals)));
    }

    // The device goes away while a line waits to go out, or just after reads
    // had to wait: the loss is told once, as the device being gone, and the
    // port is closed.
    void deviceGoneIsToldOnce_data()
    {
        QTest::addColumn<bool>("lineWaits");
        QTest::newRow("a line waits") << true;
        QTest::newRow("reads had to wait") << false;
    }
    void deviceGoneIsToldOnce()
    {
        QFETCH(bool, lineWaits);
        Rig rig;
        const OtherDescriptor other(rig.device.path(), O_NONBLOCK);
        QVERIFY(other.fd >= 0);
        rig.open();
        std::optional<EmptyReader> reader;
        if (lineWaits) {
            QVERIFY(!fillTowardsDevice(other.fd).isEmpty());
            rig.form.ComboBox->setEditText(u"version"_s);
            rig.form.SendBtn->click();
        } else {
            reader.emplace(other.fd);
            QVERIFY(rig.deviceSays(numberedLines(2000)));
        }
        QVERIFY2(rig.form.LazSerial->Active(), qPrintable(boxes(rig.modals)));

        QSignalSpy lost(rig.form.LazSerial, &TLazSerial::PortLost);
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        rig.device.hangUp();
        QVERIFY2(rig.modals.answered(), "no box told of the lost port");
        reader.reset();
        QVERIFY(!rig.form.LazSerial->Active());
        QTest::qWait(300);  // time for a second report, which must not come
        QCOMPARE(lost.count(), 1);
        QVERIFY2(rig.modals.unexpected.isEmpty(), qPrintable(boxes(rig.modals)));
        QCOMPARE(rig.modals.seen.first().text,
                 u"The connection to "_s + rig.device.path()
                     + u" was lost: the device or its adapter was disconnected.\n"
                       "The port has been closed."_s);
    }
};

QTEST_MAIN(TestPortErrors)
#include "tst_port_errors.moc"
