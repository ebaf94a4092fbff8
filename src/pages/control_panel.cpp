// The "Control Panel" tab: outputs, reboot, pulse counter, refresh, auto refresh, and the requests on
// every tab change.
#include "app/form_program.h"
#include "app/trends_window.h"
#include "link/lazserial.h"
#include "pages/command_lines_core.h"

#include <QApplication>
#include <QTimer>
#include <limits>

using namespace Qt::StringLiterals;

// The longest period whose milliseconds still fit the timer.
static constexpr int MaxRefreshSeconds = std::numeric_limits<int>::max() / 1000;

void TFormProgram::wireControlPanel()
{
    on(CheckOUT, &TCheckGroup::ItemClick, &TFormProgram::CheckOUTItemClick);
    on(BtReboot, &QPushButton::clicked, &TFormProgram::BtRebootClick);
    on(BtINP4CON, &QPushButton::clicked, &TFormProgram::BtINP4CONClick);
    on(inp4conReset, &QPushButton::clicked, &TFormProgram::inp4conResetClick);
    on(odswiez, &QPushButton::clicked, &TFormProgram::odswiezClick);
    on(AutoRefresh, &QCheckBox::toggled, &TFormProgram::AutoRefreshChange);
    on(TimerAutoRefresh, &QTimer::timeout, &TFormProgram::TimerAutoRefreshTimer);

    // The device reports whether it keeps its output states (REMOUNTS in
    // the settings) but has no command to change it.
    const QString readOnly = tr("The device only reports this setting; it cannot be changed from here.");
    for (QPushButton *button : {remountson, remountsoff}) {
        button->setEnabled(false);
        button->setToolTip(readOnly);
    }

    explainWhenDisabled(ClearBtn, tr("Auto refresh is on: switch it off to clear the console."));

    // Connected after start-up has chosen the first page: opening the window
    // sends nothing.
    on(PageControl, &QTabWidget::currentChanged, &TFormProgram::PageControlChange);
}

// The click has toggled the mark already; the mark says on or off.
void TFormProgram::CheckOUTItemClick(int index)
{
    if (!connectionStep())
        return;
    writeStep(outputSwitchLine(index, CheckOUT->Checked(index)));  // and the input state after it
}

// The outputs go off at once and on again after the delay: asked first;
// the input state is read after the line and again once the delay is over.
void TFormProgram::BtRebootClick()
{
    if (!connectionStep())
        return;
    const QList<int> checked = CheckOUT->checkedItems();
    if (checked.isEmpty())
        return MessageBox(this, tr("Nothing to do."), QMessageBox::Warning);
    const QString delay = EdTime1->text();
    QStringList names;
    for (const int output : checked)
        names << u"OUT%1"_s.arg(output);
    const QString question =
        delay.isEmpty()
            ? tr("Switch %1 off now, and on again after the device's delay?").arg(names.join(u", "_s))
            : tr("Switch %1 off now, and on again after %2 s?").arg(names.join(u", "_s), delay);
    if (!QuestionBox(this, question, QMessageBox::Question, tr("Reboot outputs")))
        return;
    writeStep("reboot=" + withDelay(numberList(checked), delay.toUtf8()) + "\r\n");
    setUnsent(EdTime1, false);  // the device's next settings show its delay again
}

void TFormProgram::BtINP4CONClick()
{
    SendCommand("inp4con=1\r\n");
}

void TFormProgram::inp4conResetClick()
{
    SendCommand("inp4con=0\r\n");
}

// The input-state request.
void TFormProgram::odswiezClick()
{
    SendCommand("inpread\r\n");
}

// Auto refresh off: the box unchecked (without running its handler again),
// the timer stopped, the console's CLEAR button usable.
static void autoRefreshOff(TFormProgram *form)
{
    const QSignalBlocker quiet(form->AutoRefresh);
    form->AutoRefresh->setChecked(false);
    form->TimerAutoRefresh->stop();
    form->ClearBtn->setEnabled(true);
}

// Auto refresh is off until every step has passed: a declined prompt, a
// port that cannot be opened or a bad period leave the box unchecked, so it
// never shows a refresh that is not running.
void TFormProgram::AutoRefreshChange()
{
    const bool wanted = AutoRefresh->isChecked();
    autoRefreshOff(this);
    if (!connectionStep() || !wanted)
        return;
    TimerAutoRefreshStartTimer();
    const QSignalBlocker quiet(AutoRefresh);
    AutoRefresh->setChecked(true);
    ClearBtn->setEnabled(false);
}

// Starts the timer with the period of EditS, read at this moment only.
void TFormProgram::TimerAutoRefreshStartTimer()
{
    const QString text = EditS->text();
    const std::optional<int> seconds = wholeNumber(text);
    if (!seconds || *seconds < 1 || *seconds > MaxRefreshSeconds)
        throw UserError(tr("Auto refresh every \"%1\" seconds is not possible.").arg(text),
                        tr("Enter a whole number of seconds from 1 to %1. Auto refresh stays off.")
                            .arg(MaxRefreshSeconds));
    TimerAutoRefresh->start(*seconds * 1000);
}

// A tick asks for the input state while this tab is in front, or while
// Trends is open, whose samples it brings. Ticks that fall due while a
// dialog is open are skipped, so prompts never stack up.
// A port lost under the tick's request is told by the loss alone: the
// request is the program's own, not a command of the user's.
void TFormProgram::TimerAutoRefreshTimer()
{
    if (!AutoRefresh->isChecked()
        || (PageControl->currentWidget() != ControlPanel && !TTrends::of(this)->windowShown())
        || QApplication::activeModalWidget())
        return;
    if (!connectionStep()) {
        autoRefreshOff(this);
        StatusBar->showMessage(tr("Auto refresh switched off: the device is not connected."), 5000);
        return;
    }
    try {
        odswiezClick();
    } catch (const UserError &) {
        if (LazSerial->Active())
            throw;  // the open port failed the write
    }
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
