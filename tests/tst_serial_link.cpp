// Opening the port, sending command lines, the console entry, saving,
// login and code change, and a port that goes away.
#include "chatter.h"
#include "link/lazserial.h"
#include "rig.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives the program's form with clicks and keys while a Rig holds the device's end of the port,
// then compares the bytes the device got with what the form shows. Each test makes its own Rig, so
// no port, console text or history passes from one test to the next. Answers to modal boxes are
// queued in rig.modals before the action that opens them; afterwards seen holds the boxes in order
// and unexpected those nobody queued. Modals::Action is made known to Qt's meta types so that a
// whole box answer can stand in a test data column.
Q_DECLARE_METATYPE(Modals::Action)

// Wheel turns over a widget as a mouse gives them: positive turns scroll up.
static void turnWheel(QWidget *widget, int notches)
{
    const QPointF at = QRectF(widget->rect()).center();
    // One notch is an angle delta of 120, so notches = 2 gives 240 and -1 gives -120. The pixel
    // delta stays empty, as with a plain mouse wheel.
    QWheelEvent turn(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the turn before it returns, so the caller may read the scroll bar
    // straight after.
    QApplication::sendEvent(widget, &turn);
}

// notConnectedPrompt compares this with the whole text of the box, so the spelling has to match
// the form's letter for letter.
static const QString NotConnected = u"Pelmora not connected. Do You like establish conection?"_s;

class TestSerialLink : public QObject {
    Q_OBJECT
private slots:
    // The same button opens and closes the port. The second open at the end shows that closing let
    // go of the device, and that the state requests go out on each open and not just on the first.
    void openSendsStateRequestsFirstAndSecondClickCloses()
    {
        Rig rig;
        // The bytes are compared whole, so anything sent ahead of the requests would fail here
        // too.
        QCOMPARE(rig.open(), StateRequestBytes);
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: CONNECTED"_s);
        rig.form.OpenComBtn->click();
        QVERIFY(!rig.form.LazSerial->Active());
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: NOT CONNECT"_s);
        QCOMPARE(rig.open(), StateRequestBytes);  // opens again
    }

    // Closing the port (its button, or the window) names the lines the
    // user sent that nothing has come after since, secrets starred; the
    // state requests, whoever sent them, and an answered line are not named.
    void closeNamesTheLinesWithoutAnAnswer_data()
    {
        QTest::addColumn<QStringList>("typed");  // "!answer": the device answers there
        QTest::addColumn<bool>("byWindow");
        QTest::addColumn<QStringList>("named");  // empty: no box
        QTest::addColumn<QStringList>("unnamed");
        QTest::newRow("one line") << QStringList{u"name=Garage"_s} << false
                                  << QStringList{u"name=Garage"_s, u"the last line sent"_s}
                                  << QStringList{u"inpread"_s};
        QTest::newRow("closing the window")
            << QStringList{u"on=1"_s} << true << QStringList{u"on=1"_s} << QStringList();
        QTest::newRow("answered") << QStringList{u"name=Garage"_s, u"!answer"_s} << false
                                  << QStringList() << QStringList();
        QTest::newRow("secret starred") << QStringList{u"pin=1234"_s} << false
                                        << QStringList{u"pin=****"_s} << QStringList{u"1234"_s};
        QTest::newRow("the lines after the answer")
            << QStringList{u"on=1"_s, u"!answer"_s, u"off=2"_s, u"off=3"_s} << false
            << QStringList{u"last 2 lines"_s, u"off=2\n    off=3"_s} << QStringList{u"on=1"_s};
        QTest::newRow("state requests and an empty line")
            << QStringList{u"inpread"_s, u"setread"_s, u"numread=1"_s, QString()} << false
            << QStringList() << QStringList();
    }
    void closeNamesTheLinesWithoutAnAnswer()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, byWindow);
        QFETCH(QStringList, named);
        QFETCH(QStringList, unnamed);
        Rig rig;
        rig.open();
        QTest::mouseClick(rig.form.ComboBox, Qt::LeftButton);
        for (const QString &line : typed) {
            if (line == u"!answer"_s) {
                QVERIFY(rig.deviceSays("OK\r\n"));
                continue;
            }
            QVERIFY(typeKeys(line));
            QVERIFY(pressKey(Qt::Key_Return));
            const QByteArray sent = line.toUtf8() + '\r';
            QVERIFY(rig.device.read(sent.size()).startsWith(sent));
            rig.device.readAvailable();  // what the line changed, read back
        }
        rig.form.odswiez->click();  // Refresh: a request, not named
        QCOMPARE(rig.device.read(9), "inpread\r\n"_ba);
        if (!named.isEmpty())
            rig.modals.expect(Modals::press(QMessageBox::Ok));
        if (byWindow)
            rig.form.close();
        else
            rig.form.OpenComBtn->click();
        QVERIFY(!rig.form.LazSerial->Active());
        QVERIFY(rig.modals.unexpected.isEmpty());
        QCOMPARE(rig.modals.seen.size(), named.isEmpty() ? 0 : 1);
        if (named.isEmpty())
            return;
        const QString text = rig.modals.seen.first().text;
        QCOMPARE(rig.modals.seen.first().icon, QMessageBox::Information);
        for (const QString &part : named + QStringList{rig.device.path()})
            QVERIFY2(text.contains(part), qPrintable(text));
        for (const QString &part : unnamed)
            QVERIFY2(!text.contains(part), qPrintable(text));
    }

    void openFailureShowsOneErrorAndKeepsPanel_data()
    {
        QTest::addColumn<QString>("port");
        QTest::newRow("empty entry") << QString();
        QTest::newRow("missing device") << u"/dev/pelmora-no-such-port"_s;
    }
    void openFailureShowsOneErrorAndKeepsPanel()
    {
        QFETCH(QString, port);
        Rig rig;
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        rig.form.ComBox->setCurrentText(port);
        rig.form.OpenComBtn->click();
        QVERIFY(rig.modals.answered());
        QVERIFY(rig.modals.seen.first().text.startsWith(u"Could not open device "_s
                                                        + TLazSerial::systemPath(port)));
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: NOT CONNECT"_s);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // SEND with the port closed: the prompt decides what happens.
    void notConnectedPrompt_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("portOpens");
        QTest::addColumn<QByteArray>("deviceGets");
        QTest::addColumn<int>("errorBoxes");
        QTest::newRow("no") << QMessageBox::No << true << QByteArray() << 0;
        QTest::newRow("yes, port opens")
            << QMessageBox::Yes << true << StateRequestBytes + "help\r" << 0;
        QTest::newRow("yes, port fails") << QMessageBox::Yes << false << QByteArray() << 1;
    }
    void notConnectedPrompt()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, portOpens);
        QFETCH(QByteArray, deviceGets);
        QFETCH(int, errorBoxes);
        Rig rig;
        QCoreApplication::processEvents();
        rig.form.ComBox->setCurrentText(portOpens ? rig.device.path() : u"/dev/pelmora-none"_s);
        rig.form.ComboBox->setEditText(u"help"_s);
        rig.modals.expect(Modals::press(answer));
        for (int i = 0; i < errorBoxes; ++i)
            rig.modals.expect(Modals::press(QMessageBox::Ok));
        rig.form.SendBtn->click();
        QCOMPARE(rig.device.readAvailable(), deviceGets);
        QVERIFY(rig.modals.answered());
        QCOMPARE(rig.modals.seen.first().text, NotConnected);
        QVERIFY(rig.modals.unexpected.isEmpty());  // no second prompt
        QCOMPARE(rig.form.ComboBox->currentText(), deviceGets.isEmpty() ? u"help"_s : QString());
    }

    void sendLinesEndInCrAloneAndGrowTheHistory()
    {
        Rig rig;
        rig.open();
        // An empty line must go out as a lone CR, the repeated "help" shows how duplicates are
        // kept, and the accented word shows that the port gets UTF-8: its 6 letters make 10 bytes.
        const QStringList lines = {u"help"_s, QString(), u"help"_s, u"zażółć"_s};
        QByteArray expected;
        for (const QString &line : lines) {
            rig.form.ComboBox->setEditText(line);
            rig.form.SendBtn->click();
            expected += line.toUtf8() + '\r';
        }
        // Enter in the entry acts as SEND.
        QTest::mouseClick(rig.form.ComboBox, Qt::LeftButton);
        QVERIFY(typeKeys(u"uptime"_s));
        QVERIFY(pressKey(Qt::Key_Return));
        expected += "uptime\r";
        // The total is counted in bytes: 5 + 1 + 5 + 11 for the four lines and 7 for "uptime" make
        // 29, each line with its single CR.
        QCOMPARE(rig.device.read(expected.size()), expected);
        QCOMPARE(rig.form.ComboBox->currentText(), QString());
        QStringList history;
        for (int i = 0; i < rig.form.ComboBox->count(); ++i)
            history << rig.form.ComboBox->itemText(i);
        // The history leaves out the empty line but keeps both "help" entries, so duplicates are
        // not merged.
        QCOMPARE(history, (QStringList{u"help"_s, u"help"_s, u"zażółć"_s, u"uptime"_s}));

        // A line chosen from the drop-down goes out like a typed one.
        rig.form.ComboBox->showPopup();
        QAbstractItemView *list = rig.form.ComboBox->view();
        // The popup must be on screen before visualRect() is asked for the place of a row.
        QTRY_VERIFY(list->isVisible());
        // Rows count from 0, so row 2 is the third entry, the accented word. The click goes to the
        // viewport because that is the widget in which an item view takes the mouse.
        const QPoint third = list->visualRect(list->model()->index(2, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        QTRY_COMPARE(rig.form.ComboBox->currentText(), u"zażółć"_s);
        QVERIFY(pressKey(Qt::Key_Return));
        const QByteArray chosen = u"zażółć\r"_s.toUtf8();
        QCOMPARE(rig.device.read(chosen.size()), chosen);
    }

    // The device's error line is shown in the status bar when it answers a
    // line just sent, not when the device talks by itself; its words are
    // not repeated after a line that held a secret.
    void deviceErrorAnswerIsShown_data()
    {
        QTest::addColumn<QString>("typed");  // empty: nothing sent
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");  // empty: nothing shown
        QTest::newRow("answer") << u"on=9"_s << "ERROR: on=<output 0..4>\r\n"_ba
                                << u"The device answered: ERROR: on=<output 0..4>"_s;
        QTest::newRow("by itself") << QString() << "ERROR: modem\r\n"_ba << QString();
        QTest::newRow("not an error") << u"name?"_s << "NAME: ERRORS\r\n"_ba << QString();
        QTest::newRow("after a secret") << u"pin=12"_s << "ERROR: unknown command: pin=12\r\n"_ba
                                        << u"The device answered with an error (see the console)."_s;
    }
    void deviceErrorAnswerIsShown()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        if (!typed.isEmpty()) {
            QTest::mouseClick(rig.form.ComboBox, Qt::LeftButton);
            QVERIFY(typeKeys(typed) && pressKey(Qt::Key_Return));
            QVERIFY(!rig.device.read(typed.size() + 1).isEmpty());
        } else {  // until the lines sent on opening are no longer just sent
            QVERIFY(QTest::qWaitFor([&] { return rig.form.LineSentAt.elapsed() > 3500; }, 10000));
        }
        QVERIFY(rig.deviceSays(answer));
        QVERIFY(QTest::qWaitFor([&] { return chatter.lines() > 2; }));
        QCOMPARE(rig.form.StatusBar->currentMessage(), shown);
        QVERIFY(rig.modals.seen.isEmpty());
    }

    // What the user typed goes out exactly, once, whether sent by SEND,
    // Return or the keypad's Enter; earlier lines do not complete it. A line
    // that switches outputs is followed by the input-state request.
    void typedLineGoesOutExactly_data()
    {
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");  // 0: the SEND button
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QByteArray>("after");  // after each line
        QTest::newRow("Return") << QStringList() << u"help"_s << int(Qt::Key_Return) << 0
                                << QByteArray();
        QTest::newRow("keypad Enter") << QStringList() << u"help"_s << int(Qt::Key_Enter)
                                      << int(Qt::KeypadModifier) << QByteArray();
        QTest::newRow("start of a sent line")
            << QStringList{u"version"_s} << u"ver"_s << 0 << 0 << QByteArray();
        QTest::newRow("start in other case")
            << QStringList{u"version"_s} << u"VER"_s << int(Qt::Key_Return) << 0 << QByteArray();
        QTest::newRow("fewer outputs")
            << QStringList{u"off=0,1,2,3,4"_s} << u"off=0"_s << 0 << 0 << "inpread\r\n"_ba;
    }
    void typedLineGoesOutExactly()
    {
        QFETCH(QStringList, history);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QByteArray, after);
        Rig rig;
        rig.open();
        QTest::mouseClick(rig.form.ComboBox, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), rig.form.ComboBox);
        for (const QString &line : history) {
            QVERIFY(typeKeys(line));
            rig.form.SendBtn->click();
            QCOMPARE(rig.device.read(line.size() + 1 + after.size()), line.toUtf8() + '\r' + after);
        }
        QVERIFY(typeKeys(typed));
        if (key)
            QVERIFY(pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        else
            rig.form.SendBtn->click();
        QCOMPARE(rig.device.read(typed.size() + 1 + after.size()), typed.toUtf8() + '\r' + after);
        QCOMPARE(rig.device.readAvailable(), QByteArray());  // once
        QCOMPARE(rig.form.ComboBox->currentText(), QString());
        QCOMPARE(rig.form.ComboBox->itemText(rig.form.ComboBox->count() - 1), typed);
    }

    // Scrolled back from the end, the console holds its view while the device
    // talks; back at the end, it follows the new text again.
    void scrolledBackConsoleHoldsWhileTheDeviceTalks_data()
    {
        QTest::addColumn<bool>("wheel");  // else a click on the scroll bar
        QTest::newRow("wheel") << true;
        QTest::newRow("scroll bar") << false;
    }
    void scrolledBackConsoleHoldsWhileTheDeviceTalks()
    {
        QFETCH(bool, wheel);
        Rig rig;
        rig.open();
        TConsoleMemo *memo = rig.form.Memo;
        QScrollBar *bar = memo->verticalScrollBar();
        QByteArray lines;
        for (int i = 0; i < 200; ++i)
            lines += "line " + QByteArray::number(i) + "\r\n";
        QVERIFY(rig.deviceSays(lines));
        // Both conditions are needed: at an early moment value and maximum could be equal simply
        // because there is nothing to scroll yet.
        QTRY_VERIFY(bar->maximum() > 100 && bar->value() == bar->maximum());

        // Two ways to leave the end: two wheel notches up, or a click in the middle of the bar,
        // which lies above the slider while that stands at the bottom.
        if (wheel)
            turnWheel(memo->viewport(), 2);
        else
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
        QVERIFY(bar->value() < bar->maximum());
        const int held = bar->value(), max = bar->maximum();
        // An equal scroll value alone would not prove that the text stood still, so the pixels of
        // the viewport are kept and compared after the new lines have come.
        const QImage view = memo->viewport()->grab().toImage();
        for (int i = 0; i < 5; ++i)
            QVERIFY(rig.deviceSays("ADC: 1234,567\r\n"));
        // The bar counts lines, so five one-line pieces raise its maximum by exactly 5. Waiting
        // for that first makes sure the text has really arrived before the view is compared.
        QTRY_COMPARE(bar->maximum(), max + 5);
        QCOMPARE(bar->value(), held);
        QCOMPARE(memo->viewport()->grab().toImage(), view);

        // More turns than needed do no harm, since the bar stops at its maximum. Arriving there is
        // what switches following on again for the next line.
        for (int notch = 0; notch < 10; ++notch)
            turnWheel(memo->viewport(), -1);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(rig.deviceSays("ADC: 1234,568\r\n"));
        QTRY_COMPARE(bar->maximum(), max + 6);
        QTRY_COMPARE(bar->value(), bar->maximum());
    }

    void saveWritesExactlyTheReceivedBytes()
    {
        Rig rig;
        rig.open();
        // Holds bytes that a detour through text would change: control characters and 0xFF, which
        // is never valid in UTF-8. The literal is split after \x1E because the "e" of "end" is a
        // hex digit and would be taken into the escape.
        const QByteArray received = "line one\r\nza\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n\x01\xFF\x1E"
                                    "end without break";
        QVERIFY(rig.deviceSays(received.left(12)));  // splits the CR LF and a letter
        QVERIFY(rig.deviceSays(received.mid(12)));
        QTemporaryDir dir;
        const QString path = dir.filePath(u"console.txt"_s);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // These 49 bytes are more than the 42 received, so a save that wrote over the file without
        // cutting it would leave 7 old bytes at the end.
        old.write("a longer file that is replaced without a question");
        old.close();

        rig.modals.expect(Modals::saveAs(path));
        rig.form.MenuItem8->trigger();
        // The file is read only after the save has ended.
        QVERIFY(savesEnded(&rig.form));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), received);

        // Saving an empty console still has to replace the file, leaving 0 bytes rather than the
        // earlier text.
        rig.form.ClearBtn->click();
        rig.modals.expect(Modals::saveAs(path));
        rig.form.MenuItem8->trigger();
        QVERIFY(savesEnded(&rig.form));
        QCOMPARE(QFileInfo(path).size(), 0);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // A name typed without a suffix gets ".txt"; one with a suffix stays.
    // Either file is its owner's only, a replaced one too.
    void saveAddsTxtToABareNameForItsOwnerOnly()
    {
        Rig rig;
        rig.form.Memo->append("CODE: 1234\r\n");
        QTemporaryDir dir;
        QFile old(dir.filePath(u"kept.log"_s));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        QVERIFY(old.setPermissions(old.permissions() | QFile::ReadGroup | QFile::ReadOther));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                                          | QFile::WriteOther;
        for (const auto &[typed, saved] :
             {std::pair(u"console"_s, u"console.txt"_s), std::pair(u"kept.log"_s, u"kept.log"_s)}) {
            rig.modals.expect([&dir, typed](QWidget *dialog) {
                auto *files = qobject_cast<QFileDialog *>(dialog);
                if (!files)
                    return;
                files->setDirectory(dir.path());
                if (!keysReach(files) || !typeKeys(typed))
                    return files->reject();
                pressKey(Qt::Key_Return);
            });
            rig.form.MenuItem8->trigger();
            QVERIFY(savesEnded(&rig.form));
            const QFileInfo file(dir.filePath(saved));
            QCOMPARE(file.size(), 12);
            QVERIFY2(!(file.permissions() & others), qPrintable(saved));
        }
        QVERIFY(!QFile::exists(dir.filePath(u"console"_s)));
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    void failedSaveKeepsTheOldFile()
    {
        Rig rig;
        rig.form.Memo->append("new text");
        QTemporaryDir dir;
        // A name at the length limit: the file exists, but no temporary file
        // can be made beside it, so the save fails.
        const QString path = dir.filePath(QString(251, u'n') + u".txt"_s);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        rig.modals.expect(Modals::saveAs(path));
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        rig.form.MenuItem8->trigger();
        QVERIFY(rig.modals.answered());
        QVERIFY(rig.modals.seen.last().text.startsWith(u"Could not save the console to "_s));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), "old"_ba);
    }

    void loginSendsTheTypedCode_data()
    {
        QTest::addColumn<Modals::Action>("answer");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("six characters, then the state requests")
            << Modals::type(u"123456"_s) << "123456\r\n"_ba + StateRequestBytes;
        QTest::newRow("cancel sends nothing") << Modals::cancel() << QByteArray();
    }
    void loginSendsTheTypedCode()
    {
        QFETCH(Modals::Action, answer);
        QFETCH(QByteArray, line);
        Rig rig;
        QCoreApplication::processEvents();
        rig.form.ComBox->setCurrentText(rig.device.path());
        rig.modals.expect(Modals::press(QMessageBox::Yes));
        rig.modals.expect(answer);
        rig.form.zaloguj->click();
        QCOMPARE(rig.device.read(StateRequestBytes.size() + line.size()), StateRequestBytes + line);
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        const Modals::Seen box = rig.modals.seen.at(1);
        QCOMPARE(box.title, u"Pelmora"_s);
        QCOMPARE(box.text, u"Enter code:"_s);
        QVERIFY(box.masked);
        // A code sent waits for the device's answer; nothing sent, nothing changes.
        QCOMPARE(rig.form.PanelLogin->text(),
                 line.isEmpty() ? u"Login status:"_s : u"Login status: WAITING…"_s);
    }

    // The port goes away for good while a code box is open, the device
    // talking: the loss is told, the confirmed code is reported as not sent,
    // and the change is not reported as done.
    void codeChangeOnALostPortIsNotReportedAsDone_data()
    {
        QTest::addColumn<int>("box");
        QTest::newRow("first box") << 0;
        QTest::newRow("second box") << 1;
    }
    void codeChangeOnALostPortIsNotReportedAsDone()
    {
        QFETCH(int, box);
        Rig rig;
        rig.open();
        // Declared after rig, so it is destroyed first and never outlives the device it points to.
        Chatter chatter(&rig.device);
        // The lost port's box may come before or inside the second code box.
        int codeBoxes = 0;
        rig.modals.expectAny([&](QWidget *dialog) {
            // Message boxes are not counted, because && skips the increment for them. With box = 1
            // the first code box compares 0 and goes on, and the second compares 1 and hangs up
            // just before its code is typed.
            if (!qobject_cast<QMessageBox *>(dialog) && codeBoxes++ == box)
                rig.device.hangUp();
            Modals::type(u"abcd"_s)(dialog);
        });
        rig.form.ZmienKodAutoryzacji->click();
        QTRY_VERIFY(!rig.form.LazSerial->Active());
        QStringList texts;
        for (const Modals::Seen &seen : rig.modals.seen)
            texts << seen.text.section(u'\n', 0, 0);
        // The loss may be told before or inside the second code box, so the texts are compared
        // sorted. Each of the four must appear once, and any further box, such as a report of
        // success, would make the lists differ.
        texts.sort();
        QCOMPARE(
            texts,
            (QStringList{u"Enter new code again:"_s, u"Enter new code:"_s,
                         u"The command was not sent: the port "_s + rig.device.path() + u" is closed."_s,
                         u"The connection to "_s + rig.device.path()
                             + u" was lost: the device or its adapter was disconnected."_s}));
        // seen is still in the order of appearance: the report that the code was not sent has to
        // come last.
        QCOMPARE(rig.modals.seen.last().text.section(u'\n', 0, 0),
                 u"The command was not sent: the port "_s + rig.device.path() + u" is closed."_s);
    }

    // While the window's thread is busy (a long handler; no event loop
    // runs), the line is still read: the device writes far more than the
    // system holds without waiting, and the console gets every byte in
    // order afterwards, a bounded piece per arrival, so the window answers
    // between them.
    void lineIsReadWhileTheWindowIsBusy()
    {
        Rig rig;
        rig.open();
        QSignalSpy reads(rig.form.LazSerial, &TLazSerial::RxData);
        QByteArray stream;
        for (int i = 0; stream.size() < 2 * 1024 * 1024; ++i)
            stream += "reading " + QByteArray::number(i) + " of a device that never waits\r\n";
        const qsizetype before = rig.form.Memo->bytes().size();
        rig.device.writeInBackground(stream);
        QVERIFY2(rig.device.writtenWhileBusy(20000), "the device waited for the busy window");
        QTRY_COMPARE_WITH_TIMEOUT(rig.form.Memo->bytes().size(), before + stream.size(), 20000);
        QVERIFY(rig.form.Memo->bytes().endsWith(stream));
        QVERIFY(reads.size() >= stream.size() / TLazSerial::MaxRead);
    }

    // A device far faster than the window can show, while the window's
    // thread is busy: the reader stops once it holds its backlog (memory
    // stays bounded, the device waits), and goes on when the window has
    // caught up; every byte reaches the console, in order.
    void floodWhileTheWindowIsBusyHoldsTheReaderNotTheBytes()
    {
        Rig rig;
        rig.open();
        QByteArray stream;
        stream.reserve(72 * 1024 * 1024);
        for (int i = 0; stream.size() < 72 * 1024 * 1024; ++i)
            stream += "flood " + QByteArray::number(i) + " of a device faster than any window\r\n";
        const qsizetype before = rig.form.Memo->bytes().size();
        rig.device.writeInBackground(stream);
        QVERIFY2(!rig.device.writtenWhileBusy(3000), "the reader took more than its backlog");
        QVERIFY(rig.device.writtenInBackground(120000));
        QTRY_COMPARE_WITH_TIMEOUT(rig.form.Memo->bytes().size(), before + stream.size(), 120000);
        QVERIFY(rig.form.Memo->bytes().endsWith(stream));
    }

    // A device that talks without pause, in the small pieces a serial adapter
    // hands over: its bytes reach the console together, a few times a second
    // rather than once per piece, and none is lost or reordered; the first
    // piece after a quiet spell is shown at once.
    void talkingDeviceIsReadInBatches()
    {
        Rig rig;
        rig.open();
        QSignalSpy reads(rig.form.LazSerial, &TLazSerial::RxData);
        QByteArray sent;
        QElapsedTimer clock;
        clock.start();
        // Each pass waits about 5 ms with the event loop running, so at most about 200 pieces go
        // out in the second.
        for (int i = 0; clock.elapsed() < 1000; ++i) {
            const QByteArray piece = "piece " + QByteArray::number(i)
                                     + " of a device that never pauses\r\n";
            rig.device.write(piece);
            sent += piece;
            QTest::qWait(5);
        }
        QTRY_COMPARE(rig.form.Memo->bytes(), sent);
        // Shows the batching: one read per piece would give far more than 40 signals in that
        // second.
        QVERIFY2(reads.size() <= 40,
                 qPrintable(u"%1 reads for %2 pieces"_s.arg(reads.size()).arg(sent.count('\n'))));

        QTest::qWait(200);  // quiet
        // Only reads after the pause count from here. The 15 bytes of the next piece must come in
        // a single one.
        reads.clear();
        rig.device.write("after a pause\r\n");
        QVERIFY(reads.wait(1000));
        QCOMPARE(reads.size(), 1);
        QVERIFY(rig.form.Memo->bytes().endsWith("after a pause\r\n"));
    }

    void lostPortClosesAndTellsOnce()
    {
        Rig rig;
        rig.open();
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        rig.device.hangUp();
        QVERIFY(rig.modals.answered());
        QVERIFY(!rig.form.LazSerial->Active());
        QCOMPARE(rig.form.PanelConnection->text(), u"Connection status: NOT CONNECT"_s);
        QTest::qWait(300);
        QVERIFY(rig.modals.unexpected.isEmpty());
        // In our words: the system's last error (often a stale one) is no reason.
        QCOMPARE(rig.modals.seen.first().text,
                 u"The connection to "_s + rig.device.path()
                     + u" was lost: the device or its adapter was disconnected.\n"
                       "The port has been closed."_s);
        QCOMPARE(rig.modals.seen.first().icon, QMessageBox::Critical);
    }

    // The output and input panels keep the last frame's values, greyed while
    // the port is closed or lost, until the next frame.
    void statusPanelsLookStaleWithoutThePort()
    {
        Rig rig;
        QLabel *const panels[] = {rig.form.PanelOutputs, rig.form.PanelInputs};
        auto live = [&] { return panels[0]->isEnabled() && panels[1]->isEnabled(); };
        // Greyed, each says why.
        auto stale = [&] {
            return !panels[0]->isEnabled() && !panels[1]->isEnabled()
                   && panels[1]->toolTip() == u"Not connected: the states last read from the device."_s;
        };
        QList<QByteArray> fields(29, "1");
        const QByteArray frame = '!' + fields.join('\x1E') + "@@@@\r\n";
        rig.open();
        QVERIFY(rig.deviceSays(frame));
        QVERIFY(live());
        QCOMPARE(panels[0]->toolTip(), QString());
        const QString outputs = panels[0]->text();
        QCOMPARE(outputs, u"OUT: 1 , 1 , 1 ,1 , 1"_s);

        rig.form.OpenComBtn->click();
        QVERIFY(stale());
        QCOMPARE(panels[0]->text(), outputs);
        rig.open();
        QVERIFY(stale());  // no frame yet
        QVERIFY(rig.deviceSays(frame));
        QVERIFY(live());

        rig.modals.expect(Modals::press(QMessageBox::Ok));
        rig.device.hangUp();
        QVERIFY(rig.modals.answered());
        QVERIFY(stale());
        QCOMPARE(panels[0]->text(), outputs);
    }
};

// The form and its boxes are widgets, so the tests need a full QApplication, which this macro sets
// up.
QTEST_MAIN(TestSerialLink)
#include "tst_serial_link.moc"
