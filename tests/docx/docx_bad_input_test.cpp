// Damaged and hostile packages: a clear error or a best-effort document, never a crash,
// a hang or memory out of proportion to the input.
#include "docx_package_builder.h"
#include "docx_test_helpers.h"
#include "support/test_support.h"

#include <QRandomGenerator>

namespace bw::test {
namespace {

// Fixture packages are read from the docx folder of the build's fixture directory.
QByteArray fixtureBytes(const QString &name)
{
    return readFileBytes(QStringLiteral(BRANCHWISE_FIXTURES "/docx/") + name);
}

struct Outcome
{
    bool ok = false;
    QString error;
    QString text;
};

// Reads the bytes into a new document and keeps the result flag, the error text and the plain text
// together, so each test can check all three.
Outcome readAny(const QByteArray &bytes)
{
    QTextDocument document;
    DocxReader reader;
    Outcome outcome;
    outcome.ok = reader.read(bytes, document);
    outcome.error = reader.errorString();
    outcome.text = richtext::documentPlainText(document);
    return outcome;
}

// Wraps the given XML as the main document part of a minimal package. The package's only
// relationship points to word/document.xml, and no content types part is added.
QByteArray docxWithDocumentPart(const QByteArray &documentXml)
{
    return buildZip({{"_rels/.rels",
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"r\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
                     {"word/document.xml", documentXml}});
}

TEST(DocxBadInput, WhatIsNoDocxPackageIsRefusedWithAReason)
{
    // A valid package, cut short below, supplies the truncated cases.
    const QByteArray truncated = fixtureBytes("tables.libreoffice.docx");
    struct Case
    {
        const char *description;
        QByteArray bytes;
    };
    // The cases fail at different steps: input that is not a zip at all, a zip without the main
    // part's relationships, a relationship to a part that is absent, a package whose main part is
    // a workbook, and packages cut in half or short by one byte.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"plain text", "just some words"},
        {"RTF", "{\\rtf1 hello}"},
        {"zip without a main part", buildZip({{"notes.txt", "hello"}})},
        {"main part missing from the zip",
         buildZip({{"_rels/.rels",
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"r\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                    "2006/relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"}})},
        {"spreadsheet package",
         buildZip({{"[Content_Types].xml",
                    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                    "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                    "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>"},
                   {"_rels/.rels",
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"r\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                    "2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
                   {"xl/workbook.xml", "<workbook/>"}})},
        {"first half of a package", truncated.left(truncated.size() / 2)},
        {"package without its last byte", truncated.chopped(1)},
    };
    for (const Case &c : cases) {
        const Outcome outcome = readAny(c.bytes);
        EXPECT_FALSE(outcome.ok) << c.description;
        EXPECT_FALSE(outcome.error.isEmpty()) << c.description;
        // A refused input must leave the document empty, not partly filled.
        EXPECT_TRUE(outcome.text.isEmpty()) << c.description;
    }
}

TEST(DocxBadInput, DtdsAndEntitiesAreRefused)
{
    // The entities nest: a is 10 characters, b repeats a 10 times and c repeats b 10 times, so &c;
    // would expand to 1000 characters of a.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body><w:p><w:r><w:t>&c;</w:t></w:r></w:p></w:body></w:document>";
    const Outcome outcome = readAny(docxWithDocumentPart(laughs));
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains("DTD")) << outcome.error.toStdString();
    // Even a partial expansion must not reach the text.
    EXPECT_FALSE(outcome.text.contains("aaaa"));
}

TEST(DocxBadInput, AZipBombStopsAtTheBudget)
{
    // A few hundred kilobytes that inflate beyond what any input of this size may.
    QByteArray body = "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                      "wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>";
    // 80 MiB of one repeated byte compresses to well under 1 MiB, as the size check below
    // requires.
    body.append(QByteArray(80 * 1024 * 1024, ' '));
    body.append("</w:t></w:r></w:p></w:body></w:document>");
    const QByteArray bomb = docxWithDocumentPart(body);
    // Frees the 80 MiB plain copy before reading, so it does not stay in memory during the read.
    body.clear();
    ASSERT_LT(bomb.size(), 1024 * 1024);
    const Outcome outcome = readAny(bomb);
    EXPECT_FALSE(outcome.ok);
    // The error must name the inflation limit, not just a parse failure.
    EXPECT_TRUE(outcome.error.contains("inflates")) << outcome.error.toStdString();
}

TEST(DocxBadInput, DeeplyNestedTablesNeitherOverflowNorLoseText)
{
    QByteArray body = "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                      "wordprocessingml/2006/main\"><w:body>";
    // The body nests 100000 levels of table, row and cell around one paragraph, then adds the
    // matching closing tags.
    constexpr int kDepth = 100000;
    for (int i = 0; i < kDepth; ++i)
        body.append("<w:tbl><w:tr><w:tc>");
    body.append("<w:p><w:r><w:t>deep</w:t></w:r></w:p>");
    for (int i = 0; i < kDepth; ++i)
        body.append("</w:tc></w:tr></w:tbl>");
    body.append("<w:p><w:r><w:t>after</w:t></w:r></w:p></w:body></w:document>");
    QTextDocument document;
    DocxReader reader;
    // The read must succeed despite the depth. Text from the innermost cell and text after all the
    // tables must both be kept, even where nesting is cut off.
    EXPECT_TRUE(reader.read(docxWithDocumentPart(body), document)) << reader.errorString().toStdString();
    const QString text = richtext::documentPlainText(document);
    EXPECT_TRUE(text.contains("deep"));
    EXPECT_TRUE(text.contains("after"));
    // Nesting stops at what word processors allow.
    EXPECT_LE(tablesIn(document.rootFrame()).size(), 16);
}

TEST(DocxBadInput, AMillionRunsReadAsOneParagraph)
{
    QByteArray body = "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                      "wordprocessingml/2006/main\"><w:body><w:p>";
    constexpr int kRuns = 1000000;
    // Each run takes at most 25 bytes, so one reservation avoids repeated growth of the roughly 25
    // MB buffer.
    body.reserve(body.size() + kRuns * 25);
    for (int i = 0; i < kRuns; ++i)
        body.append(i % 2 ? "<w:r><w:t>y</w:t></w:r>" : "<w:r><w:t>x</w:t></w:r>");
    body.append("</w:p></w:body></w:document>");
    QTextDocument document;
    DocxReader reader;
    EXPECT_TRUE(reader.read(docxWithDocumentPart(body), document));
    EXPECT_EQ(document.blockCount(), 1);
    // Each run adds one character, and a text document also counts the final paragraph separator:
    // 1000000 + 1.
    EXPECT_EQ(document.characterCount(), kRuns + 1);
}

TEST(DocxBadInput, MalformedXmlKeepsWhatCameBefore)
{
    // The second text element is closed by </w:r> instead of </w:t>, and the body and document are
    // never closed, so parsing stops inside the second paragraph.
    const Outcome outcome = readAny(docxWithDocumentPart(
        "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
        "wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>kept</w:t></w:r></w:p><w:p><w:r><w:t>"
        "cut</w:r></w:p>"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.isEmpty());
    // Text read before the error stays in the document.
    EXPECT_TRUE(outcome.text.startsWith("kept"));
}

TEST(DocxBadInput, TablePiecesOutOfPlaceKeepTheirText)
{
    // The bodies are a row directly inside a cell, a paragraph directly inside a table, a
    // vertically merged cell outside any table, and a cell that claims to span 99999 columns.
    const char *bodies[] = {
        "<w:tbl><w:tr><w:tc><w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr>"
        "<w:p><w:r><w:t>inner</w:t></w:r></w:p></w:tc></w:tr></w:tc></w:tr></w:tbl>",
        "<w:tbl><w:p><w:r><w:t>inner</w:t></w:r></w:p></w:tbl>",
        "<w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p><w:r><w:t>inner</w:t></w:r></w:p></w:tc>",
        "<w:tbl><w:tr><w:tc><w:tcPr><w:vMerge/><w:gridSpan w:val=\"99999\"/></w:tcPr>"
        "<w:p><w:r><w:t>inner</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
    };
    for (const char *body : bodies) {
        const Outcome outcome = readAny(docxWithDocumentPart(
            QByteArray("<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                       "wordprocessingml/2006/main\"><w:body>") +
            body + "</w:body></w:document>"));
        // Each of these shapes must still read as a success, and its text must appear.
        EXPECT_TRUE(outcome.ok) << body;
        EXPECT_TRUE(outcome.text.contains("inner")) << body;
    }
}

TEST(DocxBadInput, RandomAndMutatedBytesNeverCrash)
{
    // A fixed seed gives every run of the test the same inputs, so a failure can be repeated.
    QRandomGenerator random(20261213);
    const QByteArray seeds[] = {fixtureBytes("tables.libreoffice.docx"),
                                fixtureBytes("lists.pandoc.docx"),
                                fixtureBytes("images.libreoffice.docx")};
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        // Every third round builds 1 to 4095 random bytes. The odd-numbered ones among these
        // rounds start with the zip signature, so the reader gets past its first check.
        if (round % 3 == 0) {
            bytes.resize(qsizetype(random.bounded(1, 4096)));
            for (char &c : bytes)
                c = char(random.bounded(256));
            if (round % 2)
                bytes.replace(0, 4, "PK\x03\x04");
        } else {
            // The other rounds copy a real package and overwrite 1 to 19 random positions with
            // random bytes.
            bytes = seeds[round % 3];
            for (int flips = int(random.bounded(1, 20)); flips > 0; --flips)
                bytes[qsizetype(random.bounded(quint32(bytes.size())))] = char(random.bounded(256));
        }
        // The result is not checked; the test passes as long as every read returns.
        readAny(bytes);
    }
    SUCCEED();
}

} // namespace
} // namespace bw::test
