#pragma once

#include "core/spelling/live_spelling.h"

#include <QObject>

class QAction;
class QMenu;
class QTextEdit;

namespace bw {

class SpellChecker;

// The editor pop-up's "Spelling" submenu: the checker's suggestions for the marked word
// under the caret, then "Add to Dictionary" and "Ignore All". fill() prepares a given
// submenu each time the pop-up opens and shows or hides it.
class SpellingMenu : public QObject
{
    Q_OBJECT
public:
    SpellingMenu(QTextEdit &editor, SpellChecker &checker, LiveSpelling &live, QObject *parent = nullptr);

    // "Add to Dictionary" and "Ignore All", enabled as the checker allows.
    QAction *mitAddToDictionary = nullptr;
    QAction *mitIgnoreAll = nullptr;

    // Takes the previous opening's suggestions out of `spelling`, then, when the word
    // at `position` is marked as misspelled, puts that word's suggestions on top and
    // shows the submenu; otherwise hides it. Returns whether it is shown. The separator
    // and the two commands are added to `spelling` the first time.
    bool fill(QMenu &spelling, int position);

    // The word the last fill() found, if any.
    const MisspelledWord &word() const { return target; }

    void SpellingSuggestionClick(QAction *item);
    void mitAddToDictionaryClick();
    void mitIgnoreAllClick();

private:
    // The word fill() found, when it is still there and still marked.
    bool targetStillMarked() const;

    QTextEdit &editor;
    SpellChecker &checker;
    LiveSpelling &live;
    MisspelledWord target;
};

} // namespace bw
