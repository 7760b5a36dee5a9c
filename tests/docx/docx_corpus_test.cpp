// Files written by LibreOffice, pandoc and python-docx: the reader must give the words
// that LibreOffice itself shows for them, in order, and keep a sample of their
// formatting, as the RTF reader does for the RTF files of the same sources.
#include "docx_test_helpers.h"

#include "core/richtext/rtf_document_tables.h"
#include "support/corpus_words.h"
#include "support/test_support.h"

#include <QDir>
#include <QTextList>

namespace bw::test {
namespace {

// Builds the path of a named file in the docx fixture folder. An empty name gives the folder
// itself.
QString fixture(const QString &name)
{
    return QStringLiteral(BRANCHWISE_FIXTURES "/docx/") + name;
}

QByteArray fixtureBytes(const QString &name)
{
    // An empty read means the fixture is missing, and the failure is reported with the file name.
    const QByteArray bytes = readFileBytes(fixture(name));
    EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
    return bytes;
}

// Uses one expected text shared by all writers of a sample if it exists, otherwise the word list
// for that writer's file. For "tables.libreoffice.docx", it looks for "tables.expected.txt" first,
// then "tables.libreoffice.expected-words.txt".
QString expectedText(const QString &file)
{
    const QString stem = file.section(u'.', 0, 0);
    const QString name = QFile::exists(fixture(stem + ".expected.txt"))
                             ? stem + ".expected.txt"
                             : file.section(u'.', 0, 1) + ".expected-words.txt";
    return utf8Text(fixtureBytes(name));
}

QStringList corpusFiles()
{
    // Files are sorted by name, so the generated test list stays the same between runs.
    return QDir(fixture(QString())).entryList({"*.docx"}, QDir::Files, QDir::Name);
}

TEST(DocxCorpus, FixturesArePresent)
{
    // Without this count, a missing fixture would only produce fewer generated tests instead of a
    // failure.
    EXPECT_EQ(corpusFiles().size(), 15);
}

class DocxCorpusFile : public testing::TestWithParam<QString>
{
};

TEST_P(DocxCorpusFile, GivesTheExpectedWordsInOrder)
{
    const QString file = GetParam();
    const auto document = readDocx(fixtureBytes(file));
    // Both sides go through the same word splitting, so only the words and their order are
    // compared, not spacing or line breaks.
    const QStringList ours = corpusWords(richtext::documentPlainText(*document));
    const QStringList expected = corpusWords(expectedText(file));
    // An empty expectation would let the comparison pass without checking anything.
    ASSERT_FALSE(expected.isEmpty());
    expectSameWords(file, ours, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, DocxCorpusFile, testing::ValuesIn(corpusFiles()),
                         [](const testing::TestParamInfo<QString> &info) {
                             // Drops ".docx" and turns the remaining dots into underscores,
                             // because test names allow only letters, digits and underscores. For
                             // example, "tables.libreoffice.docx" gives "tables_libreoffice".
                             QString name = info.param;
                             name.chop(5);
                             return name.replace(u'.', u'_').toStdString();
                         });

// --- Formatting samples -----------------------------------------------------

class DocxCorpusFormatting : public testing::TestWithParam<const char *>
{
};

TEST_P(DocxCorpusFormatting, KeepsCharacterFormatting)
{
    const auto document = readDocx(fixtureBytes(QString("formatting.%1.docx").arg(GetParam())));
    EXPECT_EQ(formatOf(*document, "bold words").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(*document, "italic words").fontItalic());
    EXPECT_TRUE(formatOf(*document, "underlined words").fontUnderline());
    EXPECT_TRUE(formatOf(*document, "struck words").fontStrikeOut());
    EXPECT_EQ(formatOf(*document, "2O").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(*document, "big bold italic").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(*document, "big bold italic").fontItalic());
    // Checking the last paragraph shows that bold and italic stop at the end of their own runs.
    EXPECT_FALSE(formatOf(*document, "Last paragraph").fontItalic());
    EXPECT_NE(formatOf(*document, "Last paragraph").fontWeight(), QFont::Bold);
    const QString line = blockOf(*document, "a line").text();
    // A line break inside a paragraph must become a line separator, not a new block.
    EXPECT_TRUE(line.contains(QChar::LineSeparator));
}

INSTANTIATE_TEST_SUITE_P(Writers, DocxCorpusFormatting, testing::Values("libreoffice", "pandoc"));

TEST(DocxCorpusLibreOffice, KeepsColoursSizesAndAlignment)
{
    const auto document = readDocx(fixtureBytes("formatting.libreoffice.docx"));
    // The colours must match exactly as red, green and blue components.
    EXPECT_EQ(formatOf(*document, "Red text").foreground().color(), QColor(0xc0, 0, 0));
    EXPECT_EQ(formatOf(*document, "blue text").foreground().color(), QColor(0, 0x70, 0xc0));
    EXPECT_EQ(formatOf(*document, "highlighted text").background().color(), QColor(255, 255, 0));
    const QTextCharFormat green = formatOf(*document, "green on grey");
    EXPECT_EQ(green.foreground().color(), QColor(0, 0xb0, 0x50));
    EXPECT_EQ(green.background().color(), QColor(0xd9, 0xd9, 0xd9));
    EXPECT_EQ(formatOf(*document, "Serif sixteen").fontPointSize(), 16);
    EXPECT_EQ(formatOf(*document, "Serif sixteen").fontFamilies().toStringList(),
              QStringList{"DejaVu Serif"});
    EXPECT_EQ(formatOf(*document, "mono nine").fontPointSize(), 9);
    // The heading's size comes from its paragraph style.
    EXPECT_EQ(formatOf(*document, "Quarterly").fontPointSize(), 24);
    EXPECT_EQ(blockOf(*document, "A centred line").blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(blockOf(*document, "A right-aligned").blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(blockOf(*document, "A justified").blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignJustify);
    // The paragraph is indented one inch. The expectation counts 96 units per inch and allows half
    // a unit for rounding.
    EXPECT_NEAR(blockOf(*document, "Indented one inch").blockFormat().leftMargin(), 96, 0.5);
}

TEST(DocxCorpusLibreOffice, ListsHaveLevelsAndStyles)
{
    const auto document = readDocx(fixtureBytes("lists.libreoffice.docx"));
    struct Item
    {
        const char *text;
        bool bullet;
        int indent;
    };
    // Each item records whether its list is bulleted and its nesting depth as a list indent. The
    // bullets go three levels deep and the numbered list two.
    const Item items[] = {{"Apples", true, 1},          {"Conference", true, 2},
                          {"red", true, 3},             {"Plums", true, 1},
                          {"Preheat the oven", false, 1}, {"sift first", false, 2},
                          {"Bake for forty", false, 1}};
    for (const Item &item : items) {
        QTextList *list = blockOf(*document, item.text).textList();
        ASSERT_NE(list, nullptr) << item.text;
        EXPECT_EQ(RtfDocumentTables::isBulletStyle(list->format().style()), item.bullet) << item.text;
        EXPECT_EQ(list->format().indent(), item.indent) << item.text;
    }
    QTextList *steps = blockOf(*document, "Bake for forty").textList();
    EXPECT_EQ(steps->format().style(), QTextListFormat::ListDecimal);
    // itemNumber counts from zero, so this step is the third item of its numbered list.
    EXPECT_EQ(steps->itemNumber(blockOf(*document, "Bake for forty")), 2);
    // Apples and Plums share one list object, so the deeper items between them do not split the
    // top-level list.
    EXPECT_EQ(blockOf(*document, "Apples").textList(), blockOf(*document, "Plums").textList());
    // The paragraph after the lists must not be absorbed into the last list.
    EXPECT_EQ(blockOf(*document, "After the lists").textList(), nullptr);
    // The list draws the indent; the paragraph's own would count twice.
    EXPECT_EQ(blockOf(*document, "Apples").blockFormat().leftMargin(), 0);
}

class DocxCorpusTables : public testing::TestWithParam<const char *>
{
};

TEST_P(DocxCorpusTables, TablesKeepShapeMergesAndNesting)
{
    const auto document = readDocx(fixtureBytes(QString("tables.%1.docx").arg(GetParam())));
    const QList<QTextTable *> tables = tablesIn(document->rootFrame());
    // Each file has three tables, and the third one found is nested in the second.
    ASSERT_EQ(tables.size(), 3);
    QTextTable *first = tables[0];
    EXPECT_EQ(first->rows(), 4);
    EXPECT_EQ(first->columns(), 3);
    // The first cell of the last row spans two of the three columns.
    EXPECT_EQ(first->cellAt(3, 0).columnSpan(), 2);
    EXPECT_EQ(formatOf(*document, "July").fontWeight(), QFont::Bold);
    EXPECT_EQ(tables[2]->parentFrame(), tables[1]);
    EXPECT_EQ(tables[2]->columns(), 2);
}

INSTANTIATE_TEST_SUITE_P(Writers, DocxCorpusTables, testing::Values("libreoffice", "pandoc"));

class DocxCorpusImages : public testing::TestWithParam<const char *>
{
};

TEST_P(DocxCorpusImages, PicturesKeepTheirBytesAndSizes)
{
    const auto document = readDocx(fixtureBytes(QString("images.%1.docx").arg(GetParam())));
    const auto images = imagesOf(*document);
    // The two pictures come in order, first the PNG, then the JPEG.
    ASSERT_EQ(images.size(), 2u);
    const richtext::Picture png = richtext::pictureFromFormat(images[0]);
    EXPECT_EQ(png.type, richtext::PictureType::Png);
    // The picture data must equal the original image file byte for byte, so nothing is re-encoded.
    EXPECT_EQ(png.data, fixtureBytes("pic1.png"));
    // Display sizes allow half a unit for rounding of the sizes stored in the file.
    EXPECT_NEAR(png.displaySize.width(), 120, 0.5);
    EXPECT_NEAR(png.displaySize.height(), 80, 0.5);
    const richtext::Picture jpeg = richtext::pictureFromFormat(images[1]);
    EXPECT_EQ(jpeg.type, richtext::PictureType::Jpeg);
    EXPECT_EQ(jpeg.data, fixtureBytes("pic2.jpg"));
    EXPECT_NEAR(jpeg.displaySize.width(), 160, 0.5);
    EXPECT_NEAR(jpeg.displaySize.height(), 90, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Writers, DocxCorpusImages, testing::Values("libreoffice", "pandoc"));

class DocxCorpusLinks : public testing::TestWithParam<const char *>
{
};

TEST_P(DocxCorpusLinks, LinksKeepTheirTargets)
{
    const auto document = readDocx(fixtureBytes(QString("links.%1.docx").arg(GetParam())));
    const QTextCharFormat garden = formatOf(*document, "the garden site");
    EXPECT_TRUE(garden.isAnchor());
    // The query string, including its ampersand, must be kept exactly.
    EXPECT_EQ(garden.anchorHref(), "https://www.example.org/garden?x=1&y=2");
    EXPECT_EQ(formatOf(*document, "someone@example.com").anchorHref(),
              "mailto:someone@example.com");
    // The target differs from the visible text, so it must come from the link itself, not from the
    // words shown.
    EXPECT_EQ(formatOf(*document, "click here").anchorHref(), "http://example.com/hidden");
    // The plain text beside a link must not become part of the anchor.
    EXPECT_FALSE(formatOf(*document, "for more").isAnchor());
    // A bare web address that the file does not mark as a link stays plain text.
    EXPECT_FALSE(formatOf(*document, "www.example.net").isAnchor());
}

INSTANTIATE_TEST_SUITE_P(Writers, DocxCorpusLinks, testing::Values("libreoffice", "pandoc"));

TEST(DocxCorpusUnicode, ScriptsAndPlanesSurvive)
{
    for (const char *writer : {"libreoffice", "pandoc"}) {
        const auto document = readDocx(fixtureBytes(QString("unicode.%1.docx").arg(writer)));
        const QString text = richtext::documentPlainText(*document);
        // The samples cover several scripts, including two right-to-left ones, and two characters
        // outside the basic plane that need surrogate pairs.
        for (const char *sample : {"Grüße", "Œuvre", "İstanbul", "Καλημέρα", "Привет", "你好",
                                   "こんにちは", "안녕하세요", "שלום", "مرحبا", "€", "😀", "𠜎"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(sample))) << writer << " " << sample;
    }
}

TEST(DocxCorpusPythonDocx, KeepsStylesListsTableAndPicture)
{
    // A file from a third writer is checked for one sample of each feature rather than for exact
    // values.
    const auto document = readDocx(fixtureBytes("catalogue.pydocx.docx"));
    EXPECT_EQ(formatOf(*document, "Bold heirloom").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(*document, "Italic note").fontItalic());
    EXPECT_NE(blockOf(*document, "Runner beans").textList(), nullptr);
    EXPECT_FALSE(tablesIn(document->rootFrame()).isEmpty());
    EXPECT_EQ(imagesOf(*document).size(), 1u);
}

} // namespace
} // namespace bw::test
