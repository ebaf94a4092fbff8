// Saving the console where the file system says no: one error box naming the
// file and the reason, the console as it was, an existing file untouched.
#include "app/background_save.h"
#include "console/session_log.h"
#include "rig.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/fsuid.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

static bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

static QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file system of 64 KiB, mounted for the test and gone after it.
class SmallTmpfs {
public:
    SmallTmpfs() { mounted_ = ::mount("tmpfs", qPrintable(dir_.path()), "tmpfs", 0, "size=64k") == 0; }
    ~SmallTmpfs()
    {
        if (mounted_)
            ::umount(qPrintable(dir_.path()));
    }
    bool mounted() const { return mounted_; }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// File access as an unprivileged user while it lives: root passes every
// permission check, a user without write permission does not.
class AsNobody {
public:
    AsNobody() : before_(::setfsuid(65534)) {}
    ~AsNobody() { ::setfsuid(before_); }

private:
    int before_;
};

class TestSaveErrors : public QObject {
    Q_OBJECT
private:
    const QByteArray console_ = "device text\r\n\x01\xFF\x1E"
                                "without end";

    // Saves to path through the menu and the file dialog; returns the texts
    // of the boxes that came up after the dialog.
    QStringList save(Rig &rig, const QString &path, Modals::Action dialog = {})
    {
        rig.modals.expect(dialog ? dialog : Modals::saveAs(path));
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        rig.form.MenuItem8->trigger();
        (void)rig.modals.answered();
        (void)savesEnded(&rig.form);
        QStringList texts;
        for (const Modals::Seen &seen : rig.modals.seen.mid(1))
            texts << seen.text;
        for (const Modals::Seen &seen : rig.modals.unexpected)
            texts << u"unexpected: "_s + seen.text;
        return texts;
    }

    // One error box that names the file and gives the reason; console as it was.
    void checkOneError(Rig &rig, const QStringList &texts, const QString &path, const QString &reason,
                       const QByteArray &console)
    {
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith(u"Could not save the console to "_s + path + u"\n\n"_s),
                 qPrintable(texts[0]));
        QVERIFY2(texts[0].contains(reason, Qt::CaseInsensitive), qPrintable(texts[0]));
        QCOMPARE(rig.modals.seen.last().icon, QMessageBox::Critical);
        QCOMPARE(rig.form.Memo->bytes(), console);
    }

private slots:
    void folderWithoutWritePermission()
    {
        Rig rig;
        rig.form.Memo->append(console_);
        QTemporaryDir dir;
        const QString old = dir.filePath(u"old.txt"_s);
        QVERIFY(writeFile(old, "old bytes"));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                      | QFile::ExeOther));
        QStringList texts;
        {
            AsNobody nobody;
            texts = save(rig, old);
        }
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        checkOneError(rig, texts, old, u"permission denied"_s, console_);
        QCOMPARE(readFile(old), "old bytes"_ba);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"old.txt"_s});
    }

    void fullDisk()
    {
        if (::geteuid() != 0)
            QSKIP("mounting the small tmpfs that fills up needs root (CI runs as root)");
        SmallTmpfs disk;
        if (!disk.mounted())
            QSKIP(qPrintable(u"mounting the small tmpfs failed: "_s + qt_error_string()));
        Rig rig;
        const QByteArray console = QByteArray(256 * 1024, 'x') + "\r\nend";
        rig.form.Memo->append(console);
        const QString old = disk.filePath(u"old.txt"_s);
        QVERIFY(writeFile(old, "old bytes"));
        const QStringList texts = save(rig, old);
        checkOneError(rig, texts, old, u"no space left on device"_s, console);
        QCOMPARE(readFile(old), "old bytes"_ba);
        QCOMPARE(QDir(QFileInfo(old).path()).entryList(QDir::Files), QStringList{u"old.txt"_s});
    }

    void pathIsAFolder()
    {
        Rig rig;
        rig.form.Memo->append(console_);
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"console.txt"_s);
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(writeFile(folder + u"/inside"_s, "kept"));
        // Qt's own dialog opens a folder whose name is typed; a system
        // dialog may hand the path back as it is.
        const QStringList texts = save(rig, folder, [&](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (!files || !Modals::typeFileName(files, folder))
                return Modals::cancel()(dialog);
            static_cast<QDialog *>(files)->done(QDialog::Accepted);
        });
        checkOneError(rig, texts, folder, u"directory"_s, console_);
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(readFile(folder + u"/inside"_s), "kept"_ba);
    }

    // On this system another program's open file or lock does not stop a
    // save: the file is replaced whole, and the holder keeps what it opened.
    void fileHeldByAnotherProgram()
    {
        Rig rig;
        rig.form.Memo->append(console_);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"held.txt"_s);
        QVERIFY(writeFile(path, "old bytes"));
        QProcess holder;
        holder.start(u"flock"_s, {u"-x"_s, path, u"cat"_s});
        QVERIFY(holder.waitForStarted());
        rig.modals.expect(Modals::saveAs(path));
        rig.form.MenuItem8->trigger();
        QVERIFY(savesEnded(&rig.form));
        QVERIFY(rig.modals.answered());
        QVERIFY(rig.modals.unexpected.isEmpty());
        QCOMPARE(readFile(path), console_);
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished());
    }

    // A cancelled save stops at once and leaves the old file as it was.
    void cancelledSaveKeepsTheOldFile()
    {
        Rig rig;
        const QByteArray console = QByteArray(64 << 20, 'x');
        rig.form.Memo->append(console);
        QTemporaryDir dir;
        const QString old = dir.filePath(u"old.txt"_s);
        QVERIFY(writeFile(old, "old bytes"));
        rig.modals.expect(Modals::saveAs(old));
        rig.form.MenuItem8->trigger();
        auto *progress = rig.form.findChild<QProgressDialog *>();
        QVERIFY(progress);
        progress->findChild<QPushButton *>()->click();  // its Cancel
        QVERIFY(savesEnded(&rig.form));
        QCOMPARE(readFile(old), "old bytes"_ba);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"old.txt"_s});
        QVERIFY(rig.modals.unexpected.isEmpty());
        QCOMPARE(rig.form.Memo->bytes().size(), console.size());
    }

    // A log that cannot be created: one box with the reason, logging off.
    void logInFolderWithoutWritePermission()
    {
        Rig rig;
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                      | QFile::ExeOther));
        const QString path = dir.filePath(u"session.log"_s);
        rig.modals.expect(Modals::saveAs(path));
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        {
            AsNobody nobody;
            rig.form.MenuItem11->trigger();
        }
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(rig.modals.answered());
        QCOMPARE(rig.modals.seen.size(), 2);
        const QString text = rig.modals.seen[1].text;
        QVERIFY2(text.startsWith(u"Could not open the log file "_s + path), qPrintable(text));
        QVERIFY2(text.contains(u"permission denied"_s, Qt::CaseInsensitive), qPrintable(text));
        QVERIFY(!rig.form.MenuItem11->isChecked());
        QVERIFY(!rig.form.SessionLog->active());
        QVERIFY(!QFileInfo::exists(path));
    }

    // The disk fills while logging: one box naming the file and the
    // reason, logging off, and the console has every byte.
    void logOnAFullDisk()
    {
        if (::geteuid() != 0)
            QSKIP("mounting the small tmpfs that fills up needs root (CI runs as root)");
        SmallTmpfs disk;
        if (!disk.mounted())
            QSKIP(qPrintable(u"mounting the small tmpfs failed: "_s + qt_error_string()));
        Rig rig;
        rig.open();
        const QString path = disk.filePath(u"session.log"_s);
        rig.modals.expect(Modals::saveAs(path));
        rig.form.MenuItem11->trigger();
        QVERIFY(rig.form.MenuItem11->isChecked());
        rig.modals.expect(Modals::press(QMessageBox::Ok));
        QByteArray said;
        for (int i = 0; i < 40; ++i) {
            const QByteArray piece = QByteArray(4000, char('a' + i % 26)) + "\r\n";
            QVERIFY(rig.deviceSays(piece));
            said += piece;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!rig.form.MenuItem11->isChecked(), 5000);
        QVERIFY(rig.modals.answered());
        QTest::qWait(700);  // a second box would come by now
        QCOMPARE(rig.modals.seen.size(), 2);
        QVERIFY(rig.modals.unexpected.isEmpty());
        const QString text = rig.modals.seen[1].text;
        QVERIFY2(text.startsWith(u"Logging has stopped: could not write to the log file "_s + path),
                 qPrintable(text));
        QVERIFY2(text.contains(u"no space left on device"_s, Qt::CaseInsensitive), qPrintable(text));
        QCOMPARE(rig.modals.seen[1].icon, QMessageBox::Critical);
        QVERIFY(!rig.form.PanelLog->isVisible());
        QCOMPARE(rig.form.Memo->bytes(), said);
    }
};

QTEST_MAIN(TestSaveErrors)
#include "tst_save_errors.moc"
