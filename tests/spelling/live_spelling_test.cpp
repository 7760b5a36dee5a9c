// Live marks on a document: found, display only, re-checked where the text changed,
// cleared for accepted words; a whole check runs in slices from the event loop.
#include "core/spelling/live_spelling.h"

#include "core/richtext/content_exchange.h"
#include "support/scripted_spell_checker.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace bw {
namespace {

// Only these words are correct for the scripted checker, so any other word becomes a mark.
const QStringList kEnglish = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "a", "link", "here"};

class LiveSpellingTest : public testing::Test
{
protected:
    ScriptedSpellChecker checker{{{QStringLiteral("English"), kEnglish}}};
    QTextDocument document;
    // Built from checker, so it is declared after checker and document. Members are constructed in
    // declaration order and destroyed in reverse, so live goes before both.
    LiveSpelling live{checker};

    void checkWhole(const QString &text)
    {
        document.setPlainText(text);
        live.attach(&document);
        // finishChecking completes the whole check at once instead of waiting for the event-loop
        // slices that attach alone leaves pending.
        live.finishChecking();
    }

    QStringList markedWords() const
    {
        QStringList words;
        for (const MisspelledWord &mark : live.marks())
            words << mark.text;
        return words;
    }

    // What the paragraph's layout draws over its text.
    static int wavyRanges(const QTextBlock &block)
    {
        int count = 0;
        // Only wave-underlined ranges in the layout's formats are counted, because marks are drawn
        // there and not in the text's own character formats.
        for (const QTextLayout::FormatRange &range : block.layout()->formats())
            count += range.format.underlineStyle() == QTextCharFormat::WaveUnderline ? 1 : 0;
        return count;
    }

    void type(int position, const QString &text)
    {
        // Each call is one edit at the given position, which live spelling sees as a change to
        // that paragraph.
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.insertText(text);
    }
};

TEST_F(LiveSpellingTest, MarksMisspelledWordsAndNotCorrectOnes)
{
    checkWhole(QStringLiteral("the quikc brown fox\njumps ovr the lazy dog"));
    EXPECT_EQ(markedWords(), QStringList({"quikc", "ovr"}));
    EXPECT_EQ(wavyRanges(document.firstBlock()), 1);
    EXPECT_EQ(wavyRanges(document.lastBlock()), 1);
    // "the " is four characters, so "quikc" starts at 4 and position 6 falls inside it. Position 1
    // falls inside "the", which is correct, so it has no mark.
    const MisspelledWord at = live.misspelledWordAt(6);
    EXPECT_EQ(at.text, QStringLiteral("quikc"));
    EXPECT_EQ(at.position, 4);
    EXPECT_FALSE(live.misspelledWordAt(1).isValid());
}

TEST_F(LiveSpellingTest, MarksAreDisplayOnly)
{
    document.setPlainText(QStringLiteral("the quikc brown fox"));
    // The modified flag is cleared first, so any change made by marking would show up as a
    // modification.
    document.setModified(false);
    const QStringList rtfBefore = editorContentToLines(document);
    live.attach(&document);
    live.finishChecking();
    ASSERT_EQ(markedWords(), QStringList({"quikc"}));

    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(document.isUndoAvailable());
    EXPECT_EQ(editorContentToLines(document), rtfBefore);
    // No character format carries an underline, so the marks exist only in the layout.
    for (auto it = document.firstBlock().begin(); !it.atEnd(); ++it)
        EXPECT_EQ(it.fragment().charFormat().underlineStyle(), QTextCharFormat::NoUnderline);
}

TEST_F(LiveSpellingTest, WordsInLinksAreNotMarked)
{
    document.setHtml(QStringLiteral("<p>the <a href=\"https://x.org\">exmple</a> zzword</p>"));
    live.attach(&document);
    live.finishChecking();
    // "exmple" is inside a link and is not looked up; only the unknown word outside the link is
    // marked.
    EXPECT_EQ(markedWords(), QStringList({"zzword"}));
}

TEST_F(LiveSpellingTest, AnEditRechecksOnlyItsParagraphAtOnce)
{
    checkWhole(QStringLiteral("the foxx\nthe dogg\nthe lazy"));
    ASSERT_EQ(markedWords(), QStringList({"foxx", "dogg"}));
    // The dictionary now knows "foxx", but nothing asks about the first paragraph.
    checker.added << QStringLiteral("foxx");
    // With "foxx" now known and cached verdicts forgotten, a re-check of the first paragraph would
    // drop its mark, so the mark staying shows that only the edited paragraph was checked.
    live.verdicts().forget();

    // Position 3 of the last paragraph is just after "the", so the text becomes "the brwn lazy".
    type(document.lastBlock().position() + 3, QStringLiteral(" brwn"));
    // The paragraph was checked during the edit itself, with no check left pending.
    EXPECT_FALSE(live.isChecking());
    EXPECT_EQ(markedWords(), QStringList({"foxx", "dogg", "brwn"}));

    // Typing a letter into a marked word moves the mark with the word.
    type(document.findBlockByNumber(1).position() + 4, QStringLiteral("x"));
    // The second paragraph is "the dogg", and offset 4 is the start of "dogg", so the word becomes
    // "xdogg". It is still unknown, and the mark reads its new text.
    EXPECT_EQ(markedWords(), QStringList({"foxx", "xdogg", "brwn"}));
    // Correcting a word takes its mark away.
    QTextCursor cursor(document.findBlockByNumber(1));
    // Selects the whole second paragraph, "the xdogg", so the insert below replaces it.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("the dog"));
    EXPECT_EQ(markedWords(), QStringList({"foxx", "brwn"}));
    EXPECT_EQ(wavyRanges(document.findBlockByNumber(1)), 0);
}

TEST_F(LiveSpellingTest, UndoAndRedoAreCheckedToo)
{
    checkWhole(QStringLiteral("the fox"));
    type(7, QStringLiteral(" jmps"));
    ASSERT_EQ(markedWords(), QStringList({"jmps"}));
    // Undo removes " jmps", and the undo's change is checked like any edit; redo brings the word
    // and its mark back.
    document.undo();
    EXPECT_TRUE(markedWords().isEmpty());
    document.redo();
    EXPECT_EQ(markedWords(), QStringList({"jmps"}));
}

TEST_F(LiveSpellingTest, AcceptingAWordClearsEveryOccurrence)
{
    checkWhole(QStringLiteral("zorb the zorb\nfox zorb dgo"));
    // Each occurrence is its own mark, so one word gives three marks across two paragraphs.
    ASSERT_EQ(markedWords(), QStringList({"zorb", "zorb", "zorb", "dgo"}));
    checker.addToPersonalWordList(QStringLiteral("zorb"));
    // The dictionary learns the word before wordAccepted is called, and every occurrence loses its
    // mark in both paragraphs.
    live.wordAccepted(QStringLiteral("zorb"));
    EXPECT_EQ(markedWords(), QStringList({"dgo"}));
    EXPECT_EQ(wavyRanges(document.firstBlock()), 0);
}

TEST_F(LiveSpellingTest, AWholeCheckRunsInSlicesFromTheEventLoop)
{
    QString text;
    for (int i = 0; i < 4000; ++i)
        text += QStringLiteral("the quick brown fox jumps over the lazy dgo %1word\n").arg(QChar(u'a' + i % 26));
    document.setPlainText(text);
    QSignalSpy finished(&live, &LiveSpelling::checkFinished);
    // Without finishChecking, attach leaves the check to event-loop slices, and none of them has
    // run yet.
    live.attach(&document);
    // Nothing is checked before the event loop runs.
    EXPECT_TRUE(live.isChecking());
    EXPECT_TRUE(markedWords().isEmpty());

    // An edit while the check goes on is checked at once.
    type(document.lastBlock().previous().position(), QStringLiteral("brwn "));
    EXPECT_EQ(live.misspelledWordAt(document.lastBlock().previous().position()).text, QStringLiteral("brwn"));

    // Spins the event loop for up to 30 seconds until checkFinished is emitted.
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(markedWords().count(QStringLiteral("dgo")), 4000);
    // 4000 lines with two marks each, plus the typed "brwn": 8001 marks.
    EXPECT_EQ(markedWords().size(), 4000 * 2 + 1);
}

TEST_F(LiveSpellingTest, ANewLanguageChecksTheWholeTextAgain)
{
    ScriptedSpellChecker twoLanguages{{{QStringLiteral("English"), kEnglish},
                                       {QStringLiteral("German"), {"der", "hund"}}}};
    LiveSpelling german{twoLanguages};
    document.setPlainText(QStringLiteral("der hund\nthe dog"));
    german.attach(&document);
    german.finishChecking();
    ASSERT_EQ(german.marks().size(), 2u);
    twoLanguages.setLanguageIndex(1);
    // recheckAll checks the whole text against the newly selected German, where the first mark is
    // "the".
    german.recheckAll();
    german.finishChecking();
    ASSERT_EQ(german.marks().size(), 2u);
    EXPECT_EQ(german.marks()[0].text, QStringLiteral("the"));
}

TEST_F(LiveSpellingTest, AttachingAnotherDocumentLeavesTheFirstWithoutMarks)
{
    checkWhole(QStringLiteral("the zzz"));
    QTextDocument other;
    other.setPlainText(QStringLiteral("yyy"));
    live.attach(&other);
    live.finishChecking();
    // Attaching to another document removes the wavy ranges from the first one.
    EXPECT_EQ(wavyRanges(document.firstBlock()), 0);
    ASSERT_EQ(live.marks().size(), 1u);
    EXPECT_EQ(live.marks()[0].text, QStringLiteral("yyy"));
    // The first one's edits no longer reach live spelling.
    QTextCursor(&document).insertText(QStringLiteral("qqq "));
    // Typing "qqq " into the first document adds no mark, since it is no longer watched.
    EXPECT_EQ(live.marks().size(), 1u);
}

} // namespace
} // namespace bw
