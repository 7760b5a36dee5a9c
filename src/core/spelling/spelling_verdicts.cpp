/*
 * Asks the spell checker only once per distinct word, then answers every later request for that
 * word from the remembered result.
 */
#include "core/spelling/spelling_verdicts.h"

#include "core/spelling/spell_checker.h"

namespace bw {

bool SpellingVerdicts::isCorrect(const QString &word)
{
    const auto found = known.constFind(word);
    if (found != known.constEnd())
        return found.value();
    const bool correct = checker.isCorrect(word);
    known.insert(word, correct);
    return correct;
}

} // namespace bw
