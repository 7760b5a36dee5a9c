#pragma once

#include "core/spelling/spell_checker.h"

#include <memory>
#include <vector>

namespace bw {

// The spell checker on Linux: Enchant, with whatever dictionaries its providers
// (hunspell and others) have installed. Added words go to Enchant's personal word
// list (in its configuration folder, ENCHANT_CONFIG_DIR when set), so they outlive the
// program; ignored words last as long as this object. Without any dictionary the
// checker is simply not available.
class EnchantSpellChecker : public SpellChecker
{
public:
    EnchantSpellChecker();
    ~EnchantSpellChecker() override;
    EnchantSpellChecker(const EnchantSpellChecker &) = delete;
    EnchantSpellChecker &operator=(const EnchantSpellChecker &) = delete;

    bool isAvailable() const override;
    bool canAddWords() const override { return true; }
    bool canIgnoreWords() const override { return true; }
    QStringList languageNames() const override;
    int languageIndex() const override { return current; }
    void setLanguageIndex(int index) override;
    bool isCorrect(const QString &word) override;
    QStringList suggestions(const QString &word) override;
    void addToPersonalWordList(const QString &word) override;
    void ignoreForSession(const QString &word) override;

    // The language tags behind languageNames(), in the same order ("en_US").
    QStringList languageTags() const;

private:
    struct Dictionary
    {
        QString tag;
        QString caption;
    };
    struct Handles;

    std::unique_ptr<Handles> handles;
    std::vector<Dictionary> dictionaries;
    int current = -1;
};

} // namespace bw
