// The "Number Settings" tab: telephone numbers and the call response.
#include "app/form_program.h"
#include "pages/command_lines_core.h"

using namespace Qt::StringLiterals;

void TFormProgram::wireNumberSettings()
{
}
