#include "app/dialogs.h"

#include "app/form_program.h"
#include "app/widgets.h"
#include "pages/command_lines_core.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A screen reader names a box by its title and reads its text as what the
// box is about.
void describe(QMessageBox &box)
{
    box.setAccessibleName(box.windowTitle());
    box.setAccessibleDescription(box.text());
}

}  // namespace

bool QuestionBox(QWidget *parent, const QString &text, QMessageBox::Icon icon, const QString &title)
{
    QMessageBox box(icon, title.isEmpty() ? u"PelmoraTools"_s : title, text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    describe(box);
    return box.exec() == QMessageBox::Yes;
}

void MessageBox(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, u"PelmoraTools"_s, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    describe(box);
    box.exec();
}

namespace {

// Holds a box's keys back until the user can have seen the box: until it has
// been on screen HoldMs with no key typed, every key that reaches it is
// dropped (Enter and Escape too) and its OK button is greyed. So what the
// user was typing for another box when this one came never lands in it.
class KeysOnceSeen : public QObject {
public:
    static constexpr int HoldMs = 500;

    explicit KeysOnceSeen(QDialog *box) : box_(box)
    {
        hold_.setSingleShot(true);
        hold_.setInterval(HoldMs);
        connect(&hold_, &QTimer::timeout, this, [this] {
            qApp->removeEventFilter(this);
            okButton()->setEnabled(true);
        });
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:  // the box has laid out its buttons by now
            if (watched == box_) {
                okButton()->setEnabled(false);
                hold_.start();
            }
            return false;
        case QEvent::ShortcutOverride:  // accepted: no button's Alt letter fires
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
            break;
        default:
            return false;
        }
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != box_)
            return false;
        hold_.start();
        event->accept();
        return true;
    }

private:
    QPushButton *okButton() const
    {
        return box_->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    }

    QDialog *box_;
    QTimer hold_;
};

}  // namespace

std::optional<QString> AskText(QWidget *parent, const QString &title, const QString &prompt,
                               const QString &defaultText, bool masked, const QString &note,
                               bool byItself)
{
    QInputDialog box(parent);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    box.setAccessibleName(title);
    if (auto *entry = box.findChild<QLineEdit *>()) {
        if (auto *label = box.findChild<QLabel *>())
            label->setBuddy(entry);  // the prompt names the entry
        keepOneLine(entry);          // the answer goes out as (part of) one command line
        // The box is as wide as its entry: wide enough for its title in the
        // window manager's bold face, beside the title bar's icon and three
        // buttons as wide as Windows 10 draws them (46 pixels each at 96 DPI,
        // 32 for the icon and the gaps).
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const int titleBar = int((3 * 46 + 32) * box.logicalDpiX() / 96.0);
        const int margins = box.style()->pixelMetric(QStyle::PM_LayoutLeftMargin)
                            + box.style()->pixelMetric(QStyle::PM_LayoutRightMargin);
        entry->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(title) + titleBar - margins);
    }
    (void)box.sizeHint();  // the box lays itself out here, before it is shown
    if (auto *layout = qobject_cast<QBoxLayout *>(box.layout()); layout && !note.isEmpty()) {
        auto *shown = new QLabel(note, &box);
        shown->setObjectName(u"Note"_s);
        shown->setTextFormat(Qt::PlainText);
        shown->setWordWrap(true);
        layout->insertWidget(2, shown);  // after the prompt and the entry
        box.setAccessibleDescription(note);
    }
    std::optional<KeysOnceSeen> hold;
    if (byItself)
        hold.emplace(&box);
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
    MessageBox(parent, TFormProgram::tr("%1\nNothing was sent. Shorten it and try again.").arg(why),
               QMessageBox::Warning);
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
            MessageBox(
                parent,
                TFormProgram::tr("%1\nNothing was sent. Correct it and try again.").arg(outOfRange),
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
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(u"txt"_s);  // the console is text: a bare name opens in an editor
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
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
    describe(box);
    box.exec();
}
