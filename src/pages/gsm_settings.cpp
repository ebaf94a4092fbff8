// The "GSM Settings" tab: PIN, confirmation SMS, GPRS.
#include "app/form_program.h"
#include "pages/command_lines_core.h"

using namespace Qt::StringLiterals;

void TFormProgram::wireGsmSettings()
{
}
