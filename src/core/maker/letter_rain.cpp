/*
 * Animates falling letters. reset sizes a grid of 8×12 cells from the bitmap and fills the fixed
 * drop table with two drops per column. Each tick then draws every drop through the RainCanvas
 * with a fresh random letter, and moves the drops whose speed divides the tick count. A drop that
 * falls past the bottom goes back to the top.
 */
#include "core/maker/letter_rain.h"

namespace bw {
namespace {

constexpr char16_t kLetters[] = u"kel";
constexpr int kLetterCount = 3;

QColor greenTint(int level)
{
    // Level 127 gives (74, 127, 49): green at the level, red and blue scaled down.
    return QColor(level * 150 / 255, level, level * 100 / 255);
}

} // namespace

LetterRain::LetterRain(QRandomGenerator generator) : random(generator) {}

QColor LetterRain::headColour(int brightness) { return greenTint(brightness * 255 / 100); }

// Brightness 50 gives level 127 / 3 = 42, so (24, 42, 16), a third as bright as the head.
QColor LetterRain::trailColour(int brightness) { return greenTint(brightness * 255 / 100 / 3); }

void LetterRain::reset(int bitmapWidth, int bitmapHeight)
{
    columns = bitmapWidth / kCharWidth;
    rows = bitmapHeight / kCharHeight;
    count = 0;
    for (int n = 0; n < 2 * columns; ++n)
        addDrop(n % columns);
}

void LetterRain::addDrop(int column)
{
    if (count >= kMaxDrops)
        return;
    Drop &drop = drops[static_cast<std::size_t>(count++)];
    drop.column = column;
    // bounded needs a positive bound, and a bitmap shorter than one cell gives rows 0.
    drop.row = rows > 0 ? random.bounded(rows) : 0;
    drop.speed = 1 + random.bounded(3);
    drop.brightness = random.bounded(100);
    drop.lastLetter = 0;
}

void LetterRain::restartDrop(Drop &drop)
{
    drop.row = 0;
    drop.speed = 1 + random.bounded(3);
    drop.brightness = random.bounded(100);
}

void LetterRain::tick(RainCanvas &canvas)
{
    for (int i = 0; i < count; ++i) {
        Drop &drop = drops[static_cast<std::size_t>(i)];
        drawDrop(drop, QChar(kLetters[random.bounded(kLetterCount)]), canvas);
        // Speed 3 moves on ticks 0, 3, 6 and so on, but the drop is still redrawn on the other
        // ticks.
        if (ticks % drop.speed == 0) {
            ++drop.row;
            if (drop.row > rows + 1)
                restartDrop(drop);
        }
    }
    ++ticks;
}

void LetterRain::drawDrop(Drop &drop, QChar letter, RainCanvas &canvas) const
{
    drop.lastLetter = letter.unicode();
    const int x = drop.column * kCharWidth;
    int tailRow = drop.row - kTailLength;
    // With 50 rows and the head on row 10, the tail row -30 wraps to 21.
    while (tailRow < 0)
        tailRow += rows + 1;
    canvas.eraseCell(QRect(x, tailRow * kCharHeight, kCharWidth, kCharHeight));
    // The letter just stored is the one the trail repeats: the head's previous cell
    // shows the same letter, dimmed, which reads as a streak.
    if (drop.row > 0)
        canvas.drawLetter(QPoint(x, (drop.row - 1) * kCharHeight), QChar(char16_t(drop.lastLetter)),
                          trailColour(drop.brightness));
    canvas.drawLetter(QPoint(x, drop.row * kCharHeight), letter, headColour(drop.brightness));
}

} // namespace bw
