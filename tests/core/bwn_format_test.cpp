// The document file format: byte-exact output, the level rule, both readers and every
// way a damaged file can fail.
#include "core/document/bwn_reader.h"
#include "core/document/bwn_writer.h"
#include "core/document/outline.h"
#include "support/test_support.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace bw {
namespace {

using test::Bytes;

// Writes the outline into an in-memory buffer and returns the bytes; a failed write is reported,
// but whatever was written is still returned.
QByteArray save(const Outline &outline)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeBwn(outline, buffer));
    return buffer.data();
}

// Reads bytes into outline, using the current layout by default; codePage is the one that legacy
// titles are decoded with.
BwnReadResult read(const QByteArray &bytes, Outline &outline,
                   BwnLayout layout = BwnLayout::Current, int codePage = 1252)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readBwn(buffer, layout, outline, codePage);
}

// "index:level:title" for every entry, in outline order.
QStringList shape(const Outline &outline)
{
    QStringList lines;
    for (int i = 0; i < outline.count(); ++i) {
        const Entry *e = outline.entryAt(i);
        lines << QStringLiteral("%1:%2:%3").arg(i).arg(outline.levelOf(e)).arg(e->title());
    }
    return lines;
}

// Builds a legacy title field of 256 bytes: the first byte holds the title's byte length, the
// title follows, and filler pads the rest, so a reader must honour the length and ignore the tail.
QByteArray legacyTitle(const QByteArray &title, char filler = 'Z')
{
    QByteArray field(256, filler);
    field[0] = char(title.size());
    field.replace(1, title.size(), title);
    return field;
}

TEST(BwnWriter, WritesTheDocumentedBytes)
{
    Outline empty;
    // An empty outline is nothing but its 32-bit little-endian record count, zero.
    EXPECT_EQ(save(empty).toHex(' '), QByteArray("00 00 00 00"));

    Outline single;
    single.appendEntry(nullptr, QStringLiteral("A"));
    EXPECT_EQ(save(single), Bytes().hex("01000000 01000000 4100 00000000 00000000").bytes());
    // The 18 bytes are the record count (4), the title length (4), the one UTF-16 unit of the
    // title (2), the level (4) and the content length (4); a length of zero is followed by no
    // content units.
    EXPECT_EQ(save(single).size(), 18);

    Outline pair;
    Entry *a = pair.appendEntry(nullptr, QStringLiteral("A"));
    a->setContentLines({QStringLiteral("x")});
    // B is appended under A, so its record carries level 1 while A's carries 0; A's single content
    // line is written with a trailing CR LF, giving a length of three units.
    pair.appendEntry(a, QStringLiteral("B"));
    EXPECT_EQ(save(pair), Bytes()
                              .hex("02000000")
                              .hex("01000000 4100 00000000 03000000 7800 0D00 0A00")
                              .hex("01000000 4200 01000000 00000000")
                              .bytes());
}

TEST(BwnWriter, ContentLinesAreJoinedWithCrLfAfterEachLine)
{
    Outline outline;
    outline.appendEntry(nullptr)->setContentLines({QStringLiteral("a"), QStringLiteral("b")});
    const QByteArray bytes = save(outline);
    // The last 16 bytes are the content field: a length of 6 UTF-16 units for a\r\nb\r\n, then its
    // 12 bytes, which shows that lengths count units, not bytes.
    EXPECT_EQ(bytes.right(4 + 12), Bytes().i32(6).utf16(QStringLiteral("a\r\nb\r\n")).bytes());
}

TEST(BwnReader, RoundTripKeepsTitlesLevelsAndContentIncludingNonAscii)
{
    Outline outline;
    Entry *root = outline.appendEntry(nullptr, QStringLiteral("Wurzel ü 日本 😀"));
    root->setContentText(QStringLiteral("{\\rtf1 x}\r\n"));
    // An empty title under root, with a grandchild below it, checks that empty fields and three
    // levels survive the round trip.
    Entry *child = outline.appendEntry(root, QString());
    outline.appendEntry(child, QStringLiteral("deep"))->setContentText(QStringLiteral("z"));
    outline.appendEntry(nullptr, QStringLiteral("second"));

    Outline back;
    ASSERT_TRUE(read(save(outline), back).ok);
    EXPECT_EQ(shape(back), shape(outline));
    EXPECT_EQ(back.entryAt(0)->contentText(), QStringLiteral("{\\rtf1 x}\r\n"));
    // Content without a final line break gains one, because content is kept as lines and rejoined
    // with CR LF after each line.
    EXPECT_EQ(back.entryAt(2)->contentText(), QStringLiteral("z\r\n"));
    // Saving what was read gives the same bytes as the first save.
    EXPECT_EQ(save(back), save(outline));
}

struct LevelCase
{
    const char *name;
    // The levels as written in the file, one record per entry, titled A, B, C and so on in order.
    std::vector<int> storedLevels;
    QStringList expected; // index:level:title
    // The levels found after the rebuilt outline is saved and read back.
    std::vector<int> savedLevels;
};

class LevelRebuilding : public testing::TestWithParam<LevelCase>
{};

TEST_P(LevelRebuilding, PlacesEachRecordRelativeToThePreviousOne)
{
    const LevelCase &c = GetParam();
    Bytes file;
    file.i32(qint32(c.storedLevels.size()));
    for (size_t i = 0; i < c.storedLevels.size(); ++i)
        file.field(QString(QChar('A' + int(i)))).i32(c.storedLevels[i]).i32(0);
    Outline outline;
    ASSERT_TRUE(read(file.bytes(), outline).ok);
    // The cases show the rule: a stored level above the previous entry's rebuilt level makes the
    // record that entry's child, one level deeper; otherwise the record takes its stored level.
    // For 0, 3, 3, 1 this gives 0, 1, 2, 1, because C's 3 is compared with B's rebuilt 1, not with
    // B's stored 3.
    EXPECT_EQ(shape(outline), c.expected);

    // Saved again, every stored level is the entry's real level.
    Outline again;
    ASSERT_TRUE(read(save(outline), again).ok);
    std::vector<int> levels;
    for (int i = 0; i < again.count(); ++i)
        levels.push_back(again.levelOf(again.entryAt(i)));
    // The writer stores real levels, so the second read reproduces the rebuilt shape directly.
    EXPECT_EQ(levels, c.savedLevels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRebuilding,
    testing::Values(
        LevelCase{"JumpYieldsChildNotDescendant", {0, 3, 3, 1},
                  {"0:0:A", "1:1:B", "2:2:C", "3:1:D"}, {0, 1, 2, 1}},
        LevelCase{"ReturnToTopLevel", {0, 3, 0}, {"0:0:A", "1:1:B", "2:0:C"}, {0, 1, 0}},
        LevelCase{"FirstRecordIsTopLevelWhateverItsLevel", {2, 0}, {"0:0:A", "1:0:B"}, {0, 0}},
        LevelCase{"DeeperSecondRecordIsChildOfFirst", {2, 2}, {"0:0:A", "1:1:B"}, {0, 1}},
        LevelCase{"NegativeFirstLevelIsTopLevel", {-4, 1}, {"0:0:A", "1:1:B"}, {0, 1}},
        LevelCase{"SiblingsAtEqualLevel", {0, 1, 1, 1}, {"0:0:A", "1:1:B", "2:1:C", "3:1:D"},
                  {0, 1, 1, 1}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BwnReader, RecordCountOfZeroOrBelowAloneIsAnEmptyOutline)
{
    for (const BwnLayout layout : {BwnLayout::Current, BwnLayout::Legacy}) {
        for (const qint32 count : {0, -1}) {
            Outline outline;
            // The pre-filled entry shows that reading clears the outline even when it finds no
            // records.
            outline.appendEntry(nullptr, QStringLiteral("old"));
            const auto result = read(Bytes().i32(count).bytes(), outline, layout);
            EXPECT_TRUE(result.ok) << count;
            EXPECT_TRUE(outline.isEmpty()) << count;
        }
    }
}

// Files that are not documents but whose first four bytes read as a count of zero or
// less: taking them for an empty outline would let a save overwrite them.
TEST(BwnReader, RecordCountOfZeroOrBelowFollowedByMoreBytesIsNotADocument)
{
    const QByteArray jpegStart = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000");
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"zero count, then text", Bytes().i32(0).raw("trailing garbage").bytes()},
        {"minus one, then one byte", Bytes().i32(-1).raw("x").bytes()},
        {"a JPEG's first bytes", jpegStart},
    };
    for (const auto &c : cases) {
        // Both layouts begin with the same count, so each must reject these bytes.
        for (const BwnLayout layout : {BwnLayout::Current, BwnLayout::Legacy}) {
            Outline outline;
            const auto result = read(c.bytes, outline, layout);
            EXPECT_FALSE(result.ok) << c.name;
            // The message must say the file is not a document, not merely that it is damaged.
            EXPECT_TRUE(result.errorString.contains(QStringLiteral("not a Branchwise document")))
                << c.name << ": " << result.errorString.toStdString();
        }
    }
}

TEST(BwnReader, NegativeLengthsReadAsEmptyAndConsumeNothing)
{
    // Title length -5: the next four bytes are the level. Content length -1: the next
    // record follows at once.
    const QByteArray file = Bytes()
                                .i32(2)
                                .i32(-5)
                                .i32(0)
                                .i32(-1)
                                .field(QStringLiteral("B"))
                                .i32(1)
                                .field(QStringLiteral("c"))
                                .bytes();
    Outline outline;
    ASSERT_TRUE(read(file, outline).ok);
    // The first record has an empty title and level 0, and B, stored at level 1, becomes its
    // child.
    EXPECT_EQ(shape(outline), (QStringList{"0:0:", "1:1:B"}));
    EXPECT_EQ(outline.entryAt(0)->contentText(), QString());
    EXPECT_EQ(outline.entryAt(1)->contentText(), QStringLiteral("c\r\n"));
}

TEST(BwnReader, ContentFieldIsSplitIntoLinesByEveryLineBreakKind)
{
    const QByteArray file =
        Bytes().i32(1).field(QStringLiteral("A")).i32(0).field(QStringLiteral("a\rb\n")).bytes();
    Outline outline;
    ASSERT_TRUE(read(file, outline).ok);
    // A lone CR and a lone LF each end a line, and the final break adds no empty last line.
    EXPECT_EQ(outline.entryAt(0)->contentLines(), (QStringList{"a", "b"}));
}

struct DamageCase
{
    const char *name;
    QByteArray bytes;
    // The number of records complete before the damage; the reader keeps that many in the outline
    // and reports the same count.
    int recordsKept;
};

class DamagedFile : public testing::TestWithParam<DamageCase>
{};

TEST_P(DamagedFile, FailsAndKeepsTheRecordsReadSoFar)
{
    const DamageCase &c = GetParam();
    Outline outline;
    const BwnReadResult result = read(c.bytes, outline);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.errorString.isEmpty());
    EXPECT_EQ(outline.count(), c.recordsKept);
    EXPECT_EQ(result.recordsRead, c.recordsKept);
}

// Two complete records, A at level 0 with content "x" and B at level 1 with none, then the tail;
// the count says three, so the tail has to hold the third record.
QByteArray twoGoodRecordsThen(const QByteArray &tail, qint32 count = 3)
{
    return Bytes()
        .i32(count)
        .field(QStringLiteral("A"))
        .i32(0)
        .field(QStringLiteral("x"))
        .field(QStringLiteral("B"))
        .i32(1)
        .i32(0)
        .raw(tail)
        .bytes();
}

// Each tail breaks the third record at a different field: a title or content length longer than
// the units that follow, a level cut to one byte, or a level below zero, which after the first
// record fails instead of being read as top level.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    testing::Values(
        DamageCase{"EmptyFile", {}, 0},
        DamageCase{"CountCutShort", QByteArray("\x01\x00", 2), 0},
        DamageCase{"CountLargerThanRecords", twoGoodRecordsThen({}), 2},
        DamageCase{"InsideTitle", twoGoodRecordsThen(Bytes().i32(4).utf16("ab").bytes()), 2},
        DamageCase{"InsideLevel", twoGoodRecordsThen(Bytes().field("C").raw("\x01").bytes()), 2},
        DamageCase{"InsideContent",
                   twoGoodRecordsThen(Bytes().field("C").i32(0).i32(10).utf16("abc").bytes()), 2},
        DamageCase{"TitleLengthBeyondFile",
                   twoGoodRecordsThen(Bytes().i32(0x7FFFFFFF).utf16("ab").bytes()), 2},
        DamageCase{"ContentLengthBeyondFile",
                   twoGoodRecordsThen(Bytes().field("C").i32(0).i32(0x40000000).bytes()), 2},
        DamageCase{"NegativeLevelAfterFirstRecord",
                   twoGoodRecordsThen(Bytes().field("C").i32(-1).i32(0).bytes()), 2},
        DamageCase{"VeryNegativeLevelFromDeepEntry",
                   twoGoodRecordsThen(Bytes().field("C").i32(-1000).i32(0).bytes()), 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BwnReader, HugeRecordCountWithoutRecordsFailsQuickly)
{
    Outline outline;
    // A count claiming over two billion records with none following must fail and leave the
    // outline empty.
    const auto result = read(Bytes().i32(0x7FFFFFFF).bytes(), outline);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(outline.isEmpty());
}

TEST(BwnReader, ReadingReplacesThePreviousOutline)
{
    Outline outline;
    outline.appendEntry(nullptr, QStringLiteral("old"));
    // Count 1, then the title new, level 0 and a content length of 0.
    ASSERT_TRUE(read(Bytes().i32(1).field("new").i32(0).i32(0).bytes(), outline).ok);
    EXPECT_EQ(shape(outline), QStringList{"0:0:new"});
}

TEST(BwnLegacyReader, DecodesLengthPrefixedTitlesAndIgnoresFiller)
{
    // Legacy records have a fixed 256-byte title field in place of the length-prefixed UTF-16 one;
    // the level and content follow as in the current layout.
    const QByteArray file = Bytes()
                                .i32(2)
                                .raw(legacyTitle("Abc"))
                                .i32(0)
                                .field(QStringLiteral("body"))
                                .raw(legacyTitle("Caf\xE9 \x80", '\xFF'))
                                .i32(1)
                                .i32(0)
                                .bytes();
    Outline outline;
    ASSERT_TRUE(read(file, outline, BwnLayout::Legacy, 1252).ok);
    // The two titles use different filler bytes, and neither filler leaks into the decoded titles.
    EXPECT_EQ(shape(outline), (QStringList{"0:0:Abc", QStringLiteral("1:1:Café €")}));
    EXPECT_EQ(outline.entryAt(0)->contentText(), QStringLiteral("body\r\n"));

    // The same file is not a current-layout file: "03 41 62 63" is a huge title length.
    Outline asCurrent;
    const QByteArray single =
        Bytes().i32(1).raw(legacyTitle("Abc")).i32(0).i32(0).bytes();
    EXPECT_FALSE(read(single, asCurrent, BwnLayout::Current).ok);
}

TEST(BwnLegacyReader, TitleUsesTheGivenCodePage)
{
    const QByteArray file = Bytes().i32(1).raw(legacyTitle("\xCF\xF0\xE8")).i32(0).i32(0).bytes();
    Outline outline;
    ASSERT_TRUE(read(file, outline, BwnLayout::Legacy, 1251).ok);
    // The same title bytes read as different text under another code page; here 1251 is passed
    // instead of the default.
    EXPECT_EQ(outline.entryAt(0)->title(), QStringLiteral("При"));
}

TEST(BwnLegacyReader, FileCutInsideContentFailsInBothReaders)
{
    // The content length is 5, but only two units are present.
    const QByteArray file =
        Bytes().i32(1).raw(legacyTitle("A")).i32(0).i32(5).utf16(QStringLiteral("ab")).bytes();
    for (const BwnLayout layout : {BwnLayout::Legacy, BwnLayout::Current}) {
        Outline outline;
        // Both layouts read content the same way, so both must fail.
        EXPECT_FALSE(read(file, outline, layout).ok);
    }
}

TEST(BwnReader, DeepChainOfEntriesIsReadWrittenAndFreedWithoutRecursion)
{
    // Each record one level deeper than the last: a chain far deeper than any stack.
    constexpr int depth = 300000;
    Bytes file;
    file.i32(depth);
    for (int i = 0; i < depth; ++i)
        file.i32(0).i32(i).i32(0);
    Outline outline;
    ASSERT_TRUE(read(file.bytes(), outline).ok);
    // Every record goes one level deeper than the one before, so the last entry sits at level
    // 299999.
    EXPECT_EQ(outline.levelOf(outline.lastEntry()), depth - 1);
    // Byte equality shows that the writer stores the real levels 0 to 299999 unchanged.
    EXPECT_EQ(save(outline), file.bytes());
}

} // namespace
} // namespace bw
