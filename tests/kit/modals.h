// Answers the program's modal dialogs as a user would: each dialog that
// comes up is answered by the next queued action. A dialog nobody expected
// is recorded and dismissed, so a test fails instead of hanging.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QFileDialog;

class Modals : public QObject {
public:
    using Action = std::function<void(QWidget *)>;

    struct Seen {
        QString title;
        QString text;  // message text or input prompt
        bool masked = false;
        QMessageBox::Icon icon = QMessageBox::NoIcon;  // of a message box
    };

    Modals();
    void expect(Action action);
    // Answers every dialog that finds the queue empty with this action,
    // for tests where the number of dialogs is not known ahead.
    void expectAny(Action action) { any_ = std::move(action); }
    // Waits (running the event loop) until every queued action has answered
    // its dialog. On a time-out it warns which dialog is open or that none
    // came, and returns false.
    bool answered(int timeoutMs = 20000);

    QList<Seen> seen;        // every dialog answered, in order
    QList<Seen> unexpected;  // dialogs that came with no action queued

    static Action press(QMessageBox::StandardButton button);
    static Action type(const QString &text);  // input box: type, then OK
    static Action cancel();
    // File dialog: the path typed into its name box, then accepted; again
    // while it stays open, and rejected with a warning after some seconds.
    static Action saveAs(const QString &path);
    // Types path into a file dialog's name box as a user does (select all,
    // type); false, with a warning, when the box does not then hold it.
    static bool typeFileName(QFileDialog *files, const QString &path);
    // "title: text" of a dialog, for a failure's message.
    static QString describeForLog(QWidget *dialog);

private:
    void poll();
    static Seen describe(QWidget *dialog);

    QList<Action> queue_;
    Action any_;
    QPointer<QWidget> answered_;
    QTimer timer_;
};
