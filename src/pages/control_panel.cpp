// The "Control Panel" tab: outputs, reboot, pulse counter, refresh, auto refresh, and the requests on every tab change.
#include "app/form_program.h"
#include "pages/command_lines_core.h"

using namespace Qt::StringLiterals;

void TFormProgram::wireControlPanel()
{
}
