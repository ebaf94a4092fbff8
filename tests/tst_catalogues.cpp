// The catalogues in translations/ are complete: lupdate, run over the
// sources as the build runs it, finds no new text, none unfinished and none
// that the sources no longer hold.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// Paths are relative to the source root, which complete() makes lupdate's working directory. Text
// in a directory not listed here goes unseen, or is reported as obsolete if a catalogue already
// holds it.
const QStringList SourceDirs = {u"src/app"_s,  u"src/console"_s, u"src/decode"_s,
                                u"src/link"_s, u"src/pages"_s,   u"src/session"_s};

// Both lists use the same "context: source" keys, so entries from two catalogues can be compared
// as plain strings.
struct Catalogue {
    QStringList messages;    // "context: source", in order
    QStringList unfinished;  // those without a whole translation
};

// Streams through the file once, remembering the latest context and source until a message's end
// tag files them. A file that can't be opened gives an empty catalogue.
Catalogue read(const QString &path)
{
    Catalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return catalogue;
    QXmlStreamReader xml(&file);
    QString context, source;
    bool numerus = false, finished = true;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement() && name == u"name") {
            context = xml.readElementText();
        } else if (xml.isStartElement() && name == u"message") {
            numerus = xml.attributes().value(u"numerus"_s) == u"yes";
        } else if (xml.isStartElement() && name == u"source") {
            source = xml.readElementText();
        } else if (xml.isStartElement() && name == u"translation") {
            // Unfinished, vanished or obsolete ones carry a type.
            finished = xml.attributes().value(u"type"_s).isEmpty();
            // A plural message holds its text in numerusform children, and readElementText()
            // raises an error on child elements by default. So numerus is tested first, and the
            // forms are checked one by one below.
            if (!numerus && xml.readElementText().isEmpty())
                finished = false;
        } else if (xml.isStartElement() && name == u"numerusform") {
            // One empty form is enough to make the whole message unfinished.
            if (xml.readElementText().isEmpty())
                finished = false;
        } else if (xml.isEndElement() && name == u"message") {
            const QString key = context + u": "_s + source;
            catalogue.messages << key;
            if (!finished)
                catalogue.unfinished << key;
        }
    }
    // An XML error also ends the loop, so the messages read before it are still returned.
    if (xml.hasError())
        qWarning("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return catalogue;
}

}  // namespace

class TestCatalogues : public QObject {
    Q_OBJECT
private slots:
    void complete_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("Polish") << u"pelmora-tools_pl.ts"_s << QStringList();
        // With -pluralonly lupdate keeps only messages that have plural forms, so ordinary English
        // texts are not expected here.
        QTest::newRow("English plural forms")
            << u"pelmora-tools_en.ts"_s << QStringList{u"-pluralonly"_s};
    }

    void complete()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        const QString original = QStringLiteral(PELMORA_SOURCE_DIR "/translations/") + name;
        QTemporaryDir dir;
        // lupdate rewrites the file it is given, so it works on a copy and the original stays as
        // the "before" side.
        const QString copy = dir.filePath(name);
        QVERIFY2(QFile::copy(original, copy), qPrintable(u"no catalogue at "_s + original));

        QProcess lupdate;
        lupdate.setWorkingDirectory(QStringLiteral(PELMORA_SOURCE_DIR));
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        // -no-obsolete drops entries whose text has left the sources, which is how the comparison
        // below can find them.
        lupdate.start(QStringLiteral(PELMORA_LUPDATE),
                      QStringList{u"-locations"_s, u"none"_s, u"-no-obsolete"_s} + options + SourceDirs
                          + QStringList{u"-ts"_s, copy});
        QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not end within two minutes");
        const QByteArray said = lupdate.readAll();
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 said.constData());

        const Catalogue before = read(original);
        const Catalogue after = read(copy);
        // One reworded text can add three entries: the new wording as new and as unfinished, the
        // old one as obsolete.
        QStringList problems;
        for (const QString &m : after.messages) {
            if (!before.messages.contains(m))
                problems << u"new: "_s + m;
        }
        for (const QString &m : after.unfinished)
            problems << u"unfinished: "_s + m;
        for (const QString &m : before.messages) {
            if (!after.messages.contains(m))
                problems << u"obsolete: "_s + m;
        }
        // Two empty catalogues would show no differences and pass without this check.
        QVERIFY2(!after.messages.isEmpty(), "lupdate left no message in the catalogue");
        for (const QString &problem : problems)
            qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(),
                 qPrintable(u"%1 of %2 messages are new, unfinished or obsolete, listed above"_s
                                .arg(problems.size())
                                .arg(after.messages.size())));
    }
};

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
