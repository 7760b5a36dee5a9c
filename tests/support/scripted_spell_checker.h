#pragma once

#include "core/spelling/spell_checker.h"

#include <QHash>
#include <QSet>

namespace bw {

// A spell checker for tests: its languages and their words are given by the test, and
// it records what was added and ignored. A word is correct when the current language
// lists it, or it was added or ignored.
class ScriptedSpellChecker : public SpellChecker
{
public:
    struct Language
    {
        QString name;
        QStringList words;
    };

    explicit ScriptedSpellChecker(QList<Language> offered = {}, int startIndex = 0)
        : offered(std::move(offered)), current(this->offered.isEmpty() ? -1 : startIndex)
    {
    }

    bool addingSupported = true;
    bool ignoringSupported = true;
    // Suggestions by misspelled word; a word not listed gets none.
    QHash<QString, QStringList> suggestionsFor;
    QStringList added;
    QStringList ignored;
    int checks = 0;

    bool isAvailable() const override { return current >= 0; }
    bool canAddWords() const override { return addingSupported; }
    bool canIgnoreWords() const override { return ignoringSupported; }
    QStringList languageNames() const override
    {
        QStringList names;
        for (const Language &language : offered)
            names << language.name;
        return names;
    }
    int languageIndex() const override { return current; }
    void setLanguageIndex(int index) override
    {
        if (index >= 0 && index < offered.size())
            current = index;
    }
    bool isCorrect(const QString &word) override
    {
        ++checks;
        return current >= 0 && (offered[current].words.contains(word) || added.contains(word) ||
                                ignored.contains(word));
    }
    QStringList suggestions(const QString &word) override { return suggestionsFor.value(word); }
    void addToPersonalWordList(const QString &word) override { added << word; }
    void ignoreForSession(const QString &word) override { ignored << word; }

private:
    QList<Language> offered;
    int current;
};

} // namespace bw
