// The "Console" tab: query buttons and the operator code.
#include "app/form_program.h"
#include "pages/command_lines_core.h"

using namespace Qt::StringLiterals;

void TFormProgram::wireConsoleQueries()
{
}
