/*
 * Builds the table from control word to handler once, at program start. The constructor gathers
 * every concept's word list, adds the destinations whose text is not part of the body, then places
 * each entry into fixed arrays of names, lengths and actions. Placement uses FNV-1a hashing with
 * linear probing. WordTable::find walks the same probe sequence, so both sides must keep the same
 * hash and mask.
 */
#include "core/richtext/rtf_word_table.h"

#include "core/richtext/rtf_parser_state.h"

namespace bw::rtf {
namespace {

// Shared by every ignored destination; it takes no value, so bindWord wraps it as a handler of the
// parser alone.
void ignoreGroup(ParserState &parser)
{
    parser.skipDestination();
}

// Destinations whose text is not part of the body.
void addIgnoredDestinations(WordList &words)
{
    // All are bound with the Destination kind. A word also listed by a concept's own file trips
    // the duplicate assertion in the constructor.
    for (const char *word : {"stylesheet", "info",         "header",
                             "headerl",    "headerr",      "headerf",
                             "footer",     "footerl",      "footerr",
                             "footerf",    "sp",           "annotation",
                             "atnid",      "atnauthor",    "atndate",
                             "atntime",    "atnicn",       "atnref",
                             "atnparent",  "xe",           "tc",
                             "tcn",        "txe",          "rxe",
                             "listtext",   "pntext",       "pntxta",
                             "pntxtb",     "nonesttables", "filetbl",
                             "revtbl",     "objdata",      "objclass",
                             "objname",    "objalias",     "bkmkstart",
                             "bkmkend",    "private",      "template",
                             "docvar",     "themedata",    "colorschememapping",
                             "datastore",  "latentstyles", "xmlnstbl",
                             "rsidtbl",    "generator",    "pgdsctbl",
                             "userprops",  "ftnsep",       "ftnsepc",
                             "ftncn",      "aftnsep",      "aftnsepc",
                             "aftncn",     "pnseclvl",     "listpicture",
                             "listname",   "lfolevel",     "picprop",
                             "blipuid",    "sn",           "sv",
                             "fchars",     "lchars",       "pgptbl",
                             "upr",        "mmathPr",      "passwordhash",
                             "falt",       "panose",       "fontemb",
                             "fontfile",   "comment",      "title",
                             "subject",    "author",       "operator",
                             "keywords",   "doccomm",      "company",
                             "category",   "manager",      "hlinkbase"})
        words.push_back({word, destination<ignoreGroup>()});
}

} // namespace

WordTable::WordTable()
{
    WordList words;
    addTextWords(words);
    addFontWords(words);
    addCharacterFormattingWords(words);
    addParagraphFormattingWords(words);
    addParagraphBreakWords(words);
    addTableWords(words);
    addFieldWords(words);
    addPictureWords(words);
    addListWords(words);
    addShapeAndFootnoteWords(words);
    addIgnoredDestinations(words);
    // The order of the add calls changes only which slots collide, never which action a word
    // finds, since duplicates are rejected.
    for (const auto &[name, action] : words) {
        const QByteArrayView word(name);
        // kSize is a power of two, so masking replaces a modulo: a hash of 0x12345 gives slot
        // 0x345, that is 837.
        size_t slot = hash(word) & (kSize - 1);
        // The total number of words must stay below kSize, or this probe finds no empty slot and
        // never ends.
        while (m_names[slot]) {
            Q_ASSERT_X(QByteArrayView(m_names[slot]) != word, "WordTable", "a word listed twice");
            slot = (slot + 1) & (kSize - 1);
        }
        m_names[slot] = name;
        // find compares this length first and reads the name's bytes only on a match.
        m_lengths[slot] = word.size();
        m_actions[slot] = action;
    }
}

const WordTable kWordTable;

} // namespace bw::rtf
