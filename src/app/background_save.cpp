#include "app/background_save.h"

#include "app/dialogs.h"
#include "link/user_error.h"

#include <QProgressDialog>
#include <QSaveFile>
#include <QThread>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {
constexpr int PiecesAhead = 2;  // pieces handed over and not written yet

QString couldNotSave(const QString &what, const QString &path)
{
    //: %1 names what is saved ("the console", "the trends"; in Polish in the genitive), %2 is the file
    return TBackgroundSave::tr("Could not save %1 to %2").arg(what, path);
}
}

// Lives on the save's thread.
class TSaveWriter : public QObject {
    Q_OBJECT
public:
    explicit TSaveWriter(QSaveFile *file) : file_(file) { file_->setParent(this); }

    std::atomic<bool> cancelled = false;

    void write(const QByteArray &piece)
    {
        if (failed_ || cancelled)
            return;
        for (qint64 done = 0; done < piece.size();) {
            // A full disk first shows as a short write: the rest is tried
            // again until the system says why it cannot be written.
            const qint64 n = file_->write(piece.constData() + done, piece.size() - done);
            if (n <= 0)
                return fail();
            done += n;
        }
        emit Wrote();
    }

    void commit()
    {
        if (failed_ || cancelled)
            return;
        if (!file_->commit())
            return fail();
        emit Done();
    }

    void finish()
    {
        if (file_->isOpen())
            file_->cancelWriting();  // the old file stays as it was
        delete file_;                // removes the unfinished copy
        thread()->quit();
    }

signals:
    void Wrote();
    void Done();
    void Failed(const QString &reason);

private:
    void fail()
    {
        failed_ = true;
        emit Failed(file_->errorString());
    }

    QSaveFile *file_;
    bool failed_ = false;
};

TSaveWriter *TBackgroundSave::writer() const
{
    return static_cast<TSaveWriter *>(writer_.data());
}

TBackgroundSave *TBackgroundSave::start(QWidget *parent, const QString &what, const QString &path,
                                        Next next, Progress progress)
{
    auto *save = new TBackgroundSave(parent, what, path, std::move(next), std::move(progress));
    save->feed();
    return save;
}

TBackgroundSave::TBackgroundSave(QWidget *parent, const QString &what, const QString &path, Next next,
                                 Progress progress)
    : QObject(parent), parent_(parent), what_(what), path_(path), next_(std::move(next)),
      progress_(std::move(progress))
{
    auto file = std::make_unique<QSaveFile>(path);
    // Unbuffered: every piece reaches the system in the writer's own calls.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString reason = file->errorString();
        throw UserError(couldNotSave(what, path), reason);
    }
    // The device's text and readings are its owner's only, a replaced file's too.
    file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto *writer = new TSaveWriter(file.release());
    thread_ = new QThread(this);
    writer->moveToThread(thread_);
    connect(thread_, &QThread::finished, writer, &QObject::deleteLater);
    // The save ends with its thread, which ends only once the save has.
    connect(thread_, &QThread::finished, this, &QObject::deleteLater);
    connect(writer, &TSaveWriter::Wrote, this, [this] {
        --inFlight_;
        feed();
    });
    connect(writer, &TSaveWriter::Done, this, [this] { end(true, {}); });
    connect(writer, &TSaveWriter::Failed, this, [this](const QString &reason) { end(false, reason); });
    writer_ = writer;
    thread_->start();

    dialog_ = new QProgressDialog(tr("Saving to %1").arg(path), tr("Cancel"), 0, 1000, parent);
    dialog_->setWindowTitle(u"PelmoraTools"_s);
    // Not modal: a modal one would run the event loop inside setValue. The
    // window stays usable, and its Cancel is there for the user.
    dialog_->setMinimumDuration(ShowAfterMs);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setValue(0);
    connect(dialog_, &QProgressDialog::canceled, this, &TBackgroundSave::cancel);
}

TBackgroundSave::~TBackgroundSave()
{
    if (writer_)
        writer()->cancelled = true;
    if (!ended_ && writer_)
        QMetaObject::invokeMethod(writer(), &TSaveWriter::finish, Qt::QueuedConnection);
    if (thread_)
        thread_->wait();
    delete dialog_;
}

// Keeps PiecesAhead pieces with the writer; each piece is made here, on the
// window's thread, from what the window holds now.
void TBackgroundSave::feed()
{
    if (ended_)
        return;
    while (!allGiven_ && inFlight_ < PiecesAhead) {
        QByteArray piece = next_();
        if (piece.isEmpty()) {
            allGiven_ = true;
            QMetaObject::invokeMethod(writer(), &TSaveWriter::commit, Qt::QueuedConnection);
            break;
        }
        ++inFlight_;
        QMetaObject::invokeMethod(
            writer_, [w = writer(), piece = std::move(piece)] { w->write(piece); },
            Qt::QueuedConnection);
    }
    if (dialog_->value() != progress_())
        dialog_->setValue(progress_());
}

void TBackgroundSave::cancel()
{
    if (ended_)
        return;
    writer()->cancelled = true;
    end(false, {});
}

void TBackgroundSave::end(bool saved, const QString &reason)
{
    if (ended_)
        return;
    ended_ = true;
    QMetaObject::invokeMethod(writer(), &TSaveWriter::finish, Qt::QueuedConnection);
    dialog_->hide();
    dialog_->deleteLater();
    dialog_ = nullptr;
    emit Finished(saved);
    if (!reason.isEmpty())
        ErrorBox(parent_, UserError(couldNotSave(what_, path_), reason));
}

#include "background_save.moc"
