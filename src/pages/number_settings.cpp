// The "Number Settings" tab: telephone numbers and the call response.
#include "app/form_program.h"
#include "pages/command_lines_core.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

void TFormProgram::wireNumberSettings()
{
    // A click, or Enter on an entry chosen with the keys.
    on(ListBoxNumRead1, &QListWidget::itemClicked, &TFormProgram::ListBoxNumRead1Click);
    on(ListBoxNumRead1, &QListWidget::itemActivated, &TFormProgram::ListBoxNumRead1Click);
    connect(Edit1, &QLineEdit::returnPressed, this,
            guarded<>(this, [this] { Edit1KeyPress(QChar(13)); }));
    on(ZapiszNumer, &QPushButton::clicked, &TFormProgram::ZapiszNumerClick);
    on(IloscNumerow, &QPushButton::clicked, &TFormProgram::IloscNumerowClick);
    on(OUTx, &TCheckGroup::ItemClick, &TFormProgram::OUTxItemClick);
    // A delay typed is a change of the response too, to send with "Set".
    connect(EdCallDelay, &QLineEdit::textEdited, Zastosuj, [this] { Zastosuj->setEnabled(true); });
    on(Zastosuj, &QPushButton::clicked, &TFormProgram::ZastosujClick);

    explainWhenDisabled(ZapiszNumer, tr("Choose a position in the list first."));
    explainWhenDisabled(Zastosuj, tr("Click an output (OUT0 to OUT4) or type a delay first."));
}

// --- Telephone numbers -----------------------------------------------------------

// The chosen list entry counted from 1; 0 when none is chosen.
static int chosenPosition(const QListWidget *list)
{
    const QList<QListWidgetItem *> chosen = list->selectedItems();
    return chosen.isEmpty() ? 0 : list->row(chosen.first()) + 1;
}

void TFormProgram::ListBoxNumRead1Click()
{
    const int position = chosenPosition(ListBoxNumRead1);
    if (ListBoxNumRead1->count() < 2 || position == 0)
        return;
    // The entry shows its position too; the edit gets the number alone
    // (nothing for an empty position).
    Edit1->setText(ListBoxNumRead1->item(position - 1)->data(Qt::UserRole).toString());
    ZapiszNumer->setEnabled(true);
    Edit1->setFocus();
}

// Enter saves, whether or not "Save" is enabled, then goes back to the list.
void TFormProgram::Edit1KeyPress(QChar key)
{
    if (key != QChar(13))
        return;
    const auto backToList = qScopeGuard([this] { ListBoxNumRead1->setFocus(); });
    ZapiszNumerClick();
}

// An emptied edit clears the chosen position, once the user has confirmed it.
void TFormProgram::ZapiszNumerClick()
{
    const QString number = Edit1->text();
    const int position = chosenPosition(ListBoxNumRead1);
    if (number.isEmpty() && position == 0)
        return MessageBox(this, tr("You have not entered the content."), QMessageBox::Warning);
    if (position == 0)
        return MessageBox(this, tr("Choose the position of the number in the list first."),
                          QMessageBox::Warning);
    if (!connectionStep())
        return;
    if (number.isEmpty()
        && !QuestionBox(this, tr("Clear position %1?").arg(position), QMessageBox::Question))
        return;
    writeStep(numberLine(position, number.toUtf8()));  // and the numbers after it
    Edit1->clear();
    ZapiszNumer->setEnabled(false);
}

void TFormProgram::IloscNumerowClick()
{
    changeSetting({.title = u"Pelmora"_s,
                   .prompt = tr("Enter number of phone numbers in range 1.. 4:"),
                   .field = &TSettings::ACNUMBER,
                   .what = tr("number of phone numbers"),
                   .line = acnumberLine,
                   .range = SmsCountRange});
}

// --- The call response -----------------------------------------------------------

void TFormProgram::OUTxItemClick(int)
{
    Zastosuj->setEnabled(true);
}

// Builds the response from the choice, the ticked outputs and the reboot
// delay beside "Set", and sends it. A choice that makes no command is named, before any
// prompt, and nothing is sent: the response built last would be a command
// the user did not choose.
void TFormProgram::ZastosujClick()
{
    const int choice = call->ItemIndex();
    const QList<int> outputs = OUTx->checkedItems();
    const QByteArray delay = EdCallDelay->text().toUtf8();
    if (const QStringList gaps = callResponseGaps(choice, outputs, delay); !gaps.isEmpty())
        return MessageBox(
            this,
            tr("The call response is not complete: %1.\nNothing was sent.").arg(gaps.join(u"; "_s)),
            QMessageBox::Warning);
    const QByteArray response = *callResponse(choice, outputs, delay);
    if (refusedAsTooLong(this, &TSettings::CALL_FUNCTION, response.sliced(CallWord.size()),
                         tr("call response"))
        || !connectionStep())
        return;
    CallStr = response;
    writeStep(CallStr + "\r\n");
    call->setModified(false);  // the device's next settings show what it took
    OUTx->setModified(false);
    setUnsent(EdCallDelay, false);
}
