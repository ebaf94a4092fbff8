/*
 * Polls from a timer for the active modal widget and hands each newly found one to the action at
 * the front of a queue. The timer also fires inside the event loop a blocking dialog runs, so a
 * test queues its answers first and then triggers the code that opens the dialogs. With the queue
 * empty, the fallback action answers if there is one; otherwise the dialog is recorded as
 * unexpected and rejected. File dialogs take longer than one poll: their action leaves a retry
 * timer behind, which types the path again until the dialog closes or time runs out.
 */
#include "modals.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTest>

using namespace Qt::StringLiterals;

// A file dialog still open this long after its answer is answered again;
// after GiveUpMs it is rejected, so that the test goes on and fails.
constexpr int RetryMs = 500;
constexpr int GiveUpMs = 10000;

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

// For a dialog of no kind tested here, a file dialog for instance, just the title is filled; the
// text stays empty and the icon NoIcon.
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

QString Modals::describeForLog(QWidget *dialog)
{
    const Seen seen = describe(dialog);
    QString text = u"\""_s + seen.title + u"\""_s;
    if (!seen.text.isEmpty())
        text += u": "_s + seen.text;
    if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
        const auto *edit = files->findChild<QLineEdit *>(u"fileNameEdit"_s);
        text += u" (in "_s + files->directory().path() + u", name box \""_s
                + (edit ? edit->text() : QString()) + u"\")"_s;
    }
    return text;
}

// An action leaves the queue just before it runs, so an empty queue means that each has been
// handed a dialog, not that the dialog has closed. With two actions queued and one dialog shown,
// this times out and reports one unused.
bool Modals::answered(int timeoutMs)
{
    if (QTest::qWaitFor([this] { return queue_.isEmpty(); }, timeoutMs))
        return true;
    QWidget *open = QApplication::activeModalWidget();
    const QString now = !open               ? u"no dialog came"_s
                        : open == answered_ ? u"the dialog "_s + describeForLog(open)
                                                  + u" is still open after its answer"_s
                                            : u"the dialog "_s + describeForLog(open) + u" is open"_s;
    const QString before = seen.isEmpty() ? u"none"_s : u"\""_s + seen.last().title + u"\""_s;
    qWarning("%lld queued answer(s) unused after %d ms: %s; the last dialog answered: %s",
             qlonglong(queue_.size()), timeoutMs, qPrintable(now), qPrintable(before));
    return false;
}

void Modals::poll()
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == answered_ || !dialog->isVisible())
        return;
    // Set before any action runs, since an action may run an event loop and so re-enter poll()
    // with the same dialog still active. The QPointer turns null when the dialog is destroyed, so
    // a later dialog at the same address still counts as new.
    answered_ = dialog;
    // Queued actions go first; the fallback stays in place and may answer many dialogs.
    if (queue_.isEmpty() && any_) {
        seen.append(describe(dialog));
        any_(dialog);
        return;
    }
    if (queue_.isEmpty()) {
        qWarning("an unexpected dialog was dismissed: %s", qPrintable(describeForLog(dialog)));
        unexpected.append(describe(dialog));
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
        return;
    }
    // Described before the action runs, because the action may change or close the dialog.
    seen.append(describe(dialog));
    // Taken off the queue before the call: if the action opens a further box, the nested poll
    // finds the next action at the front.
    queue_.takeFirst()(dialog);
}

// A message box must have the given button, as it is clicked without a check. Any other dialog is
// rejected.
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

bool Modals::typeFileName(QFileDialog *files, const QString &path)
{
    auto *edit = files->findChild<QLineEdit *>(u"fileNameEdit"_s);
    if (!edit) {
        qWarning("the file dialog %s has no name box", qPrintable(describeForLog(files)));
        return false;
    }
    // Rows chosen in the list go before the typed name, and while the box
    // lacks the focus, typing leaves them chosen: none stays.
    const auto unselect = [files] {
        for (auto *view : files->findChildren<QAbstractItemView *>())
            view->clearSelection();
    };
    unselect();
    // Selects the suggested name so that the typed path replaces it instead of being added to it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, path);
    // Repeated after typing, so that no row chosen in the meantime outweighs the name when the
    // dialog is accepted.
    unselect();
    if (edit->text() == path)
        return true;
    qWarning("the name box of the file dialog %s does not hold the typed \"%s\"",
             qPrintable(describeForLog(files)), qPrintable(path));
    return false;
}

Modals::Action Modals::saveAs(const QString &path)
{
    return [path](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files) {
            qWarning("a file dialog was awaited, but %s came; rejected",
                     qPrintable(describeForLog(dialog)));
            if (auto *d = qobject_cast<QDialog *>(dialog))
                d->reject();
            return;
        }
        // accept() is protected in QFileDialog but public in QDialog, hence the cast; being
        // virtual, it still runs the file dialog's own version.
        const auto answer = [files, path] {
            if (typeFileName(files, path))
                static_cast<QDialog *>(files)->accept();
        };
        // Owned by the dialog, so the retries end with it and never touch a deleted one.
        auto *retry = new QTimer(files);
        QElapsedTimer open;
        open.start();
        // The lambda copies the elapsed timer together with its start time. Ticks at about 500,
        // 1000, 1500 ms answer again, and the first one past 10000 ms rejects. The test for a box
        // on top comes before the time limit, so the file dialog is not rejected underneath an
        // open question.
        QObject::connect(retry, &QTimer::timeout, files, [=] {
            if (!files->isVisible())
                return retry->deleteLater();
            if (QApplication::activeModalWidget() != files)
                return;  // a box of its own is open (a question, an error)
            if (!open.hasExpired(GiveUpMs))
                return answer();
            qWarning("the file dialog %s stayed open %d s after \"%s\" was typed into it; rejected",
                     qPrintable(describeForLog(files)), GiveUpMs / 1000, qPrintable(path));
            retry->deleteLater();
            files->reject();
        });
        retry->start(RetryMs);
        // After this poll: an accept that opens a box of its own runs that
        // box's event loop, where the next queued action answers it.
        QTimer::singleShot(0, files, answer);
    };
}
