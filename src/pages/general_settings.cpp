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
    changeSetting(u"Pelmora Tools"_s, u"Enter new name:"_s, &TSettings::NAME, u"name"_s, nameLine);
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

// Asks for a whole number; Cancel ends the action quietly, any other text
// that is not a whole number with a message. The URL stays unchanged.
static int askWholeNumber(QWidget *parent, const QString &prompt, const QString &what)
{
    const std::optional<QString> typed = AskText(parent, u"Pelmora"_s, prompt, {});
    if (!typed)
        throw ActionEnded();
    const std::optional<int> number = wholeNumber(*typed);
    if (!number)
        throw UserError(u"The %1 \"%2\" is not a whole number."_s.arg(what, *typed),
                        u"The URL is unchanged."_s);
    return *number;
}

void TFormProgram::Button3Click()
{
    const int field = askWholeNumber(this, u"Set field number:"_s, u"field number"_s);
    if (hasUrlField(EdURL->text(), field))
        throw UserError(u"The URL has field %1 already."_s.arg(field), u"The URL is unchanged."_s);
    const int sensor = askWholeNumber(this, u"Set sensor number:"_s, u"sensor number"_s);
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
        u"Pelmora Tools"_s,
        u"Enter time interval at which data will be sent.\r\nNumber 0 cancel automatic sending:"_s,
        &TSettings::HTTPAUTOSEND, u"interval"_s, httpautosendLine);
}

void TFormProgram::resetonClick()
{
    SendCommand("settingsreset=1\r\n");
}

void TFormProgram::resetoffClick()
{
    SendCommand("settingsreset=0\r\n");
}

// The upgrade itself is done by a separate tool; the port stays open.
void TFormProgram::BtUpgradeClick()
{
    SendCommand("upgrade\r\n");
}
