// What a COM port that would not open tells a Windows user.
#include "link/open_failure_core.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The enum can be a column type of the test table, and be read back with QFETCH, only once it is
// known to the meta-type system.
Q_DECLARE_METATYPE(OpenError)

class TestOpenFailureCore : public QObject {
    Q_OBJECT
private slots:
    void windowsAdvice_data()
    {
        QTest::addColumn<OpenError>("error");
        QTest::addColumn<QString>("advice");
        // Denied and NotFound get advice of their own, and the system's message passed along with
        // them does not appear in it.
        QTest::newRow("in use")
            << OpenError::Denied
            << u"COM3 is in use by another program: close other terminal programs and try again. "
               "(Windows: access denied.)"_s;
        QTest::newRow("unplugged")
            << OpenError::NotFound
            << u"COM3 does not exist. If the device is connected through a USB adapter, the "
               "adapter may be unplugged or its driver missing: plug it in, look for its COM "
               "number in Device Manager under \"Ports (COM & LPT)\", then choose that port."_s;
        // With no advice for this case, the system's message is returned unchanged, even without
        // the port name.
        QTest::newRow("other: Windows' own words")
            << OpenError::Other << u"The semaphore timeout period has expired."_s;
    }
    void windowsAdvice()
    {
        QFETCH(OpenError, error);
        QFETCH(QString, advice);
        // Each row passes the same system message, so the error alone decides which text comes
        // back.
        const QString text = windowsOpenFailure(u"COM3"_s, error,
                                                u"The semaphore timeout period has expired."_s);
        QCOMPARE(text, advice);
        // No Linux advice on Windows.
        for (const QString &word : {u"/dev"_s, u"group"_s, u"lock"_s, u"sudo"_s})
            QVERIFY2(!text.contains(word), qPrintable(word));
    }
};

QTEST_APPLESS_MAIN(TestOpenFailureCore)
#include "tst_core_open_failure.moc"
