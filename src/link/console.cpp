// The console's command entry, clearing and saving.
#include "app/dialogs.h"
#include "app/form_program.h"
#include "link/lazserial.h"

#include <QLineEdit>
#include <QSaveFile>

using namespace Qt::StringLiterals;

// Sends the entry's line with a lone CR; an empty entry sends CR alone.
void TFormProgram::SendBtnClick()
{
    if (!connectionStep())
        return;
    const QString text = ComboBox->currentText();
    writeStep(text.toUtf8() + '\r');
    if (!text.isEmpty())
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

// Saves exactly the received bytes; a failed save leaves an existing file as it was.
void TFormProgram::MenuItem8Click()
{
    const QString fileName = SaveFileName(this);
    if (fileName.isEmpty())
        return;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(Memo->bytes()) != Memo->bytes().size()
        || !file.commit())
        throw UserError(u"Could not save the console to "_s + fileName, file.errorString());
}

void TFormProgram::MemoClick()
{
    ComboBox->setFocus();
}
