// What our writer produces must open in other programs with the same content.
// LibreOffice converts each written file to text and to HTML; python-docx lists its
// paragraphs and table cells. Each test is skipped where its program is missing.
#include "core/richtext/docx_writer.h"
#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_reader.h"
#include "support/libre_office.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <functional>

#include <gtest/gtest.h>

namespace bw {
namespace {

const QString kSystemPython = QStringLiteral("/usr/bin/python3");

struct Sample
{
    QString name;
    std::function<void(QTextCursor &)> build;
};

QTextCharFormat linkTo(const QString &target)
{
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(target);
    return link;
}

QList<Sample> samples()
{
    return {
        {QStringLiteral("formats"),
         [](QTextCursor &c) {
             QTextCharFormat bold, highlight, courier;
             bold.setFontWeight(QFont::Bold);
             highlight.setBackground(QColor(255, 255, 0));
             courier.setFontFamilies({QStringLiteral("Courier New")});
             courier.setFontPointSize(9);
             c.insertText(QStringLiteral("Plain words then "));
             c.insertText(QStringLiteral("bold words"), bold);
             c.insertText(QStringLiteral(" and "), QTextCharFormat());
             c.insertText(QStringLiteral("highlighted words"), highlight);
             QTextBlockFormat centred;
             centred.setAlignment(Qt::AlignHCenter);
             c.insertBlock(centred, QTextCharFormat());
             c.insertText(QString::fromUtf8("centred caf\xc3\xa9 \xd0\x9f\xd1\x80\xd0\xb8 "
                                            "\xe4\xb8\xad\xe6\x96\x87 in "));
             c.insertText(QStringLiteral("typewriter"), courier);
         }},
        {QStringLiteral("lists"),
         [](QTextCursor &c) {
             c.insertText(QStringLiteral("Before the list"));
             QTextListFormat numbered;
             numbered.setStyle(QTextListFormat::ListDecimal);
             c.insertBlock();
             c.insertList(numbered);
             c.insertText(QStringLiteral("alpha item"));
             c.insertBlock();
             c.insertText(QStringLiteral("beta item"));
             QTextListFormat bullets;
             bullets.setStyle(QTextListFormat::ListDisc);
             bullets.setIndent(2);
             c.insertBlock();
             c.createList(bullets);
             c.insertText(QStringLiteral("nested gamma"));
             c.insertBlock(QTextBlockFormat());
             c.insertText(QStringLiteral("After the list"));
         }},
        {QStringLiteral("tables"),
         [](QTextCursor &c) {
             c.insertText(QStringLiteral("Table follows"));
             QTextTable *table = c.insertTable(2, 3);
             const QStringList words{QStringLiteral("north"), QStringLiteral("east"),
                                     QStringLiteral("south"), QStringLiteral("west"),
                                     QStringLiteral("up"),    QStringLiteral("down")};
             for (int i = 0; i < 6; ++i)
                 table->cellAt(i / 3, i % 3).firstCursorPosition().insertText(words[i]);
             table->mergeCells(1, 1, 1, 2);
             c.movePosition(QTextCursor::End);
             c.insertText(QStringLiteral("Table done"));
         }},
        {QStringLiteral("links_and_pictures"),
         [](QTextCursor &c) {
             c.insertText(QStringLiteral("Visit "));
             c.insertText(QStringLiteral("our site"), linkTo(QStringLiteral("https://example.org/page")));
             c.insertText(QStringLiteral(" today"), QTextCharFormat());
             richtext::Picture picture;
             picture.data = test::readFileBytes(QStringLiteral(BRANCHWISE_FIXTURES "/rtf/pic1.png"));
             picture.displaySize = QSizeF(64, 48);
             c.insertImage(richtext::addPicture(*c.document(), picture));
             c.insertText(QStringLiteral(" after picture"));
         }},
    };
}

// The samples written into `dir`, with each sample's document kept for comparison.
struct WrittenSamples
{
    QStringList files;
    QMap<QString, std::shared_ptr<QTextDocument>> documents;
};

// The built samples, and what the RTF reader makes of the RTF fixtures that other word
// processors wrote: real documents' lists, tables and pictures.
WrittenSamples writeSamples(const QTemporaryDir &dir)
{
    WrittenSamples written;
    const auto add = [&](const QString &name, const std::shared_ptr<QTextDocument> &document) {
        const QString path = dir.filePath(name + QStringLiteral(".docx"));
        EXPECT_TRUE(DocxWriter().writeFile(*document, path));
        written.files.append(path);
        written.documents.insert(name, document);
    };
    for (const Sample &sample : samples()) {
        auto document = std::make_shared<QTextDocument>();
        QTextCursor cursor(document.get());
        sample.build(cursor);
        add(sample.name, document);
    }
    const QDir fixtures(QStringLiteral(BRANCHWISE_FIXTURES "/rtf"));
    for (const QString &file : fixtures.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name)) {
        auto document = std::make_shared<QTextDocument>();
        RtfReader().read(test::readFileBytes(fixtures.filePath(file)), *document);
        add(QStringLiteral("rtf_") + QFileInfo(file).completeBaseName().replace(QLatin1Char('.'), QLatin1Char('_')),
            document);
    }
    return written;
}

TEST(DocxInterop, LibreOfficeReadsTheSameWordsAndStructure)
{
    const QString soffice = test::findLibreOffice();
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const WrittenSamples written = writeSamples(dir);
    QString errors;
    ASSERT_TRUE(test::convertWithLibreOffice(soffice, dir.path(), QStringLiteral("txt:Text (encoded):UTF8"),
                                       written.files, errors))
        << errors.toStdString();
    ASSERT_TRUE(test::convertWithLibreOffice(soffice, dir.path(), QStringLiteral("html"), written.files, errors))
        << errors.toStdString();

    for (auto it = written.documents.cbegin(); it != written.documents.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QString text = test::convertedText(dir.path(), it.key(), QStringLiteral(".txt"));
        ASSERT_FALSE(text.isEmpty()) << "no text from LibreOffice: " << errors.toStdString();
        EXPECT_EQ(test::libreOfficeWords(text), test::libreOfficeWords((*it)->toPlainText())) << text.toStdString();
    }

    // What the HTML shows of the structure LibreOffice understood.
    const auto html = [&dir](const char *name) {
        return test::convertedText(dir.path(), QLatin1String(name), QStringLiteral(".html"));
    };
    const QString formats = html("formats");
    EXPECT_TRUE(formats.contains(QRegularExpression(QStringLiteral("<b>bold words</b>|<strong>bold words"))))
        << formats.toStdString();
    const QString lists = html("lists");
    EXPECT_TRUE(lists.contains(QStringLiteral("<ol"))) << lists.toStdString();
    EXPECT_TRUE(lists.contains(QStringLiteral("<ul"))) << lists.toStdString();
    EXPECT_EQ(lists.count(QStringLiteral("<li")), 3) << lists.toStdString();
    const QString tables = html("tables");
    EXPECT_EQ(tables.count(QStringLiteral("<table")), 1);
    EXPECT_EQ(tables.count(QStringLiteral("<tr")), 2);
    EXPECT_TRUE(tables.contains(QRegularExpression(QStringLiteral("colspan=\"?2"))))
        << tables.toStdString();
    const QString links = html("links_and_pictures");
    EXPECT_TRUE(links.contains(QStringLiteral("href=\"https://example.org/page\"")))
        << links.toStdString();
    EXPECT_TRUE(links.contains(QStringLiteral("<img"))) << links.toStdString();
}

// Lists a DOCX's body paragraphs and its tables' cells (row by row, a merged cell in
// every grid place it covers, as python-docx gives them) as JSON. A paragraph's text
// is gathered from all its w:t, w:tab and w:br: Paragraph.text of python-docx before
// 1.0 (Debian 12 has 0.8) leaves out the text of hyperlinks.
const char *const kPythonDocxScript = R"(
import json, sys
import docx
from docx.oxml.ns import qn
PIECES = {qn("w:tab"): "\t", qn("w:br"): "\n"}
def text(paragraph):
    return "".join(e.text or "" if e.tag == qn("w:t") else PIECES.get(e.tag, "")
                   for e in paragraph._p.iter())
document = docx.Document(sys.argv[1])
print(json.dumps({
    "paragraphs": [text(p) for p in document.paragraphs],
    "tables": [[[cell.text for cell in row.cells] for row in table.rows]
               for table in document.tables],
}))
)";

QStringList bodyParagraphs(const QTextDocument &document)
{
    QStringList paragraphs;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (!it.currentFrame()) {
            QString text = it.currentBlock().text();
            text.remove(QChar::ObjectReplacementCharacter);
            paragraphs.append(text.replace(QChar::LineSeparator, u'\n'));
        }
    }
    return paragraphs;
}

// python-docx gives a cell's own paragraphs, one a line; nested tables have none.
QString cellText(const QTextTableCell &cell)
{
    QStringList paragraphs;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (!it.currentFrame()) {
            QString text = it.currentBlock().text();
            text.remove(QChar::ObjectReplacementCharacter);
            paragraphs.append(text.replace(QChar::LineSeparator, u'\n'));
        }
    }
    return paragraphs.join(u'\n');
}

QJsonArray tableCells(const QTextDocument &document)
{
    QJsonArray tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        const auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        QJsonArray rows;
        for (int row = 0; row < table->rows(); ++row) {
            QJsonArray cells;
            for (int column = 0; column < table->columns(); ++column) {
                cells.append(cellText(table->cellAt(row, column)));
            }
            rows.append(cells);
        }
        tables.append(rows);
    }
    return tables;
}

TEST(DocxInterop, PythonDocxListsTheSameParagraphsAndCells)
{
    if (!QFile::exists(kSystemPython) ||
        test::runProcess(kSystemPython, {QStringLiteral("-c"), QStringLiteral("import docx")}).exitCode != 0)
        GTEST_SKIP() << "python-docx (Debian package python3-docx) is not installed";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const WrittenSamples written = writeSamples(dir);
    for (auto it = written.documents.cbegin(); it != written.documents.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const test::ProcessResult result = test::runProcess(
            kSystemPython, {QStringLiteral("-c"), QLatin1String(kPythonDocxScript),
                            dir.filePath(it.key() + QStringLiteral(".docx"))});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QJsonObject listed = QJsonDocument::fromJson(result.out).object();
        const QTextDocument &document = **it;

        QStringList paragraphs;
        for (const QJsonValue &paragraph : listed.value(QStringLiteral("paragraphs")).toArray())
            paragraphs.append(paragraph.toString());
        EXPECT_EQ(paragraphs, bodyParagraphs(document));
        EXPECT_EQ(QJsonDocument(listed.value(QStringLiteral("tables")).toArray()).toJson(QJsonDocument::Compact).toStdString(),
                  QJsonDocument(tableCells(document)).toJson(QJsonDocument::Compact).toStdString());
    }
}

} // namespace
} // namespace bw
