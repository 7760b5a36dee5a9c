// Start-up from the stored settings, the Settings menu and Reset to Defaults.
#include "form_fixture.h"

#include "core/app/settings_keys.h"
#include "ui/app/settings_menu.h"
#include "support/scripted_spell_checker.h"
#include "support/test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>

namespace bw {
namespace {

using test::FormTest;

// Looks up a menu action by its object name and reports its check mark. The name must belong to an
// existing action, because the result is used without a null check.
bool checked(TAppForm &form, const char *name)
{
    return form.action(QString::fromLatin1(name))->isChecked();
}

TEST_F(FormTest, EmptySettingsGiveTheDefaultStates)
{
    // Without a spell checker: with one, showing the first entry stores its dictionary.
    makeSpellChecker = [] { return std::make_unique<ScriptedSpellChecker>(); };
    // The spell-checker factory is replaced before startForm so that the form starts with the
    // scripted checker.
    startForm();
    // DataFolder is expected to be the fixture's data path with a trailing '/', so file names can
    // be appended to it directly.
    EXPECT_EQ(form->DataFolder, data.path() + QLatin1Char('/'));
    EXPECT_TRUE(checked(*form, "WordWrap1"));
    EXPECT_FALSE(checked(*form, "DisplaySpecialChars1"));
    EXPECT_TRUE(checked(*form, "AllowTabCharacters1"));
    // Allowing tab characters means Tab goes into the text, so the editor must not pass focus on
    // Tab.
    EXPECT_FALSE(form->RichEdit1->tabChangesFocus());
    EXPECT_TRUE(checked(*form, "MonitorExternallyModifiedFile1"));
    EXPECT_TRUE(checked(*form, "AutomaticallyCreateBackupFile1"));
    EXPECT_TRUE(checked(*form, "RememberCurrentSessionforNextLaunch1"));
    EXPECT_FALSE(checked(*form, "AutoSave1"));
    EXPECT_FALSE(checked(*form, "AutoSaveonExit1"));
    EXPECT_FALSE(checked(*form, "MinimizetoSystemTray1"));
    // Auto-save is off by default, so its timer must not run; the next tests show the timer
    // following the check mark.
    EXPECT_FALSE(form->TimerAutoSave->isActive());
    // The editor starts on its pale-yellow background.
    EXPECT_EQ(form->RichEdit1->palette().color(QPalette::Base), QColor(255, 255, 128));
    // Nothing was written: the defaults need no file.
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

// Stored values match only when spelled exactly: "True" turns an item on and "False" turns it off,
// while any other spelling leaves the default. For example, AutoSaveOnExit=true leaves that item
// unchecked, and AutomaticallyCreateBackupFile=false leaves it checked.
TEST_F(FormTest, StoredSettingsAreAppliedByTheirExactRules)
{
    // The file uses a [Settings] section with CRLF line endings, written before start-up so the
    // form reads it when it starts.
    writeSettings("[Settings]\r\nAutoSave=True\r\nAutoSaveOnExit=true\r\n"
                  "AutomaticallyCreateBackupFile=false\r\nWordWrap=False\r\n"
                  "DisplaySpecialChars=True\r\nAllowTabCharacters=False\r\n"
                  "MinimizeToSystemTray=True\r\n");
    startForm();
    EXPECT_TRUE(checked(*form, "AutoSave1"));
    // A stored AutoSave=True also starts the periodic timer, not only the check mark.
    EXPECT_TRUE(form->TimerAutoSave->isActive());
    EXPECT_FALSE(checked(*form, "AutoSaveonExit1"));               // "true" is not "True"
    EXPECT_TRUE(checked(*form, "AutomaticallyCreateBackupFile1")); // "false" is not "False"
    EXPECT_FALSE(checked(*form, "WordWrap1"));
    // WordWrap=False reaches the editor itself: it switches line wrapping off, not just the menu
    // tick.
    EXPECT_EQ(form->RichEdit1->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_TRUE(checked(*form, "DisplaySpecialChars1"));
    EXPECT_FALSE(checked(*form, "AllowTabCharacters1"));
    // With AllowTabCharacters=False, Tab moves focus out of the editor.
    EXPECT_TRUE(form->RichEdit1->tabChangesFocus());
    EXPECT_TRUE(checked(*form, "MinimizetoSystemTray1"));
}

// Each trigger writes the settings file straight away, so the file is read back right after the
// clicks with no save step. Values are stored as "True" and "False" with a capital first letter,
// the only spellings the reader accepts.
TEST_F(FormTest, SettingsItemsStoreTheirStateAtOnce)
{
    startForm();
    // A trigger flips the check state. AutoSave goes from its default of off to on, and the timer
    // starts.
    form->action(QStringLiteral("AutoSave1"))->trigger();
    EXPECT_TRUE(form->TimerAutoSave->isActive());
    // MonitorExternallyModifiedFile defaults to on, so one trigger stores False; WordWrap works
    // the same way.
    form->action(QStringLiteral("MonitorExternallyModifiedFile1"))->trigger();
    form->action(QStringLiteral("WordWrap1"))->trigger();
    const SettingsStore stored = SettingsStore::open(settingsPath());
    EXPECT_EQ(stored.value("Settings", "AutoSave"), QStringLiteral("True"));
    EXPECT_EQ(stored.value("Settings", "MonitorExternallyModifiedFile"), QStringLiteral("False"));
    EXPECT_EQ(stored.value("Settings", "WordWrap"), QStringLiteral("False"));
    // A second trigger flips AutoSave back off and stops the timer.
    form->action(QStringLiteral("AutoSave1"))->trigger();
    EXPECT_FALSE(form->TimerAutoSave->isActive());
}

// A settings file that cannot be written is reported with the system's reason; the
// choice stays in memory and reaches the disk with the next write that succeeds.
TEST_F(FormTest, ASettingsWriteThatFailsIsReportedAndKeptForTheNextOne)
{
    writeSettings("[Settings]\r\nMonitorExternallyModifiedFile=False\r\n");
    startForm();
    // Deleting the whole data folder after start-up makes each later settings write fail, because
    // the file's directory is gone.
    ASSERT_TRUE(QDir(data.path()).removeRecursively());
    // Each case gives a menu item, the key it writes and the value expected after one toggle from
    // its default. AutoSaveonExit starts off; WordWrap and AllowTabCharacters start on.
    const struct
    {
        const char *item;
        const char *key;
        const char *stored;
    } cases[] = {
        {"AutoSaveonExit1", "AutoSaveOnExit", "True"},
        {"WordWrap1", "WordWrap", "False"},
        {"AllowTabCharacters1", "AllowTabCharacters", "False"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // Counting prompts before each trigger checks that each failed write gives exactly one
        // error message.
        const qsizetype before = prompts.calls().size();
        form->action(QString::fromLatin1(c.item))->trigger();
        ASSERT_EQ(prompts.calls().size(), before + 1);
        const ScriptedPrompts::Call &report = prompts.calls().last();
        EXPECT_EQ(report.kind, ScriptedPrompts::CallKind::Message);
        EXPECT_EQ(report.type, DialogType::Error);
        EXPECT_EQ(report.caption, QStringLiteral("ERROR"));
        EXPECT_TRUE(report.message.contains(settingsPath())) << report.message.toStdString();
        EXPECT_TRUE(report.message.contains(QStringLiteral("No such file or directory")))
            << report.message.toStdString();
        // The in-memory SettingsIni keeps the new value even though writing it to disk failed.
        EXPECT_EQ(form->SettingsIni.value(QStringLiteral("Settings"), QString::fromLatin1(c.key)),
                  QString::fromLatin1(c.stored));
    }

    // Once the folder exists again, the next write succeeds without a prompt. It carries the three
    // values kept in memory as well as its own.
    ASSERT_TRUE(QDir().mkpath(data.path()));
    const qsizetype before = prompts.calls().size();
    // AutomaticallyCreateBackupFile defaults to on, so this trigger stores False.
    form->action(QStringLiteral("AutomaticallyCreateBackupFile1"))->trigger();
    EXPECT_EQ(prompts.calls().size(), before);
    const SettingsStore stored = SettingsStore::open(settingsPath());
    for (const auto &c : cases)
        EXPECT_EQ(stored.value(QStringLiteral("Settings"), QString::fromLatin1(c.key)), QString::fromLatin1(c.stored));
    EXPECT_EQ(stored.value(QStringLiteral("Settings"), QStringLiteral("AutomaticallyCreateBackupFile")),
              QStringLiteral("False"));
}

TEST_F(FormTest, MenusHoldTheirCommandsWithShortcuts)
{
    startForm();
    const std::pair<const char *, const char *> shortcuts[] = {
        {"New1", "Ctrl+N"},       {"Load1", "Ctrl+O"},   {"Save1", "Ctrl+S"},
        {"SaveAs1", "Ctrl+Shift+S"}, {"DateandTime1", "F5"}, {"ExpandAll1", "F7"},
        {"CollapseAll1", "F8"},   {"MoveUp1", "Alt+Up"}, {"DeleteAll1", "Ctrl+Alt+D"}};
    for (const auto &[name, keys] : shortcuts) {
        QAction *command = form->action(QString::fromLatin1(name));
        ASSERT_NE(command, nullptr) << name;
        EXPECT_EQ(command->shortcut(), QKeySequence(QString::fromLatin1(keys))) << name;
    }
    // The outline's context-menu shortcuts act only while the outline has the focus.
    EXPECT_EQ(form->action(QStringLiteral("Add1"))->shortcutContext(), Qt::WidgetShortcut);
    // The Settings menu items are collected in order, with separators written as "-", so one
    // comparison checks the whole layout.
    QStringList settingsCaptions;
    for (QAction *item : form->Settings1->actions())
        settingsCaptions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(settingsCaptions,
              (QStringList{"Auto-Save (Periodic)", "Auto-Save on Exit", "-",
                           "Automatically Create Backup File", "Minimize to System Tray",
                           "Monitor External File Modification",
                           "Remember Current Session for Next Launch", "-", "Reset to Defaults..."}));
}

// Reset asks a question. Only Yes deletes the settings file and calls the restart hook; No and
// Cancel leave both alone.
TEST_F(FormTest, ResetToDefaultsDeletesTheSettingsAndRestartsOnlyOnYes)
{
    writeSettings("[Settings]\r\nAutoSave=True\r\n");
    startForm();
    int restarts = 0;
    // Replacing restartApplication with a counter keeps the test process alive and lets the test
    // count restart requests.
    form->settingsMenu->restartApplication = [&] { ++restarts; };

    // answer sets the reply that the scripted prompts give to the form's next question.
    prompts.answer(ResultNo);
    form->action(QStringLiteral("ResettoDefaults1"))->trigger();
    EXPECT_TRUE(QFile::exists(settingsPath()));
    EXPECT_EQ(restarts, 0);

    // Cancel is not one of the offered buttons, but it is still checked to act like No.
    prompts.answer(ResultCancel);
    form->action(QStringLiteral("ResettoDefaults1"))->trigger();
    EXPECT_EQ(restarts, 0);

    prompts.answer(ResultYes);
    form->action(QStringLiteral("ResettoDefaults1"))->trigger();
    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_EQ(restarts, 1);
    // After Yes, the form also turns off placement saving.
    EXPECT_FALSE(form->PlacementSavingEnabled);
    const ScriptedPrompts::Call &question = prompts.calls().last();
    EXPECT_EQ(question.caption, QStringLiteral("Confirmation"));
    EXPECT_EQ(question.message, QStringLiteral("Restart Application?"));
    // The question offers exactly two buttons, in this order.
    EXPECT_EQ(question.buttonTexts, (QStringList{"Yes", "No"}));
}

} // namespace
} // namespace bw
