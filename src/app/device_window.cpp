/*
 * Shows the device's settings and telephone numbers in a window filled by arriving frames, not by
 * its own requests. wireDeviceWindow makes the window once and ties it to the form's signals; each
 * arrival stores a copy and its time, then calls refresh(), which redraws everything from those
 * copies. A valid time is the sign that something was read, so data and time must change together.
 * readAgain() only sends requests; what comes back takes the same path as any other frame.
 */
#include "app/device_window.h"

#include "app/form_program.h"
#include "app/widgets.h"
#include "decode/profile_core.h"
#include "link/lazserial.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void wireDeviceWindow(TFormProgram *form)
{
    // Made hidden at wiring time, not at the first click, so frames that come earlier are already
    // in it. The form is its parent and deletes it.
    auto *window = new TDeviceWindow(form);
    QObject::connect(form, &TFormProgram::SettingsFrameArrived, window, &TDeviceWindow::settingsArrived);
    QObject::connect(form, &TFormProgram::NumberListFrameArrived, window,
                     &TDeviceWindow::numbersArrived);
    QObject::connect(form->LazSerial, &TLazSerial::Opened, window, &TDeviceWindow::forget);
    auto *item = new QAction(TDeviceWindow::tr("&Device"), form->MainMenu);
    item->setObjectName(u"MenuDevice"_s);
    form->MainMenu->insertAction(form->MenuItem9, item);
    QObject::connect(item, &QAction::triggered, window, [window] {
        // show() alone would leave a window that is already open behind the others.
        window->show();
        window->raise();
        window->activateWindow();
    });
}

// "read at 14:03:12", or that nothing has come yet.
static QString readAt(const QDateTime &at)
{
    return at.isValid()
               ? TDeviceWindow::tr("read at %1").arg(QLocale().toString(at, u"HH:mm:ss, d MMMM yyyy"_s))
               : TDeviceWindow::tr("not read yet");
}

TDeviceWindow::TDeviceWindow(TFormProgram *form) : QWidget(form, Qt::Window), m_form(form)
{
    setObjectName(u"DeviceWindow"_s);
    setWindowTitle(tr("Device"));
    resize(760, 640);

    SettingsTime = new QLabel(this);
    // One fixed row per setting: row n stands for SettingsFields[n], which refresh() relies on.
    SettingsTable = new QTableWidget(SettingsFieldCount, ColumnCount, this);
    SettingsTable->setHorizontalHeaderLabels({tr("Setting"), tr("Key"), tr("Value")});
    makeReadOnlyTable(SettingsTable);
    SettingsTable->setAccessibleName(tr("Settings"));
    CallResponse = new QLabel(this);
    NumbersTime = new QLabel(this);
    NumbersList = new QListWidget(this);
    // Four text lines and 16 pixels: a font 15 pixels high gives 4 * 15 + 16 = 76. Longer lists
    // scroll.
    NumbersList->setFixedHeight(NumbersList->fontMetrics().height() * 4 + 16);
    NumbersList->setAccessibleName(tr("Telephone numbers"));
    ReadAgainBtn = new QPushButton(tr("&Read again"), this);
    ReadAgainBtn->setToolTip(tr("Asks the device for its settings and telephone numbers."));
    auto *closeBtn = new QPushButton(tr("Close"), this);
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

    // Guarded, since an error thrown while sending must not leave a slot into Qt's event loop.
    connect(ReadAgainBtn, &QPushButton::clicked, this, guarded<>(this, [this] { readAgain(); }));
    connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
    refresh();
}

void TDeviceWindow::settingsArrived()
{
    // The signal brings no data, so the form must have filled Settings before emitting it. The
    // copy keeps the values shown in step with the time beside them.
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
    // On false nothing is sent, and the window keeps what it shows.
    if (!m_form->connectionStep())
        return;
    ReadSettingsProtect(m_form);
    m_form->SendCommand("numread=1\r\n");
}

// The table from the last frames: each setting as the profile window shows
// it (secrets as dots, an empty one in words), whole in its hint.
void TDeviceWindow::refresh()
{
    // Before the first frame m_settings holds only defaults; without this check they would be
    // shown as if the device had sent them.
    const bool read = m_settingsAt.isValid();
    SettingsTime->setText(tr("Settings: %1").arg(readAt(m_settingsAt)));
    const TProfile device = profileFromDevice(m_settings, m_numbers);
    for (int row = 0; row < SettingsFieldCount; ++row) {
        const SettingsField &field = SettingsFields[size_t(row)];
        const QString value = read ? shownValue(row, itemValue(device, row)) : QString();
        const QString texts[] = {fieldTitle(field), QString::fromLatin1(field.name), value};
        for (int c = 0; c < ColumnCount; ++c) {
            auto *cell = new QTableWidgetItem(texts[c]);
            cell->setToolTip(texts[c]);
            // setItem takes ownership and deletes the cell it replaces, so refreshing again and
            // again leaks nothing.
            SettingsTable->setItem(row, c, cell);
        }
    }
    SettingsTable->resizeColumnToContents(ColName);
    SettingsTable->resizeColumnToContents(ColKey);
    CallResponse->setText(
        tr("Response to a call: %1")
            .arg(read ? callResponseText(m_settings.CALL_FUNCTION) : tr("not read yet")));

    NumbersTime->setText(tr("Telephone numbers: %1").arg(readAt(m_numbersAt)));
    NumbersList->clear();
    for (qsizetype i = 0; i < m_numbers.size(); ++i) {
        const QByteArray &number = m_numbers[i];
        // Entries count from 1, so index 0 is shown as number 1. An empty number still gets its
        // entry; skipping it would shift the numbers of those after it.
        NumbersList->addItem(
            numberListEntry(int(i) + 1, isEmptyNumber(number) ? QString() : QString::fromUtf8(number)));
    }
}
