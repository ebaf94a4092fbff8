/*
 * Answers modal dialogs from inside the event loop that each one runs, by means of a timer that
 * looks for the active modal widget. Actions have to be queued before the step that opens the
 * dialog, since that step may not return until it is closed. poll() records what the dialog
 * showed, then runs the next action on it.
 */
#include "modals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressDialog>

Modals::Modals()
{
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &Modals::poll);
    timer_.start();
}

void Modals::expect(Action action)
{
    queue_.append(std::move(action));
}

Modals::Seen Modals::describe(QWidget *dialog)
{
    Seen seen;
    seen.title = dialog->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        seen.text = box->text();
        seen.icon = box->icon();
    }
    if (auto *input = qobject_cast<QInputDialog *>(dialog)) {
        seen.text = input->labelText();
        seen.masked = input->textEchoMode() == QLineEdit::Password;
    }
    if (auto *progress = qobject_cast<QProgressDialog *>(dialog))
        seen.text = progress->labelText();
    return seen;
}

void Modals::poll()
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == answered_ || !dialog->isVisible())
        return;
    // Marked before the action runs, so a dialog still open at the next tick is not answered
    // twice. The QPointer clears itself when the dialog is destroyed, so a later dialog at the
    // same address counts as new.
    answered_ = dialog;
    if (queue_.isEmpty() && any_) {
        seen.append(describe(dialog));
        any_(dialog);
        return;
    }
    if (queue_.isEmpty()) {
        unexpected.append(describe(dialog));
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
        return;
    }
    // Recorded first, as the action may close the dialog.
    seen.append(describe(dialog));
    queue_.takeFirst()(dialog);
}

Modals::Action Modals::press(QMessageBox::StandardButton button)
{
    return [button](QWidget *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            box->button(button)->click();
        else if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
    };
}

Modals::Action Modals::type(const QString &text)
{
    return [text](QWidget *dialog) {
        if (auto *edit = dialog->findChild<QLineEdit *>())
            edit->setText(text);
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->accept();
    };
}

Modals::Action Modals::cancel()
{
    return [](QWidget *dialog) {
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
    };
}

Modals::Action Modals::saveAs(const QString &path)
{
    return [path](QWidget *dialog) {
        if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
            files->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog; the virtual call still
            // runs the file dialog's own version.
            static_cast<QDialog *>(files)->accept();
        }
    };
}
