// The "Events Config" tab: VIN threshold and monitoring, notification texts, input lists.
#include "app/form_program.h"
#include "pages/command_lines_core.h"

using namespace Qt::StringLiterals;

void TFormProgram::wireEventsConfig()
{
}
