#include "app/dialogs.h"

#include "app/form_program.h"
#include "app/widgets.h"
#include "pages/command_lines_core.h"

#include <QFileDialog>
#include <QBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

bool QuestionBox(QWidget *parent, const QString &text, QMessageBox::Icon icon, const QString &title)
{
    QMessageBox box(icon, title.isEmpty() ? u"PelmoraTools"_s : title, text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void MessageBox(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, u"PelmoraTools"_s, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> AskText(QWidget *parent, const QString &title, const QString &prompt,
                               const QString &defaultText, bool masked, const QString &note)
{
    QInputDialog box(parent);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    if (auto *entry = box.findChild<QLineEdit *>())
        keepOneLine(entry);  // the answer goes out as (part of) one command line
    (void)box.sizeHint();    // the box lays itself out here, before it is shown
    if (auto *layout = qobject_cast<QBoxLayout *>(box.layout()); layout && !note.isEmpty()) {
        auto *shown = new QLabel(note, &box);
        shown->setObjectName(u"Note"_s);
        shown->setTextFormat(Qt::PlainText);
        shown->setWordWrap(true);
        layout->insertWidget(2, shown);  // after the prompt and the entry
    }
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

bool refusedAsTooLong(QWidget *parent, QByteArray TSettings::*field, QByteArrayView value,
                      const QString &what)
{
    const QString why = overLimit(field, value, what);
    if (why.isEmpty())
        return false;
    MessageBox(parent, why + u"\nNothing was sent. Shorten it and try again."_s, QMessageBox::Warning);
    return true;
}

// Text entry for a value the device keeps in a settings field: its UTF-8
// bytes on OK, nothing on Cancel. A value outside the range the device
// takes, or too long for the field, is refused and the box comes again
// with it, for the user to correct.
static std::optional<QByteArray> AskSetting(QWidget *parent, const TFormProgram::SettingBox &box,
                                            const QString &defaultText)
{
    QString offered = defaultText;
    for (;;) {
        const std::optional<QString> typed = AskText(parent, box.title, box.prompt, offered, box.secret,
                                                     box.note);
        if (!typed)
            return std::nullopt;
        const QByteArray value = typed->toUtf8();
        const QString outOfRange = box.range ? rangeProblem(value, *box.range, box.what, box.secret)
                                             : QString();
        if (!outOfRange.isEmpty())
            MessageBox(parent, outOfRange + u"\nNothing was sent. Correct it and try again."_s,
                       QMessageBox::Warning);
        else if (!refusedAsTooLong(parent, box.field, value, box.what))
            return value;
        offered = *typed;
    }
}

// A device setting changed through a box that offers its current value.
// Cancel sends nothing. The value goes out as line(value), typed masked
// where asked (the log stars it by its command word); the settings read
// after it make the next box offer what the device took.
void TFormProgram::changeSetting(const SettingBox &box)
{
    if (!connectionStep())
        return;
    const std::optional<QByteArray> value = AskSetting(this, box,
                                                       QString::fromUtf8(Settings.*box.field));
    if (!value)
        return;
    writeStep(box.line(*value));
}

QString SaveFileName(QWidget *parent)
{
    return QFileDialog::getSaveFileName(parent, {}, {}, {}, nullptr, QFileDialog::DontConfirmOverwrite);
}

void ErrorBox(QWidget *parent, const std::exception &error)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(u"PelmoraTools"_s);
    box.setTextFormat(Qt::PlainText);
    if (auto *userError = dynamic_cast<const UserError *>(&error)) {
        const QString &detail = userError->detail();
        box.setText(detail.isEmpty() ? userError->message() : userError->message() + u"\n\n"_s + detail);
    } else {
        box.setText(QString::fromLocal8Bit(error.what()));
    }
    box.exec();
}
