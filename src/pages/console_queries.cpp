// The "Console" tab: query buttons and the operator code.
#include "app/form_program.h"

using namespace Qt::StringLiterals;

namespace {

// The buttons that send one fixed line. Captions and hints come from the
// layout; several captions differ from the line sent (adcprint0 "acdprint=0",
// signal "signal?", ptread without "?"), and the line is what counts.
struct Query {
    QPushButton *Ui::ConsoleQueriesPage::*button;
    const char *line;
};

constexpr Query Queries[] = {
    {&Ui::ConsoleQueriesPage::adcprint1, "adcprint=1\r\n"},
    {&Ui::ConsoleQueriesPage::adcprint2, "adcprint=2\r\n"},
    {&Ui::ConsoleQueriesPage::adcprint3, "adcprint=3\r\n"},
    {&Ui::ConsoleQueriesPage::adcprint0, "adcprint=0\r\n"},
    {&Ui::ConsoleQueriesPage::BtCode, "code?\r\n"},
    {&Ui::ConsoleQueriesPage::name1, "name?\r\n"},
    {&Ui::ConsoleQueriesPage::uptime, "uptime\r\n"},
    {&Ui::ConsoleQueriesPage::httpsend, "httpsend\r\n"},
    {&Ui::ConsoleQueriesPage::httpurl, "httpurl?\r\n"},
    {&Ui::ConsoleQueriesPage::httpver, "httpver?\r\n"},
    {&Ui::ConsoleQueriesPage::httpautosend, "httpautosend?\r\n"},
    {&Ui::ConsoleQueriesPage::version, "version\r\n"},
    {&Ui::ConsoleQueriesPage::help, "help\r\n"},
    {&Ui::ConsoleQueriesPage::dthtread, "dthtread\r\n"},
    {&Ui::ConsoleQueriesPage::dthhread, "dthhread\r\n"},
    {&Ui::ConsoleQueriesPage::ptread, "ptread?\r\n"},
    {&Ui::ConsoleQueriesPage::dsread, "dsread\r\n"},
    {&Ui::ConsoleQueriesPage::gprsapn, "gprsapn?\r\n"},
    {&Ui::ConsoleQueriesPage::signal, "signal\r\n"},
    {&Ui::ConsoleQueriesPage::pin, "pin?\r\n"},
    {&Ui::ConsoleQueriesPage::inp4con, "inp4con?\r\n"},
    {&Ui::ConsoleQueriesPage::inp4count, "inp4count?\r\n"},
    {&Ui::ConsoleQueriesPage::confirm, "confirm?\r\n"},
    {&Ui::ConsoleQueriesPage::acnumber, "acnumber?\r\n"},
    {&Ui::ConsoleQueriesPage::vinread, "vinread\r\n"},
    {&Ui::ConsoleQueriesPage::vinset, "vinset?\r\n"},
    {&Ui::ConsoleQueriesPage::vinhis, "vinhis?\r\n"},
    {&Ui::ConsoleQueriesPage::inp1aread, "inp1aread\r\n"},
    {&Ui::ConsoleQueriesPage::inp2aread, "inp2aread\r\n"},
    {&Ui::ConsoleQueriesPage::inp3aread, "inp3aread\r\n"},
    {&Ui::ConsoleQueriesPage::monitoron, "monitoron?\r\n"},
    {&Ui::ConsoleQueriesPage::upinpd, "upinpd?\r\n"},
    {&Ui::ConsoleQueriesPage::inpd, "inpd\r\n"},
    {&Ui::ConsoleQueriesPage::outs, "outs\r\n"},
    {&Ui::ConsoleQueriesPage::Time, "time?\r\n"},
};

}  // namespace

void TFormProgram::wireConsoleQueries()
{
    for (const Query &query : Queries) {
        const QByteArrayView line(query.line);
        connect(this->*query.button, &QPushButton::clicked, this,
                guarded<>(this, [this, line] { SendCommand(line); }));
    }
    on(settingsreset, &QPushButton::clicked, &TFormProgram::settingsresetClick);
    on(restart, &QPushButton::clicked, &TFormProgram::restartClick);
    on(cuds, &QPushButton::clicked, &TFormProgram::cudsClick);
}

// The factory reset: the question comes only once the port is open.
void TFormProgram::settingsresetClick()
{
    if (!connectionStep())
        return;
    if (QuestionBox(this, tr("Are you sure to reset device to factory settings?"), QMessageBox::Question,
                    tr("Reset to default")))
        writeStep("settingsseret\r\n");
}

// The device goes away for a moment; its state is asked for once it is
// back.
void TFormProgram::restartClick()
{
    if (!connectionStep())
        return;
    if (QuestionBox(this, tr("Are you sure to restart the device?"), QMessageBox::Question,
                    tr("Restart")))
        writeStep("restart\r\n");
}

// Operator code (USSD): the typed text goes out unchanged; an empty text
// or Cancel sends nothing.
void TFormProgram::cudsClick()
{
    if (!connectionStep())
        return;
    const std::optional<QString> text = AskText(
        this, u"Pelmora Tools"_s, tr("Enter SMS text:"), {}, false,
        tr("The text is sent to the operator as an operator (USSD) code, such as *100#; "
           "the operator's answer shows in the console."));
    if (!text || text->isEmpty())
        return;
    writeStep("cusd=" + text->toUtf8() + "\r\n");
}
