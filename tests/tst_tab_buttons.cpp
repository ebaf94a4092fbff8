// The buttons of the configuration tabs that write one line, with or without
// an input box, through a real pseudo-terminal: the box's title, prompt,
// masking and default, and what OK and Cancel send.
#include "tabs.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Modals::Action)

// The tab page that holds a control.
static QWidget *pageOf(TFormProgram &form, const QWidget *control)
{
    for (int i = 0; i < form.PageControl->count(); ++i)
        if (form.PageControl->widget(i)->isAncestorOf(control))
            return form.PageControl->widget(i);
    return nullptr;
}

static QByteArray requestOf(TFormProgram &form, const QWidget *page)
{
    return page == form.NumbersSettings ? "numread=1\r\n"_ba : "setread\r\n"_ba;
}

class TestTabButtons : public QObject {
    Q_OBJECT
private slots:
    void buttonWritesItsLine_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("before");      // from the device first
        QTest::addColumn<Modals::Action>("answer");  // none: no box
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QByteArray>("line");
        const QString tools = u"Pelmora Tools"_s;
        const QByteArray device = settingsFrame(
            {{"NAME", "Pelmora 7"}, {"PIN", "1111"}, {"ACNUMBER", "2"}});
        const Modals::Action none;
        auto row = [&](const char *name, const char *button, const QByteArray &before,
                       const Modals::Action &answer, const QString &title, const QString &prompt,
                       const QByteArray &line) {
            QTest::newRow(name) << QString::fromLatin1(button) << before << answer << title << prompt
                                << line;
        };

        // Events Config
        const QString voltage = u"Enter value of voltage:"_s;
        const QString hysteresis = u"Enter value of histeresis:"_s;
        row("vinset typed", "BtVIN", {}, Modals::type(u"1150"_s), tools, voltage, "vinset=1150\r\n");
        row("vinset cancelled", "BtVIN", {}, Modals::cancel(), tools, voltage, "vinset=\r\n");
        row("vinhis as typed", "BtHis", {}, Modals::type(u" 2,5 "_s), tools, hysteresis,
            "vinhis= 2,5 \r\n");
        row("vinhis cancelled", "BtHis", {}, Modals::cancel(), tools, hysteresis, "vinhis=\r\n");
        row("start VIN monitoring", "vinmonon", {}, none, {}, {}, "vinmon=1\r\n");
        row("stop VIN monitoring", "vinmonoff", {}, none, {}, {}, "vinmon=0\r\n");

        // General Settings
        const QString rename = u"Enter new name:"_s;
        const QString interval =
            u"Enter time interval at which data will be sent.\r\nNumber 0 cancel automatic sending:"_s;
        row("name typed", "ZmienNazwe", device, Modals::type(u"Garage 2"_s), tools, rename,
            "name=Garage 2\r\n");
        row("name cancelled: the device's", "ZmienNazwe", device, Modals::cancel(), tools, rename,
            "name=Pelmora 7\r\n");
        row("name emptied", "ZmienNazwe", device, Modals::type(QString()), tools, rename, "name=\r\n");
        row("autosend typed", "Bthttpautosend", {}, Modals::type(u"60"_s), tools, interval,
            "httpautosend=60\r\n");
        row("autosend cancelled", "Bthttpautosend", {}, Modals::cancel(), tools, interval,
            "httpautosend=\r\n");
        row("HTTP 1.0", "httpver10", {}, none, {}, {}, "httpver=0\r\n");
        row("HTTP 1.1", "httpver11", {}, none, {}, {}, "httpver=1\r\n");
        row("reset on", "reseton", {}, none, {}, {}, "settingsreset=1\r\n");
        row("reset off", "resetoff", {}, none, {}, {}, "settingsreset=0\r\n");
        row("upgrade, no question", "BtUpgrade", {}, none, {}, {}, "upgrade\r\n");

        // GSM Settings
        const QString pin = u"Enter PIN number:"_s;
        row("PIN typed", "WprowadzPIN", device, Modals::type(u"4321"_s), tools, pin, "pin=4321\r\n");
        row("PIN cancelled: the device's", "WprowadzPIN", device, Modals::cancel(), tools, pin,
            "pin=1111\r\n");
        row("PIN cancelled before any frame", "WprowadzPIN", {}, Modals::cancel(), tools, pin,
            "pin=\r\n");
        row("confirmation on", "BtConfirm", {}, none, {}, {}, "confirm=1\r\n");
        row("confirmation off", "confirmoff", {}, none, {}, {}, "confirm=0\r\n");
        row("GPRS start", "gprsstart", {}, none, {}, {}, "gprsstart\r\n");
        row("GPRS stop", "gprsstop", {}, none, {}, {}, "gprsstop\r\n");

        // Number Settings
        const QString count = u"Enter number of phone numbers in range 1.. 4:"_s;
        row("SMS count typed, not tested", "IloscNumerow", device, Modals::type(u"7"_s), u"Pelmora"_s,
            count, "acnumber=7\r\n");
        row("SMS count cancelled: the device's", "IloscNumerow", device, Modals::cancel(), u"Pelmora"_s,
            count, "acnumber=2\r\n");
        row("SMS count cancelled before any frame", "IloscNumerow", {}, Modals::cancel(), u"Pelmora"_s,
            count, "acnumber=\r\n");
    }
    void buttonWritesItsLine()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, before);
        QFETCH(Modals::Action, answer);
        QFETCH(QString, title);
        QFETCH(QString, prompt);
        QFETCH(QByteArray, line);
        Rig rig;
        auto *control = rig.form.findChild<QPushButton *>(button);
        QWidget *page = pageOf(rig.form, control);
        openOnPage(rig, page, requestOf(rig.form, page));
        if (!before.isEmpty())
            QVERIFY(rig.deviceSays(before));
        if (answer)
            rig.modals.expect(answer);
        control->click();
        QCOMPARE(rig.device.readAvailable(), line);
        QCOMPARE(rig.modals.seen.size(), answer ? 1 : 0);
        if (answer) {
            QCOMPARE(rig.modals.seen[0].title, title);
            QCOMPARE(rig.modals.seen[0].text, prompt);
            QCOMPARE(rig.modals.seen[0].masked, button == u"WprowadzPIN"_s);
        }
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    // With the port closed, No at the not-connected prompt ends the action:
    // no input box, nothing written.
    void declinedPromptEndsTheAction_data()
    {
        QTest::addColumn<QString>("button");
        for (const char *button : {"BtVIN", "BtHis", "downinpd", "ZmienNazwe", "Bthttpautosend",
                                   "UstawURL", "WprowadzPIN", "BtAPN", "IloscNumerow"})
            QTest::newRow(button) << QString::fromLatin1(button);
    }
    void declinedPromptEndsTheAction()
    {
        QFETCH(QString, button);
        Rig rig;
        auto *control = rig.form.findChild<QPushButton *>(button);
        QWidget *page = pageOf(rig.form, control);
        openOnPage(rig, page, requestOf(rig.form, page), false);
        rig.modals.expect(Modals::press(QMessageBox::No));
        control->click();
        QCOMPARE(rig.device.readAvailable(), QByteArray());
        QCOMPARE(rig.modals.seen.size(), 1);
        QCOMPARE(rig.modals.seen[0].text, u"Pelmora not connected. Do You like establish conection?"_s);
        QVERIFY(rig.modals.unexpected.isEmpty());
    }
};

QTEST_MAIN(TestTabButtons)
#include "tst_tab_buttons.moc"
