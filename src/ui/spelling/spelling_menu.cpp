/*
 * Fills the editor pop-up's "Spelling" submenu each time it opens. The submenu's last three
 * actions — a separator, Add to Dictionary and Ignore All — stay for good, while the suggestion
 * actions above them are rebuilt by every fill(). fill() stores the marked word in `target`. Each
 * handler acts only if live spelling still reports the same word at the same position, then clears
 * `target`, so a second click on a stale item does nothing. A suggestion action keeps its raw text
 * in a property, because its caption has "&" doubled.
 */
#include "ui/spelling/spelling_menu.h"

#include "core/spelling/spell_checker.h"

#include <QAction>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>

namespace bw {
namespace {

const char kSuggestionProperty[] = "spellingSuggestion";

} // namespace

SpellingMenu::SpellingMenu(QTextEdit &textEditor, SpellChecker &spellChecker, LiveSpelling &liveSpelling,
                           QObject *parent)
    : QObject(parent), editor(textEditor), checker(spellChecker), live(liveSpelling)
{
    mitAddToDictionary = new QAction(QStringLiteral("Add to Dictionary"), this);
    mitAddToDictionary->setObjectName(QStringLiteral("mitAddToDictionary"));
    mitAddToDictionary->setEnabled(checker.canAddWords());
    connect(mitAddToDictionary, &QAction::triggered, this, &SpellingMenu::mitAddToDictionaryClick);
    mitIgnoreAll = new QAction(QStringLiteral("Ignore All"), this);
    mitIgnoreAll->setObjectName(QStringLiteral("mitIgnoreAll"));
    mitIgnoreAll->setEnabled(checker.canIgnoreWords());
    connect(mitIgnoreAll, &QAction::triggered, this, &SpellingMenu::mitIgnoreAllClick);
}

bool SpellingMenu::fill(QMenu &spelling, int position)
{
    // Only the first fill() adds the three fixed actions; the check keeps them from being added
    // twice.
    if (!spelling.actions().contains(mitAddToDictionary)) {
        spelling.addSeparator();
        spelling.addAction(mitAddToDictionary);
        spelling.addAction(mitIgnoreAll);
    }
    // Everything above the last three is the previous opening's suggestions.
    const QList<QAction *> items = spelling.actions();
    // Keeps the last three actions. With two old suggestions plus the three fixed actions, only
    // indexes 0 and 1 go. Only actions owned by this object are deleted; others are only taken off
    // the menu.
    for (qsizetype i = 0; i + 3 < items.size(); ++i) {
        spelling.removeAction(items[i]);
        if (items[i]->parent() == this)
            items[i]->deleteLater();
    }

    target = live.misspelledWordAt(position);
    if (!target.isValid()) {
        // Hiding the submenu's own action hides the "Spelling" entry in the pop-up.
        spelling.menuAction()->setVisible(false);
        return false;
    }
    // After the removal, the separator is the first action; inserting each suggestion before it
    // keeps the checker's order.
    QAction *separator = spelling.actions().constFirst();
    for (const QString &suggestion : checker.suggestions(target.text)) {
        auto *item = new QAction(this);
        // Shown as written: an "&" in a suggestion is a letter, not a shortcut mark.
        item->setText(QString(suggestion).replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setProperty(kSuggestionProperty, suggestion);
        connect(item, &QAction::triggered, this, [this, item] { SpellingSuggestionClick(item); });
        spelling.insertAction(separator, item);
    }
    spelling.menuAction()->setVisible(true);
    return true;
}

bool SpellingMenu::targetStillMarked() const
{
    if (!target.isValid())
        return false;
    const MisspelledWord now = live.misspelledWordAt(target.position);
    // Both position and text must match, so a word that has moved or changed is left alone.
    return now.position == target.position && now.text == target.text;
}

void SpellingMenu::SpellingSuggestionClick(QAction *item)
{
    if (!targetStillMarked())
        return;
    QTextCursor cursor = editor.textCursor();
    // The word keeps the look of its first letter.
    cursor.setPosition(target.position + 1);
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(target.position);
    cursor.setPosition(target.end(), QTextCursor::KeepAnchor);
    // The edit block makes the replacement one undo step.
    cursor.beginEditBlock();
    cursor.insertText(item->property(kSuggestionProperty).toString(), format);
    cursor.endEditBlock();
    editor.setTextCursor(cursor);
    target = {};
}

void SpellingMenu::mitAddToDictionaryClick()
{
    if (!targetStillMarked())
        return;
    checker.addToPersonalWordList(target.text);
    live.wordAccepted(target.text);
    target = {};
}

void SpellingMenu::mitIgnoreAllClick()
{
    if (!targetStillMarked())
        return;
    checker.ignoreForSession(target.text);
    live.wordAccepted(target.text);
    target = {};
}

} // namespace bw
