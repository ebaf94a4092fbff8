// Device profiles in the window: the "Profile" menu saves the device's
// settings and numbers to a file, compares a file with the device (or with
// another file), and applies a file's values to the device.
//
//   Save:    setread, numread=1 -> fresh frames -> writeProfile -> file
//   Compare: file (+ fresh frames or a second file) -> compareProfiles -> table
//   Apply:   table with ticks -> one line at a time, each waits for the
//            device's answer -> fresh frames -> table again with a summary
#pragma once

#include "decode/profile_core.h"

#include <QDialog>

class TFormProgram;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The menu and its three actions on the main window.
void wireProfiles(TFormProgram *form);

// Asks the device for its settings and numbers and waits for both frames;
// throws UserError naming what did not come.
TProfile fetchDeviceProfile(TFormProgram *form);

class TProfileWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Compare, Apply };
    // wanted: the profile opened; device: what it is compared with, the
    // device itself when deviceName is empty, else the file of that name.
    TProfileWindow(TFormProgram *form, Mode mode, const TProfile &wanted, const QString &wantedName,
                   const TProfile &device, const QString &deviceName);

    enum Column { ColSign, ColTitle, ColWanted, ColDevice, ColNote, ColumnCount };

    QTableWidget *Table;
    QCheckBox *OnlyDifferences;
    QPlainTextEdit *LinesView;  // the lines Apply will send
    QProgressBar *Progress;
    QLabel *Summary;
    QPushButton *ApplyBtn;
    QPushButton *StopBtn;
    QPushButton *CloseBtn;

    // The rows ticked for sending, in table order.
    QList<ProfileRow> tickedRows() const;
    void apply();

protected:
    void reject() override;  // while applying: stop, as the Stop button does

private:
    enum class Stop { None, Cancelled, LoggedOut };  // the read-back's
    void stop();
    void fill();
    void fitNotes();
    void showLines();
    void filter();
    bool portBack();
    void readBack(const QList<ProfileRow> &sent);
    void finish(const QList<ProfileRow> &sent);

    TFormProgram *m_form;
    Mode m_mode;
    TProfile m_wanted;
    TProfile m_device;
    QList<ProfileRow> m_rows;
    bool m_applying = false;
    Stop m_stop = Stop::None;
};
