// Capturing a session: the log holds exactly what the device sent whatever
// the console does, the timestamped log tells lines, sent lines and port
// events apart in order, and the console's times leave its bytes alone.
#include "link/lazserial.h"
#include "console/session_log.h"
#include "chatter.h"
#include "port_link.h"
#include "rig.h"
#include "test_random.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Switches the log on through the File menu and its file dialog.
void startLog(Rig &rig, const QString &path)
{
    rig.modals.expect(Modals::saveAs(path));
    rig.form.MenuItem11->trigger();
    QVERIFY(rig.modals.answered());
    QVERIFY(rig.form.MenuItem11->isChecked());
    QVERIFY(rig.form.PanelLog->isVisible());
    // Beside the other panels of a window of the smallest size, it still says
    // what it is.
    // The size comes first and shows whole.
    QTRY_VERIFY(QRegularExpression(u"^Log [0-9.,]+ (bytes|KiB|MiB) · "_s)
                    .match(rig.form.PanelLog->shownText())
                    .hasMatch());
    // As on a desktop, the window is active again once the dialog is gone.
    rig.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rig.form));
}

// Switches it off and waits until the file holds size bytes.
void stopLog(Rig &rig, const QString &path, qint64 size)
{
    rig.form.MenuItem11->trigger();
    QVERIFY(!rig.form.MenuItem11->isChecked());
    QVERIFY(!rig.form.PanelLog->isVisible());
    QTRY_COMPARE(QFileInfo(path).size(), size);
}

// Opens path as a user would; returns what device received.
QByteArray openPort(Rig &rig, const QString &path, PtyDevice &device)
{
    QCoreApplication::processEvents();
    rig.form.ComBox->setCurrentText(path);
    rig.form.OpenComBtn->click();
    return device.read(StateRequestBytes.size());
}

}  // namespace

class TestCapture : public QObject {
    Q_OBJECT
private slots:
    // Whatever the cutting, across a lost port and its return and a logout
    // that clears the console: the raw log is the device's bytes.
    void rawLogIsExactlyTheDeviceBytes()
    {
        Rig rig;
        PortLink link;
        link.pointTo(rig.device.path());
        QTemporaryDir dir;
        const QString path = dir.filePath(u"session.log"_s);
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));  // an existing file...
        rig.modals.expect(Modals::saveAs(path));
        rig.modals.expect(Modals::press(QMessageBox::No));  // ...is replaced
        rig.form.MenuItem11->trigger();
        QVERIFY(rig.modals.answered());
        QVERIFY(rig.form.MenuItem11->isChecked());
        QCOMPARE(openPort(rig, link.path, rig.device), StateRequestBytes);

        TestRandom random(7);
        QByteArray all;
        auto talk = [&](PtyDevice &device, int pieces) {
            for (int i = 0; i < pieces; ++i) {
                QByteArray piece;
                for (quint32 n = random.bounded(1, 300); n > 0; --n)
                    piece += "ab\rcd\n xyz\x01\xff"[random.bounded(13)];
                piece += "\r\n";
                device.write(piece);
                all += piece;
                QTest::qWait(int(random.bounded(20)));
            }
        };
        talk(rig.device, 30);
        QTRY_COMPARE(rig.form.Memo->bytes().size(), all.size());

        rig.device.hangUp();
        link.pointTo(dir.filePath(u"absent"_s));
        QTRY_VERIFY(rig.form.TimerReconnect->isActive());
        PtyDevice back;
        link.pointTo(back.path());
        QCOMPARE(back.read(StateRequestBytes.size(), 3000), StateRequestBytes);
        talk(back, 10);

        // The logout marker clears the console and asks for the code.
        rig.modals.expect(Modals::type(u"1234"_s));
        const QByteArray logout = "----\r\n";
        back.write(logout);
        all += logout;
        QVERIFY(rig.modals.answered());
        QVERIFY(rig.form.Memo->bytes().size() < all.size());
        talk(back, 10);
        QTRY_COMPARE(rig.form.SessionLog->size(), all.size());
        // The status bar catches up with the size, however often it grew.
        QTRY_COMPARE(rig.form.PanelLog->text(),
                     u"Log "_s + QLocale::system().formattedDataSize(all.size()) + u" · session.log"_s);
        stopLog(rig, path, all.size());
        QCOMPARE(readFile(path), all);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // The window closed and gone at once with the log on: the file gets its
    // last lines (the port closed with the window), and the window's end is
    // no crash on the log's last report of its size.
    void windowClosedWithTheLogOn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"session.txt"_s);
        {
            Rig rig;
            startLog(rig, path);
            QCOMPARE(rig.open(), StateRequestBytes);
            QVERIFY(rig.deviceSays("Pelmora 2 ready\r\n"));
            // The size was last shown long enough ago to be shown at once.
            QTRY_VERIFY(rig.form.LogSizeShown.hasExpired(2 * rig.form.LogSizeMs));
            rig.form.close();
        }
        QTRY_VERIFY(readFile(path).endsWith(" closed\n"));
        QVERIFY(readFile(path).contains(" Pelmora 2 ready\n"));
    }

    // The timestamped log: every line starts with a time within the run, in
    // order; the program's lines and the port's events come once each, in
    // the order they happened, among the device's lines.
    void timestampedLogKeepsTheOrder()
    {
        Rig rig;
        PortLink link;
        link.pointTo(rig.device.path());
        QTemporaryDir dir;
        const QString path = dir.filePath(u"session.txt"_s);
        const qint64 begin = QDateTime::currentMSecsSinceEpoch();
        startLog(rig, path);
        QCOMPARE(openPort(rig, link.path, rig.device), StateRequestBytes);
        QVERIFY(rig.deviceSays("Pelmora 2\r\nready"));
        QTest::mouseClick(rig.form.ComboBox, Qt::LeftButton);
        QVERIFY(typeKeys(u"ver"_s));
        QVERIFY(pressKey(Qt::Key_Return));
        QCOMPARE(rig.device.read(4), "ver\r"_ba);
        QVERIFY(rig.deviceSays("\r\nversion 1.42\r\n"));

        rig.device.hangUp();
        link.pointTo(dir.filePath(u"absent"_s));
        QTRY_VERIFY(rig.form.TimerReconnect->isActive());
        PtyDevice back;
        link.pointTo(back.path());
        QCOMPARE(back.read(StateRequestBytes.size(), 3000), StateRequestBytes);
        back.write("boot\r\n");
        QTRY_VERIFY(rig.form.Memo->bytes().endsWith("boot\r\n"));
        rig.form.OpenComBtn->click();  // closes
        const qint64 end = QDateTime::currentMSecsSinceEpoch();
        QTRY_VERIFY(rig.form.SessionLog->size() > 0 && !rig.form.Memo->bytes().isEmpty());
        const qint64 size = rig.form.SessionLog->size();
        stopLog(rig, path, size);

        const QString port = link.path;
        const QStringList expected = {
            u"** port "_s + port + u" opened"_s,
            u">> inpread"_s,
            u">> setread"_s,
            u">> numread=1"_s,
            u"Pelmora 2"_s,
            u"ready"_s,
            u">> ver"_s,
            u""_s,
            u"version 1.42"_s,
            u"** port "_s + port + u" lost: the device or its adapter was disconnected"_s,
            u"** port "_s + port + u" reopened"_s,
            u">> inpread"_s,
            u">> setread"_s,
            u">> numread=1"_s,
            u"boot"_s,
            u"** port "_s + port + u" closed"_s,
        };
        const QStringList lines = QString::fromUtf8(readFile(path)).split(u'\n', Qt::SkipEmptyParts);
        QStringList texts;
        qint64 last = begin - 1000;  // the clock's millisecond may lag
        for (const QString &line : lines) {
            const QDateTime t = QDateTime::fromString(line.left(23), u"yyyy-MM-dd HH:mm:ss.zzz"_s);
            QVERIFY2(t.isValid() && line.at(23) == u' ', qPrintable(line));
            QVERIFY2(t.toMSecsSinceEpoch() >= last, qPrintable(line));
            QVERIFY2(t.toMSecsSinceEpoch() <= end, qPrintable(line));
            last = t.toMSecsSinceEpoch();
            texts << line.mid(24);
        }
        if (texts != expected)
            qInfo().noquote() << lines.join(u"\n"_s);
        QCOMPARE(texts, expected);
        QVERIFY(
            lines.first().startsWith(QDateTime::fromMSecsSinceEpoch(begin).toString(u"yyyy-MM-dd"_s))
            || lines.first().startsWith(QDateTime::fromMSecsSinceEpoch(end).toString(u"yyyy-MM-dd"_s)));
    }

    // Whatever sends it, a secret goes out but the timestamped log keeps
    // stars: the code prompt's answer, the PIN box, lines typed in the entry
    // (by their command word, and the bare code after a logout), the
    // settings frame the device answers with and its lines that show a
    // secret after its word. The device talks meanwhile.
    void secretsStayOutOfTheLog()
    {
        Rig rig;
        QTemporaryDir dir;
        const QString path = dir.filePath(u"session.txt"_s);
        startLog(rig, path);
        rig.open();
        Chatter chatter(&rig.device);
        rig.modals.expect(Modals::type(u"4321"_s));
        rig.form.zaloguj->click();
        QCOMPARE(rig.device.read(6 + StateRequestBytes.size()), "4321\r\n"_ba + StateRequestBytes);
        rig.modals.expect(Modals::type(u"9876"_s));
        rig.form.WprowadzPIN->click();
        QCOMPARE(rig.device.read(19), "pin=9876\r\nsetread\r\n"_ba);
        rig.form.activateWindow();  // as on a desktop once the box is gone
        QVERIFY(QTest::qWaitForWindowActive(&rig.form));

        QTest::mouseClick(rig.form.ComboBox, Qt::LeftButton);
        const QByteArray typed = R"(pin=1111|code=5678|gprsapn="apn","me","pw77")";
        for (const QByteArray &line : typed.split('|')) {
            QVERIFY(typeKeys(QString::fromUtf8(line)));
            QVERIFY(pressKey(Qt::Key_Return));
        }
        // Each changes a setting, which is read again after it.
        const QByteArray sent = QByteArray(typed).replace("|", "\rsetread\r\n") + "\rsetread\r\n";
        QCOMPARE(rig.device.read(sent.size()), sent);

        // A logout; the code prompt is cancelled and the code typed in the entry.
        rig.modals.expect(Modals::cancel());
        rig.device.write("----\r\n");
        QVERIFY(rig.modals.answered());
        QVERIFY(rig.device.read(StateRequestBytes.size()).endsWith(StateRequestBytes));
        rig.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.form));
        QTest::mouseClick(rig.form.ComboBox, Qt::LeftButton);
        QVERIFY(typeKeys(u"2468"_s));
        QVERIFY(pressKey(Qt::Key_Return));
        QCOMPARE(rig.device.read(5 + StateRequestBytes.size()), "2468\r"_ba + StateRequestBytes);
        QCOMPARE(rig.form.ComboBox->findText(u"2468"_s), -1);  // nor in the history
        QTest::mouseClick(rig.form.ComboBox, Qt::LeftButton);
        QVERIFY(typeKeys(u"ver"_s));
        QVERIFY(pressKey(Qt::Key_Return));  // the next line is no code
        QCOMPARE(rig.device.read(4), "ver\r"_ba);

        QByteArrayList fields(42, "x");
        fields[1] = "1357";
        fields[2] = "8642";
        fields[19] = R"("apn","me","pw99")";
        QVERIFY(rig.deviceSays("*" + fields.join('\x1e') + "####\r\n"));
        // The answers to code?, pin? and gprsapn? and the echo of a line the
        // device did not know, cut into reads anywhere (the device alone
        // talking now, so that the lines stay whole).
        chatter.talkThrough(nullptr);
        for (const QByteArray &piece :
             {"CO"_ba, "DE: 75"_ba, "31\r\nPI"_ba, "N: 80"_ba, "24\r\nGPRSAPN: \"inet\",\"u\",\"p@"_ba,
              "ss,1x\"\r\nERROR: unknown command: PIN=97"_ba, "53 (send help for the list)\r\n"_ba})
            QVERIFY(rig.deviceSays(piece));
        rig.form.OpenComBtn->click();
        stopLog(rig, path, rig.form.SessionLog->size());
        const QByteArray log = readFile(path);
        for (const char *shown :
             {">> ****\n", ">> pin=****\n", ">> code=****\n", ">> gprsapn=****\n", ">> ver\n",
              "\x1e****\x1e****\x1e", R"(,"me",****)", " CODE: ****\n", " PIN: ****\n",
              R"( GPRSAPN: "inet","u",****)", " ERROR: unknown command: PIN=****\n"})
            QVERIFY2(log.count(shown) >= 1, shown);
        QCOMPARE(log.count(">> ****\n"), 2);
        for (const char *secret : {"4321", "9876", "1111", "5678", "pw77", "2468", "1357", "8642",
                                   "pw99", "7531", "8024", "p@", "1x", "9753"})
            QVERIFY2(!log.contains(secret), secret);
    }

    // Both forms are for their owner's eyes only; the raw one holds every
    // byte, the device's secrets included, and its type says so. A name
    // typed without a suffix gets the one of the type chosen.
    void logFilesAreTheOwnersOnly()
    {
        Rig rig;
        QTemporaryDir dir;
        const auto startAs = [&](const QString &name, const QString &filterWord) {
            rig.modals.expect([&](QWidget *dialog) {
                auto *files = qobject_cast<QFileDialog *>(dialog);
                QVERIFY(files);
                for (const QString &filter : files->nameFilters()) {
                    if (filter.contains(filterWord))
                        files->selectNameFilter(filter);
                }
                Modals::saveAs(dir.filePath(name))(files);
            });
            rig.form.MenuItem11->trigger();
            QVERIFY(rig.modals.answered());
        };
        startAs(u"raw"_s, u"Raw bytes"_s);
        QCOMPARE(rig.form.SessionLog->fileName(), dir.filePath(u"raw.log"_s));
        rig.open();
        QVERIFY(rig.deviceSays("*v\x1e"
                               "1357\x1e####\r\n"));
        stopLog(rig, dir.filePath(u"raw.log"_s), rig.form.SessionLog->size());
        QCOMPARE(readFile(dir.filePath(u"raw.log"_s)), "*v\x1e"
                                                       "1357\x1e####\r\n"_ba);
        startAs(u"timed"_s, u"Timestamped"_s);
        QCOMPARE(rig.form.SessionLog->fileName(), dir.filePath(u"timed.txt"_s));
        stopLog(rig, dir.filePath(u"timed.txt"_s), rig.form.SessionLog->size());
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                                          | QFile::WriteOther;
        for (const QString &name : {u"raw.log"_s, u"timed.txt"_s}) {
            const QFile::Permissions p = QFileInfo(dir.filePath(name)).permissions();
            QVERIFY2((p & QFile::ReadOwner) && !(p & others), qPrintable(name));
        }
    }

    // The code prompt that a logout opens stays open while the device goes
    // on printing: its lines reach the log file meanwhile, and the
    // timestamped log keeps every line in the order of its time, the code
    // sent when the prompt closes after them.
    void logTakesBytesWhileTheCodePromptIsOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("raw") << u"session.log"_s;
        QTest::newRow("timestamped") << u"session.txt"_s;
    }
    void logTakesBytesWhileTheCodePromptIsOpen()
    {
        QFETCH(QString, name);
        Rig rig;
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        startLog(rig, path);
        rig.open();
        // The prompt runs its own event loop: it is watched from there and
        // answered once the file holds five lines the device printed since
        // it came up (or after ten seconds).
        const QByteArray line = "VIN=12.3 PT1000=21.5";
        std::optional<Chatter> chatter;
        bool grewWhileOpen = false;
        QTimer watch;
        rig.modals.expect([&](QWidget *dialog) {
            chatter.emplace(&rig.device, 100);
            QElapsedTimer open;
            open.start();
            QObject::connect(&watch, &QTimer::timeout, [&, open, prompt = QPointer(dialog)] {
                grewWhileOpen = readFile(path).count(line) >= 5;
                if ((grewWhileOpen || open.hasExpired(10000)) && prompt) {
                    watch.stop();
                    Modals::type(u"1234"_s)(prompt);
                }
            });
            watch.start(50);
        });
        rig.device.write("----\r\n");
        QVERIFY(rig.device.read(6, 30000).startsWith("1234\r\n"));  // then the state requests
        QVERIFY(grewWhileOpen);
        QTest::qWait(300);  // the device talks on after the login
        chatter.reset();
        QTest::qWait(50);
        stopLog(rig, path, rig.form.SessionLog->size());
        const QByteArray log = readFile(path);
        if (name.endsWith(u".log"_s)) {
            const qsizetype lines = log.count(line);
            QCOMPARE(log, "----\r\n" + QByteArray(line + "\r\n").repeated(lines));
            return;
        }
        qint64 last = 0;
        QByteArrayList texts;
        for (const QByteArray &entry : log.split('\n')) {
            if (entry.isEmpty())
                continue;
            const QDateTime t = QDateTime::fromString(QString::fromLatin1(entry.left(23)),
                                                      u"yyyy-MM-dd HH:mm:ss.zzz"_s);
            QVERIFY2(t.toMSecsSinceEpoch() >= last, entry.constData());
            last = t.toMSecsSinceEpoch();
            texts << entry.mid(24);
        }
        const qsizetype logout = texts.indexOf("----"), code = texts.indexOf(">> ****");
        QVERIFY2(logout > 0 && code > logout + 5, log.constData());
        QCOMPARE(texts.mid(logout + 1, code - logout - 1), QByteArrayList(code - logout - 1, line));
    }

    // Times on screen change nothing in the bytes; the second save gives
    // each line with its time.
    void timesLeaveTheBytesAlone()
    {
        Rig rig;
        rig.open();
        const QByteArray said = "first\r\nsecond\r\npart";
        QVERIFY(rig.deviceSays(said));
        rig.form.MenuItem12->trigger();
        QVERIFY(rig.form.Memo->showTimes());
        QCOMPARE(rig.form.Memo->bytes(), said);
        QCOMPARE(rig.form.Memo->lineText(1), u"second"_s);
        rig.form.Memo->selectAll();
        QCOMPARE(rig.form.Memo->selectedText(), QString::fromUtf8(said));

        QTemporaryDir dir;
        const QString path = dir.filePath(u"timed.txt"_s);
        rig.modals.expect(Modals::saveAs(path));
        rig.form.MenuItem13->trigger();
        QVERIFY(savesEnded(&rig.form));
        const QString saved = QString::fromUtf8(readFile(path));
        const QRegularExpression form(u"^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} first\\n)"
                                      "(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} second\\n)"
                                      "(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} part)$"_s);
        QVERIFY2(form.match(saved).hasMatch(), qPrintable(saved));
        rig.form.MenuItem12->trigger();
        QVERIFY(!rig.form.Memo->showTimes());
    }
};

QTEST_MAIN(TestCapture)
#include "tst_capture.moc"
