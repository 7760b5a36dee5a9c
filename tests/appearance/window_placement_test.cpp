/*
 * Tests how the main window's start placement comes from stored settings, and how moves, resizes,
 * the maximized state and the splitter are written back. PlacementSettings writes each case as a
 * real settings file and reopens it with SettingsStore. planStartPlacement then combines the
 * stored keys with a design rectangle, the primary screen, its free area and the screens present.
 * The result holds either a stored rectangle, maybe moved onto the screen, or a centred size; the
 * last test records values, flushes, and plans the next start from the same file.
 */
#include "core/app/settings_store.h"
#include "core/appearance/window_placement.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bw {
namespace {

const QRect kScreen(0, 0, 1280, 800);
const QRect kAvailable(0, 0, 1280, 770); // a panel at the bottom
// The window's own geometry, whose values stand in for stored parts that are missing or
// unreadable.
const QRect kDesignRect(40, 30, 922, 530);

// Settings written as a file and read back, the way start-up reads them.
class PlacementSettings : public testing::Test
{
protected:
    QTemporaryDir folder;
    QString path() const { return folder.filePath(QStringLiteral("settings.ini")); }

    SettingsStore stored(const QByteArray &keys)
    {
        // Each file begins with the UTF-8 byte-order mark and the [Settings] section, so reading
        // has to cope with both.
        EXPECT_TRUE(test::writeFileBytes(path(), "\xEF\xBB\xBF[Settings]\r\n" + keys));
        return SettingsStore::open(path());
    }

    // Plans against one 1280 by 800 screen unless a list of screens is given.
    StartPlacement plan(const QByteArray &keys, const QList<QRect> &screens = {kScreen})
    {
        return planStartPlacement(stored(keys), kDesignRect, kScreen, kAvailable, screens);
    }
};

TEST_F(PlacementSettings, FirstStartIsTwoThirdsOfThePrimaryScreenCentred)
{
    const StartPlacement first = plan("");
    EXPECT_FALSE(first.rect);
    // The size comes from the whole screen, not its free area: 1280 / 3 = 426, times 2 is 852, and
    // 800 / 3 = 266, times 2 is 532.
    EXPECT_EQ(first.centredSize, QSize(852, 532));
    // Integer division comes first: 1000 / 3 * 2 is 666, not 667.
    const StartPlacement odd = planStartPlacement(stored(""), kDesignRect, QRect(0, 0, 1000, 700),
                                                  QRect(0, 0, 1000, 700), {QRect(0, 0, 1000, 700)});
    EXPECT_EQ(odd.centredSize, QSize(666, 466));
}

TEST_F(PlacementSettings, SizeWithoutPositionIsIgnored)
{
    // A stored rectangle needs both Left and Top. Each of these key sets lacks one of them and
    // gets the centred size.
    for (const QByteArray &keys : {QByteArray("Width=500\r\nHeight=400\r\n"),
                                   QByteArray("Left=100\r\nWidth=500\r\nHeight=400\r\n"),
                                   QByteArray("Top=100\r\nWidth=500\r\n")}) {
        const StartPlacement placement = plan(keys);
        EXPECT_FALSE(placement.rect) << keys.constData();
        EXPECT_EQ(placement.centredSize, QSize(852, 532));
    }
}

TEST_F(PlacementSettings, StoredRectangleWithMissingOrBadPartsKeepsTheWindowsValues)
{
    struct Case
    {
        QByteArray keys;
        QRect expected;
    };
    // Missing Width or Height comes from the design rect, and an unreadable Left keeps its 40. Key
    // names match in any letter case, and negative positions are kept as stored.
    const Case cases[] = {
        {"Left=100\r\nTop=80\r\nWidth=600\r\nHeight=450\r\n", QRect(100, 80, 600, 450)},
        {"Left=100\r\nTop=80\r\n", QRect(100, 80, 922, 530)},
        {"Left=100\r\nTop=80\r\nHeight=300\r\n", QRect(100, 80, 922, 300)},
        {"Left=abc\r\nTop=80\r\nWidth=600\r\nHeight=450\r\n", QRect(40, 80, 600, 450)},
        {"left=-20\r\nTOP=-10\r\nWidth=600\r\nHeight=450\r\n", QRect(-20, -10, 600, 450)},
    };
    for (const Case &c : cases) {
        const StartPlacement placement = plan(c.keys);
        ASSERT_TRUE(placement.rect) << c.keys.constData();
        EXPECT_EQ(*placement.rect, c.expected) << c.keys.constData();
        EXPECT_FALSE(placement.movedOnScreen);
    }
}

TEST_F(PlacementSettings, RectangleOnNoPresentScreenIsMovedOntoThePrimaryOne)
{
    // Left where a second monitor used to be.
    const StartPlacement gone = plan("Left=2000\r\nTop=100\r\nWidth=600\r\nHeight=400\r\n");
    ASSERT_TRUE(gone.rect);
    EXPECT_TRUE(gone.movedOnScreen);
    EXPECT_EQ(gone.rect->size(), QSize(600, 400));
    // Only containment in the free area is checked, not the exact position.
    EXPECT_TRUE(kAvailable.contains(*gone.rect));

    // Larger than the screen's free area: shrunk to it.
    const StartPlacement huge = plan("Left=-5000\r\nTop=-5000\r\nWidth=3000\r\nHeight=2000\r\n");
    ASSERT_TRUE(huge.rect);
    // A rectangle larger than the free area becomes exactly that area.
    EXPECT_EQ(*huge.rect, kAvailable);

    // The second monitor is present: nothing moves.
    const StartPlacement second =
        plan("Left=2000\r\nTop=100\r\nWidth=600\r\nHeight=400\r\n", {kScreen, QRect(1280, 0, 1920, 1080)});
    EXPECT_FALSE(second.movedOnScreen);
    EXPECT_EQ(*second.rect, QRect(2000, 100, 600, 400));

    // Partly on screen is on screen.
    const StartPlacement edge = plan("Left=1200\r\nTop=700\r\nWidth=600\r\nHeight=400\r\n");
    EXPECT_FALSE(edge.movedOnScreen);
}

TEST_F(PlacementSettings, MaximizedOnlyForTheExactWordAndSplitterOnlyWhenPositive)
{
    // Only the exact word Maximized counts. The splitter must read as an integer above zero.
    EXPECT_TRUE(storedMaximized(stored("WindowState=Maximized\r\n")));
    EXPECT_FALSE(storedMaximized(stored("WindowState=maximized\r\n")));
    EXPECT_FALSE(storedMaximized(stored("WindowState=Normal\r\n")));
    EXPECT_FALSE(storedMaximized(stored("")));
    EXPECT_EQ(storedSplitter(stored("Splitter=300\r\n")), std::optional<int>(300));
    EXPECT_EQ(storedSplitter(stored("Splitter=0\r\n")), std::nullopt);
    EXPECT_EQ(storedSplitter(stored("Splitter=-40\r\n")), std::nullopt);
    EXPECT_EQ(storedSplitter(stored("Splitter=wide\r\n")), std::nullopt);
    EXPECT_EQ(storedSplitter(stored("")), std::nullopt);
}

TEST_F(PlacementSettings, WritesReachTheFileAndComeBackAsTheNextStartsPlacement)
{
    SettingsStore settings = stored("Theme=Dark\r\n");
    recordNormalBounds(settings, QRect(120, 90, 700, 500));
    recordSplitter(settings, 300);
    ASSERT_TRUE(settings.flush());
    // Bounds are written in the order Left, Top, Height, Width, followed by WindowState and
    // Splitter.
    EXPECT_TRUE(test::readFileBytes(path()).contains("Left=120\r\nTop=90\r\nHeight=500\r\nWidth=700\r\n"
                                                     "WindowState=Normal\r\nSplitter=300\r\n"));

    // Maximizing: the move writes the maximized corner, the resize only the state.
    recordMove(settings, QPoint(0, 0));
    recordMaximized(settings);
    ASSERT_TRUE(settings.flush());
    const SettingsStore next = SettingsStore::open(path());
    EXPECT_TRUE(storedMaximized(next));
    EXPECT_EQ(storedSplitter(next), std::optional<int>(300));
    const StartPlacement placement = planStartPlacement(next, kDesignRect, kScreen, kAvailable, {kScreen});
    ASSERT_TRUE(placement.rect);
    // The next start takes the corner from the move and the size, 700 by 500, from the last normal
    // bounds.
    EXPECT_EQ(*placement.rect, QRect(0, 0, 700, 500));
}

} // namespace
} // namespace bw
