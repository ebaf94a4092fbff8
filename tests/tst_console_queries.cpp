// The "Console" tab's query buttons, the factory reset and the operator code,
// through a real pseudo-terminal and real dialogs.
#include "chatter.h"
#include "pages/command_lines_core.h"
#include "rig.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks which bytes reach the serial port, and which dialogs appear, when buttons of the
// program's main form are clicked. A function ending in _data fills a table, and Qt Test runs the
// slot of the same name once per row. Such a run builds a Rig, queues dialog answers in
// rig.modals, clicks, then compares what rig.device received and what rig.modals saw. Answers have
// to be queued before the click, because the dialogs open and are answered while it is being
// handled. StateRequestBytes is what connecting writes by itself, so it leads the expected bytes
// wherever a closed port gets opened.
Q_DECLARE_METATYPE(Modals::Action)

static const QString NotConnected = u"Pelmora not connected. Do You like establish conection?"_s;
static const QString ResetQuestion = u"Are you sure to reset device to factory settings?"_s;

// Every test slot makes its own Rig, so no port, form or dialog state carries over between rows.
class TestConsoleQueries : public QObject {
    Q_OBJECT
private slots:
    // Every button of the tab with the port open: exactly its line, and the
    // requests for the frames it changes, nothing else.
    void buttonWritesItsLine_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("line");
        // Bytes are compared exactly, CR LF included. The settingsreset line is also spelled out
        // in factoryReset_data, so a change to it has to be made in both tables.
        const std::pair<const char *, QByteArray> rows[] = {
            {"adcprint1", "adcprint=1\r\nsetread\r\n"},
            {"adcprint2", "adcprint=2\r\nsetread\r\n"},
            {"adcprint3", "adcprint=3\r\nsetread\r\n"},
            {"adcprint0", "adcprint=0\r\nsetread\r\n"},
            {"BtCode", "code?\r\n"},
            {"name1", "name?\r\n"},
            {"uptime", "uptime\r\n"},
            {"httpsend", "httpsend\r\n"},
            {"httpurl", "httpurl?\r\n"},
            {"httpver", "httpver?\r\n"},
            {"httpautosend", "httpautosend?\r\n"},
            {"version", "version\r\n"},
            {"help", "help\r\n"},
            {"dthtread", "dthtread\r\n"},
            {"dthhread", "dthhread\r\n"},
            {"ptread", "ptread?\r\n"},
            {"dsread", "dsread\r\n"},
            {"gprsapn", "gprsapn?\r\n"},
            {"signal", "signal\r\n"},
            {"pin", "pin?\r\n"},
            {"inp4con", "inp4con?\r\n"},
            {"inp4count", "inp4count?\r\n"},
            {"confirm", "confirm?\r\n"},
            {"acnumber", "acnumber?\r\n"},
            {"vinread", "vinread\r\n"},
            {"vinset", "vinset?\r\n"},
            {"vinhis", "vinhis?\r\n"},
            {"settingsreset", "settingsseret\r\nsetread\r\nnumread=1\r\n"},
            {"restart", "restart\r\n"},
            {"inp1aread", "inp1aread\r\n"},
            {"inp2aread", "inp2aread\r\n"},
            {"inp3aread", "inp3aread\r\n"},
            {"monitoron", "monitoron?\r\n"},
            {"upinpd", "upinpd?\r\n"},
            {"inpd", "inpd\r\n"},
            {"outs", "outs\r\n"},
            {"Time", "time?\r\n"},
        };
        // Adding or dropping a row means changing this count too; on a mismatch the function
        // returns before any row is added.
        QCOMPARE(std::size(rows), 37u);
        for (const auto &[button, line] : rows)
            QTest::newRow(button) << QString::fromLatin1(button) << line;
    }
    void buttonWritesItsLine()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, line);
        Rig rig;
        rig.open();
        // These two buttons ask for confirmation even with the port open; for the others, no
        // answer is queued.
        if (button == u"settingsreset" || button == u"restart")
            rig.modals.expect(Modals::press(QMessageBox::Yes));
        // Searched for under the Console page alone, by object name, so renaming a button in the
        // form fails its row here.
        auto *b = rig.form.Console->findChild<QPushButton *>(button);
        QVERIFY(b);
        b->click();
        // First the expected number of bytes, 21 for "adcprint=1\r\nsetread\r\n"; the next check
        // then catches anything sent beyond them.
        QCOMPARE(rig.device.read(line.size()), line);
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QVERIFY(rig.modals.answered());
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // The factory-reset question comes only once the port is open; only Yes writes.
    void factoryReset_data()
    {
        QTest::addColumn<bool>("portOpen");
        QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QByteArray>("written");
        using Answers = QList<QMessageBox::StandardButton>;
        // Two prompts, two answers: the first Yes opens the port, which writes the state requests,
        // and the second lets the reset line follow them.
        QTest::newRow("closed, connect, yes")
            << false << Answers{QMessageBox::Yes, QMessageBox::Yes}
            << QStringList{NotConnected, ResetQuestion}
            << StateRequestBytes + "settingsseret\r\nsetread\r\nnumread=1\r\n";
        // The connection made for the reset stays useful evidence: its state requests are written
        // although the reset itself is refused.
        QTest::newRow("closed, connect, no")
            << false << Answers{QMessageBox::Yes, QMessageBox::No}
            << QStringList{NotConnected, ResetQuestion} << StateRequestBytes;
        // Declining the connection ends it, so the reset question must not appear and a single
        // answer is enough.
        QTest::newRow("closed, declined")
            << false << Answers{QMessageBox::No} << QStringList{NotConnected} << QByteArray();
        // No state requests are expected here, since none are left to read after rig.open().
        QTest::newRow("open, no") << true << Answers{QMessageBox::No} << QStringList{ResetQuestion}
                                  << QByteArray();
    }
    void factoryReset()
    {
        QFETCH(bool, portOpen);
        QFETCH(QList<QMessageBox::StandardButton>, answers);
        QFETCH(QStringList, dialogs);
        QFETCH(QByteArray, written);
        Rig rig;
        if (portOpen)
            rig.open();
        else
            rig.form.ComBox->setCurrentText(rig.device.path());
        // Answers are used in the order queued, so each row lists them in the order its dialogs
        // appear.
        for (QMessageBox::StandardButton answer : answers)
            rig.modals.expect(Modals::press(answer));
        rig.form.settingsreset->click();
        QCOMPARE(rig.device.readAvailable(), written);
        QStringList seen;
        for (const Modals::Seen &s : rig.modals.seen)
            seen << s.text;
        // Comparing the whole list checks number and order as well as wording.
        QCOMPARE(seen, dialogs);
        // Where the reset question is expected it is the last dialog, and the comparison above has
        // already shown that the list is not empty.
        if (dialogs.contains(ResetQuestion))
            QCOMPARE(rig.modals.seen.last().title, u"Reset to default"_s);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // A restart is asked first; once the device is back, its state is asked
    // for, the device talking meanwhile.
    void restart_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("yes") << QMessageBox::Yes << "restart\r\n"_ba;
        QTest::newRow("no") << QMessageBox::No << QByteArray();
    }
    void restart()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QByteArray, written);
        Rig rig;
        rig.open();
        // Declared after rig so that it is destroyed first, while the device it points to still
        // exists.
        Chatter chatter(&rig.device);
        rig.modals.expect(Modals::press(answer));
        QTest::mouseClick(rig.form.restart, Qt::LeftButton);
        // Right after the click only the restart line may be there; state requests sent too early
        // would show up here.
        QCOMPARE(rig.device.readAvailable(), written);
        QCOMPARE(rig.modals.seen.size(), 1);
        QCOMPARE(rig.modals.seen[0].text, u"Are you sure to restart the device?"_s);
        QCOMPARE(rig.modals.seen[0].icon, QMessageBox::Question);
        QVERIFY(rig.modals.unexpected.isEmpty());
        // The state requests come once the device has had its time to start.
        const QByteArray later = rig.device.read(StateRequestBytes.size(), (RestartSeconds + 4) * 1000);
        // In the "no" row nothing may arrive in the whole waiting time, which is RestartSeconds
        // plus four seconds.
        QCOMPARE(later, answer == QMessageBox::Yes ? StateRequestBytes : QByteArray());
        // Shows that the device really was talking during the wait; without this the test could
        // pass on a silent line.
        QVERIFY(chatter.lines() > 10);
    }

    // "Operator code's": the text as typed; empty text or Cancel writes nothing.
    void operatorCode_data()
    {
        QTest::addColumn<Modals::Action>("answer");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("abc") << Modals::type(u"abc"_s) << "cusd=abc\r\n"_ba;
        // The leading space stays, and ż goes out as its two UTF-8 bytes, C5 BC.
        QTest::newRow("kept as typed") << Modals::type(u" *100# ż"_s) << "cusd= *100# \xC5\xBC\r\n"_ba;
        QTest::newRow("empty") << Modals::type(QString()) << QByteArray();
        QTest::newRow("cancel") << Modals::cancel() << QByteArray();
    }
    void operatorCode()
    {
        QFETCH(Modals::Action, answer);
        QFETCH(QByteArray, written);
        Rig rig;
        // The port is closed: the prompt first, the text box once it is open.
        rig.form.ComBox->setCurrentText(rig.device.path());
        rig.modals.expect(Modals::press(QMessageBox::Yes));
        QString note;
        // Reads the note while the text box is still open, then hands the box to the row's own
        // answer. Without a label named Note, the text stays empty and the check on it below
        // fails.
        rig.modals.expect([&](QWidget *box) {
            if (auto *label = box->findChild<QLabel *>(u"Note"_s))
                note = label->text();
            answer(box);
        });
        rig.form.cuds->click();
        // Rows that write nothing still expect the state requests, because the port was opened
        // before the text was asked for.
        QCOMPARE(rig.device.readAvailable(), StateRequestBytes + written);
        QCOMPARE(rig.modals.seen.size(), 2);
        QCOMPARE(rig.modals.seen[0].text, NotConnected);
        QCOMPARE(rig.modals.seen[1].title, u"Pelmora Tools"_s);
        QCOMPARE(rig.modals.seen[1].text, u"Enter SMS text:"_s);
        // Under it, what goes out and where the answer shows.
        QVERIFY2(note.contains(u"operator (USSD) code, such as *100#"_s) && note.contains(u"console"_s),
                 qPrintable(note));
        QVERIFY(!rig.modals.seen[1].masked);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // Only one answer is queued: refusing the connection must keep the text box from opening at
    // all.
    void operatorCodeDeclinedAsksNothingMore()
    {
        Rig rig;
        rig.form.ComBox->setCurrentText(rig.device.path());
        rig.modals.expect(Modals::press(QMessageBox::No));
        rig.form.cuds->click();
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QCOMPARE(rig.modals.seen.size(), 1);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }
};

QTEST_MAIN(TestConsoleQueries)
#include "tst_console_queries.moc"
