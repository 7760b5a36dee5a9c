#pragma once

#include <QString>
#include <QStringList>

namespace bw {

// What the program asks of a spell checker. The window and the live marks speak only
// to this, so tests can give a checker of their own and the program runs (with
// spelling turned off) where no checker or dictionary is installed.
class SpellChecker
{
public:
    virtual ~SpellChecker() = default;

    // True when a language is set, so words can be checked.
    virtual bool isAvailable() const = 0;
    // Whether words can go to a personal word list that outlives the program.
    virtual bool canAddWords() const = 0;
    // Whether words can be ignored for as long as the checker lives.
    virtual bool canIgnoreWords() const = 0;

    // The languages offered, as readable captions, in a fixed order.
    virtual QStringList languageNames() const = 0;
    // The position of the current language in languageNames(), -1 without one.
    virtual int languageIndex() const = 0;
    virtual void setLanguageIndex(int index) = 0;

    // True when the current language knows `word` (or it was added or ignored).
    virtual bool isCorrect(const QString &word) = 0;
    // Replacements for `word`, best first; possibly none.
    virtual QStringList suggestions(const QString &word) = 0;
    virtual void addToPersonalWordList(const QString &word) = 0;
    virtual void ignoreForSession(const QString &word) = 0;
};

} // namespace bw
