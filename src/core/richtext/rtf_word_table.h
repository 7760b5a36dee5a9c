#pragma once

// Internal to the RTF parser: the table from control word to handler. Each concept's
// file lists its own words beside their handlers, so adding a word is one line there
// and the handler next to it; this table gathers the lists when the program starts.

#include <QByteArrayView>

#include <array>
#include <functional>
#include <iterator>
#include <type_traits>
#include <vector>

namespace bw::rtf {

struct ParserState;

// What a word is to the parser, which decides whether it is looked at at all.
enum class WordKind : quint8
{
    Structure,   // text and structure: wanted by the text converter too
    Formatting,  // only wanted when building a document
    Destination, // opens a group of its own; may follow \* (unknown ones after \* are skipped)
};

// `argument` is fixed by the table, `value` is the word's parameter or its default.
using WordHandler = void (*)(ParserState &parser, int argument, int value);

struct WordAction
{
    WordHandler handler = nullptr;
    int argument = 0;
    int defaultValue = 0;
    WordKind kind = WordKind::Structure;
};

struct WordEntry
{
    const char *word;
    WordAction action;
};

using WordList = std::vector<WordEntry>;

// A handler of an argument the table gives and the value; see bindWord().
template <auto handler, typename Argument>
constexpr WordAction bindArgument(WordKind kind, Argument argument, int defaultValue = 0)
{
    static_assert(std::is_invocable_v<decltype(handler), ParserState &, Argument, int>,
                  "the handler takes an argument of another type");
    return {[](ParserState &parser, int stored, int value) {
                std::invoke(handler, parser, static_cast<Argument>(stored), value);
            },
            static_cast<int>(argument), defaultValue, kind};
}

// A handler changes the parser alone (`handler(parser)`), by the word's value
// (`handler(parser, value)`, where `given` is the default value), or by an argument the
// table gives and the value (`handler(parser, argument, value)`, where `given` is the
// argument and, optionally, the default value). A handler may also be a member of
// ParserState. The argument keeps its type in the table and in the handler; only the
// stored action holds it as a number.
template <auto handler, typename... Given>
constexpr WordAction bindWord(WordKind kind, Given... given)
{
    using Handler = decltype(handler);
    if constexpr (std::is_invocable_v<Handler, ParserState &>) {
        static_assert(sizeof...(Given) == 0, "a handler of the parser alone takes no value");
        return {[](ParserState &parser, int, int) { std::invoke(handler, parser); }, 0, 0, kind};
    } else if constexpr (std::is_invocable_v<Handler, ParserState &, int>) {
        static_assert(sizeof...(Given) <= 1, "a handler of the value takes only its default");
        return {[](ParserState &parser, int, int value) { std::invoke(handler, parser, value); }, 0,
                (0 + ... + int(given)), kind};
    } else {
        return bindArgument<handler>(kind, given...);
    }
}

template <auto handler, typename... Given> constexpr WordAction structural(Given... given)
{
    return bindWord<handler>(WordKind::Structure, given...);
}

template <auto handler, typename... Given> constexpr WordAction formatting(Given... given)
{
    return bindWord<handler>(WordKind::Formatting, given...);
}

template <auto handler, typename... Given> constexpr WordAction destination(Given... given)
{
    return bindWord<handler>(WordKind::Destination, given...);
}

// Each concept's words, in its own file.
void addTextWords(WordList &words);
void addFontWords(WordList &words);
void addCharacterFormattingWords(WordList &words);
void addParagraphFormattingWords(WordList &words);
void addParagraphBreakWords(WordList &words);
void addTableWords(WordList &words);
void addFieldWords(WordList &words);
void addPictureWords(WordList &words);
void addListWords(WordList &words);
void addShapeAndFootnoteWords(WordList &words);

// Open addressing over a power-of-two table with FNV-1a: control words are short, and
// the lookup runs for every one of them. Built once when the program starts.
class WordTable
{
public:
    WordTable();

    // Inline: it runs once per control word, from the token loop.
    const WordAction *find(QByteArrayView word) const
    {
        if (word.size() > 32)
            return nullptr;
        size_t slot = hash(word) & (kSize - 1);
        while (const char *name = m_names[slot]) {
            if (m_lengths[slot] == word.size()) {
                qsizetype i = 0;
                while (i < word.size() && name[i] == word[i])
                    ++i;
                if (i == word.size())
                    return &m_actions[slot];
            }
            slot = (slot + 1) & (kSize - 1);
        }
        return nullptr;
    }

private:
    static constexpr size_t kSize = 1024;

    static quint32 hash(QByteArrayView word)
    {
        quint32 h = 2166136261u;
        for (char c : word)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }

    std::array<const char *, kSize> m_names{};
    std::array<qsizetype, kSize> m_lengths{};
    std::array<WordAction, kSize> m_actions{};
};

extern const WordTable kWordTable;

} // namespace bw::rtf
