// LibreOffice opens every file that Export All writes as DOCX and HTML and finds the
// entry's words in it. Skipped where LibreOffice is missing.
#include "core/document/outline.h"
#include "core/exchange/entry_export.h"
#include "core/exchange/folder_export.h"
#include "core/richtext/content_exchange.h"
#include "core/richtext/rich_text_properties.h"
#include "support/editor_documents.h"
#include "support/corpus_words.h"
#include "support/libre_office.h"

#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(ExchangeInterop, LibreOfficeReadsEveryExportedDocxAndHtmlWithTheEntrysWords)
{
    // An empty path means soffice was not found, so the test is skipped rather than failed.
    const QString soffice = test::findLibreOffice();
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";

    Outline outline;
    // One entry per editor sample, titled with the sample's name, with the body stored as the
    // editor would store it.
    for (const test::EditorSample &sample : test::editorSamples()) {
        auto document = test::editorDocument();
        QTextCursor cursor(document.get());
        sample.build(cursor);
        outline.appendEntry(nullptr, QString::fromLatin1(sample.name))
            ->setContentLines(editorContentToLines(*document));
    }
    ASSERT_GT(outline.count(), 3);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString exported = QDir(dir.path()).filePath(QStringLiteral("exported"));
    ASSERT_TRUE(QDir().mkpath(exported));
    const QFont font = defaultExportFont();
    // Both formats go into the same folder. The count of twice the entries shows that each entry
    // wrote one file of each.
    for (ExportFormat format : {ExportFormat::Docx, ExportFormat::Html}) {
        const FolderExportResult result = exportToFolder(outline, exported, format, font);
        ASSERT_FALSE(result.failed()) << result.errorString.toStdString();
    }
    QStringList files;
    for (const QFileInfo &info : QDir(exported).entryInfoList(QDir::Files, QDir::Name))
        files << info.absoluteFilePath();
    ASSERT_EQ(files.size(), 2 * outline.count());

    for (const char *extension : {"docx", "html"}) {
        SCOPED_TRACE(extension);
        // One run per format: each run's text files are named after their sources.
        QTemporaryDir work;
        // LibreOffice names each text file after its source, so converting DOCX and HTML together
        // would give two files of the same name for one entry. The formats are therefore run
        // separately, each into its own work folder.
        QStringList ofFormat = files.filter(QStringLiteral(".") + QLatin1String(extension));
        QString errors;
        ASSERT_TRUE(test::convertWithLibreOffice(soffice, work.path(), QStringLiteral("txt:Text (encoded):UTF8"),
                                                 ofFormat, errors))
            << errors.toStdString();
        for (int i = 0; i < outline.count(); ++i) {
            const Entry &entry = *outline.entryAt(i);
            SCOPED_TRACE(entry.title().toStdString());
            // The converted text is found by the entry's title, which is also the exported file's
            // base name.
            const QString text = test::convertedText(work.path(), entry.title(), QStringLiteral(".txt"));
            ASSERT_FALSE(text.isEmpty()) << "LibreOffice made no text: " << errors.toStdString();
            const auto document = entryDocument(entry, font);
            // A no-break space separates words as any space does. List markers aside:
            // HTML has no "a)" numbering, a browser and LibreOffice show "a.".
            auto words = [](QString text) {
                // Words such as "a)", "(1)" or "12." are treated as list markers and dropped from
                // both sides. This way the two numbering styles compare equal.
                static const QRegularExpression marker(QStringLiteral(R"(^\(?[A-Za-z0-9]{1,4}[.)]$)"));
                QStringList list = test::libreOfficeWords(text.replace(QChar(0xA0), QLatin1Char(' ')));
                list.removeIf([](const QString &word) { return marker.match(word).hasMatch(); });
                return list;
            };
            // The expected words come from entryDocument, the same rendering the exports start
            // from.
            test::expectSameWords(entry.title(), words(text), words(richtext::documentPlainText(*document)));
        }
    }
}

} // namespace
} // namespace bw
