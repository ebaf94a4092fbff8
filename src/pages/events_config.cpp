// The "Events Config" tab: VIN threshold and monitoring, notification texts, input lists.
#include "app/form_program.h"
#include "pages/command_lines_core.h"

#include <algorithm>

using namespace Qt::StringLiterals;

void TFormProgram::wireEventsConfig()
{
    on(BtVIN, &QPushButton::clicked, &TFormProgram::BtVINClick);
    on(BtHis, &QPushButton::clicked, &TFormProgram::BtHisClick);
    on(vinmonon, &QPushButton::clicked, &TFormProgram::vinmononClick);
    on(vinmonoff, &QPushButton::clicked, &TFormProgram::vinmonoffClick);
    // A click on an item, or choosing one with the keys, opens its editor.
    on(ListBox1, &QListWidget::itemClicked, &TFormProgram::ListBox1Click);
    on(ListBox1, &QListWidget::itemSelectionChanged, &TFormProgram::ListBox1Click);
    on(RadioGroup1, &TRadioGroup::Click, &TFormProgram::RadioGroup1Click);
    on(BtDesanalog, &QPushButton::clicked, &TFormProgram::BtDesanalogClick);
    on(ListBox2, &QListWidget::itemClicked, &TFormProgram::ListBox2Click);
    on(ListBox2, &QListWidget::itemSelectionChanged, &TFormProgram::ListBox2Click);
    on(RadioGroup2, &TRadioGroup::Click, &TFormProgram::RadioGroup2Click);
    on(BtDesinpd, &QPushButton::clicked, &TFormProgram::BtDesinpdClick);
    on(downinpd, &QPushButton::clicked, &TFormProgram::downinpdClick);
    on(Button1, &QPushButton::clicked, &TFormProgram::Button1Click);

    for (QWidget *editor : {static_cast<QWidget *>(MemoDesanalog), static_cast<QWidget *>(BtDesanalog)})
        explainWhenDisabled(editor, tr("Choose the channel in the list to edit its text."));
    for (QWidget *editor : {static_cast<QWidget *>(MemoDesinpd), static_cast<QWidget *>(BtDesinpd)})
        explainWhenDisabled(editor, tr("Choose an input in the list to edit its text."));
}

void TFormProgram::BtVINClick()
{
    changeSetting({.title = u"Pelmora Tools"_s,
                   .prompt = tr("Enter value of voltage:"),
                   .note = tr("In hundredths of a volt, %1 to %2: 1150 is 11.50 V.")
                               .arg(VoltageRange.min)
                               .arg(VoltageRange.max),
                   .field = &TSettings::VIN_COMPARE,
                   .what = tr("voltage"),
                   .line = vinsetLine,
                   .range = VoltageRange});
}

void TFormProgram::BtHisClick()
{
    changeSetting({.title = u"Pelmora Tools"_s,
                   .prompt = tr("Enter value of histeresis:"),
                   .note = tr("In hundredths of a volt, like the voltage, %1 to %2: 50 is 0.50 V.")
                               .arg(HysteresisRange.min)
                               .arg(HysteresisRange.max),
                   .field = &TSettings::VINHIS,
                   .what = tr("hysteresis"),
                   .line = vinhisLine,
                   .range = HysteresisRange});
}

// The pressed button shows the device's state, not the click: the next
// settings tell what the device took.
void TFormProgram::vinmononClick()
{
    showVinMonitoring();
    SendCommand(vinmonLine(true));
}

void TFormProgram::vinmonoffClick()
{
    showVinMonitoring();
    SendCommand(vinmonLine(false));
}

// --- The notification texts --------------------------------------------------

// An editor is open (memo and Save enabled) or locked.
static void setEditorOpen(QPlainTextEdit *memo, QPushButton *save, bool open)
{
    memo->setEnabled(open);
    save->setEnabled(open);
}

// The settings field of the VIN text for a direction (0 rising, 1 falling).
static QByteArray TSettings::*vinText(int direction)
{
    return direction == 1 ? &TSettings::VIN_DOWN : &TSettings::VIN_UP;
}

// The settings field of an input's text (input 0 to 3) for a state (0 high, 1 low).
static QByteArray TSettings::*inputText(int input, int state)
{
    static constexpr QByteArray TSettings::*texts[4][2] = {
        {&TSettings::INPD1DES_H, &TSettings::INPD1DES_L},
        {&TSettings::INPD2DES_H, &TSettings::INPD2DES_L},
        {&TSettings::INPD3DES_H, &TSettings::INPD3DES_L},
        {&TSettings::INPD4DES_H, &TSettings::INPD4DES_L}};
    return texts[std::clamp(input, 0, 3)][state == 1];
}

// Sends the memo's text as one notification line (the settings are read
// after it); on success the editor is emptied and locked. A text longer
// than the device keeps stays in the memo, unsent.
static void saveNotificationText(TFormProgram *form, QPlainTextEdit *memo, QPushButton *save,
                                 const QString &emptyMessage, QByteArrayView prefix, int first,
                                 int choice, QByteArray TSettings::*field)
{
    const QByteArray text = memo->toPlainText().toUtf8();
    if (text.isEmpty())
        return MessageBox(form, emptyMessage, QMessageBox::Warning);
    if (refusedAsTooLong(
            form, field, text,
            TFormProgram::tr("text", "the notification text, named in the too-long message"))
        || !form->connectionStep())
        return;
    form->writeStep(notificationTextLine(prefix, first, choice, text));
    memo->clear();
    setEditorOpen(memo, save, false);
}

void TFormProgram::ListBox1Click()
{
    setEditorOpen(MemoDesanalog, BtDesanalog, true);
}

// The stored VIN text for the chosen direction. With the channel chosen in
// the list, the editor is open for it.
void TFormProgram::RadioGroup1Click()
{
    const int direction = RadioGroup1->ItemIndex();
    if (direction < 0)
        return;
    MemoDesanalog->setPlainText(QString::fromUtf8(Settings.*vinText(direction)));
    if (!ListBox1->selectedItems().isEmpty())
        setEditorOpen(MemoDesanalog, BtDesanalog, true);
}

void TFormProgram::BtDesanalogClick()
{
    const int direction = RadioGroup1->ItemIndex();
    saveNotificationText(this, MemoDesanalog, BtDesanalog, tr("You have not entered the content."),
                         DesanalogWord, ListBox1->currentRow(), direction, vinText(direction));
}

void TFormProgram::ListBox2Click()
{
    setEditorOpen(MemoDesinpd, BtDesinpd, true);
}

// The stored text of the chosen input for the chosen state. With the input
// chosen in the list, the editor is open for it.
void TFormProgram::RadioGroup2Click()
{
    const int input = ListBox2->currentRow();
    const int state = RadioGroup2->ItemIndex();
    if (input < 0 || state < 0)
        return;
    MemoDesinpd->setPlainText(QString::fromUtf8(Settings.*inputText(input, state)));
    if (!ListBox2->selectedItems().isEmpty())
        setEditorOpen(MemoDesinpd, BtDesinpd, true);
}

void TFormProgram::BtDesinpdClick()
{
    const int input = ListBox2->currentRow();
    const int state = RadioGroup2->ItemIndex();
    saveNotificationText(this, MemoDesinpd, BtDesinpd, tr("No text."), DesinpdWord, input + 1, state,
                         inputText(input, state));
}

// --- Input lists ---------------------------------------------------------------

// Inputs active in the high state (numbered 0 to 3), the others active low.
void TFormProgram::downinpdClick()
{
    if (!connectionStep())
        return;
    const ReadBackTogether once(this);
    for (const QByteArray &line : inputListLines(UpinpdWord, DowninpdWord, UpDownPD->marks(), 0))
        writeStep(line);
    UpDownPD->setModified(false);  // the device's next settings show what it took
}

// Monitored inputs (numbered 1 to 4), the others not monitored.
void TFormProgram::Button1Click()
{
    if (!connectionStep())
        return;
    const ReadBackTogether once(this);
    for (const QByteArray &line : inputListLines(MonitoronWord, MonitoroffWord, CGmonitoron->marks(), 1))
        writeStep(line);
    CGmonitoron->setModified(false);
}
