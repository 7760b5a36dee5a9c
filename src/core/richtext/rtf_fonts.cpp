// The font table and the character sets that decide how text bytes are decoded.
#include "core/richtext/rtf_parser_state.h"
#include "core/richtext/rtf_word_table.h"

namespace bw::rtf {
namespace {

// Maps an \fcharset to the code page its bytes are decoded with; 0 leaves decoding to the
// document's code page.
int codePageForCharset(int charset)
{
    switch (charset) {
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 77:
        return 10000;
    case 254:
        return 437;
    default:
        return 0; // ANSI, default, symbol and the rest: the document's code page
    }
}

// \ansi passes 0 and changes nothing, so a following \ansicpg decides; \mac, \pc and \pca set
// their fixed code pages.
void setCharacterSet(ParserState &parser, int codePage, int)
{
    if (codePage > 0)
        parser.setDocumentCodePage(codePage);
}

void setDefaultFont(ParserState &parser, int value)
{
    if (!parser.inBody())
        return;
    parser.defaultFont = value;
}

// Inside the font table, \fN begins a new entry. The name gathered so far is stored under the
// previous font before currentFont moves on, and indexing fonts creates the entry even if it never
// gets a name. A group directly inside the table group is marked as a font entry.
void setFont(ParserState &parser, int value)
{
    GroupState &s = parser.state();
    if (s.destination == Destination::FontTable) {
        parser.storeFontName();
        parser.currentFont = value;
        parser.fonts[value];
        const auto &states = parser.states;
        if (s.role == GroupRole::None && states.size() > 1 &&
            states[states.size() - 2].destination == Destination::FontTable)
            s.role = GroupRole::FontEntry;
        return;
    }
    // In other destinations \f has no effect.
    if (s.destination != Destination::Body)
        return;
    const auto font = parser.fonts.find(value);
    if (font == parser.fonts.end()) {
        // An unknown font decodes with the document's code page.
        s.codePage = parser.documentCodePage;
        return;
    }
    // A font without a code page of its own also decodes with the document's code page.
    s.codePage = font->second.codePage > 0 ? font->second.codePage : parser.documentCodePage;
    if (parser.building() && !font->second.name.isEmpty())
        s.charFormat.setFontFamilies(QStringList{font->second.name});
}

void setFontCharset(ParserState &parser, int value)
{
    if (parser.state().destination != Destination::FontTable || parser.currentFont < 0)
        return;
    const int codePage = codePageForCharset(value);
    parser.fonts[parser.currentFont].codePage = codePage;
    // The entry's group decodes its own text, including the font name, with the new code page
    // right away.
    parser.state().codePage = codePage > 0 ? codePage : parser.documentCodePage;
}

void setFontCodePage(ParserState &parser, int value)
{
    // \cpg overrides what \fcharset gave, but only with a positive code page.
    if (parser.state().destination != Destination::FontTable || parser.currentFont < 0 ||
        value <= 0)
        return;
    parser.fonts[parser.currentFont].codePage = value;
    parser.state().codePage = value;
}

void startFontTable(ParserState &parser)
{
    if (!parser.inBody()) {
        parser.skipDestination();
        return;
    }
    parser.state().destination = Destination::FontTable;
    parser.state().role = GroupRole::FontTable;
    // No font is current until the first \f, so charset words before it are ignored.
    parser.currentFont = -1;
    parser.fontName.clear();
}

} // namespace

void addFontWords(WordList &words)
{
    static constexpr WordEntry kWords[] = {
        {"ansicpg", structural<&ParserState::setDocumentCodePage>(1252)},
        {"ansi", structural<setCharacterSet>(0)},
        {"mac", structural<setCharacterSet>(10000)},
        {"pc", structural<setCharacterSet>(437)},
        {"pca", structural<setCharacterSet>(850)},
        {"deff", structural<setDefaultFont>(0)},
        {"f", structural<setFont>(0)},
        {"fcharset", structural<setFontCharset>(0)},
        {"cpg", structural<setFontCodePage>(0)},
        {"fonttbl", destination<startFontTable>()},
    };
    words.insert(words.end(), std::begin(kWords), std::end(kWords));
}

// Every open group takes the new code page, so text inside nested groups already open decodes with
// it too.
void ParserState::setDocumentCodePage(int codePage)
{
    if (!inBody())
        return;
    if (codePage <= 0)
        return;
    documentCodePage = codePage;
    for (GroupState &s : states)
        s.codePage = codePage;
}

void ParserState::appendFontName(QStringView text)
{
    // A semicolon ends a name; the text after it starts the next one.
    for (QChar c : text) {
        if (c == u';')
            storeFontName();
        else
            fontName.append(c);
    }
}

void ParserState::storeFontName()
{
    // A name of only whitespace leaves an earlier name in place.
    if (currentFont >= 0 && !fontName.trimmed().isEmpty())
        fonts[currentFont].name = fontName.trimmed();
    fontName.clear();
}

// Called when the font table ends. The pending name is stored, and the current group takes the
// default font's code page. When building and no family is set yet, it also takes that font's
// family.
void ParserState::closeFontTable()
{
    storeFontName();
    // Text before any \f is in the default font.
    const auto font = fonts.find(defaultFont);
    if (font == fonts.end())
        return;
    if (font->second.codePage > 0)
        state().codePage = font->second.codePage;
    if (building() && !state().charFormat.hasProperty(QTextFormat::FontFamilies) &&
        !font->second.name.isEmpty())
        state().charFormat.setFontFamilies(QStringList{font->second.name});
}

} // namespace bw::rtf
