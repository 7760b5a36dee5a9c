#pragma once

#include "core/app/app_info.h"
#include "core/app/settings_store.h"
#include "core/appearance/theme_decision.h"
#include "core/i18n/ui_translation.h"
#include "core/document/outline.h"
#include "ui/outline/outline_tree_view.h"

#include <QDateTime>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTextEdit;
class QTimer;
class QToolBar;
class QToolButton;

namespace bw {

class DateAndTimeCommand;
class BackgroundCommands;
class EditingCommands;
class EditorPopupMenu;
class EditorOptions;
class FindCommands;
class PrintCommand;
class DocumentGuards;
class FileCommands;
class MakerCommands;
class SessionMemory;
class EntrySelection;
class ExportCommands;
class ImportCommands;
class OutlineCommands;
class OutlineItemModel;
class SearchMode;
class SettingsMenu;
class SpellChecker;
class SpellingCommands;
class UserPrompts;
class ThemeCommands;
class WindowPlacementKeeper;
class SystemTray;
class LanguageCommands;

// What the window needs from its surroundings; tests pass their own.
struct AppFormEnvironment
{
    QString programFolder;       // folder of the executable
    QString dataFolderOverride;  // BRANCHWISE_DATA_DIR, empty when unset
    QStringList arguments;       // command line without the program name
    QString executablePath;      // started again by Reset to Defaults
    // Whether the desktop prefers dark applications; unset answers light.
    std::function<bool()> isDesktopDark;
    // The theme decided and applied before the window was created; unset, the window
    // decides from its own settings without applying a look.
    std::optional<ThemeDecision> startupTheme;
    // Makes the spell checker; unset means Enchant with the installed dictionaries.
    std::function<std::unique_ptr<SpellChecker>()> makeSpellChecker;
};

// The main window. It owns the controls and the shared state (the outline, the
// settings, the document globals); each subsystem's behaviour lives in a class of its
// own that the window wires to its actions and events.
class TAppForm : public QMainWindow
{
    Q_OBJECT
public:
    TAppForm(UserPrompts &prompts, AppFormEnvironment environment, QWidget *parent = nullptr);
    ~TAppForm() override;

    // ---- Application globals ----
    AppInfo app;
    QString DataFolder;
    SettingsStore SettingsIni;
    UserPrompts &prompts;
    AppFormEnvironment environment;

    // ---- Document ----
    Outline outline;
    OutlineItemModel *outlineModel = nullptr;
    QString CurrentFileName;
    bool IsModified = false;
    QDateTime LastModifiedTime;

    // Whether window placement may be written to the settings.
    bool PlacementSavingEnabled = false;

    // The interface language chosen at start-up.
    LanguageState language;
    // The current interface language's text for an English text, or the text itself.
    QString translate(const QString &text) const { return bw::translate(language, text); }

    // Marks the document modified: "Modified" in panel 0, panel 3 emptied.
    void ModifiedYap();
    // Clears the modified state and panel 0.
    void clearModified();
    // The entry the editor shows (the outline's current entry), or null.
    Entry *selectedEntry() const;
    void selectEntry(Entry *entry);
    // Ends an in-place title edit in the outline as Enter would, so that a title typed
    // but not yet confirmed is part of what a save, a close or a command works on.
    void commitTitleEdit();

    // Writes the settings file; a failure is shown with the system's reason. The values
    // stay in memory either way and reach the disk with the next flush that succeeds.
    bool flushSettings();

    // ---- Controls ----
    QWidget *Panel1 = nullptr;
    QLineEdit *SearchBox1 = nullptr;
    OutlineTreeView *TreeView1 = nullptr;
    QPushButton *AddBtn = nullptr;
    QPushButton *DelBtn = nullptr;
    QToolButton *ButtonUp = nullptr;
    QToolButton *ButtonDown = nullptr;
    QToolButton *ButtonLeft = nullptr;
    QToolButton *ButtonRight = nullptr;
    QSplitter *Splitter1 = nullptr;
    QWidget *PanelNote = nullptr;
    QToolBar *ActionToolBar2 = nullptr;
    QComboBox *RVFontSizeComboBox1 = nullptr;
    QFontComboBox *RVFontComboBox1 = nullptr;
    QTextEdit *RichEdit1 = nullptr;
    QLabel *statusPanels[4] = {};

    // ---- Timers ----
    QTimer *TimerParam = nullptr;
    QTimer *TimerFix = nullptr;
    QTimer *TimerChecker = nullptr;
    QTimer *TimerFileMonitor = nullptr;
    QTimer *TimerAutoSave = nullptr;
    QTimer *TimerStatCounter = nullptr;

    // ---- Menus ----
    QMenu *Settings1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *PopupMenu3 = nullptr;
    // Every command by its handler's object name ("New1", "WordWrap1", ...).
    QAction *action(const QString &name) const;

    void setStatusText(int panel, const QString &text);
    QString statusText(int panel) const;

    // ---- Subsystems ----
    std::unique_ptr<EntrySelection> entrySelection;
    std::unique_ptr<EditingCommands> editingCommands;
    std::unique_ptr<EditorPopupMenu> editorPopupMenu;
    std::unique_ptr<DateAndTimeCommand> dateAndTimeCommand;
    std::unique_ptr<EditorOptions> editorOptions;
    std::unique_ptr<SettingsMenu> settingsMenu;
    std::unique_ptr<FileCommands> fileCommands;
    std::unique_ptr<DocumentGuards> documentGuards;
    std::unique_ptr<SessionMemory> sessionMemory;
    std::unique_ptr<SearchMode> searchMode;
    std::unique_ptr<OutlineCommands> outlineCommands;
    std::unique_ptr<MakerCommands> makerCommands;
    std::unique_ptr<FindCommands> findCommands;
    std::unique_ptr<PrintCommand> printCommand;
    std::unique_ptr<BackgroundCommands> backgroundCommands;
    std::unique_ptr<ImportCommands> importCommands;
    std::unique_ptr<ExportCommands> exportCommands;
    std::unique_ptr<ThemeCommands> themeCommands;
    std::unique_ptr<WindowPlacementKeeper> windowPlacement;
    std::unique_ptr<SystemTray> systemTray;
    std::unique_ptr<LanguageCommands> languageCommands;
    std::unique_ptr<SpellingCommands> spellingCommands;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void createControls();
    QWidget *createOutlinePane();
    QWidget *createNotePane();
    void createStatusBar();
    void createTimers();
    void createMenus();
    void createOutlinePopup();
    void applyBooleanSettings();
    void Esc1Execute();

    QAction *addCommand(QMenu *menu, const QString &caption, const QString &name,
                        const QKeySequence &shortcut = {}, bool enabled = true);
};

} // namespace bw
