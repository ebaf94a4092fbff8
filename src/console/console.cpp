// The console's command entry, clearing and saving.
#include "app/dialogs.h"
#include "app/form_program.h"
#include "link/lazserial.h"

#include <QCoreApplication>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

void TFormProgram::wireConsole()
{
    on(SendBtn, &QPushButton::clicked, &TFormProgram::SendBtnClick);
    on(ClearBtn, &QPushButton::clicked, &TFormProgram::ClearBtnClick);
    on(MenuItem7, &QAction::triggered, &TFormProgram::MenuItem7Click);
    on(MenuItem8, &QAction::triggered, &TFormProgram::MenuItem8Click);
    on(Memo, &TConsoleMemo::Click, &TFormProgram::MemoClick);
    // Exactly the typed text goes out: no inline completion from the history.
    ComboBox->setCompleter(nullptr);
    ComboBox->installEventFilter(this);
    Memo->installEventFilter(this);
}

// Sends the entry's line with a lone CR; an empty entry sends CR alone.
// The first line after a logout is the device's code: it is kept out of
// the log and the history, and followed by the state requests as the code
// prompt's answer is.
void TFormProgram::SendBtnClick()
{
    if (!connectionStep())
        return;
    const QString text = ComboBox->currentText();
    const bool code = CodeAwaited && !text.isEmpty();
    if (code)
        Session->loginAnswered();
    writeStep(text.toUtf8() + '\r', CodeAwaited);
    if (code)
        Session->codeSent();
    else if (!text.isEmpty())
        ComboBox->addItem(text);
    ComboBox->setCurrentIndex(-1);
    ComboBox->setEditText(QString());
    ComboBox->setFocus();
}

void TFormProgram::ComboBoxKeyPress(QChar key)
{
    if (key == QChar(13))
        SendBtnClick();
}

void TFormProgram::ClearBtnClick()
{
    Memo->clear();
    ComboBox->setFocus();
}

void TFormProgram::MenuItem7Click()
{
    Memo->clear();
}

// Saves exactly the received bytes, without holding the window; a failed
// or cancelled save leaves an existing file as it was.
void TFormProgram::MenuItem8Click()
{
    saveConsole(false);
}

// A click leaves the keyboard focus in the console, where the keys that
// select and copy (Ctrl+A, Ctrl+C) act on it; what the user types there
// goes on to the command entry.
void TFormProgram::MemoClick()
{
    Memo->setFocus();
}

// A key that types into the command entry: text, Enter, Backspace.
static bool typesText(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Backspace)
        return true;
    return !key->text().isEmpty() && key->text().front().isPrint();
}

// Keys typed into the console go on to the command entry. Keys typed into
// the command entry reach the focused combo box, which hands them on to its
// line edit directly, so Enter is taken here.
bool TFormProgram::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo && event->type() == QEvent::KeyPress
        && typesText(static_cast<QKeyEvent *>(event))) {
        ComboBox->setFocus();
        QCoreApplication::sendEvent(ComboBox, event);
        return true;
    }
    if (watched == ComboBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded(this, [this] { ComboBoxKeyPress(QChar(13)); })();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
