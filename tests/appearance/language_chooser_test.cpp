// Help > "Language...": the chooser window on the offscreen platform, the remembered
// choice, and the next start in the chosen language.
#include "appearance_form_fixture.h"

#include "core/appearance/language_choice.h"
#include "core/i18n/language_file.h"
#include "ui/appearance/language_commands.h"
#include "ui/appearance/translate_form.h"
#include "ui/maker/maker_commands.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace bw {
namespace {

// Renders an item's flag at 16 by 16, so icons can be compared pixel by pixel through QImage
// equality.
QImage flagImage(const QString &item) { return TTranslateForm::flagFor(item).pixmap(16, 16).toImage(); }

class LanguageChooserTest : public test::AppearanceFormTest
{
protected:
    void SetUp() override
    {
        AppearanceFormTest::SetUp();
        // The Languages folder must exist before writeLanguage puts files in it. The German file
        // holds every key the chooser and the restart question translate, and the French one has
        // no credits line.
        QDir(data.path()).mkpath(QStringLiteral("Languages"));
        writeLanguage(QStringLiteral("German.lang.txt"),
                      "{Yes}Ja\r\n{No}Nein\r\n{Confirmation}Best\xC3\xA4tigung\r\n"
                      "{Restart Application?}Anwendung neu starten?\r\n{Language}Sprache\r\n"
                      "{INFO:Translated By}Anna Schmidt, Bob Brown ,Carl\r\n");
        writeLanguage(QStringLiteral("French.lang.txt"), "{Yes}Oui\r\n");
    }

    void writeLanguage(const QString &name, const QByteArray &bytes)
    {
        ASSERT_TRUE(test::writeFileBytes(data.filePath(QStringLiteral("Languages/") + name), bytes));
    }

    // Opens the chooser from the Help menu and runs `use` while it is shown.
    void withChooser(const std::function<void(TTranslateForm &)> &use)
    {
        bool shown = false;
        // Both hooks are replaced on each call. A restart only bumps the counter, and the modal
        // run becomes a non-blocking show, so `use` runs while the dialog is up and control then
        // returns here.
        form->languageCommands->restartApplication = [this] { ++restarts; };
        form->languageCommands->runModal = [&](QDialog &dialog) {
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            shown = true;
            // The cast relies on runModal being handed the chooser, so `use` can reach its
            // controls.
            use(static_cast<TTranslateForm &>(dialog));
        };
        form->action(QStringLiteral("Language1"))->trigger();
        // Fails the test if triggering Language1 never reached runModal.
        ASSERT_TRUE(shown);
    }

    // Moves the list's selection with the arrow keys, as the user does.
    static void select(TTranslateForm &chooser, const QString &item)
    {
        chooser.ComboBox1->setFocus();
        // An item that is missing stops at the assert instead of looping forever. Each key press
        // moves one step toward the target, so the combo reacts to every step the way it does for
        // a user.
        const int target = chooser.ComboBox1->findText(item);
        ASSERT_GE(target, 0) << item.toStdString();
        while (chooser.ComboBox1->currentIndex() != target)
            QTest::keyClick(chooser.ComboBox1,
                            chooser.ComboBox1->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }

    // Collects the combo's texts in display order, for comparing with a sorted list.
    static QStringList items(const TTranslateForm &chooser)
    {
        QStringList texts;
        for (int i = 0; i < chooser.ComboBox1->count(); ++i)
            texts << chooser.ComboBox1->itemText(i);
        return texts;
    }
};

TEST_F(LanguageChooserTest, HelpMenuShowsTheChooserWithEveryLanguageSortedAndItsFlag)
{
    startForm();
    QAction *item = form->action(QStringLiteral("Language1"));
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled());
    withChooser([](TTranslateForm &chooser) {
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Language"));
        EXPECT_EQ(chooser.size(), QSize(622, 227));
        // English is added without a file and sorted in with the two written files.
        EXPECT_EQ(items(chooser), (QStringList{"English", "French", "German"}));
        // Under the default English start, English is the current item and the credits box shows
        // its fixed author line.
        EXPECT_EQ(chooser.ComboBox1->currentText(), QStringLiteral("English"));
        EXPECT_EQ(chooser.RichEdit1->toPlainText(), QStringLiteral("Kelmaro"));
        // Each item's icon must be pixel-identical to flagFor for its own text.
        for (int i = 0; i < chooser.ComboBox1->count(); ++i)
            EXPECT_EQ(chooser.ComboBox1->itemIcon(i).pixmap(16, 16).toImage(),
                      flagImage(chooser.ComboBox1->itemText(i)));
    });
}

TEST(LanguageFlags, EveryShippedLanguageHasAFlagOfItsOwnAndOthersTheNeutralOne)
{
    // Klingon stands for a name with no flag, so its image is the neutral one.
    const QImage neutral = flagImage(QStringLiteral("Klingon"));
    ASSERT_FALSE(neutral.isNull());
    EXPECT_EQ(neutral.size(), QSize(16, 16));
    QStringList shipped{QStringLiteral("English")};
    // Reads the language files shipped in the source tree, so a new language file without a flag
    // of its own fails this test.
    for (const QString &file : QDir(QStringLiteral(BRANCHWISE_LANGUAGES_SOURCE))
                                   .entryList({QStringLiteral("*.lang.txt")}, QDir::Files))
        shipped << languageNameOf(file);
    // Guards against a wrong source path, which would leave only English to check.
    ASSERT_GT(shipped.size(), 1);
    QList<QImage> seen;
    for (const QString &language : shipped) {
        const QImage flag = flagImage(language);
        EXPECT_NE(flag, neutral) << language.toStdString();
        // Each flag is compared with every flag before it, so no two shipped languages share an
        // image.
        EXPECT_FALSE(seen.contains(flag)) << language.toStdString() << " shares another's flag";
        seen << flag;
    }
    // Languages without a shipped file must still get the neutral image.
    for (const char *other : {"Arabic", "ChineseTraditional", "Abkhazian", "Catalan", "Italian"})
        EXPECT_EQ(flagImage(QString::fromLatin1(other)), neutral) << other;
}

TEST_F(LanguageChooserTest, CreditsFollowTheSelectionOneTranslatorALine)
{
    startForm();
    withChooser([](TTranslateForm &chooser) {
        select(chooser, QStringLiteral("German"));
        EXPECT_EQ(chooser.RichEdit1->toPlainText(), QStringLiteral("Anna Schmidt\nBob Brown\nCarl"));
        // Select All and then Copy put the credits on the application clipboard with the same line
        // breaks they show.
        chooser.SelectAll1->trigger();
        chooser.Copy1->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Anna Schmidt\nBob Brown\nCarl"));

        select(chooser, QStringLiteral("French"));
        // French has no credits line, so the raw key is shown.
        EXPECT_EQ(chooser.RichEdit1->toPlainText(), QStringLiteral("INFO:Translated By"));
        select(chooser, QStringLiteral("English"));
        EXPECT_EQ(chooser.RichEdit1->toPlainText(), QStringLiteral("Kelmaro"));
    });
}

TEST_F(LanguageChooserTest, OkOnTheSameLanguageAndEscCloseWithoutAQuestion)
{
    startForm();
    // OK on the language in use, Esc from the list and Esc from the credits box all close the
    // chooser. None of them asks the restart question or restarts.
    withChooser([](TTranslateForm &chooser) {
        QTest::mouseClick(chooser.Button1, Qt::LeftButton);
        EXPECT_FALSE(chooser.isVisible());
        EXPECT_EQ(chooser.result(), QDialog::Accepted);
    });
    withChooser([](TTranslateForm &chooser) {
        // A changed selection followed by Esc still asks nothing and stores nothing.
        select(chooser, QStringLiteral("German"));
        QTest::keyClick(chooser.ComboBox1, Qt::Key_Escape);
        EXPECT_FALSE(chooser.isVisible());
    });
    withChooser([](TTranslateForm &chooser) {
        chooser.RichEdit1->setFocus();
        QTest::keyClick(chooser.RichEdit1, Qt::Key_Escape);
        EXPECT_FALSE(chooser.isVisible());
    });
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_EQ(restarts, 0);
}

TEST_F(LanguageChooserTest, AnotherLanguageAsksNoKeepsTheWindowYesStoresAndRestarts)
{
    startForm();
    // Answers are used in order: the first OK gets No and the second gets Yes.
    prompts.answer(ResultNo).answer(ResultYes);
    withChooser([this](TTranslateForm &chooser) {
        select(chooser, QStringLiteral("German"));
        QTest::mouseClick(chooser.Button1, Qt::LeftButton);
        // After No the chooser stays open, with nothing stored and no restart.
        EXPECT_TRUE(chooser.isVisible());
        EXPECT_FALSE(storedHas(keys::Language));
        EXPECT_EQ(restarts, 0);

        QTest::mouseClick(chooser.Button1, Qt::LeftButton);
        // Yes stores the file name and restarts once, all while the dialog is still running.
        EXPECT_EQ(restarts, 1);
    });
    EXPECT_EQ(stored(keys::Language), QStringLiteral("German.lang.txt"));
    const ScriptedPrompts::Call &question = prompts.calls().first();
    EXPECT_EQ(question.message, QStringLiteral("Restart Application?"));
    EXPECT_EQ(question.caption, QStringLiteral("Confirmation"));
    EXPECT_EQ(question.type, DialogType::Confirmation);

    // The restarted program speaks German, whatever the system's language.
    form.reset();
    startForm();
    // startForm reads the stored choice again, so the new form plays the part of the restarted
    // program.
    EXPECT_EQ(form->language.LanguageName, QStringLiteral("German"));
    EXPECT_EQ(form->translate(QStringLiteral("Yes")), QStringLiteral("Ja"));
    withChooser([](TTranslateForm &chooser) {
        // The title, and later the question's caption and buttons, now come from German.lang.txt.
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Sprache"));
        EXPECT_EQ(chooser.ComboBox1->currentText(), QStringLiteral("German"));
        EXPECT_EQ(chooser.RichEdit1->toPlainText(), QStringLiteral("Anna Schmidt\nBob Brown\nCarl"));
    });

    // Back to English: stored as "English", and English again after the restart.
    prompts.answer(ResultYes);
    withChooser([](TTranslateForm &chooser) {
        select(chooser, QStringLiteral("English"));
        QTest::mouseClick(chooser.Button1, Qt::LeftButton);
    });
    // In German the question uses the translated caption, and the Yes and No keys give its
    // buttons.
    EXPECT_EQ(prompts.calls().last().caption, QStringLiteral("Best\u00e4tigung"));
    EXPECT_EQ(prompts.calls().last().buttonTexts, (QStringList{"Ja", "Nein"}));
    // English is stored as the word "English", not as a file name, and the next start loads no
    // file.
    EXPECT_EQ(stored(keys::Language), QStringLiteral("English"));
    form.reset();
    startForm();
    EXPECT_TRUE(form->language.LanguageName.isEmpty());
    EXPECT_EQ(form->translate(QStringLiteral("Yes")), QStringLiteral("Yes"));
}

TEST_F(LanguageChooserTest, StoredLanguageWhoseFileHasGoneFallsBackToDetection)
{
    writeSettings("Language=German.lang.txt\r\n");
    // The stored file is deleted before start, so start-up falls back to detection. Here detection
    // ends with no file loaded, and German is no longer offered.
    ASSERT_TRUE(QFile::remove(data.filePath(QStringLiteral("Languages/German.lang.txt"))));
    startForm();
    EXPECT_TRUE(form->language.LanguageName.isEmpty());
    withChooser([](TTranslateForm &chooser) {
        EXPECT_EQ(items(chooser), (QStringList{"English", "French"}));
    });
}

TEST_F(LanguageChooserTest, ContributeLinkIsHiddenWithoutTheMakerAndOpensItsPageWithIt)
{
    startForm();
    // With no maker host set, the contribute label stays hidden.
    withChooser([](TTranslateForm &chooser) { EXPECT_FALSE(chooser.Label3->isVisible()); });

    QList<QUrl> opened;
    // Setting a host and an openUrl hook makes the label link to the host's translation page. The
    // hook records the URL instead of opening a browser.
    form->makerCommands->links.host = MakerHost{QStringLiteral("maker.test")};
    form->makerCommands->links.openUrl = [&](const QUrl &url) {
        opened << url;
        return true;
    };
    withChooser([](TTranslateForm &chooser) {
        ASSERT_TRUE(chooser.Label3->isVisible());
        EXPECT_EQ(chooser.Label3->toolTip(), QStringLiteral("https://maker.test/translation/"));
        EXPECT_EQ(chooser.Label3->cursor().shape(), Qt::PointingHandCursor);
        // The click lands 6 pixels in, at half the label's height, and must open exactly one URL.
        QTest::mouseClick(chooser.Label3, Qt::LeftButton, {}, QPoint(6, chooser.Label3->height() / 2));
    });
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://maker.test/translation/"))});
}

} // namespace
} // namespace bw
