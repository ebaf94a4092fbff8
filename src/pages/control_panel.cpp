// The "Control Panel" tab: outputs, reboot, pulse counter, refresh, auto refresh, and the requests on every tab change.
#include "app/form_program.h"
#include "pages/command_lines_core.h"

using namespace Qt::StringLiterals;

void TFormProgram::wireControlPanel()
{
    on(odswiez, &QPushButton::clicked, &TFormProgram::odswiezClick);
    // Connected after start-up has chosen the first page: opening the window
    // sends nothing.
    on(PageControl, &QTabWidget::currentChanged, &TFormProgram::PageControlChange);
}

// The input-state request.
void TFormProgram::odswiezClick()
{
    SendCommand("inpread\r\n");
}

// Fresh data for the page now in front.
void TFormProgram::PageControlChange()
{
    const QWidget *page = PageControl->currentWidget();
    if (page == ControlPanel) {
        ReadSettingsProtect(this);
        odswiezClick();
    } else if (page == EventsConfig || page == Setting || page == GsmConfiguration) {
        ReadSettingsProtect(this);
    } else if (page == NumbersSettings) {
        SendCommand("numread=1\r\n");
    }
}
