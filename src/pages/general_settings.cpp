// The "General Settings" tab: name, HTTP settings and the URL builder, reset and upgrade.
#include "app/form_program.h"
#include "pages/command_lines_core.h"

using namespace Qt::StringLiterals;

void TFormProgram::wireGeneralSettings()
{
}
