/*
 * Checks the editor's find and replace helpers against QTextDocument: findNext picks the next
 * match from a cursor's selection, replaceAll changes every match as one undo step, and
 * replaceSelectedMatch replaces a selection only when the selection is itself a match. Most checks
 * are parameterised tables whose rows carry their own names, which gtest uses as test names and
 * when printing a failing row. A body mixing a table, a picture and breaks is walked match by
 * match with findNext and with QTextDocument::find, and the two lists of match starts must agree.
 */
#include "core/editor/text_search.h"

#include "support/test_support.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextTable>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>

namespace bw {
namespace {

// Paragraphs are separated by "\n"; in the document each separator takes one position.
//           0         1         2         3
//           0123456789012345678901 234567890
const char *kText = "one cat, Cat; concat\nthe cat sat";

// One findNext check: a search with its options, run on documentText from a caret or selection,
// and where the match must begin; its end is taken as that start plus the search text's length.
struct FindCase
{
    const char *name;
    const char *documentText;
    TextSearch search;
    int selectionStart; // the caret, or the selection the search starts from
    int selectionEnd;
    int expectedStart; // -1: nothing found
};

// Builds a TextSearch from positional flags so each table row fits on one line; the flag order is
// the one in the column header over the table.
TextSearch searchFor(const char *text, bool matchCase, bool wholeWord, bool backward,
                     bool wrapAround)
{
    TextSearch search;
    search.text = QString::fromUtf8(text);
    search.matchCase = matchCase;
    search.wholeWord = wholeWord;
    search.backward = backward;
    search.wrapAround = wrapAround;
    return search;
}

//                                     text     case   whole  back   wrap
const FindCase kFindCases[] = {
    {"FirstMatchFromTheStart", kText, searchFor("cat", false, false, false, true), 0, 0, 4},
    {"NextMatchAfterTheSelectedOne", kText, searchFor("cat", false, false, false, true), 4, 7, 9},
    {"MatchCaseSkipsOtherCases", kText, searchFor("cat", true, false, false, true), 5, 5, 17},
    {"WholeWordSkipsWordParts", kText, searchFor("cat", false, true, false, true), 10, 10, 25},
    {"CaseAndWholeWordTogether", kText, searchFor("Cat", true, true, false, true), 0, 0, 9},
    {"UpwardFindsTheLastBefore", kText, searchFor("cat", false, false, true, true), 21, 21, 17},
    {"UpwardBeforeTheSelectedOne", kText, searchFor("cat", false, false, true, true), 17, 20, 9},
    {"UpwardWholeWord", kText, searchFor("cat", false, true, true, true), 21, 21, 9},
    {"WrapsToTheStart", kText, searchFor("cat", false, false, false, true), 28, 28, 4},
    {"StopsAtTheEndWithoutWrap", kText, searchFor("cat", false, false, false, false), 28, 28, -1},
    {"UpwardWrapsToTheEnd", kText, searchFor("cat", false, false, true, true), 3, 3, 25},
    {"UpwardStopsAtTheStartWithoutWrap", kText, searchFor("cat", false, false, true, false), 3, 3, -1},
    {"WrapFindsTheOnlyMatchAgain", "a cat", searchFor("cat", false, false, false, true), 2, 5, 2},
    {"AbsentTextIsNothingFound", kText, searchFor("dog", false, false, false, true), 0, 0, -1},
    {"EmptyTextIsNothingFound", kText, searchFor("", false, false, false, true), 0, 0, -1},
    {"CaseFoldsBeyondAscii", "Çay ve ÇAY", searchFor("çay", false, false, false, true), 1, 1, 7},
    {"MatchCaseBeyondAscii", "ÇAY ve çay", searchFor("çay", true, false, false, true), 0, 0, 7},
    {"SecondParagraph", kText, searchFor("sat", false, false, false, false), 0, 0, 29},
};

// Lets gtest print a failing row by its case name instead of dumping the struct's bytes.
void PrintTo(const FindCase &c, std::ostream *os) { *os << c.name; }

class FindNextTest : public testing::TestWithParam<FindCase>
{
};

// In kText the caseless matches of "cat" start at 4, 9, 17 and 25. A forward search from the
// selection 4–7 begins after its end and finds 9; a backward one from 17–20 begins before its
// start and finds 9; a forward one from 28 has nothing ahead, so it wraps to 4, or without wrap
// gives a null cursor. "WrapFindsTheOnlyMatchAgain" shows wrapping may land on the very match that
// was selected.
TEST_P(FindNextTest, SelectsTheExpectedMatch)
{
    const FindCase &c = GetParam();
    QTextDocument document(QString::fromUtf8(c.documentText));
    // The anchor goes to selectionStart and the position to selectionEnd, so equal values give a
    // bare caret.
    QTextCursor from(&document);
    from.setPosition(c.selectionStart);
    from.setPosition(c.selectionEnd, QTextCursor::KeepAnchor);

    const QTextCursor found = findNext(document, c.search, from);

    if (c.expectedStart < 0) {
        // A null cursor is how findNext reports no match; the start is printed only to show where
        // an unexpected match was found.
        EXPECT_TRUE(found.isNull()) << "found at " << found.selectionStart();
        return;
    }
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.selectionStart(), c.expectedStart);
    // The match must be selected exactly; the paragraph separator counts as one position, so "sat"
    // in the second paragraph starts at 29 and ends at 32.
    EXPECT_EQ(found.selectionEnd(), c.expectedStart + c.search.text.size());
}

// Each row's name becomes its test name, so names must stay unique and use only letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, FindNextTest, testing::ValuesIn(kFindCases),
                         [](const testing::TestParamInfo<FindCase> &info) {
                             return std::string(info.param.name);
                         });

// One replaceAll check: the search and replacement, the count replaceAll must return and the text
// that must remain.
struct ReplaceAllCase
{
    const char *name;
    const char *documentText;
    TextSearch search;
    const char *replacement;
    int expectedCount;
    const char *expectedText;
};

const ReplaceAllCase kReplaceAllCases[] = {
    {"EveryCase", "a cat and a Cat", searchFor("cat", false, false, false, true), "dog", 2,
     "a dog and a dog"},
    {"MatchCase", "a cat and a Cat", searchFor("cat", true, false, false, true), "dog", 1,
     "a dog and a Cat"},
    {"WholeWord", "cat concat cat", searchFor("cat", false, true, false, true), "dog", 2,
     "dog concat dog"},
    {"DirectionDoesNotMatter", "cat cat", searchFor("cat", false, false, true, false), "dog", 2,
     "dog dog"},
    {"InsertedTextIsNotSearchedAgain", "aaa", searchFor("a", false, false, false, true), "aa", 3,
     "aaaaaa"},
    {"EmptyReplacementDeletes", "x-y-z", searchFor("-", false, false, false, true), "", 2, "xyz"},
    {"AcrossParagraphs", "cat\ncat", searchFor("cat", false, false, false, true), "dog", 2,
     "dog\ndog"},
    {"NothingFoundChangesNothing", "a cat", searchFor("dog", false, false, false, true), "x", 0,
     "a cat"},
    {"EmptySearchChangesNothing", "a cat", searchFor("", false, false, false, true), "x", 0,
     "a cat"},
};

void PrintTo(const ReplaceAllCase &c, std::ostream *os) { *os << c.name; }

class ReplaceAllTest : public testing::TestWithParam<ReplaceAllCase>
{
};

// Rows to note: in "aaa" each "a" becomes "aa", giving 3 replacements and "aaaaaa", so the search
// resumes after each inserted text instead of finding it again; "DirectionDoesNotMatter" sets
// backward and no wrap yet both matches are replaced.
TEST_P(ReplaceAllTest, ReplacesEveryMatchAsOneUndoStep)
{
    const ReplaceAllCase &c = GetParam();
    const QString original = QString::fromUtf8(c.documentText);
    QTextDocument document(original);
    // Starts the undo history empty, so isUndoAvailable below reflects only what replaceAll
    // records.
    document.clearUndoRedoStacks();

    const int count = replaceAll(document, c.search, QString::fromUtf8(c.replacement));

    EXPECT_EQ(count, c.expectedCount);
    EXPECT_EQ(document.toPlainText(), QString::fromUtf8(c.expectedText));
    // Undo is available only when something was replaced; with a count of 0 the undo below must
    // leave the text unchanged.
    EXPECT_EQ(document.isUndoAvailable(), c.expectedCount > 0);
    // One undo brings every replaced match back, and there is nothing more to undo.
    document.undo();
    EXPECT_EQ(document.toPlainText(), original);
    EXPECT_FALSE(document.isUndoAvailable());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllTest, testing::ValuesIn(kReplaceAllCases),
                         [](const testing::TestParamInfo<ReplaceAllCase> &info) {
                             return std::string(info.param.name);
                         });

// A body with a table, a picture, a line break and a no-break space, where positions and
// text no longer line up one to one with the paragraphs' plain text.
void fillMixedBody(QTextDocument &document)
{
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("cat before the table"));
    // The table goes in right after the first text; the loop fills cells with cell/2 as the row
    // and cell%2 as the column, so the left column reads "Cat 0" and "Cat 2" and the right one
    // "concat".
    QTextTable *table = cursor.insertTable(2, 2);
    for (int cell = 0; cell < 4; ++cell) {
        QTextCursor inCell = table->cellAt(cell / 2, cell % 2).firstCursorPosition();
        inCell.insertText(cell % 2 ? QStringLiteral("concat") : QStringLiteral("Cat %1").arg(cell));
    }
    // insertTable leaves the cursor in the table's first cell; moving to the end puts the
    // following text after the table.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("a picture "));
    QTextImageFormat picture;
    picture.setName(QStringLiteral("picture0"));
    // The picture occupies one document position, shifting every later position away from the
    // plain characters around it.
    cursor.insertImage(picture);
    // The line separator keeps both "cat"s in one paragraph, and the no-break space is the only
    // gap in the body between "cat" and "end", so the "cat end" search below can match only across
    // it.
    cursor.insertText(QStringLiteral("cat") + QChar(QChar::LineSeparator) + QStringLiteral("cat")
                      + QChar(QChar::Nbsp) + QStringLiteral("end"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("last cat"));
}

// Every match, walking forward (or backward) from one end without wrapping.
QList<int> walk(const QTextDocument &document, TextSearch search,
                const std::function<QTextCursor(const QTextCursor &)> &next)
{
    QList<int> starts;
    // QTextCursor takes a non-const document; the walk only moves cursors and never edits.
    QTextCursor at(const_cast<QTextDocument *>(&document));
    // Forward walks begin at the start and backward ones at the end, so each walk can meet every
    // match; every search passed in has wrap off, so the loop stops at the first null cursor.
    at.movePosition(search.backward ? QTextCursor::End : QTextCursor::Start);
    // Each found cursor is the next starting point, so forward searches resume after its end and
    // backward ones before its start.
    for (QTextCursor found = next(at); !found.isNull(); found = next(found))
        starts.append(found.selectionStart());
    return starts;
}

TEST(FindNext, AgreesWithQtsOwnFindAcrossTablesPicturesAndBreaks)
{
    QTextDocument document;
    fillMixedBody(document);
    // search.flags() hands the same case, whole-word and direction options to QTextDocument::find,
    // so both walks must list the same starts.
    for (const TextSearch &search :
         {searchFor("cat", false, false, false, false), searchFor("cat", false, true, false, false),
          searchFor("Cat", true, false, false, false), searchFor("cat", false, false, true, false),
          searchFor("cat", false, true, true, false), searchFor("cat end", false, false, false, false)}) {
        const QList<int> ours = walk(document, search, [&](const QTextCursor &from) {
            return findNext(document, search, from);
        });
        const QList<int> qts = walk(document, search, [&](const QTextCursor &from) {
            return document.find(search.text, from, search.flags());
        });
        // Guards against both walks agreeing on an empty list.
        EXPECT_FALSE(ours.isEmpty()) << search.text.toStdString();
        EXPECT_EQ(ours, qts) << search.text.toStdString() << " case " << search.matchCase
                             << " whole " << search.wholeWord << " back " << search.backward;
    }
}

// Selects start to end with the anchor at start; equal bounds give a caret.
QTextCursor selection(QTextDocument &document, int start, int end)
{
    QTextCursor cursor(&document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return cursor;
}

// In "concat Cat cat" positions 3–6 hold the "cat" inside "concat", 7–10 hold "Cat" and 6–10 add
// the space before it; each of these fails one option, a caret is never a match, and none of them
// may change the text.
TEST(ReplaceSelectedMatch, ReplacesOnlyASelectionThatIsAMatch)
{
    QTextDocument document(QStringLiteral("concat Cat cat"));
    const TextSearch caseless = searchFor("cat", false, false, false, true);
    const TextSearch whole = searchFor("cat", false, true, false, true);
    const TextSearch exact = searchFor("cat", true, false, false, true);

    QTextCursor wordPart = selection(document, 3, 6);
    EXPECT_FALSE(replaceSelectedMatch(wordPart, whole, QStringLiteral("dog")));
    QTextCursor otherCase = selection(document, 7, 10);
    EXPECT_FALSE(replaceSelectedMatch(otherCase, exact, QStringLiteral("dog")));
    QTextCursor tooLong = selection(document, 6, 10);
    EXPECT_FALSE(replaceSelectedMatch(tooLong, caseless, QStringLiteral("dog")));
    QTextCursor caret = selection(document, 7, 7);
    EXPECT_FALSE(replaceSelectedMatch(caret, caseless, QStringLiteral("dog")));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("concat Cat cat"));

    // The same "Cat" passes a caseless whole-word search; afterwards the cursor sits after "dog"
    // at 10 with nothing selected.
    QTextCursor match = selection(document, 7, 10);
    EXPECT_TRUE(replaceSelectedMatch(match, whole, QStringLiteral("dog")));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("concat dog cat"));
    EXPECT_EQ(match.position(), 10);
    EXPECT_FALSE(match.hasSelection());
}

// "tiger" replaces the bold "cat" at 2–5 and spans 2–7; the cursor 4–5 reads the format of a
// character inside the new text, which must still be bold.
TEST(ReplaceSelectedMatch, ReplacementTakesTheMatchFormat)
{
    QTextDocument document(QStringLiteral("a cat"));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    selection(document, 2, 5).mergeCharFormat(bold);

    QTextCursor match = selection(document, 2, 5);
    ASSERT_TRUE(replaceSelectedMatch(match, searchFor("cat", false, false, false, true),
                                     QStringLiteral("tiger")));

    QTextCursor inside = selection(document, 4, 5);
    EXPECT_EQ(inside.charFormat().fontWeight(), QFont::Bold);
}

} // namespace
} // namespace bw
