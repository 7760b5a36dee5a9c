#pragma once

#include <QHash>
#include <QString>

namespace bw {

class SpellChecker;

// The checker's answers, remembered: a text repeats its words, and asking the
// dictionary again for each repetition is most of the cost of checking it.
class SpellingVerdicts
{
public:
    explicit SpellingVerdicts(SpellChecker &checker) : checker(checker) {}

    bool isCorrect(const QString &word);
    // Forgets every answer: the language changed, or words were added or ignored.
    void forget() { known.clear(); }

    SpellChecker &spellChecker() const { return checker; }

private:
    SpellChecker &checker;
    QHash<QString, bool> known;
};

} // namespace bw
