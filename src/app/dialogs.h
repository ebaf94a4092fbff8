// The toolkit services the handlers use: modal boxes, the input box, the
// file-save dialog, and the error box at the edge of every handler.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <stdexcept>
#include <utility>

// An error that ends a user action (a port that cannot be opened, a file
// that cannot be written). Thrown inside handlers, shown once at their edge.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString &message, const QString &detail = {})
        : std::runtime_error(message.toStdString()), message_(message), detail_(detail) {}
    const QString &message() const { return message_; }
    const QString &detail() const { return detail_; }
private:
    QString message_;
    QString detail_;
};

// Ends a user action whose failure the user has already been told about
// (the port was lost under it): no second box.
class ActionEnded : public std::exception {};

// Yes/No question; true only for Yes (No and closing the box count alike).
bool QuestionBox(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                 const QString &title = {});

// A message with an OK button; an error gets QMessageBox::Critical.
void MessageBox(QWidget *parent, const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon);

// Text entry; OK returns the entry's text, Cancel returns defaultText.
QString InputBox(QWidget *parent, const QString &title, const QString &prompt,
                 const QString &defaultText, bool masked = false);

// The file-save dialog: no filter, no default name, no overwrite question.
// Empty when cancelled.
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
