// Fields: their instruction is read for link targets, their result is the text shown.
#include "core/richtext/field_instruction.h"
#include "core/richtext/rtf_parser_state.h"
#include "core/richtext/rtf_word_table.h"

namespace bw::rtf {
namespace {

// Fields nested deeper than this are read as their result's text alone.
constexpr size_t kMaxOpenFields = 64;

// Opens a field in the current group; the stored index lets the instruction and result groups
// inside it find the field. A field outside the body, or one beyond kMaxOpenFields, is handed to
// skipDestination() instead.
void startField(ParserState &parser)
{
    if (!parser.inBody() || parser.fields.size() >= kMaxOpenFields) {
        parser.skipDestination();
        return;
    }
    parser.fields.emplace_back();
    parser.state().role = GroupRole::Field;
    parser.state().fieldIndex = int(parser.fields.size()) - 1;
}

void startFieldInstruction(ParserState &parser)
{
    // The instruction is collected only while building and inside a field; otherwise its group
    // goes to skipDestination().
    if (!parser.building() || !parser.inBody() || parser.state().fieldIndex < 0) {
        parser.skipDestination();
        return;
    }
    parser.state().destination = Destination::FieldInstruction;
}

// The result's text goes to the body even when no link is made. Only when the instruction yields a
// non-empty target does the group's character format become a link, so all result text in this
// group carries it.
void startFieldResult(ParserState &parser)
{
    if (!parser.inBody())
        return;
    GroupState &s = parser.state();
    s.destination = Destination::Body;
    if (!parser.building() || s.fieldIndex < 0 || size_t(s.fieldIndex) >= parser.fields.size())
        return;
    const QString target = richtext::hyperlinkTarget(parser.fields[size_t(s.fieldIndex)].instruction);
    if (target.isEmpty())
        return;
    s.charFormat.setAnchor(true);
    s.charFormat.setAnchorHref(target);
}

} // namespace

// Appends the three field words to the parser's word list.
void addFieldWords(WordList &words)
{
    static constexpr WordEntry kWords[] = {
        {"field", destination<startField>()},
        {"fldinst", destination<startFieldInstruction>()},
        {"fldrslt", destination<startFieldResult>()},
    };
    words.insert(words.end(), std::begin(kWords), std::end(kWords));
}

} // namespace bw::rtf
