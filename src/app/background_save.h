// Saving a large file without holding the window: the window makes the
// text piece by piece (each piece quick to make), a thread of the save's own
// writes the pieces into a QSaveFile, which replaces the file only once all
// is written; the file is readable by its owner only. Past ShowAfterMs a
// progress dialog shows; its Cancel, like a failed write, leaves an
// existing file as it was. Serial input and everything else go on
// meanwhile.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QProgressDialog;
class QSaveFile;
class QThread;
class QWidget;
class TSaveWriter;

class TBackgroundSave : public QObject {
    Q_OBJECT
public:
    // The next piece of the file, empty at the end.
    using Next = std::function<QByteArray()>;
    // How far the save is, 0 to 1000.
    using Progress = std::function<int()>;

    static constexpr int ShowAfterMs = 500;

    // Starts saving to path; throws UserError when the file cannot be
    // opened. A later failure is shown in one error box,
    // "Could not save <what> to <path>" with the system's reason.
    static TBackgroundSave *start(QWidget *parent, const QString &what, const QString &path, Next next,
                                  Progress progress);
    ~TBackgroundSave() override;  // cancels a save still running

    void cancel();

signals:
    void Finished(bool saved);

private:
    TBackgroundSave(QWidget *parent, const QString &what, const QString &path, Next next,
                    Progress progress);
    void feed();
    void end(bool saved, const QString &reason);

    QWidget *parent_;
    QString what_;
    QString path_;
    Next next_;
    Progress progress_;
    QThread *thread_ = nullptr;
    QPointer<QObject> writer_;  // the TSaveWriter, until its thread ends
    TSaveWriter *writer() const;
    QProgressDialog *dialog_ = nullptr;
    int inFlight_ = 0;
    bool allGiven_ = false;
    bool ended_ = false;
};
