/*
 * Checks backgroundPictureRects, which gives the rectangles where copies of a picture land in a
 * viewport for a BackgroundStyle, a picture size and the text's scroll offset. A table of named
 * PlacementCase rows feeds one parameterized test, whose name generator turns each row's name into
 * the gtest case name. A second test checks that the list of style names, the name of each style
 * and the lookup by name agree with one another.
 */
#include "core/editor/background_layout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace bw {
namespace {

// One row of the table: the style, the viewport and picture sizes, how far the text is scrolled,
// and the rectangles expected in order.
struct PlacementCase
{
    const char *name;
    BackgroundStyle style;
    QSize viewport;
    QSize picture;
    QPoint scrolled;
    QList<QRect> expected;
};

// Lets gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const PlacementCase &c, std::ostream *os) { *os << c.name; }

// Every tile of a `columns` by `rows` grid of `tile`-sized pictures starting at `origin`.
QList<QRect> grid(QPoint origin, QSize tile, int columns, int rows)
{
    // Rows are the outer loop and columns the inner one, and QList comparison is ordered, so
    // expected tiles run left to right, then down: grid({0,0}, {40,30}, 3, 2) gives x 0, 40, 80 at
    // y 0, then the same x values at y 30.
    QList<QRect> rects;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            rects.append(QRect(origin + QPoint(column * tile.width(), row * tile.height()), tile));
    return rects;
}

const QSize kViewport(100, 50);
const QSize kSmall(20, 10);
const QSize kTile(40, 30);

// Worked numbers: Centered puts the 20x10 picture at ((100-20)/2, (50-10)/2) = (40, 20), and the
// 120x60 one at (-10, -5). The corners sit flush with the edges, for example TopRight at x =
// 100-20 = 80. Tiling a 100x50 viewport with 40x30 tiles needs 3 columns and 2 rows. With
// TiledAndScrolled the grid is shifted by the scroll offset modulo the tile size: {15, 37} gives
// (-15, -7), and {80, 90} gives (0, 0).
const PlacementCase kPlacementCases[] = {
    {"StretchedFillsTheViewport", BackgroundStyle::Stretched, kViewport, kSmall, {30, 200},
     {QRect(0, 0, 100, 50)}},
    {"CenteredInTheMiddle", BackgroundStyle::Centered, kViewport, kSmall, {0, 0},
     {QRect(40, 20, 20, 10)}},
    {"CenteredLargerThanTheViewport", BackgroundStyle::Centered, kViewport, QSize(120, 60), {0, 0},
     {QRect(-10, -5, 120, 60)}},
    {"TopLeft", BackgroundStyle::TopLeft, kViewport, kSmall, {0, 300}, {QRect(0, 0, 20, 10)}},
    {"TopRight", BackgroundStyle::TopRight, kViewport, kSmall, {0, 300}, {QRect(80, 0, 20, 10)}},
    {"BottomLeft", BackgroundStyle::BottomLeft, kViewport, kSmall, {0, 300}, {QRect(0, 40, 20, 10)}},
    {"BottomRight", BackgroundStyle::BottomRight, kViewport, kSmall, {0, 300},
     {QRect(80, 40, 20, 10)}},
    {"TiledCoversTheViewport", BackgroundStyle::Tiled, kViewport, kTile, {0, 0},
     grid({0, 0}, kTile, 3, 2)},
    {"TiledStaysWhenScrolled", BackgroundStyle::Tiled, kViewport, kTile, {15, 37},
     grid({0, 0}, kTile, 3, 2)},
    {"TiledAndScrolledUnscrolled", BackgroundStyle::TiledAndScrolled, kViewport, kTile, {0, 0},
     grid({0, 0}, kTile, 3, 2)},
    {"TiledAndScrolledMovesWithTheText", BackgroundStyle::TiledAndScrolled, kViewport, kTile,
     {15, 37}, grid({-15, -7}, kTile, 3, 2)},
    {"TiledAndScrolledByWholeTiles", BackgroundStyle::TiledAndScrolled, kViewport, kTile,
     {80, 90}, grid({0, 0}, kTile, 3, 2)},
    {"TiledAndScrolledNeedsAnExtraRow", BackgroundStyle::TiledAndScrolled, QSize(100, 61), kTile,
     {0, 29}, grid({0, -29}, kTile, 3, 3)},
    {"NoPictureNothingDrawn", BackgroundStyle::Tiled, kViewport, QSize(), {0, 0}, {}},
    {"NoViewportNothingDrawn", BackgroundStyle::Stretched, QSize(0, 50), kSmall, {0, 0}, {}},
};

// An empty fixture that TEST_P needs as a parameter holder.
class BackgroundPlacementTest : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(BackgroundPlacementTest, GivesThePictureRectangles)
{
    const PlacementCase &c = GetParam();
    EXPECT_EQ(backgroundPictureRects(c.style, c.viewport, c.picture, c.scrolled), c.expected);
}

// Each row's name becomes the test name, so names must stay unique and contain only letters.
INSTANTIATE_TEST_SUITE_P(Cases, BackgroundPlacementTest, testing::ValuesIn(kPlacementCases),
                         [](const testing::TestParamInfo<PlacementCase> &info) {
                             return std::string(info.param.name);
                         });

// The list's index is the enum value, so BackgroundStyle(i) and names[i] must agree. Lookup is
// exact: a different case, a trailing space or an empty string all give nullopt.
TEST(BackgroundStyleNames, AreTheEightInListOrderAndMatchOnlyExactly)
{
    const QStringList names = backgroundStyleNames();
    EXPECT_EQ(names, (QStringList{"Stretched", "Tiled", "Tiled and Scrolled", "Centered",
                                  "Top Left", "Top Right", "Bottom Left", "Bottom Right"}));
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(backgroundStyleFromName(names[i]), BackgroundStyle(i));
        EXPECT_EQ(backgroundStyleName(BackgroundStyle(i)), names[i]);
    }
    EXPECT_EQ(backgroundStyleFromName(QStringLiteral("tiled")), std::nullopt);
    EXPECT_EQ(backgroundStyleFromName(QStringLiteral("Tiled ")), std::nullopt);
    EXPECT_EQ(backgroundStyleFromName(QString()), std::nullopt);
}

} // namespace
} // namespace bw
