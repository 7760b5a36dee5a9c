// What our writer produces must open in other word processors with the same words.
// LibreOffice converts each written file to text; the test is skipped where it is not
// installed.
#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_writer.h"
#include "support/libre_office.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace bw {
namespace {


// name is both the file name and the key that matches each converted text with its expected text.
// build fills an empty document. codePage is passed to RtfWriter and is 1252 unless a sample sets
// another.
struct Sample
{
    QString name;
    std::function<void(QTextCursor &)> build;
    int codePage = 1252;
};

// Called once to write the files and once to check them, so both calls must give the same names.
QList<Sample> samples()
{
    return {
        {QStringLiteral("formats"),
         [](QTextCursor &c) {
             // Bold, a yellow background, and a font family with a point size. LibreOffice must
             // still read the same words through all of them.
             QTextCharFormat bold, highlight, courier;
             bold.setFontWeight(QFont::Bold);
             highlight.setBackground(QColor(255, 255, 0));
             courier.setFontFamilies({QStringLiteral("Courier New")});
             courier.setFontPointSize(9);
             c.insertText(QStringLiteral("Plain words then "));
             c.insertText(QStringLiteral("bold words"), bold);
             // An empty format, so " and " carries no bold.
             c.insertText(QStringLiteral(" and "), QTextCharFormat());
             c.insertText(QStringLiteral("highlighted words"), highlight);
             QTextBlockFormat centred;
             centred.setAlignment(Qt::AlignHCenter);
             // Starts a second, centred paragraph, and resets the character format.
             c.insertBlock(centred, QTextCharFormat());
             c.insertText(QStringLiteral("centred paragraph in "));
             c.insertText(QStringLiteral("typewriter"), courier);
         }},
        {QStringLiteral("unicode"),
         [](QTextCursor &c) {
             // Text given as UTF-8 escape bytes. The writer must encode each character the code
             // page cannot hold so that LibreOffice reads the same characters back.
             c.insertText(QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                            "e aus K\xc3\xb6ln, "
                                            "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 "
                                            "\xe4\xb8\xad\xe6\x96\x87 "
                                            "\xce\xb1\xce\xb2\xce\xb3 caf\xc3\xa9 "
                                            "\xe2\x82\xac"
                                            "5 smile\xf0\x9f\x98\x80"
                                            "face"));
         }},
        // Double-byte fallbacks (\uc2) must not eat the text that follows them.
        {QStringLiteral("japanese"),
         [](QTextCursor &c) {
             c.insertText(QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e and "
                                            "\xe3\x81\x8b\xe3\x81\xaa text caf\xc3\xa9 "
                                            "\xd0\x96 end"));
         },
         932},
        {QStringLiteral("lists"),
         [](QTextCursor &c) {
             c.insertText(QStringLiteral("Before the list"));
             QTextListFormat numbered;
             numbered.setStyle(QTextListFormat::ListDecimal);
             c.insertBlock();
             // insertList turns the new block into the first item of a decimal list. The next
             // insertBlock adds "beta item" to the same list.
             c.insertList(numbered);
             c.insertText(QStringLiteral("alpha item"));
             c.insertBlock();
             c.insertText(QStringLiteral("beta item"));
             QTextListFormat bullets;
             bullets.setStyle(QTextListFormat::ListDisc);
             // Indent 2 with createList puts "nested gamma" in a second, deeper list.
             bullets.setIndent(2);
             c.insertBlock();
             c.createList(bullets);
             c.insertText(QStringLiteral("nested gamma"));
             // A plain block format takes the last paragraph out of the list.
             c.insertBlock(QTextBlockFormat());
             c.insertText(QStringLiteral("After the list"));
         }},
        {QStringLiteral("tables"),
         [](QTextCursor &c) {
             c.insertText(QStringLiteral("Table follows"));
             // The table goes in after "Table follows".
             QTextTable *table = c.insertTable(2, 3);
             const QStringList words{QStringLiteral("north"), QStringLiteral("east"),
                                     QStringLiteral("south"), QStringLiteral("west"),
                                     QStringLiteral("up"),    QStringLiteral("down")};
             for (int i = 0; i < 6; ++i)
                 table->cellAt(i / 3, i % 3).firstCursorPosition().insertText(words[i]);
             // Merges row 1, column 1 with the cell to its right, so "down" ends up in the merged
             // cell.
             table->mergeCells(1, 1, 1, 2);
             // The inner table goes at the end of the first cell, after "north".
             QTextTable *inner = table->cellAt(0, 0).lastCursorPosition().insertTable(1, 2);
             inner->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("inner1"));
             inner->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("inner2"));
             // After the table, so "Table done" follows it.
             c.movePosition(QTextCursor::End);
             c.insertText(QStringLiteral("Table done"));
         }},
        {QStringLiteral("links_and_pictures"),
         [](QTextCursor &c) {
             QTextCharFormat link;
             link.setAnchor(true);
             link.setAnchorHref(QStringLiteral("https://example.org/page"));
             c.insertText(QStringLiteral("Visit "));
             c.insertText(QStringLiteral("our site"), link);
             c.insertText(QStringLiteral(" today"), QTextCharFormat());
             richtext::Picture picture;
             // Only the data is set; the picture type is left at its default.
             picture.data =
                 test::readFileBytes(QStringLiteral(BRANCHWISE_FIXTURES "/rtf/pic1.png"));
             c.insertImage(richtext::addPicture(*c.document(), picture));
             c.insertText(QStringLiteral(" after picture"));
         }},
    };
}

TEST(RtfInterop, LibreOfficeReadsTheSameWords)
{
    // An empty path means LibreOffice was not found, and the test is skipped.
    const QString soffice = test::findLibreOffice();
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList files;
    QMap<QString, QString> expectedText;
    for (const Sample &sample : samples()) {
        QTextDocument document;
        QTextCursor cursor(&document);
        sample.build(cursor);
        const QString path = dir.filePath(sample.name + QStringLiteral(".rtf"));
        // Each expected text is the plain text of the same document that was written.
        ASSERT_TRUE(test::writeFileBytes(path, RtfWriter(sample.codePage).write(document)));
        files.append(path);
        expectedText.insert(sample.name, document.toPlainText());
    }

    QString errors;
    // A single conversion call turns every written file into UTF-8 text in the same directory.
    ASSERT_TRUE(test::convertWithLibreOffice(soffice, dir.path(), QStringLiteral("txt:Text (encoded):UTF8"),
                                             files, errors))
        << errors.toStdString();
    for (const Sample &sample : samples()) {
        SCOPED_TRACE(sample.name.toStdString());
        // Finds each converted file by the sample's name.
        const QString text = test::convertedText(dir.path(), sample.name, QStringLiteral(".txt"));
        ASSERT_FALSE(text.isEmpty()) << "no text from LibreOffice: " << errors.toStdString();
        // Both sides go through libreOfficeWords, so only what that function keeps is compared.
        EXPECT_EQ(test::libreOfficeWords(text), test::libreOfficeWords(expectedText.value(sample.name)))
            << text.toStdString();
    }
}

} // namespace
} // namespace bw
