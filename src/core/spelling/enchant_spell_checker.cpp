/*
 * Puts Enchant behind the SpellChecker interface. Construction opens a broker, collects the
 * distinct dictionary tags its providers report, gives each an English caption, sorts them by
 * caption, and opens the one that best matches the system locale. Handles owns the broker and the
 * open dictionary and frees them in the right order. Every checking call passes through
 * utf8ForChecking() and does nothing when no dictionary is open, so a machine without dictionaries
 * still works with spelling unavailable.
 */
#include "core/spelling/enchant_spell_checker.h"

#include "core/spelling/dictionary_caption.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <enchant.h>

#include <algorithm>

namespace bw {
namespace {

// Dictionaries spell the apostrophe as ASCII; text typed with a typographic one is
// the same word.
QByteArray utf8ForChecking(const QString &word)
{
    QString normal = word;
    // U+2019 is the right single quotation mark, which is commonly typed as an apostrophe.
    normal.replace(QChar(0x2019), QLatin1Char('\''));
    return normal.toUtf8();
}

// The dictionary to start with: the user's own language and country, else the same
// language anywhere, else American English, else the first.
int defaultIndex(const QStringList &tags)
{
    // QLocale::name() has the form language_territory, so "de_AT" gives the language "de".
    const QString system = QLocale::system().name();
    const QString language = system.section(QLatin1Char('_'), 0, 0);
    // The search goes from most to least exact. With the system locale "de_AT", an exact "de_AT"
    // wins, then a bare "de", then "en_US".
    for (const QString &wanted : {system, language, QStringLiteral("en_US")}) {
        if (const qsizetype at = tags.indexOf(wanted); at >= 0)
            return int(at);
    }
    // When no exact match exists, any dictionary of the system language is used. For tags
    // {"en_GB", "de_DE"} and system locale "de_AT", index 1 is chosen.
    for (qsizetype i = 0; i < tags.size(); ++i) {
        if (tags[i].section(QLatin1Char('_'), 0, 0) == language)
            return int(i);
    }
    // An empty list gives -1, which setLanguageIndex() ignores, so the checker stays unavailable.
    return tags.isEmpty() ? -1 : 0;
}

} // namespace

struct EnchantSpellChecker::Handles
{
    EnchantBroker *broker = nullptr;
    EnchantDict *dict = nullptr;

    // The dictionary is freed through its broker, so it must go before the broker does.
    ~Handles()
    {
        if (dict)
            enchant_broker_free_dict(broker, dict);
        if (broker)
            enchant_broker_free(broker);
    }
};

EnchantSpellChecker::EnchantSpellChecker() : handles(std::make_unique<Handles>())
{
    handles->broker = enchant_broker_init();
    // Without a broker the list stays empty and no dictionary opens, so isAvailable() is false and
    // every check passes.
    if (!handles->broker)
        return;
    // A set, because several providers can report the same tag and each tag should appear once.
    QSet<QString> seen;
    enchant_broker_list_dicts(
        handles->broker,
        [](const char *tag, const char *, const char *, const char *, void *data) {
            static_cast<QSet<QString> *>(data)->insert(QString::fromUtf8(tag));
        },
        &seen);
    for (const QString &tag : std::as_const(seen))
        dictionaries.push_back({tag, dictionaryCaption(tag)});
    // Comparing with a fixed English collator keeps the menu order the same whatever the system
    // locale is.
    QCollator byName{QLocale(QLocale::English)};
    std::sort(dictionaries.begin(), dictionaries.end(), [&](const Dictionary &a, const Dictionary &b) {
        const int order = byName.compare(a.caption, b.caption);
        // Equal captions are ordered by tag, so the order is fixed before the duplicate names
        // below are told apart.
        return order != 0 ? order < 0 : a.tag < b.tag;
    });
    // Two tags Qt reads as one language and country keep apart by their tags.
    for (size_t i = 0; i + 1 < dictionaries.size(); ++i) {
        if (dictionaries[i].caption != dictionaries[i + 1].caption)
            continue;
        const QString shared = dictionaries[i].caption;
        // Every member of a run of equal captions gets its tag appended, not just the second one.
        // Since tags are unique, the renamed captions all differ, and the next comparison of the
        // outer loop moves past the run.
        for (size_t j = i; j < dictionaries.size() && dictionaries[j].caption == shared; ++j)
            dictionaries[j].caption = shared + QStringLiteral(" [") + dictionaries[j].tag + QLatin1Char(']');
    }
    // current is still -1 here, so any valid default index passes the same-index check in
    // setLanguageIndex().
    setLanguageIndex(defaultIndex(languageTags()));
}

EnchantSpellChecker::~EnchantSpellChecker() = default;

bool EnchantSpellChecker::isAvailable() const { return handles->dict != nullptr; }

QStringList EnchantSpellChecker::languageNames() const
{
    QStringList names;
    for (const Dictionary &dictionary : dictionaries)
        names << dictionary.caption;
    return names;
}

QStringList EnchantSpellChecker::languageTags() const
{
    QStringList tags;
    for (const Dictionary &dictionary : dictionaries)
        tags << dictionary.tag;
    return tags;
}

void EnchantSpellChecker::setLanguageIndex(int index)
{
    // Out-of-range indexes are ignored, and so is the current index, so reselecting a language
    // does not reopen its dictionary.
    if (index < 0 || index >= int(dictionaries.size()) || index == current)
        return;
    EnchantDict *requested =
        enchant_broker_request_dict(handles->broker, dictionaries[size_t(index)].tag.toUtf8().constData());
    // A dictionary that fails to open leaves the current one in place.
    if (!requested)
        return;
    if (handles->dict)
        enchant_broker_free_dict(handles->broker, handles->dict);
    handles->dict = requested;
    current = index;
}

bool EnchantSpellChecker::isCorrect(const QString &word)
{
    // With no dictionary every word counts as correct, so nothing is marked.
    if (!handles->dict)
        return true;
    const QByteArray utf8 = utf8ForChecking(word);
    // Enchant answers below zero on an error; an unreadable word is not marked.
    return enchant_dict_check(handles->dict, utf8.constData(), utf8.size()) <= 0;
}

QStringList EnchantSpellChecker::suggestions(const QString &word)
{
    QStringList result;
    if (!handles->dict)
        return result;
    const QByteArray utf8 = utf8ForChecking(word);
    size_t count = 0;
    // The list belongs to Enchant; the strings are copied into QStrings before it is freed below.
    char **found = enchant_dict_suggest(handles->dict, utf8.constData(), utf8.size(), &count);
    for (size_t i = 0; i < count; ++i)
        result << QString::fromUtf8(found[i]);
    if (found)
        enchant_dict_free_string_list(handles->dict, found);
    return result;
}

void EnchantSpellChecker::addToPersonalWordList(const QString &word)
{
    if (!handles->dict)
        return;
    const QByteArray utf8 = utf8ForChecking(word);
    // This goes to the personal word list, which is kept after the program ends.
    enchant_dict_add(handles->dict, utf8.constData(), utf8.size());
}

void EnchantSpellChecker::ignoreForSession(const QString &word)
{
    if (!handles->dict)
        return;
    const QByteArray utf8 = utf8ForChecking(word);
    // Words added to the session last only as long as this dictionary handle stays open.
    enchant_dict_add_to_session(handles->dict, utf8.constData(), utf8.size());
}

} // namespace bw
