#include "console/session_log.h"

#include "link/user_error.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <utility>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

// Lives on the writer thread: writes what it is handed and has the system
// put it on the disk at most SyncMs later, so that a crash or a power cut
// loses at most the last second; a device that talks fast costs one sync
// per SyncMs, not one per hand-over. After the first failure it writes
// nothing more.
class TLogWriter : public QObject {
    Q_OBJECT
public:
    explicit TLogWriter(QFile *file) : file_(file) { file_->setParent(this); }

    void write(const QByteArray &bytes)
    {
        if (failed_)
            return;
        for (qint64 done = 0; done < bytes.size();) {
            // A full disk first shows as a short write: the rest is tried
            // again until the system says why it cannot be written.
            const qint64 n = file_->write(bytes.constData() + done, bytes.size() - done);
            if (n <= 0)
                return fail(file_->errorString());
            done += n;
        }
        // Close enough to the next sync: done with this write, which spares
        // a wake-up of its own when the device talks slowly (a hand-over
        // every half second).
        if (!synced_.isValid() || synced_.hasExpired(SyncMs - SyncSlackMs))
            return sync();
        if (!syncDue_) {
            syncDue_ = true;
            QTimer::singleShot(SyncMs - synced_.elapsed(), this, [this] {
                if (syncDue_)  // else a write has synced meanwhile
                    sync();
            });
        }
    }

    void finish()
    {
        if (syncDue_)
            sync();
        file_->close();
        thread()->quit();
    }

signals:
    void Failed(const QString &reason);

private:
    void fail(const QString &reason)
    {
        failed_ = true;
        emit Failed(reason);
    }

    void sync()
    {
        syncDue_ = false;
        synced_.start();
        if (!failed_ && !syncToDisk())
            fail(qt_error_string(errno));
    }

    bool syncToDisk()
    {
#ifdef Q_OS_WIN
        return ::_commit(file_->handle()) == 0;
#else
        return ::fdatasync(file_->handle()) == 0 || errno == EINVAL;  // EINVAL: a file that cannot sync
#endif
    }

    static constexpr qint64 SyncMs = 500;
    static constexpr qint64 SyncSlackMs = 100;
    QFile *file_;
    bool failed_ = false;
    bool syncDue_ = false;  // written since the last sync; a sync is on its way
    QElapsedTimer synced_;  // since the last sync
};

TSessionLog::TSessionLog(QObject *parent) : QObject(parent)
{
    passTimer_.setSingleShot(true);
    passTimer_.setInterval(PassMs);
    connect(&passTimer_, &QTimer::timeout, this, &TSessionLog::pass);
}

TSessionLog::~TSessionLog()
{
    // What is left goes to the file, but no one is told: the window that
    // shows the log's size may be partly gone already.
    blockSignals(true);
    stop();
    for (QThread *thread : findChildren<QThread *>())
        thread->wait();
}

void TSessionLog::start(const QString &path, Format format, bool append)
{
    stop();
    auto *file = new QFile(path);
    // Unbuffered: each hand-over goes to the system in one write. A raw log
    // holds the device's secrets: a new or replaced file is its owner's only.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered
                        | (append ? QIODevice::Append : QIODevice::Truncate),
                    ownerOnly)) {
        const QString reason = file->errorString();
        delete file;
        throw UserError(tr("Could not open the log file %1").arg(path),
                        tr("%1\nLogging is off.").arg(reason));
    }
    if (!append)
        file->setPermissions(ownerOnly);  // a replaced file too, where the system lets us
    path_ = path;
    format_ = format;
    size_ = file->size();
    text_ = TimestampedText(true);
    pending_.reserve(PassBytes);

    auto *writer = new TLogWriter(file);
    thread_ = new QThread(this);
    writer->moveToThread(thread_);
    connect(thread_, &QThread::finished, writer, &QObject::deleteLater);
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    connect(writer, &TLogWriter::Failed, this, [this, writer](const QString &reason) {
        if (writer_ != writer)
            return;  // a log that was stopped meanwhile
        const QString failedPath = path_;
        pending_.resize(0);
        stop();
        emit Failed(failedPath, reason);
    });
    writer_ = writer;
    thread_->start();
    emit Grown();
}

void TSessionLog::stop()
{
    if (!writer_)
        return;
    pass();
    pending_ = QByteArray();  // its memory too
    QMetaObject::invokeMethod(static_cast<TLogWriter *>(writer_.data()), &TLogWriter::finish,
                              Qt::QueuedConnection);
    writer_ = nullptr;
    thread_ = nullptr;  // deletes itself when the writer has finished
    passTimer_.stop();
}

void TSessionLog::received(QByteArrayView bytes, qint64 msecs)
{
    if (!writer_ || bytes.isEmpty())
        return;
    if (format_ == Raw)
        pending_.append(bytes);
    else
        text_.received(bytes, msecs, pending_);
    collected();
}

void TSessionLog::sent(QByteArrayView line, bool secret, qint64 msecs)
{
    if (!writer_ || format_ != Timestamped)
        return;
    text_.sent(sentLineText(line, secret), msecs, pending_);
    collected();
}

void TSessionLog::portEvent(const QString &text, qint64 msecs)
{
    if (!writer_ || format_ != Timestamped)
        return;
    text_.event(text, msecs, pending_);
    collected();
}

void TSessionLog::collected()
{
    if (pending_.size() >= PassBytes)
        pass();
    else if (!pending_.isEmpty() && !passTimer_.isActive())
        passTimer_.start();
}

void TSessionLog::pass()
{
    passTimer_.stop();
    if (!writer_ || pending_.isEmpty())
        return;
    size_ += pending_.size();
    // A copy for the writer: the collecting buffer keeps its memory, so it
    // does not grow again from nothing after every hand-over.
    QMetaObject::invokeMethod(
        writer_,
        [w = static_cast<TLogWriter *>(writer_.data()),
         bytes = QByteArray(pending_.constData(), pending_.size())] { w->write(bytes); },
        Qt::QueuedConnection);
    pending_.resize(0);
    emit Grown();
}

#include "session_log.moc"
