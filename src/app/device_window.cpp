#include "app/device_window.h"

#include "app/form_program.h"
#include "app/widgets.h"
#include "decode/profile_core.h"
#include "link/lazserial.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void wireDeviceWindow(TFormProgram *form)
{
    auto *window = new TDeviceWindow(form);
    QObject::connect(form, &TFormProgram::SettingsFrameArrived, window, &TDeviceWindow::settingsArrived);
    QObject::connect(form, &TFormProgram::NumberListFrameArrived, window,
                     &TDeviceWindow::numbersArrived);
    QObject::connect(form->LazSerial, &TLazSerial::Opened, window, &TDeviceWindow::forget);
    auto *item = new QAction(u"&Device"_s, form->MainMenu);
    item->setObjectName(u"MenuDevice"_s);
    form->MainMenu->insertAction(form->MenuItem9, item);
    QObject::connect(item, &QAction::triggered, window, [window] {
        window->show();
        window->raise();
        window->activateWindow();
    });
}

// "read at 14:03:12", or that nothing has come yet.
static QString readAt(const QDateTime &at)
{
    return at.isValid() ? u"read at "_s + at.toString(u"HH:mm:ss, d MMMM yyyy"_s) : u"not read yet"_s;
}

TDeviceWindow::TDeviceWindow(TFormProgram *form) : QWidget(form, Qt::Window), m_form(form)
{
    setObjectName(u"DeviceWindow"_s);
    setWindowTitle(u"Device"_s);
    resize(760, 640);

    SettingsTime = new QLabel(this);
    SettingsTable = new QTableWidget(SettingsFieldCount, ColumnCount, this);
    SettingsTable->setHorizontalHeaderLabels({u"Setting"_s, u"Key"_s, u"Value"_s});
    makeReadOnlyTable(SettingsTable);
    CallResponse = new QLabel(this);
    NumbersTime = new QLabel(this);
    NumbersList = new QListWidget(this);
    NumbersList->setFixedHeight(NumbersList->fontMetrics().height() * 4 + 16);
    ReadAgainBtn = new QPushButton(u"&Read again"_s, this);
    ReadAgainBtn->setToolTip(u"Asks the device for its settings and telephone numbers."_s);
    auto *closeBtn = new QPushButton(u"Close"_s, this);
    // Device text is data: every label shows it as it came.
    for (QLabel *label : {SettingsTime, CallResponse, NumbersTime}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SettingsTime);
    layout->addWidget(SettingsTable, 1);
    layout->addWidget(CallResponse);
    layout->addWidget(NumbersTime);
    layout->addWidget(NumbersList);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ReadAgainBtn);
    buttons->addWidget(closeBtn);
    layout->addLayout(buttons);

    connect(ReadAgainBtn, &QPushButton::clicked, this, guarded<>(this, [this] { readAgain(); }));
    connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
    refresh();
}

void TDeviceWindow::settingsArrived()
{
    m_settings = m_form->Settings;
    m_settingsAt = QDateTime::currentDateTime();
    refresh();
}

void TDeviceWindow::numbersArrived(const QList<QByteArray> &fields)
{
    m_numbers = fields;
    m_numbersAt = QDateTime::currentDateTime();
    refresh();
}

void TDeviceWindow::forget()
{
    m_settings = TSettings();
    m_numbers.clear();
    m_settingsAt = m_numbersAt = QDateTime();
    refresh();
}

void TDeviceWindow::readAgain()
{
    if (!m_form->connectionStep())
        return;
    ReadSettingsProtect(m_form);
    m_form->SendCommand("numread=1\r\n");
}

// The table from the last frames: each setting as the profile window shows
// it (secrets as dots, an empty one in words), whole in its hint.
void TDeviceWindow::refresh()
{
    const bool read = m_settingsAt.isValid();
    SettingsTime->setText(u"Settings: "_s + readAt(m_settingsAt));
    const TProfile device = profileFromDevice(m_settings, m_numbers);
    for (int row = 0; row < SettingsFieldCount; ++row) {
        const SettingsField &field = SettingsFields[size_t(row)];
        const QString value = read ? shownValue(row, itemValue(device, row)) : QString();
        const QString texts[] = {fieldTitle(field), QString::fromLatin1(field.name), value};
        for (int c = 0; c < ColumnCount; ++c) {
            auto *cell = new QTableWidgetItem(texts[c]);
            cell->setToolTip(texts[c]);
            SettingsTable->setItem(row, c, cell);
        }
    }
    SettingsTable->resizeColumnToContents(ColName);
    SettingsTable->resizeColumnToContents(ColKey);
    CallResponse->setText(u"Response to a call: "_s
                          + (read ? callResponseText(m_settings.CALL_FUNCTION) : u"not read yet"_s));

    NumbersTime->setText(u"Telephone numbers: "_s + readAt(m_numbersAt));
    NumbersList->clear();
    for (qsizetype i = 0; i < m_numbers.size(); ++i) {
        const QByteArray &number = m_numbers[i];
        NumbersList->addItem(
            numberListEntry(int(i) + 1, isEmptyNumber(number) ? QString() : QString::fromUtf8(number)));
    }
}
