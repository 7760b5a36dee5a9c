// Spell checking in the window: the Tools menu's commands and Dictionary, the stored
// language, live marks, the editor pop-up's "Spelling" submenu and the spelling dialog,
// with a scripted checker; the marks against the stored RTF with the real one.
#include "form_fixture.h"

#include "core/app/settings_keys.h"
#include "core/richtext/content_exchange.h"
#include "core/spelling/enchant_spell_checker.h"
#include "core/spelling/live_spelling.h"
#include "support/scripted_spell_checker.h"
#include "ui/editor/entry_selection.h"
#include "ui/spelling/spelling_commands.h"
#include "ui/spelling/spelling_dialog.h"
#include "ui/spelling/spelling_menu.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>

namespace bw {
namespace {

using test::FormTest;

// The scripted English dictionary. "the" and "The" are both listed so that a sentence-initial
// "The" is not marked in the dialog tests.
const QStringList kEnglishWords = {"the", "The", "quick", "fox", "and", "dog", "a", "cat"};

// Same minimal RTF wrapper as in the search tests: one Arial font, the text, a paragraph end and
// CRLF.
QString rtfOf(const QString &text)
{
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ") + text + QStringLiteral("\\par}\r\n");
}

// Runs the window with a ScriptedSpellChecker built from the editable languages list. Tests change
// languages or startLanguage and then start the form.
class SpellingWindowTest : public FormTest
{
protected:
    // Points at the checker the factory last made. The unique_ptr is returned to the caller, and
    // this raw pointer stays null until the factory runs. After a restart it refers to the new
    // checker.
    ScriptedSpellChecker *checker = nullptr;
    // Order sets the Dictionary menu order and the indexes used by checkedLanguage() and
    // languageIndex().
    QList<ScriptedSpellChecker::Language> languages = {{QStringLiteral("English"), kEnglishWords},
                                                       {QStringLiteral("French"), {"le", "chat"}},
                                                       {QStringLiteral("German"), {"der", "hund"}}};
    int startLanguage = 0;

    // Installs the factory. The lambda reads languages and startLanguage when it runs, not when
    // this is called. An empty list gives a start index of -1. Every made checker gets suggestions
    // for "quikc" and "dgo", and then the test's adjust step runs last so it can override
    // defaults.
    void useScriptedChecker(std::function<void(ScriptedSpellChecker &)> adjust = {})
    {
        makeSpellChecker = [this, adjust] {
            auto made = std::make_unique<ScriptedSpellChecker>(languages, languages.isEmpty() ? -1 : startLanguage);
            made->suggestionsFor.insert(QStringLiteral("quikc"), {QStringLiteral("quick"), QStringLiteral("quirk")});
            made->suggestionsFor.insert(QStringLiteral("dgo"), {QStringLiteral("dog")});
            if (adjust)
                adjust(*made);
            // Taken before ownership passes to the caller through the return value.
            checker = made.get();
            return made;
        };
    }

    // Makes one root entry per body, named Entry0, Entry1 and so on, selects the first, and checks
    // that the editor shows exactly its text.
    void startWithEntries(const QStringList &bodies)
    {
        Outline outline;
        for (qsizetype i = 0; i < bodies.size(); ++i)
            outline.appendEntry(nullptr, QStringLiteral("Entry%1").arg(i))->setContentText(rtfOf(bodies[i]));
        startWithDocument(outline);
        ASSERT_EQ(form->outline.count(), bodies.size());
        form->selectEntry(form->outline.entryAt(0));
        ASSERT_EQ(form->RichEdit1->toPlainText(), bodies[0]);
    }

    SpellingCommands &spelling() { return *form->spellingCommands; }
    QMenu *dictionary() { return form->findChild<QMenu *>(QStringLiteral("mitSpellingCheckLanguage")); }
    QAction *spellingCheck() { return form->action(QStringLiteral("actSpellingCheck")); }

    QStringList dictionaryCaptions()
    {
        QStringList captions;
        for (QAction *item : dictionary()->actions())
            captions << item->text();
        return captions;
    }

    // Index of the checked Dictionary item, or -1 when none is checked. The exclusive group allows
    // at most one.
    int checkedLanguage()
    {
        const QList<QAction *> items = dictionary()->actions();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i]->isChecked())
                return int(i);
        }
        return -1;
    }

    // Texts of the current live marks in mark order, or empty when live spelling is off (no
    // checker).
    QStringList markedWords()
    {
        QStringList words;
        if (LiveSpelling *live = spelling().liveSpelling()) {
            for (const MisspelledWord &mark : live->marks())
                words << mark.text;
        }
        return words;
    }

    // Polls for up to five seconds while processing events, because marks may be applied after the
    // text is loaded.
    bool waitForMarks(const QStringList &expected)
    {
        return QTest::qWaitFor([&] { return markedWords() == expected; }, 5000);
    }

    // Reopens the settings file on each call, so it reflects what has been written to disk so far.
    QString storedLanguage()
    {
        return SettingsStore::open(settingsPath()).value(QString::fromLatin1(keys::kSection),
                                                         QStringLiteral("SpellingLanguage"));
    }

    // Right-clicks the editor on the character at `position` and returns the pop-up.
    QMenu *rightClickAt(int position)
    {
        QTextCursor cursor(form->RichEdit1->document());
        cursor.setPosition(position);
        // Two pixels right of the caret rectangle's centre lands inside the character after the
        // position, so the click is on the word.
        const QPoint where = form->RichEdit1->cursorRect(cursor).center() + QPoint(2, 0);
        QContextMenuEvent event(QContextMenuEvent::Mouse, where, form->RichEdit1->viewport()->mapToGlobal(where));
        QApplication::sendEvent(form->RichEdit1->viewport(), &event);
        QMenu *popup = nullptr;
        // The menu shows through the event loop, so this waits up to two seconds for an active
        // pop-up. It returns null if none appears.
        if (!QTest::qWaitFor([&] { return (popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }, 2000))
            return nullptr;
        return popup;
    }

    // Offset in the editor's plain text, or -1 if the word is absent.
    int positionOf(const QString &word) { return int(form->RichEdit1->toPlainText().indexOf(word)); }

    // The visible "Spelling" item of a pop-up, or null.
    static QAction *spellingItem(QMenu *popup)
    {
        for (QAction *item : popup->actions()) {
            // A hidden "Spelling" item counts as absent, which is how a pop-up over a correct word
            // is recognised.
            if (item->menu() && item->menu()->objectName() == QStringLiteral("mitSpelling") && item->isVisible())
                return item;
        }
        return nullptr;
    }

    // Separators appear as "-" so that whole menus compare as one string list.
    static QStringList captions(QMenu *menu)
    {
        QStringList texts;
        for (QAction *item : menu->actions())
            texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return texts;
    }

    // Opens the pop-up's "Spelling" submenu with a click and clicks its item `caption`.
    void clickSpellingItem(QMenu *popup, const QString &caption)
    {
        QAction *item = spellingItem(popup);
        ASSERT_TRUE(item);
        // Clicks instead of calling trigger() so the submenu opens by the path a user takes.
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
        QMenu *submenu = item->menu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return submenu->isVisible(); }, 2000));
        for (QAction *entry : submenu->actions()) {
            if (entry->text() == caption) {
                QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(entry).center());
                return;
            }
        }
        // Reached only when no submenu item has this caption.
        FAIL() << "no item " << caption.toStdString();
    }
};

TEST_F(SpellingWindowTest, MenusFollowTheChecker)
{
    // Starting on index 1 checks that the menu reflects the checker's own language rather than the
    // first one.
    startLanguage = 1;
    useScriptedChecker();
    startWithEntries({QStringLiteral("the fox")});
    EXPECT_TRUE(spellingCheck()->isEnabled());
    EXPECT_EQ(spellingCheck()->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_TRUE(dictionary()->isEnabled());
    EXPECT_EQ(dictionaryCaptions(), QStringList({"English", "French", "German"}));
    for (QAction *item : dictionary()->actions())
        EXPECT_TRUE(item->isCheckable() && item->actionGroup() && item->actionGroup()->isExclusive());
    EXPECT_EQ(checkedLanguage(), 1);
    EXPECT_TRUE(spelling().spellingMenu()->mitAddToDictionary->isEnabled());
    EXPECT_TRUE(spelling().spellingMenu()->mitIgnoreAll->isEnabled());
}

TEST_F(SpellingWindowTest, AddAndIgnoreFollowWhatTheCheckerCanDo)
{
    useScriptedChecker([](ScriptedSpellChecker &made) {
        made.addingSupported = false;
        made.ignoringSupported = true;
    });
    startWithEntries({QStringLiteral("the fox")});
    EXPECT_FALSE(spelling().spellingMenu()->mitAddToDictionary->isEnabled());
    EXPECT_TRUE(spelling().spellingMenu()->mitIgnoreAll->isEnabled());
}

// The factory still runs, but with no languages the checker has index -1. Menus are disabled, live
// spelling is absent, and F7 must neither open the dialog, show a prompt nor call the checker.
TEST_F(SpellingWindowTest, WithoutACheckerEverythingIsOffAndNothingComplains)
{
    languages.clear();
    useScriptedChecker();
    startWithEntries({QStringLiteral("the quikc fox")});
    EXPECT_FALSE(spellingCheck()->isEnabled());
    EXPECT_FALSE(dictionary()->isEnabled());
    EXPECT_TRUE(dictionary()->actions().isEmpty());
    EXPECT_EQ(spelling().liveSpelling(), nullptr);

    form->RichEdit1->setFocus();
    QTest::keyClick(form->RichEdit1, Qt::Key_F7);
    // Gives any queued dialog or prompt a moment to appear before the checks.
    QTest::qWait(20);
    EXPECT_EQ(form->findChild<SpellingDialog *>(), nullptr);
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_EQ(checker->checks, 0);
    QMenu *popup = rightClickAt(positionOf(QStringLiteral("quikc")));
    ASSERT_TRUE(popup);
    EXPECT_EQ(spellingItem(popup), nullptr);
    popup->close();
}

// stored is the raw SpellingLanguage value written beforehand. checkedAtStart is the expected menu
// and checker index, and storedAfterFirstLoad is what the settings hold after start.
struct StoredLanguageCase
{
    const char *stored;
    int checkedAtStart;
    const char *storedAfterFirstLoad;
};

class StoredLanguageTest : public SpellingWindowTest, public testing::WithParamInterface<StoredLanguageCase>
{
};

TEST_P(StoredLanguageTest, IsAppliedByExactCaption)
{
    const StoredLanguageCase &sample = GetParam();
    // Written before start, in the INI form with CRLF line ends.
    writeSettings(QByteArray("[Settings]\r\nSpellingLanguage=") + sample.stored + "\r\n");
    useScriptedChecker();
    startWithEntries({QStringLiteral("the fox")});
    EXPECT_EQ(checkedLanguage(), sample.checkedAtStart);
    EXPECT_EQ(checker->languageIndex(), sample.checkedAtStart);
    EXPECT_EQ(storedLanguage(), QString::fromLatin1(sample.storedAfterFirstLoad));
}

// Only an exact caption selects a language. Wrong case, an unknown name or an empty value keeps
// index 0, and "English" is then written back.
INSTANTIATE_TEST_SUITE_P(Cases, StoredLanguageTest,
                         testing::Values(StoredLanguageCase{"German", 2, "German"},
                                         // Letter case counts: the default stays and is stored.
                                         StoredLanguageCase{"german", 0, "English"},
                                         StoredLanguageCase{"Klingon", 0, "English"},
                                         StoredLanguageCase{"", 0, "English"}));

// Under English, "le chat and the dog" marks "le" and "chat". Switching to French must re-mark at
// once ("and", "the", "dog") and store "French". A new form must then start on French.
TEST_F(SpellingWindowTest, ChoosingADictionaryRechecksAtOnceAndIsRemembered)
{
    useScriptedChecker();
    startWithEntries({QStringLiteral("le chat and the dog")});
    ASSERT_TRUE(waitForMarks({"le", "chat"}));

    dictionary()->actions()[1]->trigger();
    EXPECT_EQ(checker->languageIndex(), 1);
    EXPECT_EQ(checkedLanguage(), 1);
    EXPECT_TRUE(waitForMarks({"and", "the", "dog"}));
    EXPECT_EQ(storedLanguage(), QStringLiteral("French"));

    // Destroys the window so the restart reads the language only from the settings file.
    form.reset();
    startWithEntries({QStringLiteral("le chat")});
    EXPECT_EQ(checkedLanguage(), 1);
    EXPECT_EQ(checker->languageIndex(), 1);
}

TEST_F(SpellingWindowTest, ShowingAnEntryDoesNotRewriteAnUnchangedLanguage)
{
    useScriptedChecker();
    startWithEntries({QStringLiteral("the fox"), QStringLiteral("a cat")});
    // Waits until English is stored and then deletes the file, so any later write would recreate
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedLanguage() == QStringLiteral("English"); }, 3000));
    ASSERT_TRUE(QFile::remove(settingsPath()));

    // Showing another entry with the same language must not write the settings.
    form->selectEntry(form->outline.entryAt(1));
    ASSERT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("a cat"));
    EXPECT_FALSE(QFile::exists(settingsPath()));
    // Choosing another language still writes it.
    dictionary()->actions()[2]->trigger();
    EXPECT_EQ(storedLanguage(), QStringLiteral("German"));
}

// Marks follow keystrokes without waiting: of the typed words, "and" is English and "zzz" is
// marked. Showing the second entry replaces the marks with that entry's own.
TEST_F(SpellingWindowTest, LiveMarksFollowTypingAndEntries)
{
    useScriptedChecker();
    startWithEntries({QStringLiteral("the quikc fox"), QStringLiteral("a dgo")});
    ASSERT_TRUE(waitForMarks({"quikc"}));
    form->RichEdit1->setFocus();
    form->RichEdit1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->RichEdit1, QStringLiteral(" and zzz"));
    EXPECT_EQ(markedWords(), QStringList({"quikc", "zzz"}));
    EXPECT_EQ(form->statusText(0), QStringLiteral("Modified"));

    form->selectEntry(form->outline.entryAt(1));
    EXPECT_TRUE(waitForMarks({"dgo"}));
}

// Right-clicking inside a marked word puts "Spelling" first in the pop-up, holding its
// suggestions, a separator, "Add to Dictionary" and "Ignore All". Over the correct word "fox" the
// item is missing, but the editor's other commands remain.
TEST_F(SpellingWindowTest, PopUpOffersSuggestionsForTheMarkedWordOnly)
{
    useScriptedChecker();
    startWithEntries({QStringLiteral("the quikc fox and the dgo")});
    ASSERT_TRUE(waitForMarks({"quikc", "dgo"}));

    QMenu *popup = rightClickAt(positionOf(QStringLiteral("quikc")) + 2);
    ASSERT_TRUE(popup);
    QAction *item = spellingItem(popup);
    ASSERT_TRUE(item);
    EXPECT_EQ(popup->actions().constFirst(), item);
    EXPECT_EQ(captions(item->menu()), QStringList({"quick", "quirk", "-", "Add to Dictionary", "Ignore All"}));
    popup->close();

    popup = rightClickAt(positionOf(QStringLiteral("dgo")) + 1);
    ASSERT_TRUE(popup && spellingItem(popup));
    EXPECT_EQ(captions(spellingItem(popup)->menu()), QStringList({"dog", "-", "Add to Dictionary", "Ignore All"}));
    popup->close();

    popup = rightClickAt(positionOf(QStringLiteral("fox")) + 1);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(spellingItem(popup));
    // The editor's own commands are there either way.
    EXPECT_FALSE(popup->actions().isEmpty());
    popup->close();
}

// Choosing "quick" replaces the word, marks the document modified and clears its mark. One undo
// restores "quikc" and its mark, so the replacement is a single step.
TEST_F(SpellingWindowTest, ChoosingASuggestionReplacesTheWordInOneUndoableStep)
{
    useScriptedChecker();
    startWithEntries({QStringLiteral("the quikc fox")});
    ASSERT_TRUE(waitForMarks({"quikc"}));
    EXPECT_TRUE(form->statusText(0).isEmpty());

    QMenu *popup = rightClickAt(positionOf(QStringLiteral("quikc")) + 1);
    ASSERT_TRUE(popup);
    clickSpellingItem(popup, QStringLiteral("quick"));
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("the quick fox"));
    EXPECT_EQ(form->statusText(0), QStringLiteral("Modified"));
    EXPECT_TRUE(markedWords().isEmpty());

    form->RichEdit1->undo();
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("the quikc fox"));
    EXPECT_EQ(markedWords(), QStringList({"quikc"}));
}

// Adding "zorb" clears both of its marks, and ignoring "blip" clears both of its marks. The
// checker records each word once, and the document stays unmodified.
TEST_F(SpellingWindowTest, AddToDictionaryAndIgnoreAllClearEveryOccurrence)
{
    useScriptedChecker();
    startWithEntries({QStringLiteral("zorb the zorb and blip fox blip")});
    ASSERT_TRUE(waitForMarks({"zorb", "zorb", "blip", "blip"}));

    QMenu *popup = rightClickAt(positionOf(QStringLiteral("zorb")) + 1);
    ASSERT_TRUE(popup);
    clickSpellingItem(popup, QStringLiteral("Add to Dictionary"));
    EXPECT_EQ(checker->added, QStringList({"zorb"}));
    EXPECT_EQ(markedWords(), QStringList({"blip", "blip"}));

    popup = rightClickAt(positionOf(QStringLiteral("blip")) + 1);
    ASSERT_TRUE(popup);
    clickSpellingItem(popup, QStringLiteral("Ignore All"));
    EXPECT_EQ(checker->ignored, QStringList({"blip"}));
    EXPECT_TRUE(markedWords().isEmpty());
    // Neither changes the document.
    EXPECT_TRUE(form->statusText(0).isEmpty());
}

// Drives the modal spelling dialog that F7 opens from the editor.
class SpellingDialogTest : public SpellingWindowTest
{
protected:
    // F7 in the editor, with the window active as after the user's last click.
    void pressF7Only()
    {
        // Activating and waiting first makes the F7 key reach the editor as it would after a
        // user's click.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->RichEdit1->setFocus();
        QTest::keyClick(form->RichEdit1, Qt::Key_F7);
    }

    // Returns the dialog once it is a visible child of the form, or null after two seconds.
    SpellingDialog *pressF7()
    {
        pressF7Only();
        SpellingDialog *dialog = nullptr;
        if (!QTest::qWaitFor([&] { return (dialog = form->findChild<SpellingDialog *>()) && dialog->isVisible(); },
                             2000))
            return nullptr;
        return dialog;
    }

    void placeCaret(int position)
    {
        QTextCursor cursor = form->RichEdit1->textCursor();
        cursor.setPosition(position);
        form->RichEdit1->setTextCursor(cursor);
    }

    // True once the dialog is gone and the last prompt shown is the completion message.
    bool complete()
    {
        return QTest::qWaitFor([&] {
            return !form->findChild<SpellingDialog *>() && !prompts.calls().isEmpty() &&
                   prompts.calls().constLast().message == QStringLiteral("The spelling check is complete.");
        }, 2000);
    }
};

// The walk starts at the word under the caret ("quikc"), not at the start. After "dgo" it wraps to
// "aaa" and ends on reaching the start point again. The change box is pre-filled with the first
// suggestion. A typed replacement is accepted, and undo reverts only the last change.
TEST_F(SpellingDialogTest, WalksFromTheCaretWrapsOnceAndSaysWhenComplete)
{
    useScriptedChecker();
    startWithEntries({QStringLiteral("aaa the fox. The quikc dog and dgo")});
    placeCaret(positionOf(QStringLiteral("quikc")) + 2);

    SpellingDialog *dialog = pressF7();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->currentWord(), QStringLiteral("quikc"));
    EXPECT_EQ(form->RichEdit1->textCursor().selectedText(), QStringLiteral("quikc"));
    EXPECT_TRUE(dialog->sentenceView->toPlainText().startsWith(QStringLiteral("The quikc dog")));
    EXPECT_EQ(dialog->suggestionList->count(), 2);
    EXPECT_EQ(dialog->changeTo->text(), QStringLiteral("quick"));

    QTest::mouseClick(dialog->changeButton, Qt::LeftButton);
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("aaa the fox. The quick dog and dgo"));
    EXPECT_EQ(dialog->currentWord(), QStringLiteral("dgo"));
    QTest::mouseClick(dialog->ignoreButton, Qt::LeftButton);
    // Round to the start.
    EXPECT_EQ(dialog->currentWord(), QStringLiteral("aaa"));
    EXPECT_EQ(dialog->suggestionList->count(), 0);
    dialog->changeTo->setText(QStringLiteral("a"));
    QTest::mouseClick(dialog->changeButton, Qt::LeftButton);

    EXPECT_TRUE(complete());
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("a the fox. The quick dog and dgo"));
    EXPECT_EQ(prompts.calls().constLast().type, DialogType::Information);
    // Each change is its own undoable step.
    form->RichEdit1->undo();
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("aaa the fox. The quick dog and dgo"));
}

// "Change All" fixes both "dgo" at once. "Add" and "Ignore All" then skip the second "zorb" and
// "blip", so the walk completes and no live marks remain.
TEST_F(SpellingDialogTest, ChangeAllAddAndIgnoreAll)
{
    useScriptedChecker();
    startWithEntries({QStringLiteral("dgo zorb blip dgo zorb blip")});
    placeCaret(0);
    SpellingDialog *dialog = pressF7();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->currentWord(), QStringLiteral("dgo"));
    QTest::mouseClick(dialog->changeAllButton, Qt::LeftButton);
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("dog zorb blip dog zorb blip"));
    ASSERT_EQ(dialog->currentWord(), QStringLiteral("zorb"));
    QTest::mouseClick(dialog->addButton, Qt::LeftButton);
    EXPECT_EQ(checker->added, QStringList({"zorb"}));
    ASSERT_EQ(dialog->currentWord(), QStringLiteral("blip"));
    QTest::mouseClick(dialog->ignoreAllButton, Qt::LeftButton);
    EXPECT_EQ(checker->ignored, QStringList({"blip"}));
    EXPECT_TRUE(complete());
    EXPECT_TRUE(markedWords().isEmpty());
}

// Closing ends the walk without the completion prompt. On the clean second entry, F7 shows the
// completion message without opening the dialog, so only the key press is sent.
TEST_F(SpellingDialogTest, CloseStopsTheWalkAndACleanTextIsCompleteAtOnce)
{
    useScriptedChecker();
    startWithEntries({QStringLiteral("the dgo"), QStringLiteral("the fox")});
    SpellingDialog *dialog = pressF7();
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->closeButton, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->findChild<SpellingDialog *>(); }, 2000));
    EXPECT_TRUE(prompts.calls().isEmpty());

    form->selectEntry(form->outline.entryAt(1));
    pressF7Only();
    EXPECT_TRUE(complete());
}

// The real checker, where Enchant has the American English dictionary.
class EnchantWindowTest : public SpellingWindowTest
{
protected:
    // Skips when Enchant lacks en_US, and stores the language caption before the form starts so
    // that this dictionary is chosen.
    void SetUp() override
    {
        if (!EnchantSpellChecker().languageTags().contains(QStringLiteral("en_US")))
            GTEST_SKIP() << "Enchant has no en_US dictionary here";
        writeSettings("[Settings]\r\nSpellingLanguage=English (United States)\r\n");
    }
};

TEST_F(EnchantWindowTest, MarksNeverReachTheStoredRtf)
{
    startWithEntries({QStringLiteral("The quick brwn fox and the lazzy dog")});
    ASSERT_TRUE(waitForMarks({"brwn", "lazzy"}));
    form->RichEdit1->setFocus();
    form->RichEdit1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->RichEdit1, QStringLiteral(" agian"));
    ASSERT_EQ(markedWords(), QStringList({"brwn", "lazzy", "agian"}));
    // Stores the editor's current text, including the typed word, in the entry before reading its
    // lines.
    form->entrySelection->writeBack();
    const QStringList stored = form->outline.entryAt(0)->contentLines();

    // The same text without marks writes the same bytes.
    spelling().liveSpelling()->attach(nullptr);
    EXPECT_EQ(editorContentToLines(*form->RichEdit1->document()), stored);
    EXPECT_FALSE(stored.join(QString()).contains(QStringLiteral("\\ulwave")));
}

} // namespace
} // namespace bw
