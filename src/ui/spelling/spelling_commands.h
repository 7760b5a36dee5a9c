#pragma once

#include <QObject>

#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QPoint;

namespace bw {

class LiveSpelling;
class SpellChecker;
class SpellingMenu;
class TAppForm;

// Spell checking in the window: the Tools menu's "Spelling Check" and "Dictionary",
// the remembered dictionary, live marks in the editor and the pop-up's "Spelling"
// submenu. Without an available checker every part of it stays disabled or hidden.
class SpellingCommands : public QObject
{
    Q_OBJECT
public:
    SpellingCommands(TAppForm &form, std::unique_ptr<SpellChecker> checker);
    ~SpellingCommands() override;

    // Start-up: enables the commands, fills "Dictionary" and starts live spelling.
    void SetUpSpellingMenus();
    // Start-up: checks the first Dictionary item whose caption is the stored
    // "SpellingLanguage" exactly.
    void applyStoredLanguage();
    // Applies the checked dictionary again (after every entry load).
    void SpellCheckSeciliDil();
    void SpellingLanguageClick(QAction *item);
    void actSpellingCheckClick();

    SpellChecker &spellChecker() const { return *checker; }
    // Null without an available checker.
    LiveSpelling *liveSpelling() const { return live; }
    SpellingMenu *spellingMenu() const { return popupPart; }
    // The "Spelling" submenu of the editor's pop-up (object name "mitSpelling").
    QMenu *mitSpelling() const { return spellingSubmenu; }
    QMenu *dictionaryMenu() const { return dictionary; }

private:
    // The editor's pop-up until the window has one of its own: the editor's standard
    // commands under the "Spelling" submenu.
    void moveCaretToClickedWord(const QPoint &where);

    TAppForm &form;
    std::unique_ptr<SpellChecker> checker;
    QMenu *dictionary = nullptr;
    QActionGroup *languages = nullptr;
    LiveSpelling *live = nullptr;
    SpellingMenu *popupPart = nullptr;
    QMenu *spellingSubmenu = nullptr;
};

} // namespace bw
