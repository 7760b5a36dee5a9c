// Fields: their instruction is read for link targets, their result is the text shown.
#include "core/richtext/rtf_parser_state.h"
#include "core/richtext/rtf_word_table.h"

namespace bw::rtf {
namespace {

// Fields nested deeper than this are read as their result's text alone.
constexpr size_t kMaxOpenFields = 64;

// HYPERLINK "target" with optional switches; \l names a place inside the target.
QString hyperlinkTarget(const QString &instruction)
{
    QStringView rest = QStringView(instruction).trimmed();
    if (!rest.startsWith(u"HYPERLINK", Qt::CaseInsensitive))
        return {};
    rest = rest.mid(9);
    QString url;
    QString place;
    bool nextIsPlace = false;
    bool nextIsSkipped = false;
    while (true) {
        rest = rest.trimmed();
        if (rest.isEmpty())
            break;
        QString argument;
        if (rest.front() == u'"') {
            const qsizetype end = rest.indexOf(u'"', 1);
            argument = rest.mid(1, end < 0 ? -1 : end - 1).toString();
            rest = end < 0 ? QStringView() : rest.mid(end + 1);
        } else {
            qsizetype end = 0;
            while (end < rest.size() && !rest.at(end).isSpace())
                ++end;
            argument = rest.left(end).toString();
            rest = rest.mid(end);
            if (argument.startsWith(u'\\') && argument.size() == 2) {
                const QChar option = argument.at(1).toLower();
                nextIsPlace = option == u'l';
                nextIsSkipped = option == u'o' || option == u't';
                continue;
            }
        }
        if (nextIsPlace)
            place = argument;
        else if (!nextIsSkipped && url.isEmpty())
            url = argument;
        nextIsPlace = nextIsSkipped = false;
    }
    if (!place.isEmpty())
        return url + u'#' + place;
    return url;
}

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
    if (!parser.building() || !parser.inBody() || parser.state().fieldIndex < 0) {
        parser.skipDestination();
        return;
    }
    parser.state().destination = Destination::FieldInstruction;
}

void startFieldResult(ParserState &parser)
{
    if (!parser.inBody())
        return;
    GroupState &s = parser.state();
    s.destination = Destination::Body;
    if (!parser.building() || s.fieldIndex < 0 || size_t(s.fieldIndex) >= parser.fields.size())
        return;
    const QString target = hyperlinkTarget(parser.fields[size_t(s.fieldIndex)].instruction);
    if (target.isEmpty())
        return;
    s.charFormat.setAnchor(true);
    s.charFormat.setAnchorHref(target);
}

} // namespace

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
