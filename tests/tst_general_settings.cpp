// The "General Settings" tab through a real pseudo-terminal: name, HTTP
// version, automatic sending, reset, upgrade, and the URL builder.
#include "link/lazserial.h"
#include "pages/command_lines_core.h"
#include "tabs.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Modals::Action)

static const QString Autosend =
    u"Enter time interval at which data will be sent.\r\nNumber 0 cancel automatic sending:"_s;

// The page in front (which asks for the settings), then the port open or closed.
static void onGeneralPage(Rig &rig, bool portOpen)
{
    rig.open();
    QCOMPARE(showPage(rig, rig.form.Setting), "setread\r\n"_ba);
    if (!portOpen)
        rig.form.OpenComBtn->click();
}

// Replaces an edit's text as a user does: select all, type.
static void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

class TestGeneralSettings : public QObject {
    Q_OBJECT
private slots:
    void buttonsWriteTheirLines_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Modals::Action>("answer");  // none: no box
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QByteArray>("line");
        const QString rename = u"Enter new name:"_s;
        QTest::newRow("name typed") << u"ZmienNazwe"_s << Modals::type(u"Garage 2"_s) << rename
                                    << "name=Garage 2\r\n"_ba;
        QTest::newRow("name cancelled: the device's name again")
            << u"ZmienNazwe"_s << Modals::cancel() << rename << "name=Pelmora 7\r\n"_ba;
        QTest::newRow("name emptied") << u"ZmienNazwe"_s << Modals::type(QString()) << rename
                                      << "name=\r\n"_ba;
        QTest::newRow("autosend typed") << u"Bthttpautosend"_s << Modals::type(u"60"_s)
                                        << Autosend << "httpautosend=60\r\n"_ba;
        QTest::newRow("autosend cancelled") << u"Bthttpautosend"_s << Modals::cancel() << Autosend
                                            << "httpautosend=\r\n"_ba;
        QTest::newRow("HTTP 1.0") << u"httpver10"_s << Modals::Action() << QString()
                                  << "httpver=0\r\n"_ba;
        QTest::newRow("HTTP 1.1") << u"httpver11"_s << Modals::Action() << QString()
                                  << "httpver=1\r\n"_ba;
        QTest::newRow("reset on") << u"reseton"_s << Modals::Action() << QString()
                                  << "settingsreset=1\r\n"_ba;
        QTest::newRow("reset off") << u"resetoff"_s << Modals::Action() << QString()
                                   << "settingsreset=0\r\n"_ba;
        QTest::newRow("upgrade, no question") << u"BtUpgrade"_s << Modals::Action() << QString()
                                              << "upgrade\r\n"_ba;
    }
    void buttonsWriteTheirLines()
    {
        QFETCH(QString, button);
        QFETCH(Modals::Action, answer);
        QFETCH(QString, prompt);
        QFETCH(QByteArray, line);
        Rig rig;
        onGeneralPage(rig, true);
        QVERIFY(rig.deviceSays(settingsFrame({{"NAME", "Pelmora 7"}})));
        if (answer)
            rig.modals.expect(answer);
        rig.form.findChild<QPushButton *>(button)->click();
        QCOMPARE(rig.device.readAvailable(), line);
        QCOMPARE(rig.modals.seen.size(), answer ? 1 : 0);
        if (answer) {
            QCOMPARE(rig.modals.seen[0].title, u"Pelmora Tools"_s);
            QCOMPARE(rig.modals.seen[0].text, prompt);
        }
        QVERIFY(rig.modals.unexpected.isEmpty());
        QVERIFY(rig.form.LazSerial->Active());
    }

    void declinedPromptShowsNoBox_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("name") << u"ZmienNazwe"_s;
        QTest::newRow("autosend") << u"Bthttpautosend"_s;
    }
    void declinedPromptShowsNoBox()
    {
        QFETCH(QString, button);
        Rig rig;
        onGeneralPage(rig, false);
        rig.modals.expect(Modals::press(QMessageBox::No));
        rig.form.findChild<QPushButton *>(button)->click();
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QCOMPARE(rig.modals.seen.size(), 1);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // Key, fields, a new key, Clear: all without the port and without a prompt.
    void urlBuilder()
    {
        Rig rig;
        onGeneralPage(rig, false);
        TFormProgram &f = rig.form;
        const QString start = u"api.thingspeak.com/update?key="_s;
        QCOMPARE(urlTemplate(), start);
        QCOMPARE(f.EdURL->text(), start);

        QTest::keyClicks(f.Edit2, u"abc"_s);
        QCOMPARE(f.EdURL->text(), start + u"abc"_s);
        for (const QString &typed : {u"1"_s, u"2"_s, u"07"_s, u"-3"_s})
            rig.modals.expect(Modals::type(typed));
        f.Button3->click();
        QCOMPARE(f.EdURL->text(), start + u"abc&field1=#2"_s);
        f.Button3->click();
        QCOMPARE(f.EdURL->text(), start + u"abc&field1=#2&field7=#-3"_s);
        QCOMPARE(rig.modals.seen.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(rig.modals.seen[i].title, u"Pelmora"_s);
            QCOMPARE(rig.modals.seen[i].text, i % 2 ? u"Set sensor number:"_s : u"Set field number:"_s);
        }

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
        QTest::addColumn<QList<Modals::Action>>("answers");
        QTest::addColumn<QString>("message");
        QTest::newRow("field letters") << QList<Modals::Action>{Modals::type(u"x1"_s)}
                                       << u"The field number \"x1\" is not a whole number."_s;
        QTest::newRow("field cancelled") << QList<Modals::Action>{Modals::cancel()}
                                         << u"The field number \"\" is not a whole number."_s;
        QTest::newRow("sensor decimal")
            << QList<Modals::Action>{Modals::type(u"1"_s), Modals::type(u"1.5"_s)}
            << u"The sensor number \"1.5\" is not a whole number."_s;
    }
    void addFieldRefusesOtherText()
    {
        QFETCH(QList<Modals::Action>, answers);
        QFETCH(QString, message);
        Rig rig;
        onGeneralPage(rig, true);
        QTest::keyClicks(rig.form.Edit2, u"K"_s);
        const QString before = rig.form.EdURL->text();
        for (const Modals::Action &answer : answers)
            rig.modals.expect(answer);
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        rig.form.Button3->click();
        QCOMPARE(rig.modals.seen.size(), answers.size() + 1);
        QVERIFY2(rig.modals.seen.last().text.startsWith(message), qPrintable(rig.modals.seen.last().text));
        QCOMPARE(rig.form.EdURL->text(), before);
        QVERIFY(rig.modals.unexpected.isEmpty());
        QCOMPARE(rig.device.readAvailable(), QByteArray());
    }

    // "Set URL" writes the command word once, whether the edit holds a built
    // URL, one the device reported, or one typed with the word in front.
    void setUrlWritesTheWordOnce_data()
    {
        QTest::addColumn<QByteArray>("reported");  // by a settings frame; empty: typed
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("built") << QByteArray() << QString()
                               << "httpurl=api.thingspeak.com/update?key=K&field1=#2\r\n"_ba;
        QTest::newRow("reported bare") << "api.example.com/update?key=ABC"_ba << QString()
                                       << "httpurl=api.example.com/update?key=ABC\r\n"_ba;
        QTest::newRow("reported with the word") << "httpurl=h.example/u?key=Z"_ba << QString()
                                                << "httpurl=h.example/u?key=Z\r\n"_ba;
        QTest::newRow("typed with the word") << QByteArray() << u"httpurl=h.example/x"_s
                                             << "httpurl=h.example/x\r\n"_ba;
    }
    void setUrlWritesTheWordOnce()
    {
        QFETCH(QByteArray, reported);
        QFETCH(QString, typed);
        QFETCH(QByteArray, line);
        Rig rig;
        onGeneralPage(rig, true);
        if (!reported.isEmpty()) {
            QVERIFY(rig.deviceSays(settingsFrame({{"HTTPURL", reported}})));
        } else if (!typed.isEmpty()) {
            retype(rig.form.EdURL, typed);
        } else {
            QTest::keyClicks(rig.form.Edit2, u"K"_s);
            rig.modals.expect(Modals::type(u"1"_s));
            rig.modals.expect(Modals::type(u"2"_s));
            rig.form.Button3->click();
        }
        rig.form.UstawURL->click();
        QCOMPARE(rig.device.readAvailable(), line);
    }
};

QTEST_MAIN(TestGeneralSettings)
#include "tst_general_settings.moc"
