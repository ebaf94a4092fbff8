// The reply decoder: runs after every change of the console and acts on the
// framed reply or logout marker at its end.
#include "app/form_program.h"
#include "app/trends_window.h"
#include "decode/frames_core.h"
#include "link/lazserial.h"

#include <QListWidget>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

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

// Fills a memo with the fields, one per line, unless it already holds them.
static void showLines(QPlainTextEdit *memo, const QList<QByteArray> &fields)
{
    const QString lines = text(QByteArray(fields.join('\n')));
    if (memo->toPlainText() != lines)
        memo->setPlainText(lines);
}

void TFormProgram::wireReplies()
{
    on(Memo, &TConsoleMemo::Change, &TFormProgram::MemoChange);
}

void TFormProgram::MemoChange()
{
    Memo->showEnd();
    const Reply reply = readReply(Memo->bytes());
    switch (reply.kind) {
    case ReplyKind::None:
        break;
    case ReplyKind::Logout:
        logoutActions();
        break;
    case ReplyKind::Settings:
        decodeSettingsFrame(reply.fields);
        break;
    case ReplyKind::InputState:
        decodeInputStateFrame(reply.fields);
        break;
    case ReplyKind::NumberList:
        decodeNumberListFrame(reply.fields);
        break;
    }
}

// The device has logged the user out: ask for the code, then for the state.
void TFormProgram::logoutActions()
{
    Memo->clear();
    PanelLogin->setText(u"Login status: LOG OUT"_s);
    zalogujClick();
    writeStateRequests();
}

void TFormProgram::decodeSettingsFrame(const QList<QByteArray> &fields)
{
    showItems(ListBoxSettings, fields);
    if (storeSettings(Settings, fields) < SettingsFieldCount)
        return;
    const QList<QByteArray> parts = splitAccessParams(Settings.GPRSAPN);
    showItems(TempListBox, parts);
    QLineEdit *const accessEdits[] = {EdAPN, EdUser, EdPWD};
    for (int i = 0; i < 3; ++i) {
        if (i >= parts.size())
            return;
        accessEdits[i]->setText(text(parts[i]));
    }
    EdURL->setText(text(Settings.HTTPURL));
    EdTime1->setText(text(Settings.TIME));
}

// Sensor values, inputs and outputs into the grids, the status bar and the
// output marks; stops at the first missing field.
void TFormProgram::decodeInputStateFrame(const QList<QByteArray> &fields)
{
    showLines(MemoInpRead, fields);
    PanelInputs->setEnabled(true);  // greyed while the port was closed
    PanelOutputs->setEnabled(true);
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
        StringGrid2->setCells(1, r, fields[11 + r] == "-600" ? u"n/a"_s : f(11 + r));
    }
    for (int r = 1; r <= 4; ++r) {
        if (19 + r >= n)
            return;
        StringGrid3->setCells(1, r, f(19 + r));
    }
    PanelInputs->setText(u"INPUTS:"_s + u" "_s + f(20) + u" , "_s + f(21) + u" , "_s + f(22) + u" ,"_s
                         + f(23));
    for (int r = 6; r <= 10; ++r) {
        if (18 + r >= n)
            return;
        StringGrid3->setCells(1, r, f(18 + r));
    }
    PanelOutputs->setText(u"OUT: "_s + f(24) + u" , "_s + f(25) + u" , "_s + f(26) + u" ,"_s + f(27)
                          + u" , "_s + f(28));
    for (int i = 0; i < 5; ++i)
        CheckOUT->setChecked(i, fields[24 + i] == "1");
}

// The telephone numbers; every decoding clears the user's choice.
void TFormProgram::decodeNumberListFrame(const QList<QByteArray> &fields)
{
    ListBoxNumRead1->clear();
    for (const QByteArray &field : fields)
        ListBoxNumRead1->addItem(text(field));
}
