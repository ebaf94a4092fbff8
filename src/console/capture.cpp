// Capturing a session: the log file written as bytes arrive, the arrival
// times in the console, and saving the console (as received, or with times)
// without holding the window.
#include "app/background_save.h"
#include "app/dialogs.h"
#include "app/form_program.h"
#include "app/widgets.h"
#include "link/lazserial.h"
#include "console/session_log.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

static qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void TFormProgram::wireCapture()
{
    SessionLog = new TSessionLog(this);
    SessionLog->setObjectName(u"SessionLog"_s);

    MenuItem11 = new QAction(tr("Log to file…"), this);
    MenuItem11->setObjectName(u"MenuItem11"_s);
    MenuItem11->setCheckable(true);
    MenuItem1->insertAction(MenuItem5, MenuItem11);
    MenuItem12 = new QAction(tr("Show &times"), this);
    MenuItem12->setObjectName(u"MenuItem12"_s);
    MenuItem12->setCheckable(true);
    MenuItem13 = new QAction(tr("Save &with times…"), this);
    MenuItem13->setObjectName(u"MenuItem13"_s);
    MenuItem6->addAction(MenuItem13);
    MenuItem6->addAction(MenuItem12);

    // On the right, only while logging. The size comes first and shows whole;
    // the file's name takes what room the other panels' texts leave, before
    // they take their spare width, shortened in the middle where that is too
    // little. Its hint names the whole path.
    PanelLog = new TElidedLabel(StatusBar);
    PanelLog->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    PanelLog->setObjectName(u"PanelLog"_s);
    PanelLog->setTextFormat(Qt::PlainText);
    PanelLog->setFrameShape(QFrame::Panel);
    PanelLog->setFrameShadow(QFrame::Sunken);
    // Room for the widest size, so that it always shows whole.
    PanelLog->setMinimumWidth(
        PanelLog->fontMetrics().horizontalAdvance(tr("Log %1 · ").arg(u"1023.99 MiB"_s) + u'…')
        + 2 * PanelLog->frameWidth() + 4);
    StatusBar->addPermanentWidget(PanelLog, 1);
    PanelLog->hide();

    on(MenuItem11, &QAction::triggered, &TFormProgram::MenuItem11Click);
    on(MenuItem12, &QAction::toggled, &TFormProgram::MenuItem12Click);
    on(MenuItem13, &QAction::triggered, &TFormProgram::MenuItem13Click);
    // A device that talks fast grows the log many times a second; redrawing
    // the size for each would cost more than writing the bytes. The size is
    // shown at once when it was last shown half a second ago or more, else
    // when that half second is over.
    TimerLogSize = new QTimer(this);
    TimerLogSize->setSingleShot(true);
    on(TimerLogSize, &QTimer::timeout, &TFormProgram::showLogSize);
    connect(SessionLog, &TSessionLog::Grown, TimerLogSize, [this] {
        if (TimerLogSize->isActive())
            return;
        const qint64 since = LogSizeShown.isValid() ? LogSizeShown.elapsed() : LogSizeMs;
        if (since >= LogSizeMs)
            showLogSize();
        else
            TimerLogSize->start(int(LogSizeMs - since));
    });
    on(SessionLog, &TSessionLog::Failed, &TFormProgram::SessionLogFailed);

    // The port's events, named as the serial layer has the port now.
    connect(LazSerial, &TLazSerial::Opened, this, [this] {
        const QString path = TLazSerial::systemPath(LazSerial->Device);
        logPortEvent(path == std::exchange(LostPort, {}) ? u"port "_s + path + u" reopened"_s
                                                         : u"port "_s + path + u" opened"_s);
    });
    connect(LazSerial, &TLazSerial::Closed, this, [this] {
        LostPort.clear();
        logPortEvent(u"port "_s + TLazSerial::systemPath(LazSerial->Device) + u" closed"_s);
    });
    connect(LazSerial, &TLazSerial::PortLost, this, [this](const QString &reason) {
        LostPort = TLazSerial::systemPath(LazSerial->Device);
        logPortEvent(u"port "_s + LostPort + u" lost: "_s
                     + (reason.isEmpty() ? u"the device or its adapter was disconnected"_s : reason));
    });
    // Every line sent passes one masking step: the code prompt's answer and
    // the entry's first line after a logout come as secret, the rest is
    // told by its command word.
    connect(this, &TFormProgram::LoggedOut, this, [this] { CodeAwaited = true; });
    connect(LazSerial, &TLazSerial::Written, this,
            [this](QByteArrayView line, bool secret, qint64 msecs) {
                if (secret && !sentLineText(line, false).isEmpty())
                    CodeAwaited = false;  // a code went out; an empty line (Cancel) is none
                SessionLog->sent(line, secret, msecs);
            });
    // The device's bytes as they are taken from the line, whatever the
    // window does with them (a box may be open).
    connect(LazSerial, &TLazSerial::Received, SessionLog, &TSessionLog::received);
}

void TFormProgram::logPortEvent(const QString &what)
{
    SessionLog->portEvent(what, now());
}

// "Log to file…": on, asks for the file (an existing one is appended to or
// replaced); off, ends the log. The file's type sets the form: *.log the
// raw bytes, *.txt the timestamped text.
void TFormProgram::MenuItem11Click(bool checked)
{
    if (!checked) {
        SessionLog->stop();
        PanelLog->hide();
        return;
    }
    MenuItem11->setChecked(false);  // until the log is open
    const QString textFilter = tr("Timestamped text, secrets starred (*.txt)",
                                  "file type; keep (*.txt)");
    const QString rawFilter = tr("Raw bytes, the device's secrets included (*.log)",
                                 "file type; keep (*.log)");
    QString filter = textFilter;
    QString path = QFileDialog::getSaveFileName(this, tr("Log to file"), QString(),
                                                textFilter + u";;"_s + rawFilter, &filter,
                                                QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    // A name typed without a suffix gets the one of the type chosen.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == rawFilter ? u".log"_s : u".txt"_s;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const TSessionLog::Format format = suffix == u"txt"_s    ? TSessionLog::Timestamped
                                       : suffix == u"log"_s  ? TSessionLog::Raw
                                       : filter == rawFilter ? TSessionLog::Raw
                                                             : TSessionLog::Timestamped;
    bool append = false;
    if (QFileInfo::exists(path)) {
        QMessageBox box(QMessageBox::Question, u"PelmoraTools"_s,
                        tr("The file %1 exists. Append the log to it, or replace it?").arg(path),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.setTextFormat(Qt::PlainText);
        box.button(QMessageBox::Yes)->setText(tr("Append"));
        box.button(QMessageBox::No)->setText(tr("Replace"));
        box.setDefaultButton(QMessageBox::Yes);
        const int answer = box.exec();
        if (answer == QMessageBox::Cancel)
            return;
        append = answer == QMessageBox::Yes;
    }
    SessionLog->start(path, format, append);  // throws: logging stays off
    MenuItem11->setChecked(true);
    PanelLog->setToolTip(path);
    PanelLog->show();
    showLogSize();
}

void TFormProgram::showLogSize()
{
    if (!SessionLog->active())
        return;
    LogSizeShown.start();
    PanelLog->setText(tr("Log %1 · ").arg(QLocale().formattedDataSize(SessionLog->size())),
                      QFileInfo(SessionLog->fileName()).fileName(), QString());
}

// The log could not be written: it has stopped; the console keeps all.
void TFormProgram::SessionLogFailed(const QString &path, const QString &reason)
{
    MenuItem11->setChecked(false);
    PanelLog->hide();
    MessageBox(this,
               tr("Logging has stopped: could not write to the log file %1\n\n%2\n\nThe console keeps "
                  "everything received.")
                   .arg(path, reason),
               QMessageBox::Critical);
}

void TFormProgram::MenuItem12Click(bool checked)
{
    Memo->setShowTimes(checked);
}

void TFormProgram::MenuItem13Click()
{
    saveConsole(true);
}

// Saves what the console holds now, piece by piece from the window's
// thread (see TBackgroundSave). A console cleared meanwhile is saved as it
// was: its bytes are kept for the save.
void TFormProgram::saveConsole(bool withTimes)
{
    const QString fileName = SaveFileName(this);
    if (fileName.isEmpty())
        return;
    struct Place {
        QByteArray held;  // the bytes, once the console has been cleared
        std::vector<ConsoleText::Stamp> stamps;
        TimestampedText text;
        qint64 done = 0, total = 0;
    };
    auto place = std::make_shared<Place>();
    place->total = Memo->bytes().size();
    if (withTimes)
        place->stamps = Memo->stamps();
    const TConsoleMemo *memo = Memo;
    auto next = [place, memo, withTimes] {
        const QByteArray &bytes = place->held.isNull() ? memo->bytes() : place->held;
        const qint64 n = std::min<qint64>(place->total - place->done, withTimes ? 2 << 20 : 4 << 20);
        QByteArray piece;
        if (withTimes)
            place->text.receivedRange(bytes, place->stamps, place->done, place->done + n, piece);
        else
            piece = bytes.sliced(place->done, n);
        place->done += n;
        return piece;
    };
    auto progress = [place] { return place->total ? int(place->done * 1000 / place->total) : 0; };
    TBackgroundSave *save = TBackgroundSave::start(
        this, tr("the console", "Could not save <the console> to <file>"), fileName, next, progress);
    connect(Memo, &TConsoleMemo::AboutToClear, save, [place, memo] {
        if (place->held.isNull())
            place->held = memo->bytes();  // shared: no copy is made
    });
}
