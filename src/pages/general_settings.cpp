// The "General Settings" tab: name, HTTP settings and the URL builder, reset and upgrade.
#include "app/form_program.h"
#include "pages/command_lines_core.h"

using namespace Qt::StringLiterals;

void TFormProgram::wireGeneralSettings()
{
    EdURL->setText(urlTemplate());
    on(ZmienNazwe, &QPushButton::clicked, &TFormProgram::ZmienNazweClick);
    on(httpver10, &QPushButton::clicked, &TFormProgram::httpver10Click);
    on(httpver11, &QPushButton::clicked, &TFormProgram::httpver11Click);
    on(Edit2, &QLineEdit::textChanged, &TFormProgram::Edit2Change);
    on(Button3, &QPushButton::clicked, &TFormProgram::Button3Click);
    on(Button4, &QPushButton::clicked, &TFormProgram::Button4Click);
    on(UstawURL, &QPushButton::clicked, &TFormProgram::UstawURLClick);
    on(Bthttpautosend, &QPushButton::clicked, &TFormProgram::BthttpautosendClick);
    on(reseton, &QPushButton::clicked, &TFormProgram::resetonClick);
    on(resetoff, &QPushButton::clicked, &TFormProgram::resetoffClick);
    on(BtUpgrade, &QPushButton::clicked, &TFormProgram::BtUpgradeClick);
}

void TFormProgram::ZmienNazweClick()
{
    changeSetting({.title = u"Pelmora Tools"_s,
                   .prompt = tr("Enter new name:"),
                   .field = &TSettings::NAME,
                   .what = tr("name"),
                   .line = nameLine});
}

void TFormProgram::httpver10Click()
{
    SendCommand("httpver=0\r\n");
}

void TFormProgram::httpver11Click()
{
    SendCommand("httpver=1\r\n");
}

// --- The URL builder -------------------------------------------------------------

// The URL the user builds counts as typed: the device's settings do not
// replace it until it has been sent.
static void build(QLineEdit *url, const QString &text)
{
    url->setText(text);
    setUnsent(url, true);
}

// A new key starts the URL again on the user's server: fields added before
// are dropped.
void TFormProgram::Edit2Change()
{
    build(EdURL, urlBase(EdURL->text()) + Edit2->text());
}

// Asks for a whole number in a range; Cancel ends the action quietly, any
// other text that is not such a number with a message. The URL stays
// unchanged.
static int askWholeNumber(QWidget *parent, const QString &prompt, const QString &note,
                          const ValueRange &range, const QString &what)
{
    const std::optional<QString> typed = AskText(parent, u"Pelmora"_s, prompt, {}, false, note);
    if (!typed)
        throw ActionEnded();
    const std::optional<int> number = wholeNumber(*typed);
    if (!number)
        throw UserError(TFormProgram::tr("The %1 \"%2\" is not a whole number.").arg(what, *typed),
                        TFormProgram::tr("The URL is unchanged."));
    if (*number < range.min || *number > range.max)
        throw UserError(TFormProgram::tr("The %1 %2 is not from %3 to %4.")
                            .arg(what)
                            .arg(*number)
                            .arg(range.min)
                            .arg(range.max),
                        TFormProgram::tr("The URL is unchanged."));
    return *number;
}

void TFormProgram::Button3Click()
{
    const int field = askWholeNumber(
        this, tr("Set field number:"),
        tr("The field of the service's channel, %1 to %2, that gets the reading.")
            .arg(UrlFieldRange.min)
            .arg(UrlFieldRange.max),
        UrlFieldRange, tr("field number"));
    if (hasUrlField(EdURL->text(), field))
        throw UserError(tr("The URL has field %1 already.").arg(field), tr("The URL is unchanged."));
    const int sensor = askWholeNumber(
        this, tr("Set sensor number:"),
        tr("The reading that goes into the field, %1 to %2: the URL carries #N, which the device "
           "replaces with the value of its sensor N when it sends the request.")
            .arg(SensorRange.min)
            .arg(SensorRange.max),
        SensorRange, tr("sensor number"));
    build(EdURL, EdURL->text() + QString::fromLatin1(urlField(field, sensor)));
}

// Back to the user's server with an empty key.
void TFormProgram::Button4Click()
{
    const QString base = urlBase(EdURL->text());
    Edit2->clear();
    build(EdURL, base);
}

void TFormProgram::UstawURLClick()
{
    const QByteArray url = EdURL->text().toUtf8();
    if (refusedAsTooLong(this, &TSettings::HTTPURL, httpurlValue(url), u"URL"_s))
        return;
    SendCommand(httpurlLine(url));
    setUnsent(EdURL, false);  // the device's next settings show what it took
}

// --- Automatic sending, reset, upgrade ------------------------------------------

void TFormProgram::BthttpautosendClick()
{
    changeSetting(
        {.title = u"Pelmora Tools"_s,
         .prompt = tr(
             "Enter time interval at which data will be sent.\r\nNumber 0 cancel automatic sending:"),
         .note = tr("In seconds, 0 to %1.").arg(IntervalRange.max),
         .field = &TSettings::HTTPAUTOSEND,
         .what = tr("interval"),
         .line = httpautosendLine,
         .range = IntervalRange});
}

void TFormProgram::resetonClick()
{
    SendCommand("settingsreset=1\r\n");
}

void TFormProgram::resetoffClick()
{
    SendCommand("settingsreset=0\r\n");
}

// The upgrade itself is done by a separate tool; the port stays open, and
// nothing more is sent, which could disturb the upgrade.
void TFormProgram::BtUpgradeClick()
{
    if (!connectionStep())
        return;
    if (QuestionBox(this,
                    tr("Are you sure to switch the device to UPGRADE mode? It then waits for the "
                       "Tarvik_upgrade.exe software."),
                    QMessageBox::Question, tr("Upgrade mode")))
        writeStep("upgrade\r\n");
}
