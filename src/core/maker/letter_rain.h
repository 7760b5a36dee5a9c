#pragma once

#include <QChar>
#include <QColor>
#include <QPoint>
#include <QRandomGenerator>
#include <QRect>

#include <array>
#include <cstdint>

namespace bw {

// Where the falling letters are drawn; the About box paints, tests record.
class RainCanvas
{
public:
    virtual ~RainCanvas() = default;
    virtual void eraseCell(const QRect &cell) = 0;
    virtual void drawLetter(const QPoint &topLeft, QChar letter, const QColor &colour) = 0;
};

// The falling-letter animation behind the About box: columns of letters of "kel" that
// fall at one of three speeds, brightest at the head, and fade by erasing a cell forty
// rows behind. The drops live in a fixed table, so a tick never allocates.
class LetterRain
{
public:
    static constexpr int kMaxDrops = 5000;
    static constexpr int kCharWidth = 8;
    static constexpr int kCharHeight = 12;
    static constexpr int kTailLength = 40;

    struct Drop
    {
        std::int32_t column = 0;
        std::int32_t row = 0;
        std::int32_t speed = 1;      // moves every speed-th tick: 1 … 3
        std::int32_t brightness = 0; // 0 … 99
        std::int32_t lastLetter = 0; // a UTF-16 code unit
    };

    explicit LetterRain(QRandomGenerator random = QRandomGenerator::securelySeeded());

    // New drops for a drawing surface of this size: two per column, each at a random row.
    void reset(int bitmapWidth, int bitmapHeight);
    // Draws every drop once and moves those whose turn it is.
    void tick(RainCanvas &canvas);

    int matrixWidth() const { return columns; }
    int matrixHeight() const { return rows; }
    int dropCount() const { return count; }
    int tickCount() const { return ticks; }
    const Drop &drop(int index) const { return drops[static_cast<std::size_t>(index)]; }

    static QColor headColour(int brightness);
    static QColor trailColour(int brightness);

private:
    void addDrop(int column);
    void restartDrop(Drop &drop);
    void drawDrop(Drop &drop, QChar letter, RainCanvas &canvas) const;

    QRandomGenerator random;
    std::array<Drop, kMaxDrops> drops{};
    int count = 0;
    int ticks = 0;
    int columns = 0;
    int rows = 0;
};

} // namespace bw
