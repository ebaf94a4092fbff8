// What the error box tells a user whose port does not open: real device
// files with their owner and mode changed, real lock files held by a second
// process.
#include "link/lazserial.h"
#include "rig.h"

#include <QApplication>
#include <QProcess>
#include <QSerialPort>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The effective user and groups of the test process, for as long as it lives:
// a user without the supplementary groups of root, so that the device file's
// owner, group and mode decide as they do for a desktop user.
class RunAs {
public:
    explicit RunAs(uid_t uid) : groups_(::getgroups(0, nullptr))
    {
        ::getgroups(int(groups_.size()), groups_.data());
        ok_ = ::setgroups(0, nullptr) == 0 && ::seteuid(uid) == 0;
    }
    ~RunAs()
    {
        [[maybe_unused]] const int back = ::seteuid(0);
        ::setgroups(groups_.size(), groups_.data());
    }
    bool ok() const { return ok_; }

private:
    std::vector<gid_t> groups_;
    bool ok_ = false;
};

gid_t groupId(const char *name)
{
    const group *g = ::getgrnam(name);
    return g ? g->gr_gid : gid_t(-1);
}

// Opens the port as a user does and returns the text of the error box.
QString openFailureText(Rig &rig, const QString &port)
{
    rig.modals.expect(Modals::press(QMessageBox::Ok));
    rig.form.ComBox->setCurrentText(port);
    rig.form.OpenComBtn->click();
    if (rig.modals.seen.isEmpty() || rig.form.LazSerial->Active())
        return {};
    return rig.modals.seen.last().text;
}

// Second-process mode of this program: holds the port given until its
// standard input closes, either as Qt does (with a lock file) or as programs
// without lock files do (exclusive use of the open terminal only).
int holdPort(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QSerialPort port(QString::fromLocal8Bit(argv[2]));
    int fd = -1;
    if (qstrcmp(argv[1], "--hold-port") == 0) {
        if (!port.open(QIODevice::ReadWrite))
            return 1;
    } else {
        fd = ::open(argv[2], O_RDWR | O_NOCTTY);
        if (fd < 0 || ::ioctl(fd, TIOCEXCL) != 0)
            return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {}
    if (fd >= 0)
        ::close(fd);
    return 0;
}

}  // namespace

class TestPortHelp : public QObject {
    Q_OBJECT
private slots:
    void missingPortSaysUnplugged()
    {
        Rig rig;
        const QString text = openFailureText(rig, u"/dev/ttyUSB-pelmora-gone"_s);
        QVERIFY2(text.startsWith(u"Could not open device /dev/ttyUSB-pelmora-gone\n\n"
                                 "The port /dev/ttyUSB-pelmora-gone does not exist."_s),
                 qPrintable(text));
        QVERIFY2(text.contains(u"the adapter may be unplugged"_s), qPrintable(text));
    }

    // The device file of the pseudo-terminal gets the owner, group and mode
    // of a real adapter; the user "nobody" opens it.
    void permissionDeniedSaysWhatToDo_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("says");
        QTest::newRow("not in the group")
            << u"dialout"_s << 0660
            << QStringList{
                   u"is open to the group \"dialout\", and the user \"nobody\" is not in that group"_s,
                   u"\n\n    sudo usermod -aG dialout nobody\n\n"_s, u"log out and log in again"_s};
        // nogroup is nobody's primary group: given at login, missing here.
        QTest::newRow("in the group since the last login")
            << u"nogroup"_s << 0660
            << QStringList{u"the user \"nobody\" is in that group, but not yet in this login session"_s,
                           u"Log out and log in again"_s};
        QTest::newRow("open to its owner only")
            << u"root"_s << 0600
            << QStringList{u"belongs to the user \"root\" and the group \"root\" (mode 0600), "
                           "and the user \"nobody\" may not use it"_s};
    }
    void permissionDeniedSaysWhatToDo()
    {
        QFETCH(QString, group);
        QFETCH(int, mode);
        QFETCH(QStringList, says);
        if (::geteuid() != 0)
            QSKIP("needs root, to give the device file away and to act as another user");
        Rig rig;
        const QByteArray device = rig.device.path().toLocal8Bit();
        QCOMPARE(::chown(device.constData(), 0, groupId(group.toLatin1().constData())), 0);
        QCOMPARE(::chmod(device.constData(), mode), 0);

        QString text;
        {
            RunAs nobody(65534);
            QVERIFY(nobody.ok());
            text = openFailureText(rig, rig.device.path());
        }
        QVERIFY2(text.startsWith(u"Could not open device "_s + rig.device.path()
                                 + u"\n\nPermission denied: "_s),
                 qPrintable(text));
        for (const QString &part : says)
            QVERIFY2(text.contains(part), qPrintable(text));
        QVERIFY(rig.modals.unexpected.isEmpty());
    }

    void portHeldByAnotherProgram_data()
    {
        QTest::addColumn<QString>("holdMode");
        QTest::addColumn<QString>("says");
        QTest::newRow("lock file names it")
            << u"--hold-port"_s
            << u"The port is in use by another program: tst_port_help (process %1). "
               "Close the port there, then open it here again."_s;
        // Root may open a port that another program holds for itself.
        QTest::newRow("no lock file, as a user")
            << u"--hold-port-exclusive"_s
            << u"The port is in use by another program (Device or resource busy). "
               "Close the port there, then open it here again."_s;
    }
    void portHeldByAnotherProgram()
    {
        QFETCH(QString, holdMode);
        QFETCH(QString, says);
        const bool asUser = holdMode == u"--hold-port-exclusive"_s;
        if (asUser && ::geteuid() != 0)
            QSKIP("needs root, to act as another user");
        Rig rig;
        QCOMPARE(::chmod(rig.device.path().toLocal8Bit().constData(), 0666), 0);
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(), {holdMode, rig.device.path()});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine(), QByteArray("held\n"));

        QString text;
        {
            std::optional<RunAs> user;
            if (asUser)
                QVERIFY(user.emplace(65534).ok());
            text = openFailureText(rig, rig.device.path());
        }
        QCOMPARE(text, u"Could not open device "_s + rig.device.path() + u"\n\n"_s
                           + says.arg(holder.processId()));

        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(rig.open(), StateRequestBytes);  // free again
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArrayView(argv[1]).startsWith("--hold-port"))
        return holdPort(argc, argv);
    QApplication app(argc, argv);
    TestPortHelp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_port_help.moc"
