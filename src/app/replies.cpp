// The device's framed replies in the window: the session decodes them (at
// the end of the console) and these handlers fill the controls.
#include "app/form_program.h"
#include "app/trends_window.h"
#include "app/widgets.h"
#include "decode/frames_core.h"
#include "pages/command_lines_core.h"

#include <QApplication>
#include <QListWidget>
#include <QScopeGuard>
#include <QTimer>

using namespace Qt::StringLiterals;

// How often a logout that came while a box was open looks whether it has closed.
static constexpr int LoginPollMs = 100;

static QString text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

// Fills a list with the fields; a list that already holds them is left alone.
static void showItems(QListWidget *list, const QList<QByteArray> &fields)
{
    bool same = list->count() == fields.size();
    for (int i = 0; same && i < fields.size(); ++i)
        same = list->item(i)->text() == text(fields[i]);
    if (same)
        return;
    list->clear();
    for (const QByteArray &field : fields)
        list->addItem(text(field));
}

// Fills a memo with the fields, one per line.
static void showLines(THiddenMemo *memo, const QList<QByteArray> &fields)
{
    memo->setPlainText(text(QByteArray(fields.join('\n'))));
}

void TFormProgram::wireReplies()
{
    Session->setText(Memo);
    on(Memo, &TConsoleMemo::Change, &TFormProgram::MemoChange);
    on(Session, &TSession::loggedOut, &TFormProgram::logoutActions);
    on(Session, &TSession::settingsFrame, &TFormProgram::decodeSettingsFrame);
    on(Session, &TSession::inputStateFrame, &TFormProgram::decodeInputStateFrame);
    on(Session, &TSession::numberListFrame, &TFormProgram::decodeNumberListFrame);
    // What the user has changed there and not sent is marked.
    for (QLineEdit *edit : {EdAPN, EdUser, EdPWD, EdURL, EdTime1, EdCallDelay})
        markUnsent(edit);
    for (TItemGroup *group : std::initializer_list<TItemGroup *>{UpDownPD, CGmonitoron, OUTx, call})
        markUnsent(group);
}

// The console has changed: its end is shown, and the session reads the
// reply there.
void TFormProgram::MemoChange()
{
    Memo->showEnd();
    Session->textChanged();
}

// The device has logged the user out (the session has cleared the console):
// the code prompt and the state requests follow when no other box is open,
// so the prompt never lands on top of one, and come once however many
// logouts arrive meanwhile (or in one read).
void TFormProgram::logoutActions(qint64 takenAt, bool more)
{
    emit LoggedOut();
    if (LoginPending || more)
        return;
    LoginPending = true;
    if (QApplication::activeModalWidget())
        return loginWhenFree(takenAt);
    loginAfterLogout();
}

// Looks again shortly while a box is open; then asks for the code, unless
// that box was a code prompt whose answer came after the logout.
void TFormProgram::loginWhenFree(qint64 takenAt)
{
    QTimer::singleShot(LoginPollMs, this, guarded<>(this, [this, takenAt] {
                           if (QApplication::activeModalWidget())
                               return loginWhenFree(takenAt);
                           if (takenAt < Session->loginAnsweredAt())
                               LoginPending = false;
                           else
                               loginAfterLogout();
                       }));
}

// The code prompt of a logout; the state requests follow whatever the user
// answered.
void TFormProgram::loginAfterLogout()
{
    const auto done = qScopeGuard([this] { LoginPending = false; });
    if (!logIn(true))
        Session->writeStateRequests();
}

// An edit the user has changed since it was last filled keeps the user's
// text until the user sends it, or until the device holds that text.
static void fill(QLineEdit *edit, const QByteArray &value)
{
    if (edit->isModified() && edit->text() != text(value))
        return;
    setUnsent(edit, false);
    edit->setText(text(value));
}

// The list on every look; the edits only when the frame has just arrived.
void TFormProgram::decodeSettingsFrame(const QList<QByteArray> &fields, bool complete, bool arrived)
{
    showItems(ListBoxSettings, fields);
    if (!complete)
        return;
    const QList<QByteArray> parts = splitAccessParams(Settings.GPRSAPN);
    showItems(TempListBox, parts);
    if (!arrived)
        return;
    fillSettingsEdits(parts);
    fillDeviceChoices();
    emit SettingsFrameArrived();
}

// The access parameters, URL and delay. Parts the device cut off (a
// GPRSAPN longer than it keeps) are empty: no other device's value stays.
void TFormProgram::fillSettingsEdits(const QList<QByteArray> &accessParts)
{
    QLineEdit *const accessEdits[] = {EdAPN, EdUser, EdPWD};
    for (int i = 0; i < 3; ++i)
        fill(accessEdits[i], accessParts.value(i));
    fill(EdURL, Settings.HTTPURL);
    fill(EdTime1, Settings.TIME);
}

// A group the user has changed keeps the user's choice until it is sent;
// a value in a form not known here empties it.
static void fill(TCheckGroup *group, const std::optional<QList<bool>> &marks)
{
    QList<bool> shown(group->count(), false);
    for (int i = 0; marks && i < group->count(); ++i)
        shown[i] = marks->value(i);
    if (group->isModified()) {
        if (group->marks() != shown)
            return;
        group->setModified(false);  // the device holds the user's choice
    }
    for (int i = 0; i < group->count(); ++i)
        group->setChecked(i, shown[i]);
}

// The input levels, monitored inputs, VIN monitoring and call response.
void TFormProgram::fillDeviceChoices()
{
    fill(UpDownPD, inputLevels(Settings));
    fill(CGmonitoron, monitoredInputs(Settings.MONITOR_ONOFF));
    showVinMonitoring();
    const std::optional<CallResponse> response = callResponseOf(Settings.CALL_FUNCTION);
    fill(EdCallDelay, response ? response->delay : QByteArray());
    const int choice = response ? response->choice : -1;
    QList<bool> outputs(OUTx->count(), false);
    for (const int output : response ? response->outputs : QList<int>())
        outputs[output] = true;
    // The two groups are one choice: a change in either keeps both.
    if (call->isModified() || OUTx->isModified()) {
        if (call->ItemIndex() != choice || OUTx->marks() != outputs)
            return;
        call->setModified(false);
        OUTx->setModified(false);
    }
    call->setItemIndex(choice);
    fill(OUTx, outputs);
}

// One of the two VIN monitoring buttons is pressed, as the device's
// settings say; neither while they do not tell.
void TFormProgram::showVinMonitoring()
{
    const std::optional<bool> on = vinMonitoring(Settings.VIN_MONITOR);
    vinmonon->setChecked(on == true);
    vinmonoff->setChecked(on == false);
}

// A port has just been opened, perhaps to another device (the session has
// forgotten the last one): every control that a frame fills is emptied
// until this device's frames come.
void TFormProgram::forgetDevice()
{
    ListBoxSettings->clear();
    TempListBox->clear();
    MemoInpRead->clear();
    for (QLineEdit *edit : {EdAPN, EdUser, EdPWD, EdURL, EdTime1, EdCallDelay})
        setUnsent(edit, false);  // the user's change ends
    for (QLineEdit *edit : {EdAPN, EdUser, EdPWD, EdCallDelay})
        edit->setText(QString());
    EdURL->setText(urlTemplate());  // the URL and the delay as at start
    EdTime1->setText(u"3"_s);
    for (TItemGroup *group : std::initializer_list<TItemGroup *>{UpDownPD, CGmonitoron, OUTx, call})
        group->setModified(false);
    fillDeviceChoices();  // all empty now
    // The value cells the input-state frame fills.
    const std::pair<TStringGrid *, QList<int>> rows[] = {
        {StringGrid1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {StringGrid2, {1, 2, 3, 4, 5, 6, 7, 8}},
        {StringGrid3, {1, 2, 3, 4, 6, 7, 8, 9, 10}}};
    for (const auto &[grid, filled] : rows) {
        for (const int r : filled)
            grid->setCells(1, r, QString());
    }
    PanelOutputs->setText(tr("OUTPUT's:"));
    PanelInputs->setText(tr("INPUTS:"));
    for (int i = 0; i < CheckOUT->count(); ++i)
        CheckOUT->setChecked(i, false);
    ListBoxNumRead1->clear();
}

// Sensor values, inputs and outputs into the grids, the status bar and the
// output marks; stops at the first missing field. The output marks, which
// the user toggles, and the Trends sample follow only a frame that has just
// arrived.
void TFormProgram::decodeInputStateFrame(const QList<QByteArray> &fields, bool arrived)
{
    showLines(MemoInpRead, fields);
    PanelInputs->setEnabled(true);  // greyed while the port was closed
    PanelOutputs->setEnabled(true);
    if (arrived)
        TTrends::of(this)->inputStateFrame(fields);
    const qsizetype n = fields.size();
    auto f = [&](int i) { return text(fields[i]); };

    for (int r = 1; r <= 12; ++r) {
        if (r - 1 >= n)
            return;
        StringGrid1->setCells(1, r, f(r - 1));
    }
    for (int r = 1; r <= 8; ++r) {
        if (11 + r >= n)
            return;
        StringGrid2->setCells(1, r, fields[11 + r] == "-600" ? tr("n/a", "no reading") : f(11 + r));
    }
    for (int r = 1; r <= 4; ++r) {
        if (19 + r >= n)
            return;
        StringGrid3->setCells(1, r, f(19 + r));
    }
    PanelInputs->setText(tr("INPUTS: %1 , %2 , %3 ,%4").arg(f(20), f(21), f(22), f(23)));
    for (int r = 6; r <= 10; ++r) {
        if (18 + r >= n)
            return;
        StringGrid3->setCells(1, r, f(18 + r));
    }
    PanelOutputs->setText(tr("OUT: %1 , %2 , %3 ,%4 , %5").arg(f(24), f(25), f(26), f(27), f(28)));
    for (int i = 0; arrived && i < 5; ++i)
        CheckOUT->setChecked(i, fields[24 + i] == "1");
}

// The telephone numbers, each shown with its position; an empty position
// says so in words. A refill keeps the chosen position.
void TFormProgram::decodeNumberListFrame(const QList<QByteArray> &fields)
{
    const int chosen = ListBoxNumRead1->currentRow();
    ListBoxNumRead1->clear();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString number = isEmptyNumber(fields[i]) ? QString() : text(fields[i]);
        auto *item = new QListWidgetItem(numberListEntry(int(i) + 1, number), ListBoxNumRead1);
        item->setData(Qt::UserRole, number);
    }
    if (chosen >= 0 && chosen < ListBoxNumRead1->count())
        ListBoxNumRead1->setCurrentRow(chosen);
    emit NumberListFrameArrived(fields);
}
