// The "Events Config" tab: VIN threshold and monitoring, notification texts, input lists.
#include "app/form_program.h"
#include "pages/command_lines_core.h"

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
}

void TFormProgram::BtVINClick()
{
    if (!connectionStep())
        return;
    const QString value = InputBox(this, u"Pelmora Tools"_s, u"Enter value of voltage:"_s, {});
    writeStep(vinsetLine(value.toUtf8()));
}

void TFormProgram::BtHisClick()
{
    if (!connectionStep())
        return;
    const QString value = InputBox(this, u"Pelmora Tools"_s, u"Enter value of histeresis:"_s, {});
    writeStep(vinhisLine(value.toUtf8()));
}

// The pressed button shows the device's state, not the click: the next
// settings tell what the device took.
void TFormProgram::vinmononClick()
{
    showVinMonitoring();
    SendCommand("vinmon=1\r\n");
}

void TFormProgram::vinmonoffClick()
{
    showVinMonitoring();
    SendCommand("vinmon=0\r\n");
}

// --- The notification texts --------------------------------------------------

// An editor is open (memo and Save enabled) or locked.
static void setEditorOpen(QPlainTextEdit *memo, QPushButton *save, bool open)
{
    memo->setEnabled(open);
    save->setEnabled(open);
}

// Sends the memo's text as one notification line; on success the editor is
// emptied and locked, and the settings are asked for again.
static void saveNotificationText(TFormProgram *form, QPlainTextEdit *memo, QPushButton *save,
                                 const QString &emptyMessage, QByteArrayView prefix, int first,
                                 int choice)
{
    const QByteArray text = memo->toPlainText().toUtf8();
    if (text.isEmpty())
        return MessageBox(form, emptyMessage);
    if (!form->connectionStep())
        return;
    form->writeStep(notificationTextLine(prefix, first, choice, text));
    memo->clear();
    setEditorOpen(memo, save, false);
    ReadSettingsProtect(form);
}

void TFormProgram::ListBox1Click()
{
    setEditorOpen(MemoDesanalog, BtDesanalog, true);
}

// The stored VIN text for the chosen direction.
void TFormProgram::RadioGroup1Click()
{
    const QByteArray *const texts[] = {&Settings.VIN_UP, &Settings.VIN_DOWN};
    const int direction = RadioGroup1->ItemIndex();
    if (direction >= 0)
        MemoDesanalog->setPlainText(QString::fromUtf8(*texts[direction]));
}

void TFormProgram::BtDesanalogClick()
{
    saveNotificationText(this, MemoDesanalog, BtDesanalog, u"You have not entered the content."_s,
                         DesanalogWord, ListBox1->currentRow(), RadioGroup1->ItemIndex());
}

void TFormProgram::ListBox2Click()
{
    setEditorOpen(MemoDesinpd, BtDesinpd, true);
}

// The stored text of the chosen input for the chosen state.
void TFormProgram::RadioGroup2Click()
{
    const QByteArray *const texts[4][2] = {{&Settings.INPD1DES_H, &Settings.INPD1DES_L},
                                           {&Settings.INPD2DES_H, &Settings.INPD2DES_L},
                                           {&Settings.INPD3DES_H, &Settings.INPD3DES_L},
                                           {&Settings.INPD4DES_H, &Settings.INPD4DES_L}};
    const int input = ListBox2->currentRow();
    const int state = RadioGroup2->ItemIndex();
    if (input >= 0 && state >= 0)
        MemoDesinpd->setPlainText(QString::fromUtf8(*texts[input][state]));
}

void TFormProgram::BtDesinpdClick()
{
    saveNotificationText(this, MemoDesinpd, BtDesinpd, u"No text."_s, DesinpdWord,
                         ListBox2->currentRow() + 1, RadioGroup2->ItemIndex());
}

// --- Input lists ---------------------------------------------------------------

// Inputs active in the high state (numbered 0 to 3), the others active low.
void TFormProgram::downinpdClick()
{
    if (!connectionStep())
        return;
    for (const QByteArray &line : inputListLines("upinpd=", "downinpd=", UpDownPD->marks(), 0))
        writeStep(line);
    UpDownPD->setModified(false);  // the device's next settings show what it took
}

// Monitored inputs (numbered 1 to 4), the others not monitored.
void TFormProgram::Button1Click()
{
    if (!connectionStep())
        return;
    for (const QByteArray &line : inputListLines("monitoron=", "monitoroff=", CGmonitoron->marks(), 1))
        writeStep(line);
    CGmonitoron->setModified(false);
}
