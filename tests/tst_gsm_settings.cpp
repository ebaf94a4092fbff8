// The GPRS access parameters of the "GSM Settings" tab through a real
// pseudo-terminal.
#include "app/widgets.h"
#include "tabs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

class TestGsmSettings : public QObject {
    Q_OBJECT
private slots:
    // The user name goes before the password, although the password edit
    // stands higher on the tab.
    void gprsParameters_data()
    {
        QTest::addColumn<QString>("apn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("all empty, 18 bytes")
            << QString() << QString() << QString() << "gprsapn=\"\",\"\",\"\"\r\n"_ba;
        QTest::newRow("internet, 26 bytes")
            << u"internet"_s << QString() << QString() << "gprsapn=\"internet\",\"\",\"\"\r\n"_ba;
        QTest::newRow("all three, untrimmed") << u"web.apn"_s << u" user"_s << u"pa,ss"_s
                                              << "gprsapn=\"web.apn\",\" user\",\"pa,ss\"\r\n"_ba;
    }
    void gprsParameters()
    {
        QFETCH(QString, apn);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QByteArray, line);
        Rig rig;
        openOnPage(rig, rig.form.GsmConfiguration, "setread\r\n");
        QTest::keyClicks(rig.form.EdAPN, apn);
        QTest::keyClicks(rig.form.EdPWD, password);
        QTest::keyClicks(rig.form.EdUser, user);
        rig.form.BtAPN->click();
        QCOMPARE(rig.device.readAvailable(), line + "setread\r\n");
        QCOMPARE(rig.form.EdPWD->echoMode(), QLineEdit::Password);
    }

    // A double quote would end a value early on the device: refused before
    // the prompt, nothing written.
    void quoteInAParameterIsRefused_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("named");
        QTest::newRow("APN") << u"EdAPN"_s << u"The APN holds a double quote"_s;
        QTest::newRow("user name") << u"EdUser"_s << u"The user name holds a double quote"_s;
        QTest::newRow("password") << u"EdPWD"_s << u"The password holds a double quote"_s;
    }
    void quoteInAParameterIsRefused()
    {
        QFETCH(QString, edit);
        QFETCH(QString, named);
        Rig rig;
        openOnPage(rig, rig.form.GsmConfiguration, "setread\r\n", false);
        QTest::keyClicks(rig.form.findChild<QLineEdit *>(edit), u"a\"b"_s);
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        rig.form.BtAPN->click();
        QCOMPARE(rig.modals.seen.size(), 1);
        QVERIFY2(rig.modals.seen[0].text.startsWith(named), qPrintable(rig.modals.seen[0].text));
        QVERIFY(rig.modals.unexpected.isEmpty());
        QCOMPARE(rig.device.readAvailable(), QByteArray());
    }

    // A line pasted with its line end, as copying a whole line gives it, goes
    // into a one-line entry without the break; the entry says why, next to
    // it, and what it shows is what goes out: the tab's edits, an input box
    // (masked here) and the command entry alike.
    void pastedLineBreaksAreLeftOut()
    {
        Rig rig;
        openOnPage(rig, rig.form.GsmConfiguration, "setread\r\n");
        auto paste = [](const QString &text) {
            QGuiApplication::clipboard()->setText(text);
            return pressKey(Qt::Key_V, Qt::ControlModifier);
        };
        auto hintShown = [] { return QToolTip::isVisible() && QToolTip::text() == oneLineHint(); };

        QTest::mouseClick(rig.form.EdAPN, Qt::LeftButton);
        QVERIFY(paste(u"internet\r\n"_s));
        QCOMPARE(rig.form.EdAPN->text(), u"internet"_s);
        QVERIFY(hintShown());
        QVERIFY(rig.form.EdAPN->isModified());
        QTest::mouseClick(rig.form.EdUser, Qt::LeftButton);
        QVERIFY(paste(u"web\nuser"_s));  // a break between words: one space
        QCOMPARE(rig.form.EdUser->text(), u"web user"_s);
        rig.form.BtAPN->click();
        QCOMPARE(rig.device.readAvailable(), "gprsapn=\"internet\",\"web user\",\"\"\r\nsetread\r\n"_ba);

        QToolTip::hideText();
        rig.modals.expect([&](QWidget *box) {
            if (keysReach(box) && paste(u"1234\r\n"_s) && hintShown())
                pressKey(Qt::Key_Return);
            else
                static_cast<QDialog *>(box)->reject();
        });
        rig.form.WprowadzPIN->click();
        QVERIFY(rig.modals.answered());
        QCOMPARE(rig.device.readAvailable(), "pin=1234\r\nsetread\r\n"_ba);

        rig.form.activateWindow();  // back from the box, as a click on the window does
        QVERIFY(keysReach(&rig.form));
        QTest::mouseClick(rig.form.ComboBox, Qt::LeftButton);
        QVERIFY(paste(u"version\n"_s));
        QVERIFY(pressKey(Qt::Key_Return));
        QCOMPARE(rig.device.readAvailable(), "version\r"_ba);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }
};

QTEST_MAIN(TestGsmSettings)
#include "tst_gsm_settings.moc"
