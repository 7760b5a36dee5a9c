// What the DOCX writer writes, the DOCX reader reads back as the same document, and
// writing that again gives the same bytes; a body read from RTF keeps, through DOCX,
// everything the RTF codec keeps.
#include "core/richtext/docx_reader.h"
#include "core/richtext/docx_writer.h"
#include "core/richtext/rtf_reader.h"
#include "core/richtext/rtf_writer.h"
#include "support/document_description.h"
#include "support/editor_documents.h"
#include "support/test_support.h"

#include <QDir>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::describeDocument;

std::unique_ptr<QTextDocument> readDocx(const QByteArray &docx)
{
    auto document = test::editorDocument();
    DocxReader reader;
    EXPECT_TRUE(reader.read(docx, *document)) << reader.errorString().toStdString();
    return document;
}

// Descriptions run to thousands of lines: the first line that differs, with the lines
// around it, says more than both in full.
std::string firstDifference(const QString &expected, const QString &actual)
{
    const QStringList a = expected.split(QLatin1Char('\n'));
    const QStringList b = actual.split(QLatin1Char('\n'));
    qsizetype line = 0;
    while (line < a.size() && line < b.size() && a[line] == b[line])
        ++line;
    if (line == a.size() && line == b.size())
        return {};
    QString report = QStringLiteral("first difference at line %1\n").arg(line + 1);
    for (qsizetype i = std::max<qsizetype>(0, line - 3); i < line; ++i)
        report += QStringLiteral("   ") + a[i] + QLatin1Char('\n');
    report += QStringLiteral(" - ") + a.value(line, QStringLiteral("(end)")) + QLatin1Char('\n');
    report += QStringLiteral(" + ") + b.value(line, QStringLiteral("(end)")) + QLatin1Char('\n');
    return report.toStdString();
}

// The document read back describes the same, and its package has the same bytes.
void expectRoundTrip(const QTextDocument &original)
{
    const DocxWriter writer(test::kEditorFont);
    const QByteArray written = writer.write(original);
    ASSERT_FALSE(written.isEmpty());
    const auto read = readDocx(written);
    EXPECT_EQ(firstDifference(describeDocument(original), describeDocument(*read)), "");
    // Compared as a Boolean: a zip's bytes printed in full would bury the difference above.
    EXPECT_TRUE(writer.write(*read) == written) << "the second package differs from the first";
}

TEST(DocxRoundTrip, EditorDocumentsReadBackTheSameAndWriteTheSameBytes)
{
    for (const test::EditorSample &sample : test::editorSamples()) {
        SCOPED_TRACE(sample.name);
        const auto original = test::editorDocument();
        QTextCursor cursor(original.get());
        sample.build(cursor);
        expectRoundTrip(*original);
    }
}

TEST(DocxRoundTrip, RandomDocumentsReadBackTheSameAndWriteTheSameBytes)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        const auto original = test::editorDocument();
        QTextCursor cursor(original.get());
        test::buildRandomDocument(cursor, seed, 25);
        expectRoundTrip(*original);
        if (testing::Test::HasFailure())
            break;
    }
}

// An entry's body exported to DOCX and imported again: its RTF is what it was.
TEST(DocxRoundTrip, RtfBodiesLoseNothingThroughDocx)
{
    const QString folder = QStringLiteral(BRANCHWISE_FIXTURES "/rtf");
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.rtf")});
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        auto fromRtf = test::editorDocument();
        RtfReader rtfReader;
        ASSERT_TRUE(rtfReader.read(test::readFileBytes(folder + QLatin1Char('/') + name), *fromRtf));

        const auto throughDocx = readDocx(DocxWriter(test::kEditorFont).write(*fromRtf));
        EXPECT_EQ(RtfWriter(1252).write(*throughDocx).toStdString(),
                  RtfWriter(1252).write(*fromRtf).toStdString());
    }
}

} // namespace
} // namespace bw
