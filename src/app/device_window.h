// The "Device" window: everything the device's last settings frame and
// number list hold, read-only, each setting under its plain name, the
// secrets starred. It follows the frames as they arrive, whether shown or
// not, and forgets them when a port is opened (perhaps to another device).
//
//   SettingsFrameArrived, NumberListFrameArrived -> profileFromDevice -> table
#pragma once

#include "decode/settings_core.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QWidget>

class TFormProgram;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

// The "Device" menu item and the window behind it.
void wireDeviceWindow(TFormProgram *form);

class TDeviceWindow : public QWidget {
    Q_OBJECT
public:
    explicit TDeviceWindow(TFormProgram *form);

    enum Column { ColName, ColKey, ColValue, ColumnCount };

    QLabel *SettingsTime;  // when the settings shown came, or "not read yet"
    QTableWidget *SettingsTable;
    QLabel *CallResponse;
    QLabel *NumbersTime;
    QListWidget *NumbersList;
    QPushButton *ReadAgainBtn;

    void settingsArrived();
    void numbersArrived(const QList<QByteArray> &fields);
    void forget();  // a port has been opened
    void readAgain();

private:
    void refresh();

    TFormProgram *m_form;
    TSettings m_settings;  // of the last complete frame
    QList<QByteArray> m_numbers;
    QDateTime m_settingsAt, m_numbersAt;  // invalid: not read yet
};
