// The test kit's dialog answers: a file dialog is answered whatever has the
// focus and whatever the dialog had chosen, and an answer that cannot work
// ends with a warning naming the dialog, in seconds.
#include "modals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A save dialog of Qt's own, shown and active, as the program opens one.
static void showSaveDialog(QFileDialog &dialog, const QString &folder)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setWindowTitle(u"Save console"_s);
    dialog.setDirectory(folder);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

class TestModals : public QObject {
    Q_OBJECT
private slots:
    // The name box has the focus (where choosing a file leaves the box as
    // it is), or the dialog has chosen another file already.
    void fileDialogTakesTheTypedPath_data()
    {
        QTest::addColumn<bool>("boxFocused");
        QTest::addColumn<bool>("otherChosen");
        QTest::newRow("name box focused") << true << false;
        QTest::newRow("another file chosen") << false << true;
        QTest::newRow("both") << true << true;
    }
    void fileDialogTakesTheTypedPath()
    {
        QFETCH(bool, boxFocused);
        QFETCH(bool, otherChosen);
        QTemporaryDir dir;
        QFile other(dir.filePath(u"other.txt"_s));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QFileDialog dialog;
        showSaveDialog(dialog, dir.path());
        if (otherChosen)
            dialog.selectFile(other.fileName());
        auto *box = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(box);
        if (boxFocused) {
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
        }
        Modals modals;
        const QString path = dir.filePath(u"console.txt"_s);
        modals.expect(Modals::saveAs(path));
        QVERIFY(modals.answered());
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedFiles(), QStringList{path});
    }

    // A path the dialog cannot take (a folder, which it opens instead): the
    // dialog is closed with a warning that names it, well before a test's
    // time-out.
    void fileDialogThatStaysOpenIsRejected()
    {
        QTemporaryDir dir;
        QFileDialog dialog;
        showSaveDialog(dialog, dir.path());
        Modals modals;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"^the file dialog \"Save console\" .*stayed open"_s));
        modals.expect(Modals::saveAs(dir.path()));
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 20000);
        QVERIFY(clock.elapsed() < 15000);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // A wait for a dialog that never comes ends with the answers left.
    void answerNeverUsedIsTold()
    {
        Modals modals;
        modals.expect(Modals::press(QMessageBox::Ok));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"^1 queued answer\\(s\\) unused .*no dialog came"_s));
        QVERIFY(!modals.answered(200));
    }
};

QTEST_MAIN(TestModals)
#include "tst_modals.moc"
