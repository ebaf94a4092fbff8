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
    if (!connectionStep())
        return;
    const QString name = InputBox(this, u"Pelmora Tools"_s, u"Enter new name:"_s,
                                  QString::fromUtf8(Settings.NAME));
    writeStep(nameLine(name.toUtf8()));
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
    url->setModified(true);
}

// A new key starts the URL again: fields added before are dropped.
void TFormProgram::Edit2Change()
{
    build(EdURL, urlTemplate() + Edit2->text());
}

// Asks for a whole number; any other text (Cancel's empty one included) ends
// the action with the URL unchanged.
static int askWholeNumber(QWidget *parent, const QString &prompt, const QString &what)
{
    const QString typed = InputBox(parent, u"Pelmora"_s, prompt, {});
    const std::optional<int> number = wholeNumber(typed);
    if (!number)
        throw UserError(u"The %1 \"%2\" is not a whole number."_s.arg(what, typed),
                        u"The URL is unchanged."_s);
    return *number;
}

void TFormProgram::Button3Click()
{
    const int field = askWholeNumber(this, u"Set field number:"_s, u"field number"_s);
    const int sensor = askWholeNumber(this, u"Set sensor number:"_s, u"sensor number"_s);
    build(EdURL, EdURL->text() + QString::fromLatin1(urlField(field, sensor)));
}

void TFormProgram::Button4Click()
{
    Edit2->clear();
    build(EdURL, urlTemplate());
}

void TFormProgram::UstawURLClick()
{
    SendCommand(httpurlLine(EdURL->text().toUtf8()));
    EdURL->setModified(false);  // the device's next settings show what it took
}

// --- Automatic sending, reset, upgrade ------------------------------------------

void TFormProgram::BthttpautosendClick()
{
    if (!connectionStep())
        return;
    const QString interval = InputBox(
        this, u"Pelmora Tools"_s,
        u"Enter time interval at which data will be sent.\r\nNumber 0 cancel automatic sending:"_s, {});
    writeStep(httpautosendLine(interval.toUtf8()));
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
