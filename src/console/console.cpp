// The console's command entry, clearing and saving.
#include "app/dialogs.h"
#include "app/form_program.h"
#include "link/lazserial.h"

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
}

// Sends the entry's line with a lone CR; an empty entry sends CR alone.
// The first line after a logout is the device's code: it is kept out of
// the log and the history.
void TFormProgram::SendBtnClick()
{
    if (!connectionStep())
        return;
    const QString text = ComboBox->currentText();
    const bool code = CodeAwaited;
    {
        std::optional<TLazSerial::Secret> secret;
        if (code)
            secret.emplace(LazSerial);
        writeStep(text.toUtf8() + '\r');
    }
    if (!text.isEmpty() && !code)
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

void TFormProgram::MemoClick()
{
    ComboBox->setFocus();
}

// Keys typed into the command entry. They reach the focused combo box, which
// hands them on to its line edit directly, so they are taken here.
bool TFormProgram::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ComboBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded(this, [this] { ComboBoxKeyPress(QChar(13)); })();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
