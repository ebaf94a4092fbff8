// Reconnecting by itself: a lost port is opened again when it comes back
// under its name, or its adapter under another name, without a message box; what the user does ends the
// waiting; waiting costs nothing; a restarting simulated device is ridden out.
#include "chatter.h"
#include "link/lazserial.h"
#include "port_link.h"
#include "rig.h"
#include "sim_rig.h"

#include <QAbstractItemView>
#include <QEventLoop>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int PollMs = 500;

// Opens `path` as a user would and returns what `device` received.
QByteArray openPort(Rig &rig, const QString &path, PtyDevice &device)
{
    QCoreApplication::processEvents();
    rig.form.ComBox->setCurrentText(path);
    rig.form.OpenComBtn->click();
    return device.read(StateRequestBytes.size());
}

bool waiting(const TFormProgram &form)
{
    return form.PanelReconnect->isVisible() && form.TimerReconnect->isActive();
}

// CPU time of this process, user and system, in milliseconds.
qint64 cpuMs()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// The simulator publishes its port in the runtime folder; the window looks
// for its simulators in the same one while the test runs.
[[nodiscard]] auto sharedRuntimeFolder(const QString &path)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
    return qScopeGuard([saved] { qputenv("XDG_RUNTIME_DIR", saved); });
}

}  // namespace

class TestReconnect : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_SIM"), "PELMORA_SIM names the simulator");
    }

    // Pulled and plugged back: only the status bar tells. A port that is
    // there but not usable yet is tried again on the next tick.
    void portThatComesBackIsOpenedAgain()
    {
        Rig rig;
        PortLink link;
        link.pointTo(rig.device.path());
        QCOMPARE(openPort(rig, link.path, rig.device), StateRequestBytes);
        QVERIFY(rig.deviceSays("before\r\n"));

        link.pull(rig.device);
        QTRY_VERIFY(waiting(rig.form));
        QVERIFY(!rig.form.LazSerial->Active());
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: NOT CONNECT"_s);
        QCOMPARE(rig.form.PanelReconnect->text(), u"Waiting…"_s);

        QFile notATty(link.dir.filePath(u"not-a-tty"_s));
        QVERIFY(notATty.open(QIODevice::WriteOnly));
        link.pointTo(notATty.fileName());
        QSignalSpy ticks(rig.form.TimerReconnect, &QTimer::timeout);
        QTRY_VERIFY(ticks.count() >= 2);
        QVERIFY(waiting(rig.form));

        PtyDevice back;
        link.pointTo(back.path());
        QCOMPARE(back.read(StateRequestBytes.size(), 2 * PollMs + 500), StateRequestBytes);
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: CONNECTED"_s);
        QVERIFY(!waiting(rig.form));
        back.write("after\r\n");
        QTRY_COMPARE(rig.form.Memo->bytes(), "before\r\nafter\r\n"_ba);
        QVERIFY(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty());
    }

    // A known adapter that comes back under another name (its old name still
    // held elsewhere) is opened there; the entry and the status bar say so.
    // Another adapter under the new name is left alone.
    void sameAdapterIsTakenUnderANewName_data()
    {
        QTest::addColumn<QString>("serialThere");
        QTest::addColumn<bool>("taken");
        QTest::newRow("same serial number") << u"A50285BI"_s << true;
        QTest::newRow("another serial number") << u"A50285BJ"_s << false;
    }
    void sameAdapterIsTakenUnderANewName()
    {
        QFETCH(QString, serialThere);
        QFETCH(bool, taken);
        Rig rig;
        QTemporaryDir dev;
        const QString usb0 = dev.filePath(u"ttyUSB0"_s), usb1 = dev.filePath(u"ttyUSB1"_s);
        QVERIFY(QFile::link(rig.device.path(), usb0));
        const SerialPortEntry adapter{usb0,  u"FT232R USB UART"_s, u"FTDI"_s, u"A50285BI"_s, 0x0403,
                                      0x6001};
        QList<SerialPortEntry> ports{adapter};
        rig.form.ListPorts = [&] { return std::optional(ports); };
        QCOMPARE(openPort(rig, usb0, rig.device), StateRequestBytes);
        QVERIFY(rig.deviceSays("before\r\n"));

        rig.device.hangUp();
        QFile::remove(usb0);
        ports.clear();
        QTRY_VERIFY(waiting(rig.form));

        PtyDevice back;
        QVERIFY(QFile::link(back.path(), usb1));
        SerialPortEntry moved = adapter;
        moved.path = usb1;
        moved.serialNumber = serialThere;
        ports = {moved};
        if (!taken) {
            QVERIFY(back.quiet(3 * PollMs));
            QVERIFY(waiting(rig.form));
            QCOMPARE(rig.form.ComBox->currentText(), usb0);
            return;
        }
        QCOMPARE(back.read(StateRequestBytes.size(), 2 * PollMs + 500), StateRequestBytes);
        QVERIFY(!waiting(rig.form));
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: CONNECTED"_s);
        QCOMPARE(rig.form.LazSerial->Device, usb1);
        QCOMPARE(rig.form.ComBox->currentText(), usb1);
        QVERIFY(rig.form.PanelReconnect->isVisible());
        QCOMPARE(rig.form.PanelReconnect->text(), u"Back as "_s + usb1);
        QCOMPARE(rig.form.PanelReconnect->toolTip(), u"The adapter of "_s + usb0
                                                         + u" (serial number A50285BI) came back as "_s
                                                         + usb1 + u"; the connection goes on there."_s);
        back.write("after\r\n");
        QTRY_COMPARE(rig.form.Memo->bytes(), "before\r\nafter\r\n"_ba);
        QVERIFY(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty());

        // The note stays until the user closes the port.
        rig.form.OpenComBtn->click();
        QVERIFY(!rig.form.LazSerial->Active());
        QVERIFY(!rig.form.PanelReconnect->isVisible());
    }

    // The auto refresh pauses while waiting, so no prompt asks to connect,
    // and goes on once the port is back.
    void autoRefreshPausesWhileWaiting()
    {
        Rig rig;
        PortLink link;
        link.pointTo(rig.device.path());
        openPort(rig, link.path, rig.device);
        QTabBar *tabs = rig.form.PageControl->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {},
                          tabs->tabRect(rig.form.PageControl->indexOf(rig.form.ControlPanel)).center());
        rig.form.EditS->setText(u"1"_s);
        QTest::mouseClick(rig.form.AutoRefresh, Qt::LeftButton);
        QVERIFY(rig.form.TimerAutoRefresh->isActive());

        link.pull(rig.device);
        QTRY_VERIFY(waiting(rig.form));
        QSignalSpy ticks(rig.form.TimerReconnect, &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 4, 5000);  // two refresh periods
        QVERIFY(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty());

        PtyDevice back;
        link.pointTo(back.path());
        QCOMPARE(back.read(StateRequestBytes.size()), StateRequestBytes);
        QCOMPARE(back.read(9, 2500), "inpread\r\n"_ba);
        QVERIFY(rig.form.AutoRefresh->isChecked());
        QVERIFY(rig.modals.seen.isEmpty() && rig.modals.unexpected.isEmpty());
    }

    // A port that never comes back: polled, not spun on.
    void waitingUsesNoCpu()
    {
        Rig rig;
        PortLink link;
        link.pointTo(rig.device.path());
        openPort(rig, link.path, rig.device);
        link.pull(rig.device);
        QTRY_VERIFY(waiting(rig.form));
        QSignalSpy ticks(rig.form.TimerReconnect, &QTimer::timeout);
        const qint64 before = cpuMs();
        QEventLoop quietSecond;  // the program's own loop: a spin would show in full
        QTimer::singleShot(1000, &quietSecond, &QEventLoop::quit);
        quietSecond.exec();
        const qint64 used = cpuMs() - before;
        QVERIFY2(used < 50, qPrintable(u"%1 ms of CPU in a quiet second"_s.arg(used)));
        QVERIFY(ticks.count() >= 1 && waiting(rig.form));
    }

    // A pseudo-terminal named by its number is not waited for: the number
    // goes to the next terminal opened, not to the device.
    void pseudoTerminalIsNotWaitedFor()
    {
        Rig rig;
        QCOMPARE(openPort(rig, rig.device.path(), rig.device), StateRequestBytes);
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        rig.device.hangUp();
        QVERIFY(rig.modals.answered());
        QVERIFY(rig.modals.seen.first().text.startsWith(u"The connection to "_s + rig.device.path()));
        QVERIFY(!waiting(rig.form) && !rig.form.LazSerial->Active());
    }

    // The user stays in charge: after each of these, a returning port is
    // left alone.
    void userEndsTheWaiting_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");  // the start of the one message box
        QTest::newRow("option off before the loss") << u"option off"_s << u"The connection to "_s;
        QTest::newRow("option off while waiting") << u"option off while waiting"_s << QString();
        QTest::newRow("OPEN/CLOSE while waiting") << u"open/close"_s << u"Could not open device "_s;
        QTest::newRow("another port typed") << u"typed"_s << QString();
        QTest::newRow("another port chosen") << u"chosen"_s << QString();
        QTest::newRow("window closed") << u"closed"_s << QString();
    }
    void userEndsTheWaiting()
    {
        QFETCH(QString, how);
        QFETCH(QString, message);
        Rig rig;
        PortLink link;
        link.pointTo(rig.device.path());
        openPort(rig, link.path, rig.device);
        if (!message.isEmpty())
            rig.modals.expect(Modals::press(QMessageBox::Ok));
        if (how == u"option off"_s) {
            rig.form.MenuItem10->trigger();
            link.pull(rig.device);
            QVERIFY(rig.modals.answered());
            QCOMPARE(rig.modals.seen.first().icon, QMessageBox::Critical);
        } else {
            QVERIFY(rig.form.MenuItem10->isChecked());
            link.pull(rig.device);
            QTRY_VERIFY(waiting(rig.form));
            if (how == u"option off while waiting"_s) {
                rig.form.MenuItem10->trigger();
            } else if (how == u"open/close"_s) {
                rig.form.OpenComBtn->click();
            } else if (how == u"typed"_s) {
                rig.form.ComBox->setFocus();
                QVERIFY(typeKeys(u"2"_s));
            } else if (how == u"chosen"_s) {
                QComboBox *entry = rig.form.ComBox;
                entry->addItem(u"/dev/ttyS7"_s);
                entry->showPopup();
                QTRY_VERIFY(entry->view()->isVisible());
                const QModelIndex last = entry->model()->index(entry->count() - 1, 0);
                QTest::mouseClick(entry->view()->viewport(), Qt::LeftButton, {},
                                  entry->view()->visualRect(last).center());
            } else if (how == u"closed"_s) {
                rig.form.close();
            }
        }
        QVERIFY(!waiting(rig.form));
        QVERIFY(rig.modals.answered());
        if (!message.isEmpty())
            QVERIFY(rig.modals.seen.first().text.startsWith(message));

        PtyDevice back;
        link.pointTo(back.path());
        QVERIFY(back.quiet(3 * PollMs));
        QVERIFY(!rig.form.LazSerial->Active());
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: NOT CONNECT"_s);
        QCOMPARE(rig.modals.seen.size(), message.isEmpty() ? 0 : 1);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // The port goes away while a handler's box is open, and the device talks
    // all the time. A line confirmed while the port is still away is
    // reported as not sent, in one box; a port that came back under the box
    // is reopened at once and the line goes out to it. The connection
    // prompt, answered Yes after the port came back under it, keeps it open.
    void boxOpenWhileThePortGoes_data()
    {
        QTest::addColumn<bool>("prompt");  // else the rename box
        QTest::addColumn<bool>("backUnderBox");
        QTest::newRow("rename, port still away") << false << false;
        QTest::newRow("rename, port back under the box") << false << true;
        QTest::newRow("connection prompt, port back under it") << true << true;
    }
    void boxOpenWhileThePortGoes()
    {
        QFETCH(bool, prompt);
        QFETCH(bool, backUnderBox);
        Rig rig;
        PortLink link;
        link.pointTo(rig.device.path());
        Chatter chatter(&rig.device);
        QCOMPARE(openPort(rig, link.path, rig.device), StateRequestBytes);
        PtyDevice back;
        bool reopenedUnderBox = false;
        const auto comeBack = [&] {
            chatter.talkThrough(&back);
            link.pointTo(back.path());
            reopenedUnderBox = QTest::qWaitFor([&] { return rig.form.LazSerial->Active(); }, 5000);
        };
        QByteArray line;
        if (prompt) {
            link.pull(rig.device);
            QTRY_VERIFY(waiting(rig.form));
            rig.modals.expect([&](QWidget *box) {
                comeBack();
                Modals::press(QMessageBox::Yes)(box);
            });
            rig.form.uptime->click();
            line = "uptime\r\n";
        } else {
            bool wentAway = false;
            rig.modals.expect([&](QWidget *box) {
                link.pull(rig.device);
                wentAway = QTest::qWaitFor([&] { return waiting(rig.form); }, 5000);
                if (backUnderBox)
                    comeBack();
                Modals::type(u"Garage"_s)(box);
            });
            if (!backUnderBox)
                rig.modals.expect(Modals::press(QMessageBox::Ok));
            rig.form.ZmienNazwe->click();
            QVERIFY(wentAway);
            line = "name=Garage\r\nsetread\r\n";  // the settings follow a change
        }
        QVERIFY(rig.modals.answered() && rig.modals.unexpected.isEmpty());
        QCOMPARE(reopenedUnderBox, backUnderBox);
        if (backUnderBox) {
            QCOMPARE(rig.modals.seen.size(), 1);
            QCOMPARE(back.read(StateRequestBytes.size() + line.size()), StateRequestBytes + line);
        } else {
            QCOMPARE(rig.modals.seen.size(), 2);
            QCOMPARE(rig.modals.seen[1].text,
                     u"The command was not sent: the connection to "_s + link.path
                         + u" was lost.\n\nThe port is opened again as soon as it is back; then "
                           "send the command again."_s);
            comeBack();
            QCOMPARE(back.read(StateRequestBytes.size()), StateRequestBytes);
        }
        QVERIFY(rig.form.LazSerial->Active() && !waiting(rig.form));
        QCOMPARE(back.readAvailable(300), QByteArray());  // nothing more, the line not twice
        QTRY_VERIFY(rig.form.Memo->bytes().endsWith("PT1000=21.5\r\n"));
        QVERIFY(chatter.lines() > 0);
    }

    // The simulated device restarts: its port goes away and comes back under
    // its name with boot noise. The program reopens it, asks for the state,
    // and the device's logout marker brings the login prompt; after the code
    // the tabs fill again.
    void deviceRestartIsRiddenOut()
    {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const auto restore = sharedRuntimeFolder(runtime.path());
        SimRig rig({u"--logged-in"_s, u"--down-time"_s, u"300"_s, u"--gap"_s, u"150"_s}, runtime.path());
        QVERIFY(rig.sim.started());
        rig.open();
        QTRY_COMPARE_WITH_TIMEOUT(rig.form.ListBoxNumRead1->count(), 4, 5000);
        rig.form.ListBoxNumRead1->clear();

        QSignalSpy lost(rig.form.LazSerial, &TLazSerial::PortLost);
        rig.modals.expect(Modals::press(QMessageBox::Yes));  // the restart asked first
        rig.modals.expect(Modals::type(rig.sim.code));
        rig.form.PageControl->setCurrentWidget(rig.form.Console);
        rig.form.restart->click();
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 5000);
        QVERIFY(rig.modals.answered());
        QVERIFY(rig.modals.seen[1].masked);
        QTRY_COMPARE_WITH_TIMEOUT(rig.form.ListBoxNumRead1->count(), 4, 8000);
        QVERIFY(rig.form.LazSerial->Active());
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: CONNECTED"_s);
        QVERIFY(!waiting(rig.form));
        QCOMPARE(lost.count(), 1);
        QVERIFY(rig.modals.unexpected.isEmpty());

        rig.sim.process.terminate();
        QVERIFY(rig.sim.process.waitForFinished(5000));
    }

    // A simulator killed while open leaves its link, and the system hands
    // its pseudo-terminal to another program: the link now leads there,
    // which is not the device, and nothing is opened or written.
    void staleSimulatorLinkIsNotReopened()
    {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const auto restore = sharedRuntimeFolder(runtime.path());
        SimRig rig({u"--logged-in"_s}, runtime.path());
        QVERIFY(rig.sim.started());
        rig.open();
        QVERIFY(rig.tabsFilled());

        rig.sim.process.kill();  // SIGKILL: the link stays
        QVERIFY(rig.sim.process.waitForFinished(5000));
        QTRY_VERIFY(waiting(rig.form));
        QVERIFY(QFileInfo(rig.sim.port).isSymLink());
        PtyDevice other;  // the terminal number freed may come back here
        if (QFileInfo(rig.sim.port).symLinkTarget() != other.path()) {
            QVERIFY(QFile::remove(rig.sim.port));
            QVERIFY(QFile::link(other.path(), rig.sim.port));
        }
        const QByteArray console = rig.form.Memo->bytes();
        QSignalSpy ticks(rig.form.TimerReconnect, &QTimer::timeout);
        QTRY_VERIFY(ticks.count() >= 3 || rig.form.LazSerial->Active());
        QCOMPARE(other.readAvailable(), QByteArray());
        QVERIFY(!rig.form.LazSerial->Active());
        QVERIFY(waiting(rig.form));
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: NOT CONNECT"_s);
        QCOMPARE(rig.form.Memo->bytes(), console);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }
};

QTEST_MAIN(TestReconnect)
#include "tst_reconnect.moc"
