// The session log: every byte the device sends, appended to a file as it
// arrives, whatever the console does with it. Either the raw bytes, or the
// timestamped text of session_log_core.h with the lines the program sent
// and the port's events.
//
// The window's thread only collects: what came is handed to a writer thread
// at most PassMs after its first byte (or at once past PassBytes), which
// writes it and makes the system put it on the disk within half a second
// more. A quiet line writes nothing. The first write that fails ends the log and raises Failed once.
#pragma once

#include "console/session_log_core.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QThread;
class TLogWriter;

class TSessionLog : public QObject {
    Q_OBJECT
public:
    enum Format { Raw, Timestamped };

    explicit TSessionLog(QObject *parent = nullptr);
    ~TSessionLog() override;  // hands over what is left and waits for the writer

    // Opens path (appended to, or replaced) and starts logging to it; throws
    // UserError with the system's reason when it cannot be opened.
    void start(const QString &path, Format format, bool append);
    // Hands over what is left; the writer finishes it on its own.
    void stop();
    bool active() const { return writer_ != nullptr; }
    QString fileName() const { return path_; }
    qint64 size() const { return size_ + pending_.size(); }  // the file's size once all is written

    void received(QByteArrayView bytes, qint64 msecs);
    void sent(QByteArrayView line, bool secret, qint64 msecs);
    void portEvent(const QString &text, qint64 msecs);

    static constexpr int PassMs = 500;
    static constexpr qsizetype PassBytes = 1024 * 1024;

signals:
    void Grown();  // size() changed; at most once per hand-over
    // Logging has stopped: the file could not be written.
    void Failed(const QString &path, const QString &reason);

private:
    void collected();
    void pass();

    QPointer<QObject> writer_;  // the TLogWriter of the open log
    QThread *thread_ = nullptr;
    QString path_;
    Format format_ = Raw;
    qint64 size_ = 0;
    QByteArray pending_;
    QTimer passTimer_;
    TimestampedText text_;
};
