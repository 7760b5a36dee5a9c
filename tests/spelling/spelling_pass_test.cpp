// The spelling dialog's walk: from the caret to the end, then once from the start,
// through table cells, and the one-step Change All.
#include "core/spelling/spelling_pass.h"

#include "support/scripted_spell_checker.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

namespace bw {
namespace {

class SpellingPassTest : public testing::Test
{
protected:
    // Only these five words are correct, so every other word is a stop for the pass.
    ScriptedSpellChecker checker{{{QStringLiteral("English"), {"the", "fox", "dog", "and", "cell"}}}};
    QTextDocument document;

    SpellingPass::Verdict verdict()
    {
        // The pass gets its verdicts through a function; this one asks the scripted checker.
        return [this](const QString &word) { return checker.isCorrect(word); };
    }

    // Every word the pass stops at, until it is complete.
    QStringList walk(SpellingPass &pass)
    {
        QStringList found;
        // next returns a cursor selecting the next misspelled word, or nothing once the pass is
        // complete.
        while (auto word = pass.next()) {
            found << word->selectedText();
            // Stops an endless walk after 51 words, so a pass that never completes fails the list
            // comparison instead of hanging.
            if (found.size() > 50)
                break;
        }
        return found;
    }
};

TEST_F(SpellingPassTest, StartsAtTheCaretsWordAndWrapsOnce)
{
    document.setPlainText(QStringLiteral("aaa the bbb\nfox ccc dog ddd"));
    // The caret inside "ccc": that word is looked at first.
    SpellingPass pass(document, document.toPlainText().indexOf(QStringLiteral("ccc")) + 1, verdict());
    // After "ddd" the pass wraps to the start and stops before "ccc", so each word is found once.
    EXPECT_EQ(walk(pass), QStringList({"ccc", "ddd", "aaa", "bbb"}));
    EXPECT_TRUE(pass.isComplete());
    EXPECT_FALSE(pass.next().has_value());
}

TEST_F(SpellingPassTest, FromTheStartThereIsNothingToWrapTo)
{
    document.setPlainText(QStringLiteral("aaa the bbb"));
    SpellingPass pass(document, 0, verdict());
    // Starting at 0 leaves nothing before the caret, so the walk ends at the end of the text
    // without wrapping.
    EXPECT_EQ(walk(pass), QStringList({"aaa", "bbb"}));
}

TEST_F(SpellingPassTest, WalksTableCells)
{
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("the xxx"));
    cursor.insertBlock();
    // A one-row, two-column table after the paragraph; cells are walked in order, and the correct
    // "cell" is skipped in both.
    QTextTable *table = cursor.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("cell yyy"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("zzz cell"));
    SpellingPass pass(document, 0, verdict());
    EXPECT_EQ(walk(pass), QStringList({"xxx", "yyy", "zzz"}));
}

TEST_F(SpellingPassTest, AChangedWordKeepsThePassInPlace)
{
    document.setPlainText(QStringLiteral("the aaa fox bbb"));
    SpellingPass pass(document, 0, verdict());
    std::optional<QTextCursor> first = pass.next();
    ASSERT_TRUE(first);
    // Replacing "aaa" with two correct words makes the text longer; the pass goes on after the
    // replacement and finds only "bbb".
    first->insertText(QStringLiteral("dog and"));
    std::optional<QTextCursor> second = pass.next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->selectedText(), QStringLiteral("bbb"));
    EXPECT_FALSE(pass.next());
}

TEST_F(SpellingPassTest, ChangeAllReplacesWholeWordsInOneStep)
{
    document.setPlainText(QStringLiteral("teh fox\nteh dog tehx teh"));
    // Only whole words change: "tehx" stays, so three replacements are counted.
    EXPECT_EQ(SpellingPass::changeAll(document, QStringLiteral("teh"), QStringLiteral("the")), 3);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("the fox\nthe dog tehx the"));
    // One undo restores all three words, so Change All is a single undo step.
    document.undo();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("teh fox\nteh dog tehx teh"));
    // A word that does not occur is replaced 0 times.
    EXPECT_EQ(SpellingPass::changeAll(document, QStringLiteral("nothere"), QStringLiteral("x")), 0);
}

} // namespace
} // namespace bw
