// Files written by LibreOffice and pandoc: the reader must give the words that
// LibreOffice itself shows for them, in order, and keep a sample of their formatting.
#include "rtf_test_helpers.h"

#include "support/corpus_words.h"
#include "support/test_support.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <optional>

namespace bw::test {
namespace {

// Builds the path of a file in the rtf subdirectory of the fixtures root. BRANCHWISE_FIXTURES must
// expand to a string literal, because it is joined to "/rtf/" by literal concatenation inside
// QStringLiteral. An empty name gives the directory itself, which corpusFiles relies on.
QString fixture(const QString &name)
{
    return QStringLiteral(BRANCHWISE_FIXTURES "/rtf/") + name;
}

// The check is non-fatal: a missing or empty file is reported with its name, and the caller goes
// on with the empty array. Later assertions then fail as well, rather than the test stopping here.
QByteArray fixtureBytes(const QString &name)
{
    const QByteArray bytes = readFileBytes(fixture(name));
    EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
    return bytes;
}

// The expected text of a corpus file is named after the stem alone, so "lists" reads
// "lists.expected.txt" whichever writer produced the RTF.
QString expectedText(const QString &stem)
{
    return utf8Text(fixtureBytes(stem + ".expected.txt"));
}

// Lists only files ending in .rtf, which leaves out the .expected.txt files and the picture files
// kept in the same directory. Sorting by name keeps the order of the generated cases stable from
// run to run.
QStringList corpusFiles()
{
    return QDir(fixture(QString())).entryList({"*.rtf"}, QDir::Files, QDir::Name);
}

// Pins the count at 14, so an emptied or misplaced fixture directory fails here instead of leaving
// the parameterised suite below with no cases to run.
TEST(RtfCorpus, FixturesArePresent)
{
    EXPECT_EQ(corpusFiles().size(), 14);
}

class RtfCorpusFile : public testing::TestWithParam<QString>
{
};

// The words of each corpus file's plain text must equal the words of its expected text, in the
// same order. Both sides go through the same corpusWords split, so whatever it drops counts the
// same on each side.
TEST_P(RtfCorpusFile, GivesTheExpectedWordsInOrder)
{
    const QString file = GetParam();
    // The stem is everything before the first dot: "tables.pandoc.rtf" gives "tables", so both
    // writers' files are checked against one expected text.
    const QString stem = file.section(u'.', 0, 0);
    const auto document = readRtf(fixtureBytes(file));
    const QStringList ours = corpusWords(richtext::documentPlainText(*document));
    const QStringList expected = corpusWords(expectedText(stem));
    // Stops on an empty expectation, because two empty word lists would otherwise compare equal
    // and pass with nothing checked.
    ASSERT_FALSE(expected.isEmpty());
    expectSameWords(file, ours, expected);
}

TEST_P(RtfCorpusFile, TextConverterMatchesTheDocument)
{
    expectTextMatchesDocument(fixtureBytes(GetParam()));
}

// The name generator turns each file name into a valid test name, since gtest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Files, RtfCorpusFile, testing::ValuesIn(corpusFiles()),
                         [](const testing::TestParamInfo<QString> &info) {
                             QString name = info.param;
                             // Drops the four characters of ".rtf" and turns the remaining dots
                             // into underscores: "unicode.libreoffice.rtf" becomes
                             // "unicode_libreoffice".
                             name.chop(4);
                             return name.replace(u'.', u'_').toStdString();
                         });

// --- Formatting samples -----------------------------------------------------

class RtfCorpusFormatting : public testing::TestWithParam<const char *>
{
};

TEST_P(RtfCorpusFormatting, KeepsCharacterFormatting)
{
    // The parameter picks the writer, giving "formatting.libreoffice.rtf" or
    // "formatting.pandoc.rtf". Both files must carry the same formatting at the same words.
    const auto document = readRtf(fixtureBytes(QString("formatting.%1.rtf").arg(GetParam())));
    EXPECT_EQ(formatOf(*document, "bold words").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(*document, "italic words").fontItalic());
    EXPECT_TRUE(formatOf(*document, "underlined words").fontUnderline());
    EXPECT_TRUE(formatOf(*document, "struck words").fontStrikeOut());
    EXPECT_EQ(formatOf(*document, "2O").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(*document, "big bold italic").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(*document, "big bold italic").fontItalic());
    // The last paragraph must not be italic, so italic has to end with its group rather than carry
    // into later text.
    EXPECT_FALSE(formatOf(*document, "Last paragraph").fontItalic());
    // A manual line break stays inside its paragraph as QChar::LineSeparator instead of starting a
    // new block.
    const QString line = blockOf(*document, "a line").text();
    EXPECT_TRUE(line.contains(QChar::LineSeparator));
}

INSTANTIATE_TEST_SUITE_P(Writers, RtfCorpusFormatting, testing::Values("libreoffice", "pandoc"));

TEST(RtfCorpusLibreOffice, KeepsColoursSizesAndAlignment)
{
    const auto document = readRtf(fixtureBytes("formatting.libreoffice.rtf"));
    // The colours come from the file's colour table. Comparing whole QColor values checks all
    // three channels.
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
    EXPECT_EQ(formatOf(*document, "Quarterly").fontPointSize(), 24);
    // Only the horizontal bits are compared, because the alignment value can also carry vertical
    // flags.
    EXPECT_EQ(blockOf(*document, "A centred line").blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(blockOf(*document, "A right-aligned").blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(blockOf(*document, "A justified").blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignJustify);
    // One inch is 1440 twips, which at 15 twips per pixel is 96 pixels.
    EXPECT_DOUBLE_EQ(blockOf(*document, "Indented one inch").blockFormat().leftMargin(), 96);
    EXPECT_EQ(blockOf(*document, "This paragraph").blockFormat().lineHeightType(),
              QTextBlockFormat::ProportionalHeight);
}

TEST(RtfCorpusLibreOffice, ListsHaveLevelsAndStyles)
{
    const auto document = readRtf(fixtureBytes("lists.libreoffice.rtf"));
    // One expected list item: the text blockOf finds, the style its list must have, and its
    // nesting level as QTextListFormat::indent, which is 1 for the outer level.
    struct Item
    {
        const char *text;
        QTextListFormat::Style style;
        int indent;
    };
    const Item items[] = {{"Apples", QTextListFormat::ListDisc, 1},
                          // LibreOffice writes the same bullet for every level.
                          {"Conference", QTextListFormat::ListDisc, 2},
                          {"red", QTextListFormat::ListDisc, 3},
                          {"Plums", QTextListFormat::ListDisc, 1},
                          {"Preheat the oven", QTextListFormat::ListDecimal, 1},
                          {"sift first", QTextListFormat::ListDecimal, 2},
                          {"Bake for forty", QTextListFormat::ListDecimal, 1}};
    // Each item must sit in a list; the assertion stops the test before a null list is
    // dereferenced.
    for (const Item &item : items) {
        QTextList *list = blockOf(*document, item.text).textList();
        ASSERT_NE(list, nullptr) << item.text;
        EXPECT_EQ(list->format().style(), item.style) << item.text;
        EXPECT_EQ(list->format().indent(), item.indent) << item.text;
    }
    QTextList *steps = blockOf(*document, "Bake for forty").textList();
    // itemNumber counts from 0, so 2 means two earlier items of the same top-level list come
    // before it. The level-2 "sift first" has a different indent and so belongs to another
    // QTextList.
    EXPECT_EQ(steps->itemNumber(blockOf(*document, "Bake for forty")), 2);
    // Apples and Plums share one QTextList object even though nested items lie between them, so
    // the outer list runs on across the nesting.
    EXPECT_EQ(blockOf(*document, "Apples").textList(), blockOf(*document, "Plums").textList());
    // The paragraph after the lists must leave list formatting behind.
    EXPECT_EQ(blockOf(*document, "After the lists").textList(), nullptr);
}

// LibreOffice's text of a list item is its marker, white space and the item's text; ours
// is the marker, a tab and the text. Bullets are compared as bullets: LibreOffice's RTF
// names the same bullet for every level (so the editor draws a disc for each), while its
// text rendering varies them by level, and pandoc writes an en dash for the second.
struct MarkedLine
{
    // The marker as written: one of the bullet characters, a number and a dot, or a lowercase
    // letter and a dot.
    QString marker;
    // Everything after the white space that follows the marker.
    QString text;
};

// Splits a line into marker and text, or gives nothing if the line has no marker. An empty
// separator accepts any white space after the marker, as in the expected text. A non-empty
// separator demands exactly that string: with a tab, "2.\tsift" matches while "2.  sift" does not.
std::optional<MarkedLine> markedLine(const QString &line, const QString &separator)
{
    // Static, so the pattern is compiled only once. Leading white space is allowed so that
    // indented nested items still match, and group 2 captures the separator for the check below.
    static const QRegularExpression marked(
        QStringLiteral("^\\s*([•◦▪–]|\\d+\\.|[a-z]\\.)(\\s+)(.*)$"));
    const QRegularExpressionMatch match = marked.match(line);
    if (!match.hasMatch() || (!separator.isEmpty() && match.captured(2) != separator))
        return std::nullopt;
    return MarkedLine{match.captured(1), match.captured(3)};
}

bool isBullet(const QString &marker)
{
    // The marker is either one bullet character or a short numbering such as "1.", so containment
    // in the string of bullet characters holds only for a bullet.
    return QStringLiteral("•◦▪–").contains(marker);
}

class RtfCorpusListMarkers : public testing::TestWithParam<const char *>
{
};

// Every marked line of the shared lists expected text must appear in our text as a marker, one tab
// and the same item text. Bullets are matched as bullets, and numbers as far as the writer allows.
TEST_P(RtfCorpusListMarkers, ListItemsStartWithTheirMarkerAndATab)
{
    const QString writer = QString::fromLatin1(GetParam());
    const auto document = readRtf(fixtureBytes(QStringLiteral("lists.%1.rtf").arg(writer)));
    // Our plain text is split into lines once and then searched for each expected item.
    const QStringList ours = richtext::documentPlainText(*document).split(u'\n');
    int items = 0;
    for (const QString &line : expectedText(QStringLiteral("lists")).split(u'\n')) {
        const std::optional<MarkedLine> expected = markedLine(line, QString());
        if (!expected)
            continue;
        ++items;
        // Takes the first line that ends in a tab followed by the item's text; two items with the
        // same text would both match that one line.
        const auto found = std::find_if(ours.begin(), ours.end(), [&](const QString &candidate) {
            return candidate.endsWith(u'\t' + expected->text);
        });
        ASSERT_NE(found, ours.end()) << expected->text.toStdString();
        // Our line must parse with exactly one tab between marker and text.
        const std::optional<MarkedLine> mine = markedLine(*found, QStringLiteral("\t"));
        ASSERT_TRUE(mine.has_value()) << found->toStdString();
        // Any bullet in the expected text accepts any of our bullet characters, since the two
        // sides may pick different glyphs for the same level.
        if (isBullet(expected->marker))
            EXPECT_TRUE(isBullet(mine->marker)) << found->toStdString();
        // pandoc writes its own numbers as text ("a." below "2."), LibreOffice numbers
        // each level from 1 as the editor does.
        else if (writer == QLatin1String("libreoffice"))
            EXPECT_EQ(mine->marker, expected->marker) << found->toStdString();
        else
            EXPECT_FALSE(isBullet(mine->marker)) << found->toStdString();
    }
    // The expected text holds twelve marked lines. The count catches an expected file that has
    // lost its items, which would otherwise let the loop pass having checked nothing.
    EXPECT_EQ(items, 12);
}

INSTANTIATE_TEST_SUITE_P(Writers, RtfCorpusListMarkers, testing::Values("libreoffice", "pandoc"));

// Collects every table under a frame, depth first, in the order childFrames gives: a table comes
// before the tables nested in it, and those come before its later siblings. It also recurses into
// tables, because a QTextTable is itself a frame.
QList<QTextTable *> tablesIn(QTextFrame *frame)
{
    QList<QTextTable *> tables;
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        tables.append(tablesIn(child));
    }
    return tables;
}

TEST(RtfCorpusTables, LibreOfficeTablesKeepShapeMergesAndNesting)
{
    const auto document = readRtf(fixtureBytes("tables.libreoffice.rtf"));
    const QList<QTextTable *> tables = tablesIn(document->rootFrame());
    // Tables are counted at every depth in depth-first order, so the nested one is last of the
    // three.
    ASSERT_EQ(tables.size(), 3);
    QTextTable *first = tables[0];
    EXPECT_EQ(first->rows(), 4);
    EXPECT_EQ(first->columns(), 3);
    // The last row's first cell spans two of the three columns.
    EXPECT_EQ(first->cellAt(3, 0).columnSpan(), 2);
    EXPECT_EQ(formatOf(*document, "July").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(*document, "Harvest").fontWeight(), QFont::Bold);
    // The second table holds the third inside its first cell.
    EXPECT_EQ(tables[2]->parentFrame(), tables[1]);
    // The nested table has two columns of its own, whatever the outer table's shape.
    EXPECT_EQ(tables[2]->columns(), 2);
}

TEST(RtfCorpusTables, PandocTableShape)
{
    const auto document = readRtf(fixtureBytes("tables.pandoc.rtf"));
    const QList<QTextTable *> tables = tablesIn(document->rootFrame());
    // Only the first table's shape is checked here, so the count need only be at least one.
    ASSERT_GE(tables.size(), 1);
    EXPECT_EQ(tables[0]->rows(), 4);
    EXPECT_EQ(tables[0]->columns(), 3);
    EXPECT_EQ(formatOf(*document, "July").fontWeight(), QFont::Bold);
}

class RtfCorpusImages : public testing::TestWithParam<const char *>
{
};

TEST_P(RtfCorpusImages, PicturesKeepTheirBytesAndSizes)
{
    const auto document = readRtf(fixtureBytes(QString("images.%1.rtf").arg(GetParam())));
    const auto images = imagesOf(*document);
    ASSERT_EQ(images.size(), 2u);
    const richtext::Picture png = richtext::pictureFromFormat(images[0]);
    EXPECT_EQ(png.type, richtext::PictureType::Png);
    // The stored bytes must equal the standalone picture files, so pictures pass through without
    // being re-encoded.
    EXPECT_EQ(png.data, fixtureBytes("pic1.png"));
    // The display sizes of 120 by 80 and 160 by 90 must come through from both writers.
    EXPECT_EQ(png.displaySize, QSizeF(120, 80));
    const richtext::Picture jpeg = richtext::pictureFromFormat(images[1]);
    EXPECT_EQ(jpeg.type, richtext::PictureType::Jpeg);
    EXPECT_EQ(jpeg.data, fixtureBytes("pic2.jpg"));
    EXPECT_EQ(jpeg.displaySize, QSizeF(160, 90));
}

INSTANTIATE_TEST_SUITE_P(Writers, RtfCorpusImages, testing::Values("libreoffice", "pandoc"));

class RtfCorpusLinks : public testing::TestWithParam<const char *>
{
};

TEST_P(RtfCorpusLinks, LinksKeepTheirTargets)
{
    const auto document = readRtf(fixtureBytes(QString("links.%1.rtf").arg(GetParam())));
    const QTextCharFormat garden = formatOf(*document, "the garden site");
    EXPECT_TRUE(garden.isAnchor());
    // The query string, ampersand included, must come through unchanged.
    EXPECT_EQ(garden.anchorHref(), "https://www.example.org/garden?x=1&y=2");
    EXPECT_EQ(formatOf(*document, "someone@example.com").anchorHref(),
              "mailto:someone@example.com");
    // A link whose visible text differs from its target still carries that target.
    EXPECT_EQ(formatOf(*document, "click here").anchorHref(), "http://example.com/hidden");
    // Text next to a link, and plain text that only looks like an address, must not become links.
    EXPECT_FALSE(formatOf(*document, "for more").isAnchor());
    EXPECT_FALSE(formatOf(*document, "www.example.net").isAnchor());
}

INSTANTIATE_TEST_SUITE_P(Writers, RtfCorpusLinks, testing::Values("libreoffice", "pandoc"));

TEST(RtfCorpusUnicode, ScriptsAndPlanesSurvive)
{
    // Both writers' files must keep every sample; a failure message names the writer and the
    // sample.
    for (const char *writer : {"libreoffice", "pandoc"}) {
        const auto document = readRtf(fixtureBytes(QString("unicode.%1.rtf").arg(writer)));
        const QString text = richtext::documentPlainText(*document);
        // The samples cover Latin with diacritics, Greek, Cyrillic, Chinese, Japanese, Korean,
        // Hebrew, Arabic, the euro sign, and two characters outside the Basic Multilingual Plane,
        // which take surrogate pairs in a QString.
        for (const char *sample : {"Grüße", "Œuvre", "İstanbul", "Καλημέρα", "Привет", "你好",
                                   "こんにちは", "안녕하세요", "שלום", "مرحبا", "€", "😀", "𠜎"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(sample))) << writer << " " << sample;
    }
}

} // namespace
} // namespace bw::test
