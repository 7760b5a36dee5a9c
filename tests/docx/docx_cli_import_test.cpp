// branchwise-cli import reads .docx files through the DOCX reader.
#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace bw::test {
namespace {

TEST(DocxCliImport, ImportsTheDocumentsTextAndRefusesADamagedOne)
{
    // Everything is done in a throwaway folder, so the document file and the copied source are
    // removed afterwards.
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("notes.bwn"));
    const QString source = dir.filePath(QStringLiteral("Garden lists.docx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRANCHWISE_FIXTURES "/docx/lists.libreoffice.docx"), source));
    ASSERT_EQ(runCli({"import", doc, source}).exitCode, 0);
    // The import adds one node named after the source file without its extension, with the spaces
    // in the name kept.
    EXPECT_EQ(QString::fromUtf8(runCli({"tree", doc}).out), QStringLiteral("0\t0\tGarden lists\n"));
    const QString text = QString::fromUtf8(runCli({"show", doc, "0", "--text"}).out);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Shopping list:\n"))) << text.toStdString();
    // The nested list item comes out with a tab before its text.
    EXPECT_TRUE(text.contains(QStringLiteral("\tConference\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("After the lists."))) << text.toStdString();

    const QByteArray before = readFileBytes(doc);
    const QString damaged = dir.filePath(QStringLiteral("damaged.docx"));
    // The file starts with the zip signature but is not a real package.
    ASSERT_TRUE(writeFileBytes(damaged, QByteArray("PK\x03\x04 not really a zip")));
    const ProcessResult refused = runCli({"import", doc, damaged});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("DOCX")) << refused.err.toStdString();
    // A refused import must leave the document file byte for byte unchanged.
    EXPECT_EQ(readFileBytes(doc), before);
}

} // namespace
} // namespace bw::test
