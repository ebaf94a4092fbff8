/*
 * Saves a device's settings and telephone numbers as a profile file, compares a profile with the
 * device or with a second file, and sends chosen differences to the device. The menu handlers
 * gather two profiles and hand them to a window, which turns them into rows once and builds its
 * table, ticks and line preview from those. Applying passes the ticked rows to the session, waits
 * for a lost port if need be, then fetches the device's profile again and marks which rows took.
 * Waiting is done in nested event loops, so the window stays responsive and its state can change
 * while a method is still running. Failures travel as exceptions: the menu and the Apply button
 * catch them at the guarded edge, the read-back handles them itself.
 */
#include "app/profile_window.h"

#include "app/dialogs.h"
#include "app/form_program.h"
#include "app/widgets.h"
#include "link/lazserial.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSaveFile>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

static QString fileFilter()
{
    return TProfileWindow::tr("Device profiles (*.json);;All files (*)");
}

// --- Fresh frames ---------------------------------------------------------------

// Sends a request and waits, in a box the user can cancel, for the frame
// that answers it. False when it did not come in time or the device logged
// out; Cancel ends the action.
static bool requestFrame(TFormProgram *form, QByteArrayView request, const QString &waiting,
                         ReplyKind kind)
{
    form->writeStep(request);
    // A range of 0 to 0 makes a busy bar, as the length of the wait is unknown. During a read-back
    // the active modal widget is the profile window, so the box belongs to that instead of the
    // main window.
    QProgressDialog wait(waiting, TProfileWindow::tr("Cancel"), 0, 0,
                         QApplication::activeModalWidget() ? QApplication::activeModalWidget() : form);
    wait.setWindowTitle(u"PelmoraTools"_s);
    wait.setWindowModality(Qt::ApplicationModal);
    TSession *session = form->Session;
    QObject::connect(&wait, &QProgressDialog::canceled, session, [session] { session->endWait(true); });
    QObject::connect(&wait, &QDialog::rejected, session, [session] { session->endWait(false); });
    // Shown, not executed: awaitFrame below does the waiting, and the box only tells the session
    // when to give up.
    wait.show();
    const TSession::FrameWait answer = session->awaitFrame(kind);
    // ActionEnded keeps a user's Cancel apart from a frame that failed to come: the caller gets
    // false only for the latter and builds an error message from it.
    if (answer == TSession::FrameWait::Cancelled)
        throw ActionEnded();
    return answer == TSession::FrameWait::Arrived;
}

TProfile fetchDeviceProfile(TFormProgram *form)
{
    // Whole seconds for the messages; the division drops a remainder, so 2500 ms would read as 2.
    constexpr int seconds = TSession::FrameWaitMs / 1000;
    // The port is looked at when the error is built, after the wait, so a port lost during the
    // wait gives the second text.
    const auto notCome = [form](const QString &message) {
        return UserError(message, form->LazSerial->Active()
                                      ? TProfileWindow::tr("Its answer, if any, is in the console.")
                                      : TProfileWindow::tr("The port is closed."));
    };
    // One request at a time, each answer waited for.
    if (!requestFrame(form, "setread\r\n", TProfileWindow::tr("Waiting for the device's settings…"),
                      ReplyKind::Settings))
        throw notCome(
            TProfileWindow::tr("The device's settings did not come within %1 seconds.").arg(seconds));
    if (!requestFrame(form, "numread=1\r\n",
                      TProfileWindow::tr("Waiting for the device's telephone numbers…"),
                      ReplyKind::NumberList))
        throw notCome(
            TProfileWindow::tr("The device's telephone numbers did not come within %1 seconds.")
                .arg(seconds));
    // Built from the records that the two frames fill. Both waits must have succeeded, or values
    // from an earlier reading could be mixed in.
    return profileFromDevice(form->Settings, form->Session->Numbers);
}

// --- The menu -------------------------------------------------------------------

static void saveProfile(TFormProgram *form)
{
    if (!form->connectionStep())
        return;
    // The device is read before the file name is asked for, so a failed reading ends the action
    // before the user has picked a file.
    const TProfile profile = fetchDeviceProfile(form);
    // A name typed without a suffix gets ".json", which Compare and Apply list.
    QFileDialog dialog(form, TProfileWindow::tr("Save device profile"), {}, fileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(u"json"_s);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // QSaveFile writes to a temporary file and replaces the target only in commit(); until then an
    // existing profile of that name stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw UserError(TProfileWindow::tr("Could not write %1").arg(path), file.errorString());
    // The result needs no check here: QSaveFile remembers a write error and commit() then returns
    // false.
    file.write(writeProfile(profile, QStringLiteral(PELMORA_VERSION), QDateTime::currentDateTimeUtc()));
    if (!file.commit())
        throw UserError(TProfileWindow::tr("Could not write %1").arg(path),
                        TProfileWindow::tr("%1\nNothing was saved.").arg(file.errorString()));
    // The file holds the device's code and SIM PIN: for its owner's eyes only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// Reads a profile file; a file that cannot be used ends the action.
static TProfile loadProfile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(TProfileWindow::tr("Could not read %1").arg(path), file.errorString());
    const ProfileRead read = readProfile(file.readAll());
    if (!read.profile)
        throw UserError(TProfileWindow::tr("The file %1 cannot be used: %2").arg(path, read.error),
                        TProfileWindow::tr("Nothing was sent."));
    return *read.profile;
}

static QString openName(TFormProgram *form, const QString &title)
{
    // Empty when the user cancels; the callers take that as the end of the action.
    return QFileDialog::getOpenFileName(form, title, {}, fileFilter());
}

// Compare: with the device when its port is open, else with a second file.
// Apply: always with the device.
static void openProfileWindow(TFormProgram *form, TProfileWindow::Mode mode)
{
    const bool apply = mode == TProfileWindow::Mode::Apply;
    const QString path = openName(form, apply ? TProfileWindow::tr("Apply profile")
                                              : TProfileWindow::tr("Compare with profile"));
    if (path.isEmpty())
        return;
    // Read before the device is asked anything, so an unusable file ends the action with nothing
    // sent.
    const TProfile wanted = loadProfile(path);
    TProfile other;
    QString otherName;  // the device
    // Apply comes here with a closed port too and leaves it to connectionStep; Compare with a
    // closed port goes on to a second file. An otherName left empty tells the window that the
    // other side is the device.
    if (apply || form->LazSerial->Active()) {
        if (!form->connectionStep())
            return;
        other = fetchDeviceProfile(form);
    } else {
        const QString second = openName(form, TProfileWindow::tr("Compare with a second profile"));
        if (second.isEmpty())
            return;
        other = loadProfile(second);
        otherName = QFileInfo(second).fileName();
    }
    // No pointer is kept: the window deletes itself when closed, and show() returns at once.
    auto *window = new TProfileWindow(form, mode, wanted, QFileInfo(path).fileName(), other, otherName);
    window->show();
}

void wireProfiles(TFormProgram *form)
{
    auto *menu = new QMenu(TProfileWindow::tr("&Profile"), form->MainMenu);
    menu->setObjectName(u"MenuProfile"_s);
    form->MainMenu->insertMenu(form->MenuItem9, menu);
    // The handlers may throw UserError or ActionEnded, which must not escape into Qt's event loop;
    // that is why they are connected through guarded below.
    const std::pair<QString, std::function<void()>> items[] = {
        {TProfileWindow::tr("&Save device profile…"), [form] { saveProfile(form); }},
        {TProfileWindow::tr("&Compare with profile…"),
         [form] { openProfileWindow(form, TProfileWindow::Mode::Compare); }},
        {TProfileWindow::tr("&Apply profile…"),
         [form] { openProfileWindow(form, TProfileWindow::Mode::Apply); }},
    };
    for (const auto &[text, handler] : items) {
        QAction *action = menu->addAction(text);
        QObject::connect(action, &QAction::triggered, form, guarded<>(form, handler));
    }
}

// --- The window -----------------------------------------------------------------

TProfileWindow::TProfileWindow(TFormProgram *form, Mode mode, const TProfile &wanted,
                               const QString &wantedName, const TProfile &device,
                               const QString &deviceName)
    : QDialog(form), m_form(form), m_mode(mode), m_wanted(wanted), m_device(device)
{
    // Closing frees the window, so nothing may close it while apply() is still running; reject()
    // sees to that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    const QString otherName = deviceName.isEmpty() ? tr("Device") : deviceName;
    setWindowTitle(mode == Mode::Apply ? tr("Apply profile %1").arg(wantedName)
                                       : tr("Compare %1 with %2").arg(wantedName, otherName));
    resize(1100, 700);

    Table = new QTableWidget(0, ColumnCount, this);
    Table->setHorizontalHeaderLabels(
        {mode == Mode::Apply ? tr("Apply") : QString(), tr("Setting"), tr("Profile: %1").arg(wantedName),
         deviceName.isEmpty() ? otherName : tr("Profile: %1").arg(deviceName), tr("Note")});
    makeReadOnlyTable(Table);
    Table->setAccessibleName(tr("Settings"));
    OnlyDifferences = new QCheckBox(tr("Only differences"), this);
    Summary = new QLabel(this);
    Summary->setTextFormat(Qt::PlainText);
    Summary->setWordWrap(true);
    LinesView = new QPlainTextEdit(this);
    LinesView->setReadOnly(true);
    LinesView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    LinesView->setMaximumHeight(130);
    Progress = new QProgressBar(this);
    ApplyBtn = new QPushButton(tr("Apply"), this);
    StopBtn = new QPushButton(tr("Stop"), this);
    CloseBtn = new QPushButton(tr("Close"), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Table, 1);
    layout->addWidget(OnlyDifferences);
    auto *linesLabel = new QLabel(tr("Lines that Apply sends, one at a time:"), this);
    linesLabel->setBuddy(LinesView);
    layout->addWidget(linesLabel);
    layout->addWidget(LinesView);
    layout->addWidget(Progress);
    layout->addWidget(Summary);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {ApplyBtn, StopBtn, CloseBtn})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    const bool applying = mode == Mode::Apply;
    // Compare hides these widgets but still has them, so showLines and the other methods need no
    // test of the mode.
    for (QWidget *w : {static_cast<QWidget *>(linesLabel), static_cast<QWidget *>(LinesView),
                       static_cast<QWidget *>(Progress), static_cast<QWidget *>(ApplyBtn),
                       static_cast<QWidget *>(StopBtn)})
        w->setVisible(applying);
    StopBtn->setEnabled(false);
    // Enter closes the window instead of sending lines, unless another button has the focus.
    CloseBtn->setDefault(true);

    connect(OnlyDifferences, &QCheckBox::toggled, this, &TProfileWindow::filter);
    // itemChanged comes for a changed note as well as for a tick, so setNote also runs showLines.
    connect(Table, &QTableWidget::itemChanged, this, &TProfileWindow::showLines);
    connect(ApplyBtn, &QPushButton::clicked, this, guarded<>(this, [this] { apply(); }));
    connect(StopBtn, &QPushButton::clicked, this, &TProfileWindow::stop);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Item numbers serve as table rows in setNote's callers, so the row of item n must stand at
    // index n of this list. Sorting or leaving out rows here would put notes on the wrong
    // settings.
    m_rows = compareProfiles(m_wanted, m_device);
    fill();
    const auto differing = std::count_if(m_rows.begin(), m_rows.end(),
                                         [](const ProfileRow &r) { return r.differs; });
    Summary->setText(tr("%1 of %2 rows differ.").arg(differing).arg(m_rows.size()));
}

// The notes show whole up to a width; longer ones in their hints.
void TProfileWindow::fitNotes()
{
    Table->resizeColumnToContents(ColNote);
    // A note 480 pixels wide is cut to 300; one of 120 keeps its width.
    Table->setColumnWidth(ColNote, std::min(Table->columnWidth(ColNote), 300));
}

static void setNote(QTableWidget *table, int row, const QString &note)
{
    // The cell must exist already: fill() makes one for each row, even where the note is empty.
    table->item(row, TProfileWindow::ColNote)->setText(note);
    table->item(row, TProfileWindow::ColNote)->setToolTip(note);
}

// Why PIN and code are not ticked by default.
static QString secretWarning(int item)
{
    // The kind of secret is told by the title's text: a secret item without "(PIN)" in its title
    // gets the warning about the code. Rewording that title changes the warning.
    return itemTitle(item).contains(u"(PIN)"_s)
               ? TProfileWindow::tr("Not ticked by default: a wrong SIM PIN can lock the SIM card.")
               : TProfileWindow::tr("Not ticked by default: a wrong code locks you out of the device.");
}

void TProfileWindow::fill()
{
    // Each setItem would otherwise emit itemChanged and run showLines, and tickedRows would then
    // read sign cells of later rows that are not made yet. showLines is called once at the end
    // instead.
    const QSignalBlocker quiet(Table);
    Table->setRowCount(int(m_rows.size()));
    const QColor differsColour(255, 214, 196);
    for (int r = 0; r < m_rows.size(); ++r) {
        const ProfileRow &row = m_rows[r];
        auto *sign = new QTableWidgetItem(row.differs ? u"\u2260"_s : u"="_s);
        sign->setToolTip(row.differs ? tr("differs") : tr("the same"));
        // Drops the check-box flag that a new item has by default, since tickedRows goes by that
        // flag.
        sign->setFlags(Qt::ItemIsEnabled);
        QString note;
        // A row that differs but has no lines cannot be applied; its note gives the reason.
        if (row.differs && row.set.lines.isEmpty())
            note = row.set.whyNot;
        // A check box appears only where Apply has something to send: the row differs and has
        // lines for it.
        if (m_mode == Mode::Apply && row.differs && !row.set.lines.isEmpty()) {
            sign->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            sign->setCheckState(isSecretItem(row.item) ? Qt::Unchecked : Qt::Checked);
            if (isSecretItem(row.item))
                note = secretWarning(row.item);
        }
        // In the order of the columns from ColTitle on, since the loop below picks texts[c -
        // ColTitle]; a new column needs its text at the same place here.
        const QString texts[] = {itemTitle(row.item), shownValue(row.item, row.wanted),
                                 shownValue(row.item, row.device), note};
        Table->setItem(r, ColSign, sign);
        for (int c = ColTitle; c < ColumnCount; ++c) {
            auto *cell = new QTableWidgetItem(texts[c - ColTitle]);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cell->setToolTip(cell->text());
            Table->setItem(r, c, cell);
        }
        // The test of differs stands in the loop's condition, so equal rows keep their background.
        // The loop runs after the cells are made because it colours the sign cell too.
        for (int c = 0; row.differs && c < ColumnCount; ++c)
            Table->item(r, c)->setBackground(differsColour);
    }
    Table->resizeColumnsToContents();
    // Long values and notes show whole in their hints.
    for (int c : {ColWanted, ColDevice})
        Table->setColumnWidth(c, std::min(Table->columnWidth(c), 220));
    fitNotes();
    filter();
    showLines();
}

void TProfileWindow::filter()
{
    // Hiding never covers a row about to be sent: only differing rows can be ticked, and only
    // equal rows are hidden.
    for (int r = 0; r < m_rows.size(); ++r)
        Table->setRowHidden(r, OnlyDifferences->isChecked() && !m_rows[r].differs);
}

QList<ProfileRow> TProfileWindow::tickedRows() const
{
    QList<ProfileRow> rows;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QTableWidgetItem *sign = Table->item(r, ColSign);
        // In Compare no sign cell has a check box, so the list is empty and ApplyBtn stays
        // disabled.
        if ((sign->flags() & Qt::ItemIsUserCheckable) && sign->checkState() == Qt::Checked)
            rows.append(m_rows[r]);
    }
    return rows;
}

void TProfileWindow::showLines()
{
    QStringList lines;
    for (const ProfileRow &row : tickedRows()) {
        // The view gets shownLine's text, while apply() hands the session the rows themselves; the
        // preview is never read back.
        for (const QByteArray &line : row.set.lines)
            lines << shownLine(row.item, line);
    }
    LinesView->setPlainText(lines.join(u'\n'));
    // The test of m_applying matters because notes set during an apply land here too, and would
    // enable the button in the middle of it.
    ApplyBtn->setEnabled(!m_applying && !lines.isEmpty());
}

// Stop, or closing the window: the apply ends between lines.
void TProfileWindow::stop()
{
    // Both steps are needed: stopApply reaches the session while it sends, and m_stop ends
    // portBack's wait, which the session has no part in.
    m_stop = Stop::Cancelled;
    m_form->Session->stopApply();
}

void TProfileWindow::reject()
{
    // While an apply runs, its frame is on the stack below the event loop that delivered this
    // call, and closing would delete the window under it. The first close therefore only stops the
    // apply; the window stays open to show the result.
    if (m_applying)
        return stop();
    QDialog::reject();
}

// The session sends the lines, one at a time; the window shows its progress.
void TProfileWindow::apply()
{
    // A copy of the ticked rows: finish() replaces m_rows while this list is still in use.
    const QList<ProfileRow> rows = tickedRows();
    if (rows.isEmpty() || !m_form->connectionStep())
        return;
    // The lines' frames are read once: by the read-back at the end, or, when
    // the apply stops before it, as it ends.
    const TFormProgram::ReadBackTogether once(m_form);
    // Set before the widgets change and before any note is written, so that showLines and reject()
    // already see a running apply.
    m_applying = true;
    for (QWidget *w : {static_cast<QWidget *>(ApplyBtn), static_cast<QWidget *>(CloseBtn),
                       static_cast<QWidget *>(Table)})
        w->setEnabled(false);
    StopBtn->setEnabled(true);
    // Runs on each way out, the exception for an unwritten line included. Being declared after the
    // read-back holder, it restores the window before the held read-backs are released.
    const auto done = qScopeGuard([this] {
        m_applying = false;
        StopBtn->setEnabled(false);
        CloseBtn->setEnabled(true);
        Table->setEnabled(true);
    });
    Progress->setValue(0);
    TSession *session = m_form->Session;
    // Clears what an earlier apply in this window left behind.
    m_stop = Stop::None;
    QObject watches;  // end with this apply
    // Stays connected through readBack(), which uses it to tell a logout from a frame that merely
    // failed to come.
    connect(m_form, &TFormProgram::LoggedOut, &watches, [this] { m_stop = Stop::LoggedOut; });
    connect(session, &TSession::applyLine, &watches,
            [this](int index, int total, int item, const QByteArray &line) {
                Progress->setRange(0, total);
                Summary->setText(
                    tr("Sending line %1 of %2: %3")
                        .arg(QString::number(index + 1), QString::number(total), shownLine(item, line)));
            });
    connect(session, &TSession::applyLineDone, Progress, &QProgressBar::setValue);
    connect(session, &TSession::applyRowSent, &watches, [this](int item, bool whole) {
        // The item number is used as the row. A row can have several lines, and whole is false
        // when not all of them went out.
        setNote(Table, item, whole ? tr("Sent") : tr("Partly sent"));
    });
    const TSession::ApplyResult result = session->sendRows(rows);
    if (result.stop == TSession::ApplyStop::NotWritten)
        throw m_form->notSent();
    // A port lost after the last line went out (a device that restarts) is
    // waited for by the read-back.
    if (result.stop != TSession::ApplyStop::None
        && !(result.stop == TSession::ApplyStop::PortLost && result.sent == result.total)) {
        // Indexed by the value of ApplyStop, so the order must follow that enum and a new value
        // needs its text here. None and NotWritten never get this far.
        const QString reasons[] = {
            {},
            tr("Stopped after %1 of %2 lines. Nothing more was sent; the rows marked \"Sent\" went out."),
            tr("The port was lost after %1 of %2 lines. Nothing more was sent; the rows marked \"Sent\" "
               "went out."),
            tr("The device logged out after %1 of %2 lines; it asks for the code when this window "
               "closes. Nothing more was sent; the rows marked \"Sent\" went out."),
        };
        Summary->setText(reasons[int(result.stop)].arg(result.sent).arg(result.total));
        return;
    }
    // Reached after a full run, and also when the port was lost with, say, 8 of 8 lines sent; a
    // loss at 7 of 8 has returned above.
    readBack(rows);
}

// Waits while the port is lost and being waited for; true once it is open.
// Stop ends the waiting.
bool TProfileWindow::portBack()
{
    TLazSerial *serial = m_form->LazSerial;
    // No waiting when the port is open, nor when it is closed and no reconnecting is under way, as
    // nothing would then bring it back.
    if (serial->Active() || !m_form->TimerReconnect->isActive())
        return serial->Active();
    Summary->setText(tr("The port was lost; waiting for it to come back to read the device's "
                        "settings…"));
    QEventLoop loop;
    QTimer look;
    // Looks every 50 ms for the three things that can end the wait: the port is open, reconnecting
    // was given up, or Stop was pressed. The nested loop keeps the Stop button working meanwhile.
    connect(&look, &QTimer::timeout, &loop, [&] {
        if (serial->Active() || !m_form->TimerReconnect->isActive() || m_stop == Stop::Cancelled)
            loop.quit();
    });
    look.start(50);
    loop.exec();
    // Stop wins even if the port came back at the same moment.
    return serial->Active() && m_stop != Stop::Cancelled;
}

// Reads the device's settings and numbers again and shows which sent rows
// took. A port lost meanwhile (a device that restarts) is waited for as long
// as it is being waited for; whatever happens, the window ends saying what
// was confirmed.
void TProfileWindow::readBack(const QList<ProfileRow> &sent)
{
    // Replaces the "Sent" notes and names the reason; the ways out of the loop below other than
    // finish() go through here.
    const auto notRead = [&](const QString &why) {
        for (const ProfileRow &row : sent)
            setNote(Table, row.item, tr("Sent, not confirmed"));
        fitNotes();
        Summary->setText(tr("All %1 lines sent, but none confirmed: the device's settings could not be "
                            "read again (%2). Compare with the profile again to see what took.")
                             .arg(QString::number(sent.size()), why));
    };
    // Another pass follows only when reading failed while a lost port is being waited for, as when
    // the device restarts in the middle of it. Otherwise the pass returns.
    for (;;) {
        // Cleared for each pass, so that a Stop or logout seen below belongs to this reading.
        m_stop = Stop::None;
        if (!portBack())
            return notRead(m_stop == Stop::Cancelled ? tr("stopped") : tr("the port is closed"));
        Summary->setText(tr("All %1 lines sent. Reading the device's settings again…").arg(sent.size()));
        try {
            // Assigned only after both frames have come; an exception leaves the earlier device
            // profile in place.
            m_device = fetchDeviceProfile(m_form);
            return finish(sent);
        } catch (const UserError &error) {
            // Tested before the port, because a logout also makes the fetch fail and its reason
            // says more than the general message.
            if (m_stop == Stop::LoggedOut)
                return notRead(tr("the device logged out; it asks for the code when this window "
                                  "closes"));
            if (!m_form->TimerReconnect->isActive())
                return notRead(error.message());
        } catch (const ActionEnded &) {
            // Cancel in the waiting box. It is caught here rather than left to end the action,
            // since lines have gone out and their rows still need a note.
            return notRead(tr("cancelled"));
        }
    }
}

// The table again from the fresh frames, and which sent rows took.
void TProfileWindow::finish(const QList<ProfileRow> &sent)
{
    m_rows = compareProfiles(m_wanted, m_device);
    // Rebuilds the cells, which wipes the notes, so the results are written after it. A row that
    // took no longer differs and loses its check box; one that did not gets it back.
    fill();
    const TSession::Confirmation confirmation = TSession::confirm(sent, m_rows);
    for (const ProfileRow &row : sent)
        setNote(Table, row.item,
                confirmation.notTaken.contains(row.item) ? tr("Did not take")
                                                         : tr("Confirmed by the device"));
    // Measured again because fill() fitted the column before these notes were in it.
    fitNotes();
    Summary->setText(confirmation.summary);
}
