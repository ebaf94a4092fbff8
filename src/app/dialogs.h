// The toolkit services the handlers use: modal boxes, the input box, the
// file-save dialog, and the error box at the edge of every handler.
#pragma once

#include "decode/settings_core.h"
#include "link/user_error.h"

#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>

// Yes/No question; true only for Yes (No and closing the box count alike).
bool QuestionBox(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                 const QString &title = {});

// A message with an OK button; an error gets QMessageBox::Critical.
void MessageBox(QWidget *parent, const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon);

// Text entry: the entry's text on OK, nothing on Cancel. A note, if any,
// stands under the entry and says what the value means. A box that comes
// by itself, not at the user's click, takes keys only once the user can have
// seen it: what was being typed for another box never lands in it.
std::optional<QString> AskText(QWidget *parent, const QString &title, const QString &prompt,
                               const QString &defaultText, bool masked = false, const QString &note = {},
                               bool byItself = false);

// Says so when a value is longer than the device keeps in its settings field
// ("what" names the value); true when it was refused.
bool refusedAsTooLong(QWidget *parent, QByteArray TSettings::*field, QByteArrayView value,
                      const QString &what);

// The file-save dialog: no filter, no default name, no overwrite question; a
// name typed without a suffix gets ".txt". Empty when cancelled.
QString SaveFileName(QWidget *parent);

// The error box for an error that ended a handler.
void ErrorBox(QWidget *parent, const std::exception &error);

// Wraps a handler so that no exception leaves it: an error ends the handler
// and is shown in the error box (ActionEnded ends it quietly); the program
// keeps running.
template <typename... Args, typename F>
auto guarded(QWidget *parent, F handler)
{
    return [parent, handler = std::move(handler)](Args... args) {
        try {
            handler(args...);
        } catch (const ActionEnded &) {
        } catch (const std::exception &error) {
            ErrorBox(parent, error);
        }
    };
}
