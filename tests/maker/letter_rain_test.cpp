/*
 * Checks the letter-rain animation against a recording canvas: its cell grid, its table of drops,
 * its colours and a single tick step. LetterRain is seeded with a fixed QRandomGenerator, so each
 * run gets the same drops. reset() builds the grid from a pixel size, and tick() draws through the
 * RainCanvas interface and then advances the drops. The tests take a copy of the drops before each
 * tick and compare it with what was drawn and what changed.
 */
#include "core/maker/letter_rain.h"

#include <gtest/gtest.h>

#include <vector>

namespace bw::test {
namespace {

// Records every erase and draw in call order, so tests can match them against each drop in turn.
class RecordingCanvas : public RainCanvas
{
public:
    struct Letter
    {
        QPoint at;
        QChar letter;
        QColor colour;
    };
    std::vector<QRect> erased;
    std::vector<Letter> letters;

    void eraseCell(const QRect &cell) override { erased.push_back(cell); }
    void drawLetter(const QPoint &topLeft, QChar letter, const QColor &colour) override
    {
        letters.push_back({topLeft, letter, colour});
    }
};

// Cells are 8 by 12 pixels, rounded down. For 446 by 400 that gives 446/8 = 55 columns and 400/12
// = 33 rows, with two drops per column: 110.
TEST(LetterRainField, CellGridAndTwoDropsPerColumn)
{
    LetterRain rain(QRandomGenerator(7));
    rain.reset(446, 400);
    EXPECT_EQ(rain.matrixWidth(), 55);
    EXPECT_EQ(rain.matrixHeight(), 33);
    ASSERT_EQ(rain.dropCount(), 110);
    for (int n = 0; n < rain.dropCount(); ++n) {
        const LetterRain::Drop &drop = rain.drop(n);
        // Drops are laid out column by column and wrap after the last one, so drops n and n+55
        // share a column.
        EXPECT_EQ(drop.column, n % 55);
        EXPECT_GE(drop.row, 0);
        EXPECT_LT(drop.row, 33);
        EXPECT_GE(drop.speed, 1);
        EXPECT_LE(drop.speed, 3);
        EXPECT_GE(drop.brightness, 0);
        EXPECT_LE(drop.brightness, 99);
    }
    // A resize starts over rather than adding to the old drops.
    rain.reset(80, 120);
    // 80/8 = 10 columns, giving 20 drops; 120/12 = 10 rows.
    EXPECT_EQ(rain.dropCount(), 20);
    EXPECT_EQ(rain.matrixHeight(), 10);
}

TEST(LetterRainField, TheTableNeverGrowsPastFiveThousand)
{
    LetterRain rain(QRandomGenerator(1));
    // 4000 columns would mean 8000 drops, but the table stops at kMaxDrops.
    rain.reset(8 * 4000, 120);
    EXPECT_EQ(rain.matrixWidth(), 4000);
    EXPECT_EQ(rain.dropCount(), LetterRain::kMaxDrops);
    // 7 by 11 pixels is smaller than one cell, so there are no columns and no drops, and a tick
    // draws nothing.
    rain.reset(7, 11);
    EXPECT_EQ(rain.dropCount(), 0);
    RecordingCanvas canvas;
    rain.tick(canvas);
    EXPECT_TRUE(canvas.letters.empty());
}

TEST(LetterRainColours, HeadAndTrailFromTheBrightness)
{
    // b = 99 * 255 / 100 = 252; head (252*150/255, 252, 252*100/255); trail from 252/3 = 84.
    EXPECT_EQ(LetterRain::headColour(99), QColor(148, 252, 98));
    EXPECT_EQ(LetterRain::trailColour(99), QColor(49, 84, 32));
    EXPECT_EQ(LetterRain::headColour(0), QColor(0, 0, 0));
    EXPECT_EQ(LetterRain::headColour(50), QColor(74, 127, 49));
}

// Per drop, a tick erases one tail cell. It draws a trail letter one row above, unless the drop is
// on row 0, then the head letter. Afterwards the drop moves.
TEST(LetterRainTick, DrawsHeadAndTrailAndErasesTheTail)
{
    LetterRain rain(QRandomGenerator(3));
    rain.reset(446, 400);
    std::vector<LetterRain::Drop> before;
    for (int n = 0; n < rain.dropCount(); ++n)
        before.push_back(rain.drop(n));

    RecordingCanvas canvas;
    rain.tick(canvas);
    EXPECT_EQ(rain.tickCount(), 1);
    EXPECT_EQ(canvas.erased.size(), before.size());

    std::size_t letter = 0;
    for (std::size_t n = 0; n < before.size(); ++n) {
        const LetterRain::Drop &was = before[n];
        const int x = was.column * 8;
        // The tail is 40 rows above the head, wrapped by 34. For example, row 5 gives -35, then
        // -1, then 33, so the cell erased is at y = 396.
        int tail = was.row - 40;
        while (tail < 0)
            tail += 34;
        EXPECT_EQ(canvas.erased[n], QRect(x, tail * 12, 8, 12));
        if (was.row > 0) {
            const auto &trail = canvas.letters.at(letter++);
            EXPECT_EQ(trail.at, QPoint(x, (was.row - 1) * 12));
            EXPECT_EQ(trail.colour, LetterRain::trailColour(was.brightness));
        }
        const auto &head = canvas.letters.at(letter++);
        EXPECT_EQ(head.at, QPoint(x, was.row * 12));
        EXPECT_EQ(head.colour, LetterRain::headColour(was.brightness));
        // Head letters are always one of k, e or l, and the drop remembers the last one drawn.
        EXPECT_TRUE(QStringLiteral("kel").contains(head.letter));
        EXPECT_EQ(rain.drop(int(n)).lastLetter, head.letter.unicode());
        // Tick 0 is divisible by every speed: all drops move one row.
        EXPECT_EQ(rain.drop(int(n)).row, was.row + 1);
    }
    EXPECT_EQ(letter, canvas.letters.size());
}

TEST(LetterRainTick, SlowDropsWaitTheirTurnAndRestartBelowTheBottom)
{
    // With only two rows, drops reach the bottom within a few ticks, so the restart case is
    // covered.
    LetterRain rain(QRandomGenerator(11));
    rain.reset(80, 24); // 10 columns, 2 rows: drops leave the field after a few ticks
    RecordingCanvas canvas;
    std::vector<LetterRain::Drop> previous;
    for (int tick = 0; tick < 12; ++tick) {
        previous.clear();
        for (int n = 0; n < rain.dropCount(); ++n)
            previous.push_back(rain.drop(n));
        rain.tick(canvas);
        for (int n = 0; n < rain.dropCount(); ++n) {
            const LetterRain::Drop &was = previous[std::size_t(n)];
            const LetterRain::Drop &now = rain.drop(n);
            // A drop moves only on ticks that are a multiple of its speed. A speed-3 drop moves on
            // ticks 0, 3, 6 and 9.
            if (tick % was.speed != 0) {
                EXPECT_EQ(now.row, was.row);
            } else if (was.row + 1 > 3) {
                EXPECT_EQ(now.row, 0); // past matrixHeight + 1
            } else {
                EXPECT_EQ(now.row, was.row + 1);
            }
            EXPECT_LE(now.row, 3);
        }
    }
}

} // namespace
} // namespace bw::test
