// Changing the authorisation code, the device's only access control: every
// way through the two boxes, with the device talking meanwhile.
#include "tabs.h"
#include "chatter.h"

#include <QTest>

using namespace Qt::StringLiterals;

static const QByteArray NoFrame;  // the device sends no settings
static const QString Cancel = u"<Cancel>"_s;

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    // The code goes out only on OK in both boxes with the same code that is
    // not empty; it is reported as changed only when the device's settings,
    // asked for right after, show it.
    void codeChange_data()
    {
        QTest::addColumn<QStringList>("typed");      // per box, or Cancel
        QTest::addColumn<QByteArray>("deviceCode");  // in the settings frame sent after the line
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("message");  // empty: none
        const QStringList same{u"4321"_s, u"4321"_s};
        const QByteArray sent = "code=4321\r\nsetread\r\n";
        QTest::newRow("confirmed") << same << "4321"_ba << sent << u"Code change was succesfull"_s;
        QTest::newRow("device keeps its code")
            << same << "1234"_ba << sent
            << u"The device did not confirm the new code: its settings still show another code.\n"
               "Its answer is in the console."_s;
        QTest::newRow("no settings come")
            << same << NoFrame << sent
            << u"The device did not confirm the new code: its settings did not come within 5 "
               "seconds.\nIts answer is in the console."_s;
        QTest::newRow("different") << QStringList{u"4321"_s, u"4322"_s} << NoFrame << QByteArray()
                                   << u"Change failed\nPlease try again"_s;
        QTest::newRow("first box cancelled")
            << QStringList{Cancel} << NoFrame << QByteArray() << QString();
        QTest::newRow("second box cancelled")
            << QStringList{u"4321"_s, Cancel} << NoFrame << QByteArray() << QString();
        QTest::newRow("longer than the device keeps")
            << QStringList{u"12345"_s} << NoFrame << QByteArray()
            << u"The new code is 5 bytes long; the device keeps at most 4 bytes.\nNothing was sent. "
               "Shorten it and try again."_s;
        QTest::newRow("empty code") << QStringList{QString()} << NoFrame << QByteArray()
                                    << u"The new code is empty. Nothing was sent; the device keeps its "
                                       "code."_s;
    }
    void codeChange()
    {
        QFETCH(QStringList, typed);
        QFETCH(QByteArray, deviceCode);
        QFETCH(QByteArray, line);
        QFETCH(QString, message);
        Rig rig;
        rig.open();
        Chatter chatter(&rig.device);
        for (const QString &text : typed)
            rig.modals.expect(text == Cancel ? Modals::cancel() : Modals::type(text));
        if (!line.isEmpty()) {
            rig.modals.expect([&](QWidget *) {  // the wait for the device's settings
                if (!deviceCode.isEmpty())
                    rig.device.write(settingsFrame({{"CODE", deviceCode}}));
            });
        }
        if (!message.isEmpty())
            rig.modals.expect(Modals::press(QMessageBox::Ok));
        QTest::mouseClick(rig.form.ZmienKodAutoryzacji, Qt::LeftButton);

        QCOMPARE(rig.device.readAvailable(300), line);
        QVERIFY(rig.modals.answered());
        QVERIFY(rig.modals.unexpected.isEmpty());
        QStringList boxes;
        for (const Modals::Seen &seen : rig.modals.seen)
            boxes << seen.text;
        QStringList expected{u"Enter new code:"_s, u"Enter new code again:"_s};
        expected = expected.mid(0, typed.size());
        if (!line.isEmpty())
            expected << u"Waiting for the device to confirm the new code…"_s;
        if (!message.isEmpty())
            expected << message;
        QCOMPARE(boxes, expected);
        QVERIFY(rig.modals.seen[0].masked);
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
