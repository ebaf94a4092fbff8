// Reconnecting by itself: a lost port is looked for twice a second and
// opened again as soon as it is back under its name, as a USB serial port is
// after a device restart or a re-plugged adapter; a known adapter is also
// taken under a new name. The user ends the waiting by clicking OPEN/CLOSE,
// choosing another port, switching the option off or closing the window.
#include "app/form_program.h"
#include "link/lazserial.h"

#include <QLineEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

static constexpr int ReconnectPollMs = 500;

void TFormProgram::wireReconnect()
{
    MenuItem10 = new QAction(tr("Reconnect automatically"), this);
    MenuItem10->setObjectName(u"MenuItem10"_s);
    MenuItem10->setCheckable(true);
    MenuItem10->setChecked(true);
    MenuItem1->insertAction(MenuItem5, MenuItem10);
    MenuItem1->insertSeparator(MenuItem5);

    // Between the connection and login panels, only while waiting; it takes
    // what room there is rather than widening the window.
    PanelReconnect = new QLabel(StatusBar);
    PanelReconnect->setMinimumWidth(1);
    PanelReconnect->setObjectName(u"PanelReconnect"_s);
    PanelReconnect->setTextFormat(Qt::PlainText);
    PanelReconnect->setFrameShape(QFrame::Panel);
    PanelReconnect->setFrameShadow(QFrame::Sunken);
    StatusBar->insertWidget(3, PanelReconnect);
    PanelReconnect->hide();

    TimerReconnect = new QTimer(this);
    TimerReconnect->setObjectName(u"TimerReconnect"_s);
    TimerReconnect->setInterval(ReconnectPollMs);

    on(TimerReconnect, &QTimer::timeout, &TFormProgram::TimerReconnectTimer);
    on(MenuItem10, &QAction::toggled, &TFormProgram::MenuItem10Click);
    // Only the user's own choices: the port list rebuilds the entry too.
    on(ComBox, &QComboBox::textActivated, &TFormProgram::ComBoxChange);
    on(ComBox->lineEdit(), &QLineEdit::textEdited, &TFormProgram::ComBoxChange);
}

// Starts waiting for the lost port. The auto refresh pauses meanwhile, so
// that no prompt asks to connect a port that is coming back by itself.
void TFormProgram::waitForPort(const QString &why)
{
    PanelReconnect->setText(tr("Waiting…"));
    PanelReconnect->setToolTip(tr("%1\nWaiting for the port to come back: it is opened again as soon as "
                                  "it is there. Click OPEN/CLOSE COM port to stop waiting.")
                                   .arg(why));
    PanelReconnect->show();
    TimerAutoRefresh->stop();
    TimerReconnect->start();
}

void TFormProgram::stopWaiting()
{
    PanelReconnect->hide();  // also a note that the port came back as another name
    if (!TimerReconnect->isActive())
        return;
    TimerReconnect->stop();
    if (AutoRefresh->isChecked())
        TimerAutoRefresh->start();
}

// One look for the lost port; a port that is missing or not ready yet is
// tried again on the next tick. An open dialog does not hold it back: a
// line its handler writes after the dialog then goes to the port that is
// back, and the write step reports one that cannot go out.
void TFormProgram::TimerReconnectTimer()
{
    const QString lost = LazSerial->Device;
    if (!reopenLostPort())
        return;
    stopWaiting();
    Session->portOpened();
    portOpened();
    if (LazSerial->Device != lost)
        portCameBack(lost);
}

void TFormProgram::MenuItem10Click(bool checked)
{
    if (!checked)
        stopWaiting();
}

void TFormProgram::ComBoxChange(const QString &text)
{
    if (text != LazSerial->Device)
        stopWaiting();
}
