// A document without right-to-left text is told it reads left to right, which must lay
// it out exactly as before; right-to-left text arriving later hands each paragraph its
// own direction back.
#include "core/editor/left_to_right_text.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <functional>

#include <gtest/gtest.h>

namespace bw {
namespace {

// Right-to-left samples for the tests below. Only their direction matters, not their words.
const QString kHebrew = QStringLiteral(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
const QString kArabic = QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627");

TEST(HoldsRightToLeftText, FindsRightToLeftLettersAndMarksOnly)
{
    struct Case
    {
        const char *what;
        QString text;
        bool rightToLeft;
    };
    // Arabic-Indic digits belong to a right-to-left script but are numbers, so they must not
    // count. A lone high surrogate at the end must not be read past the string. The Adlam letter
    // is stored as a surrogate pair, so the check has to decode pairs rather than look at single
    // UTF-16 units.
    const Case cases[] = {
        {"empty", QString(), false},
        {"plain ASCII", QStringLiteral("Hello, world 42."), false},
        {"Latin with accents", QStringLiteral(u"caf\u00E9 na\u00EFve \u00F1"), false},
        {"Greek, Cyrillic and Japanese", QStringLiteral(u"\u03B1\u03B2 \u0436 \u65E5\u672C\u8A9E"), false},
        {"Arabic-Indic digits are numbers, not letters", QStringLiteral(u"\u0661\u0662\u0663"), false},
        {"a lone high surrogate at the end", QStringLiteral(u"abc") + QChar(0xD802), false},
        {"Hebrew after Latin", QStringLiteral("note: ") + kHebrew, true},
        {"Arabic", kArabic, true},
        {"right-to-left mark", QStringLiteral(u"abc\u200Fdef"), true},
        {"right-to-left embedding", QStringLiteral(u"abc\u202Bdef"), true},
        {"a letter beyond the first plane (Adlam)", QStringLiteral(u"x \U0001E900"), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(holdsRightToLeftText(c.text), c.rightToLeft) << c.what;
}

// Where every line of every paragraph sits, once laid out at a fixed width.
QList<QRectF> lineRects(QTextDocument &document)
{
    // At width 260 the first paragraph of kMixedParagraphs wraps, so the comparison covers wrapped
    // lines and not just single-line paragraphs.
    document.setTextWidth(260);
    // Asking for the size makes the whole document lay out, so every block has its lines before
    // they are read.
    document.documentLayout()->documentSize(); // the whole layout, now
    QList<QRectF> rects;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            rects << layout->lineAt(i).naturalTextRect().translated(layout->position());
    }
    return rects;
}

// These paragraphs hold text whose direction could matter: long wrapping text, one with only
// neutral characters and digits, an empty one and one led by a tab.
const QString kMixedParagraphs = QStringLiteral(
    "A first paragraph long enough to wrap over several lines at this width, twice over.\n"
    "12:30 - 42 (only neutral characters and digits)\n"
    "\n"
    "\tAn indented one, centred? No: a tab.\n"
    "The last paragraph.");

TEST(LeftToRightText, APlainDocumentIsToldOnceAndLaysOutAsBefore)
{
    QTextDocument asBefore;
    asBefore.setPlainText(kMixedParagraphs);
    QTextDocument told;
    // Both documents get the same option, so the call under test is the only difference. The tab
    // distance and flag are checked afterwards to show that setting the direction keeps the rest
    // of the option.
    QTextOption option;
    option.setTabStopDistance(37);
    option.setFlags(QTextOption::ShowTabsAndSpaces);
    told.setDefaultTextOption(option);
    asBefore.setDefaultTextOption(option);
    told.setPlainText(kMixedParagraphs);
    // The modified flag is cleared and the undo count is kept, so the test can show that telling
    // the direction is neither an edit nor an undo step.
    told.setModified(false);
    const int undoSteps = told.availableUndoSteps();

    readLeftToRightUntilRightToLeftText(told);

    EXPECT_EQ(told.defaultTextOption().textDirection(), Qt::LeftToRight);
    EXPECT_EQ(told.defaultTextOption().tabStopDistance(), 37);
    EXPECT_EQ(told.defaultTextOption().flags(), QTextOption::ShowTabsAndSpaces);
    EXPECT_FALSE(told.isModified());
    EXPECT_EQ(told.availableUndoSteps(), undoSteps);
    EXPECT_EQ(lineRects(told), lineRects(asBefore));
}

TEST(LeftToRightText, RightToLeftTextArrivingHandsEachParagraphItsDirection)
{
    struct Case
    {
        const char *what;
        std::function<void(QTextCursor &)> edit;
    };
    const Case cases[] = {
        {"typed", [](QTextCursor &at) { at.insertText(kHebrew); }},
        {"pasted as a fragment",
         [](QTextCursor &at) { at.insertFragment(QTextDocumentFragment::fromPlainText(kArabic)); }},
        {"pasted as HTML", [](QTextCursor &at) { at.insertHtml(QStringLiteral("<b>") + kArabic + "</b>"); }},
    };
    for (const Case &c : cases) {
        QTextDocument document;
        document.setPlainText(QStringLiteral("Left to right.\n\nLeft again."));
        // The layout is created first, as the editor showing the document already has one.
        document.documentLayout(); // as the editor showing it has
        readLeftToRightUntilRightToLeftText(document);
        ASSERT_EQ(document.defaultTextOption().textDirection(), Qt::LeftToRight) << c.what;

        // Block 1 is the empty middle paragraph, so after the edit only that paragraph holds
        // right-to-left text.
        QTextCursor at(document.findBlockByNumber(1));
        c.edit(at);

        // Once right-to-left text arrives, the default goes back to automatic. Each paragraph then
        // takes its direction from its own text: block 1 becomes right to left, and block 0 stays
        // left to right.
        EXPECT_EQ(document.defaultTextOption().textDirection(), Qt::LayoutDirectionAuto) << c.what;
        EXPECT_EQ(document.findBlockByNumber(1).textDirection(), Qt::RightToLeft) << c.what;
        EXPECT_EQ(document.findBlockByNumber(0).textDirection(), Qt::LeftToRight) << c.what;
        // Laid out right to left: the line ends at the paragraph's right edge.
        const QList<QRectF> lines = lineRects(document);
        // Three lines, one per paragraph, since none wraps at width 260. A left edge over 100
        // units right of the first line's shows that the line sits at the right margin.
        ASSERT_EQ(lines.size(), 3) << c.what;
        EXPECT_GT(lines[1].left(), lines[0].left() + 100) << c.what;
    }
}

TEST(LeftToRightText, LeftToRightEditsKeepTheDocumentToldAndUndoStillWorks)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("One.\nTwo."));
    document.documentLayout();
    readLeftToRightUntilRightToLeftText(document);
    QTextCursor at(&document);
    at.movePosition(QTextCursor::End);
    // Accented Latin, CJK, digits and an operator: none of them is right to left, so the direction
    // set earlier stays in place.
    at.insertText(QStringLiteral(u" \u00E9t\u00E9, \u65E5\u672C, 3 + 4"));
    at.insertBlock();
    at.insertText(QStringLiteral("Three."));
    EXPECT_EQ(document.defaultTextOption().textDirection(), Qt::LeftToRight);
    // The direction is not an undo step, so undoing every edit restores the text and leaves the
    // direction left to right.
    while (document.isUndoAvailable())
        document.undo();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("One.\nTwo."));
    EXPECT_EQ(document.defaultTextOption().textDirection(), Qt::LeftToRight);
}

TEST(LeftToRightText, ADocumentHoldingRightToLeftTextDecidesEachParagraph)
{
    QTextDocument document;
    // The option as the previous, plain document had it.
    QTextOption told;
    // The option is set left to right as a plain document would have left it. The call must undo
    // that, because this text holds Hebrew.
    told.setTextDirection(Qt::LeftToRight);
    document.setDefaultTextOption(told);
    document.setPlainText(QStringLiteral("English first.\n") + kHebrew);

    readLeftToRightUntilRightToLeftText(document);

    EXPECT_EQ(document.defaultTextOption().textDirection(), Qt::LayoutDirectionAuto);
    EXPECT_EQ(document.findBlockByNumber(1).textDirection(), Qt::RightToLeft);
}

} // namespace
} // namespace bw
