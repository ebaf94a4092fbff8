// The URL builder of the "General Settings" tab through a real
// pseudo-terminal: key, fields, Clear, and the line "Set URL" writes.
#include "pages/command_lines_core.h"
#include "tabs.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives the URL builder and compares the text of EdURL after each step, and at the end the bytes
// on the device. Edit2 holds the key, Button3 asks for a field number and then a sensor number,
// Button4 clears, and UstawURL sends the URL. Adding a field appends to the URL as it stands,
// while a new key rebuilds it from the part up to "key=", which drops the fields. The building
// steps change only the edits; the device gets bytes from UstawURL alone.
Q_DECLARE_METATYPE(Modals::Action)

class TestGeneralSettings : public QObject {
    Q_OBJECT
private slots:
    // Key, fields, a new key, Clear: all without the port and without a prompt.
    void urlBuilder()
    {
        Rig rig;
        openOnPage(rig, rig.form.Setting, "setread\r\n", false);
        TFormProgram &f = rig.form;
        const QString start = u"api.thingspeak.com/update?key="_s;
        QCOMPARE(urlTemplate(), start);
        QCOMPARE(f.EdURL->text(), start);

        QTest::keyClicks(f.Edit2, u"abc"_s);
        QCOMPARE(f.EdURL->text(), start + u"abc"_s);
        QStringList notes;  // under each box's entry: what the number means
        // The handler runs later, when the click opens the box, so it copies typed, whose loop
        // variable is gone by then, and refers to notes, which outlives the clicks. Four answers
        // serve two clicks, two boxes each.
        for (const QString &typed : {u"1"_s, u"2"_s, u"07"_s, u"3"_s})
            rig.modals.expect([&notes, typed](QWidget *box) {
                // Read before the answer is given, since answering closes the box.
                notes << box->findChild<QLabel *>(u"Note"_s)->text();
                Modals::type(typed)(box);
            });
        f.Button3->click();
        QCOMPARE(f.EdURL->text(), start + u"abc&field1=#2"_s);
        f.Button3->click();
        // The entry "07" is taken as a number and written back without its zero, as field7.
        QCOMPARE(f.EdURL->text(), start + u"abc&field1=#2&field7=#3"_s);
        QCOMPARE(rig.modals.seen.size(), 4);
        // Even boxes ask for the field, odd ones for the sensor, in the order the two clicks
        // opened them.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(rig.modals.seen[i].title, u"Pelmora"_s);
            QCOMPARE(rig.modals.seen[i].text, i % 2 ? u"Set sensor number:"_s : u"Set field number:"_s);
            QVERIFY2(notes[i].contains(i % 2 ? u"sensor N"_s : u"1 to 8"_s), qPrintable(notes[i]));
        }

        // Edit2 still holds "abc", so the key becomes "abcd". The URL is built anew from it, and
        // both fields added above are gone.
        QTest::keyClicks(f.Edit2, u"d"_s);
        QCOMPARE(f.EdURL->text(), start + u"abcd"_s);
        f.Button4->click();
        QCOMPARE(f.Edit2->text(), QString());
        QCOMPARE(f.EdURL->text(), start);
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // A number that is not whole ends "Add field" with a message naming it;
    // a refused field number asks for no sensor number.
    void addFieldRefusesOtherText_data()
    {
        // The answers themselves are table data, so a row can queue one box or two, depending on
        // how far "Add field" gets before it refuses.
        QTest::addColumn<QList<Modals::Action>>("answers");
        QTest::addColumn<QString>("message");
        QTest::newRow("field letters") << QList<Modals::Action>{Modals::type(u"x1"_s)}
                                       << u"The field number \"x1\" is not a whole number."_s;
        QTest::newRow("field empty") << QList<Modals::Action>{Modals::type(QString())}
                                     << u"The field number \"\" is not a whole number."_s;
        // The URL set in the test already has field8, and "08" is compared as the number 8, so the
        // leading zero does not get it past the check.
        QTest::newRow("field already in the URL")
            << QList<Modals::Action>{Modals::type(u"08"_s)} << u"The URL has field 8 already."_s;
        QTest::newRow("field 9") << QList<Modals::Action>{Modals::type(u"9"_s)}
                                 << u"The field number 9 is not from 1 to 8."_s;
        // A valid field number must come first, or the sensor box would not open at all.
        QTest::newRow("sensor below 0")
            << QList<Modals::Action>{Modals::type(u"1"_s), Modals::type(u"-3"_s)}
            << u"The sensor number -3 is not from 0 to 999."_s;
        QTest::newRow("sensor decimal")
            << QList<Modals::Action>{Modals::type(u"1"_s), Modals::type(u"1.5"_s)}
            << u"The sensor number \"1.5\" is not a whole number."_s;
    }
    void addFieldRefusesOtherText()
    {
        QFETCH(QList<Modals::Action>, answers);
        QFETCH(QString, message);
        Rig rig;
        openOnPage(rig, rig.form.Setting, "setread\r\n");
        retype(rig.form.EdURL, u"my.host/update?key=K&field8=#4"_s);
        const QString before = rig.form.EdURL->text();
        for (const Modals::Action &answer : answers)
            rig.modals.expect(answer);
        // Queued last because the message follows the number boxes; the answers are used in the
        // order they were queued.
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        rig.form.Button3->click();
        // The queued answers plus one message. For a refused field number that makes two boxes,
        // which shows that no sensor number was asked for.
        QCOMPARE(rig.modals.seen.size(), answers.size() + 1);
        QVERIFY2(rig.modals.seen.last().text.startsWith(message),
                 qPrintable(rig.modals.seen.last().text));
        QCOMPARE(rig.form.EdURL->text(), before);
        QVERIFY(rig.modals.unexpected.isEmpty());
        QCOMPARE(rig.device.readAvailable(), QByteArray());
    }

    // The user's own server stays through "Add field", a new key and "Clear";
    // a URL without a key gets one in place of its query.
    void builderKeepsTheUsersServer_data()
    {
        QTest::addColumn<QString>("url");   // typed into the URL edit
        QTest::addColumn<QString>("base");  // what "Clear" leaves
        QTest::newRow("own host, key and fields")
            << u"my.host/channel/update?key=OLD&field3=#1"_s << u"my.host/channel/update?key="_s;
        // The command word counts as part of the base here: it stays in the edit through a new key
        // and "Clear".
        QTest::newRow("with the command word")
            << u"httpurl=my.host/u?key=A"_s << u"httpurl=my.host/u?key="_s;
        // With no query at all, the added field still goes on the end, giving
        // "my.host/u&field2=#5". The new key then cuts that off and puts "?key=NEW" after the
        // path.
        QTest::newRow("path only") << u"my.host/u"_s << u"my.host/u?key="_s;
        QTest::newRow("other query") << u"my.host/u?api=2"_s << u"my.host/u?key="_s;
        // The field goes onto the empty edit as "&field2=#5", and as that holds no server, the new
        // key falls back to the template.
        QTest::newRow("emptied: the template") << QString() << u"api.thingspeak.com/update?key="_s;
    }
    void builderKeepsTheUsersServer()
    {
        QFETCH(QString, url);
        QFETCH(QString, base);
        Rig rig;
        openOnPage(rig, rig.form.Setting, "setread\r\n");
        TFormProgram &f = rig.form;
        retype(f.EdURL, url);
        rig.modals.expect(Modals::type(u"2"_s));
        rig.modals.expect(Modals::type(u"5"_s));
        f.Button3->click();
        QCOMPARE(f.EdURL->text(), url + u"&field2=#5"_s);
        QTest::keyClicks(f.Edit2, u"NEW"_s);
        QCOMPARE(f.EdURL->text(), base + u"NEW"_s);
        f.Button4->click();
        QCOMPARE(f.EdURL->text(), base);
        QCOMPARE(f.Edit2->text(), QString());
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QVERIFY(rig.modals.answered() && rig.modals.unexpected.isEmpty());
    }

    // "Set URL" writes the command word once, whether the edit holds a built
    // URL, one the device reported, or one typed with the word in front.
    void setUrlWritesTheWordOnce_data()
    {
        // The first two columns select how the edit gets its URL: a reported value comes by a
        // settings frame, a typed one by retype, and with both empty the builder makes it.
        QTest::addColumn<QByteArray>("reported");  // by a settings frame; empty: typed
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("built") << QByteArray() << QString()
                               << "httpurl=api.thingspeak.com/update?key=K&field1=#2\r\n"_ba;
        QTest::newRow("reported bare") << "api.example.com/update?key=ABC"_ba << QString()
                                       << "httpurl=api.example.com/update?key=ABC\r\n"_ba;
        QTest::newRow("reported with the word")
            << "httpurl=h.example/u?key=Z"_ba << QString() << "httpurl=h.example/u?key=Z\r\n"_ba;
        QTest::newRow("typed with the word")
            << QByteArray() << u"httpurl=h.example/x"_s << "httpurl=h.example/x\r\n"_ba;
    }
    void setUrlWritesTheWordOnce()
    {
        QFETCH(QByteArray, reported);
        QFETCH(QString, typed);
        QFETCH(QByteArray, line);
        Rig rig;
        openOnPage(rig, rig.form.Setting, "setread\r\n");
        if (!reported.isEmpty()) {
            // The frame's HTTPURL ends up in EdURL without a key being pressed, so "Set URL" sends
            // back what the device reported.
            QVERIFY(rig.deviceSays(settingsFrame({{"HTTPURL", reported}})));
        } else if (!typed.isEmpty()) {
            retype(rig.form.EdURL, typed);
        } else {
            // Key K, field 1 and sensor 2 give the "key=K&field1=#2" of the first row.
            QTest::keyClicks(rig.form.Edit2, u"K"_s);
            rig.modals.expect(Modals::type(u"1"_s));
            rig.modals.expect(Modals::type(u"2"_s));
            rig.form.Button3->click();
        }
        rig.form.UstawURL->click();
        // The prefix is added when missing and not doubled when present, so "h.example/x" typed
        // with the word goes out with a single "httpurl=". The settings are requested right after.
        QCOMPARE(rig.device.readAvailable(), line + "setread\r\n");
    }
};

QTEST_MAIN(TestGeneralSettings)
#include "tst_general_settings.moc"
