// Lists: the list table and its overrides in the header, \ls and \ilvl on paragraphs,
// and the older \pn numbering. List membership is structure: plain text shows list
// markers too.
#include "core/richtext/list_marker.h"
#include "core/richtext/rtf_parser_state.h"
#include "core/richtext/rtf_word_table.h"

#include <algorithm>

namespace bw::rtf {
namespace {

// \pn lists get keys of their own, above any \ls key.
constexpr int kListKeyPnBase = 1 << 28;

// Number kinds map straight to Qt list styles, and a numbering value outside the named ones falls
// back to decimal. Bullet and None both fall out of the switch, so a level with no numbering is
// still shown with a bullet style.
QTextListFormat::Style styleForLevel(const ListLevel &level)
{
    switch (level.numbering) {
    case LevelNumbering::Decimal:
        return QTextListFormat::ListDecimal;
    case LevelNumbering::UpperRoman:
        return QTextListFormat::ListUpperRoman;
    case LevelNumbering::LowerRoman:
        return QTextListFormat::ListLowerRoman;
    case LevelNumbering::UpperLetter:
        return QTextListFormat::ListUpperAlpha;
    case LevelNumbering::LowerLetter:
        return QTextListFormat::ListLowerAlpha;
    case LevelNumbering::Bullet:
    case LevelNumbering::None:
        break;
    default:
        return QTextListFormat::ListDecimal;
    }
    // Bullets: the level text after its length character holds the bullet itself.
    return richtext::bulletStyleOf(level.text.size() > 1 ? level.text.at(1) : QChar(0x2022));
}

// The level of the list being declared, or null past the ninth.
ListLevel *levelBeingDeclared(ParserState &parser)
{
    // Levels fill indices 0 to 8, the same range \ilvl is clamped to. Once nine are declared,
    // further \listlevel groups and their settings go nowhere.
    if (parser.listLevelCount >= 9)
        return nullptr;
    return &parser.listLevels[size_t(parser.listLevelCount)];
}

// \ls means two things. Inside the override table it is the number being defined; in the body it
// is the override the paragraph uses. Anywhere else it is ignored.
void setListOverride(ParserState &parser, int value)
{
    GroupState &s = parser.state();
    if (s.destination == Destination::ListOverrideTable) {
        parser.overrideLs = value;
        return;
    }
    if (s.destination == Destination::Body)
        s.paragraph.listOverride = std::clamp(value, 0, 1000000);
}

void setListLevel(ParserState &parser, int value)
{
    // The clamp keeps the level usable as an index into the nine-entry level array in
    // listFormatFor, and it fits the level in the low four bits of the list key.
    parser.state().paragraph.listLevel = std::clamp(value, 0, 8);
}

void startListTable(ParserState &parser)
{
    // \listtable is only taken where the parser counts as in the body; elsewhere its whole group
    // is skipped.
    if (!parser.inBody()) {
        parser.skipDestination();
        return;
    }
    parser.state().destination = Destination::ListTable;
}

void startList(ParserState &parser)
{
    if (parser.state().destination != Destination::ListTable) {
        parser.skipDestination();
        return;
    }
    // Each \list starts again from level 0. A listId of 0 means no \listid was read, and closeList
    // then stores nothing.
    parser.state().role = GroupRole::List;
    parser.listLevels = {};
    parser.listLevelCount = 0;
    parser.listId = 0;
}

void startListLevel(ParserState &parser)
{
    if (parser.state().destination != Destination::ListTable) {
        parser.skipDestination();
        return;
    }
    parser.state().role = GroupRole::ListLevel;
    // The slot is cleared so a level declared earlier cannot leave its text or numbering behind.
    if (ListLevel *level = levelBeingDeclared(parser))
        *level = ListLevel();
}

void setListLevelNumbering(ParserState &parser, int value)
{
    if (parser.state().destination != Destination::ListTable)
        return;
    // The parameter is cast to LevelNumbering as it is; values outside the named cases end up at
    // styleForLevel's default.
    if (ListLevel *level = levelBeingDeclared(parser))
        level->numbering = LevelNumbering(value);
}

void setListLevelStart(ParserState &parser, int value)
{
    if (parser.state().destination != Destination::ListTable)
        return;
    if (ListLevel *level = levelBeingDeclared(parser))
        level->startAt = value;
}

void startListLevelText(ParserState &parser)
{
    if (parser.state().destination != Destination::ListTable) {
        parser.skipDestination();
        return;
    }
    parser.state().destination = Destination::ListLevelText;
    // The level text arrives later through appendListLevelText, which appends, so it must start
    // empty here.
    if (ListLevel *level = levelBeingDeclared(parser))
        level->text.clear();
}

void setListId(ParserState &parser, int value)
{
    // In the list table, \listid counts only while the current group's role is List. An id met
    // inside a \listlevel group, whose role is ListLevel, is ignored.
    const GroupState &s = parser.state();
    if (s.destination == Destination::ListOverrideTable)
        parser.overrideListId = value;
    else if (s.destination == Destination::ListTable && s.role == GroupRole::List)
        parser.listId = value;
}

void startListOverrideTable(ParserState &parser)
{
    if (!parser.inBody()) {
        parser.skipDestination();
        return;
    }
    parser.state().destination = Destination::ListOverrideTable;
}

void startListOverride(ParserState &parser)
{
    if (parser.state().destination != Destination::ListOverrideTable) {
        parser.skipDestination();
        return;
    }
    // Both values restart at 0 for each override; closeListOverride records nothing while \ls is
    // still 0.
    parser.state().role = GroupRole::ListOverride;
    parser.overrideListId = 0;
    parser.overrideLs = 0;
}

void startPnDefinition(ParserState &parser)
{
    if (parser.state().destination != Destination::Body) {
        parser.skipDestination();
        return;
    }
    parser.state().destination = Destination::PnDefinition;
    parser.state().role = GroupRole::PnDefinition;
    // The \pn group collects into pendingPn, not the paragraph; closePnDefinition copies it over
    // when the group ends.
    parser.pendingPn = ParagraphState();
}

void setPnStyle(ParserState &parser, QTextListFormat::Style style, int)
{
    if (parser.state().destination != Destination::PnDefinition)
        return;
    ParagraphState &pn = parser.pendingPn;
    pn.pnStyle = style;
    // A bullet always forces level 1. Other styles set level 1 only if no \pnlvl came first. For
    // example, \pnlvl3\pndec keeps level 3, but \pnlvl3\pnlvlblt gives 1.
    if (style == QTextListFormat::ListDisc || pn.pnLevel == 0)
        pn.pnLevel = 1;
}

void setPnLevel(ParserState &parser, int value)
{
    if (parser.state().destination != Destination::PnDefinition)
        return;
    // \pnlvl is clamped to 1-9; assignList later turns this into the 0-8 indent range.
    parser.pendingPn.pnLevel = std::clamp(value, 1, 9);
}

} // namespace

void addListWords(WordList &words)
{
    static constexpr WordEntry kWords[] = {
        {"ls", structural<setListOverride>(0)},
        {"ilvl", structural<setListLevel>(0)},
        {"listtable", destination<startListTable>()},
        {"list", destination<startList>()},
        {"listlevel", destination<startListLevel>()},
        {"levelnfc", structural<setListLevelNumbering>(0)},
        {"levelnfcn", structural<setListLevelNumbering>(0)},
        {"levelstartat", structural<setListLevelStart>(1)},
        {"leveltext", destination<startListLevelText>()},
        {"listid", structural<setListId>(0)},
        {"listoverridetable", destination<startListOverrideTable>()},
        {"listoverride", destination<startListOverride>()},
        {"pn", destination<startPnDefinition>()},
        {"pnlvlblt", structural<setPnStyle>(QTextListFormat::ListDisc)},
        {"pnlvlbody", structural<setPnStyle>(QTextListFormat::ListDecimal)},
        {"pndec", structural<setPnStyle>(QTextListFormat::ListDecimal)},
        {"pnucltr", structural<setPnStyle>(QTextListFormat::ListUpperAlpha)},
        {"pnlcltr", structural<setPnStyle>(QTextListFormat::ListLowerAlpha)},
        {"pnucrm", structural<setPnStyle>(QTextListFormat::ListUpperRoman)},
        {"pnlcrm", structural<setPnStyle>(QTextListFormat::ListLowerRoman)},
        {"pnlvl", structural<setPnLevel>(1)},
    };
    words.insert(words.end(), std::begin(kWords), std::end(kWords));
}

void ParserState::appendListLevelText(QStringView text)
{
    // Text goes to the level now being declared, within the same nine-level bound as
    // levelBeingDeclared.
    if (listLevelCount < 9)
        listLevels[size_t(listLevelCount)].text.append(text);
}

void ParserState::closeList()
{
    if (listId != 0)
        lists[listId] = listLevels;
    // Cached formats are dropped because a list defined now can change what an existing key
    // resolves to.
    listFormats.clear();
}

void ParserState::closeListLevel()
{
    // The count moves on only when a level's group closes, so every word inside that group writes
    // to the same slot.
    if (listLevelCount < 9)
        ++listLevelCount;
}

void ParserState::closeListOverride()
{
    // Maps the override number to its list. The cache is cleared since list keys are built from
    // override numbers.
    if (overrideLs != 0)
        listOverrides[overrideLs] = overrideListId;
    listFormats.clear();
}

void ParserState::closePnDefinition()
{
    // \pn settings live in their own group but describe the enclosing paragraph.
    ParagraphState &p = state().paragraph;
    // A \pn group that named no style gives a decimal list.
    p.pnStyle = pendingPn.pnStyle != QTextListFormat::ListStyleUndefined
                    ? pendingPn.pnStyle
                    : QTextListFormat::ListDecimal;
    p.pnLevel = pendingPn.pnLevel;
}

void ParserState::assignList(const ParagraphState &p)
{
    // pnSerial grows only when a \pn paragraph follows one that is not \pn. A run of consecutive
    // \pn paragraphs therefore shares one serial and one list, and any other paragraph in between
    // starts a new list.
    const bool isPn = p.pnStyle != QTextListFormat::ListStyleUndefined;
    if (isPn && !previousWasPn)
        ++pnSerial;
    previousWasPn = isPn;
    if (p.listOverride <= 0 && !isPn)
        return;
    if (building()) {
        // A list's indentation comes from the list; the paragraph's own indent would
        // count twice.
        paragraph.blockFormat.setLeftMargin(0);
        paragraph.blockFormat.setTextIndent(0);
    }
    if (p.listOverride > 0) {
        // Example: \ls2\ilvl1 gives (2 << 4) | 1 = 33. With \ls clamped to 1000000, the largest
        // key is about 16 million, which stays below kListKeyPnBase.
        paragraph.listKey = (p.listOverride << 4) | p.listLevel;
        paragraph.listFormat = cachedListFormat(paragraph.listKey, p.listOverride, p.listLevel);
    } else {
        const int pnLevel = std::clamp(p.pnLevel - 1, 0, 8);
        // Example: serial 3 with \pnlvl2 gives base + 48 + 1.
        paragraph.listKey = kListKeyPnBase + (pnSerial << 4) + pnLevel;
        QTextListFormat format;
        format.setStyle(p.pnStyle);
        format.setIndent(pnLevel + 1);
        paragraph.listFormat = format;
    }
    keepListFormatsApart();
}

void ParserState::keepListFormatsApart()
{
    // The first paragraph with a key records its format. If a later paragraph brings the same key
    // with a different format, it gets a fresh key counting down from lastFreshListKey, so lists
    // that look different never merge. Later paragraphs with that key and format reuse the fresh
    // key.
    const auto [run, isNew] =
        listRuns.try_emplace(paragraph.listKey, ListRun{paragraph.listKey, paragraph.listFormat});
    if (!isNew && run->second.format != paragraph.listFormat)
        run->second = ListRun{--lastFreshListKey, paragraph.listFormat};
    paragraph.listKey = run->second.key;
}

const QTextFormat &ParserState::cachedListFormat(int listKey, int override, int level)
{
    // Formats are memoised by key until a list or an override closes.
    auto it = listFormats.find(listKey);
    if (it == listFormats.end())
        it = listFormats.emplace(listKey, listFormatFor(override, level)).first;
    return it->second;
}

QTextListFormat ParserState::listFormatFor(int override, int level) const
{
    QTextListFormat format;
    // Indent is level + 1 and the style is disc. This is the whole result when the override or its
    // list is unknown.
    format.setIndent(level + 1);
    format.setStyle(QTextListFormat::ListDisc);
    const auto o = listOverrides.find(override);
    if (o == listOverrides.end())
        return format;
    const auto l = lists.find(o->second);
    if (l == lists.end())
        return format;
    // The level is at most 8, so this index stays inside the nine stored levels.
    const ListLevel &definition = l->second[size_t(level)];
    format.setStyle(styleForLevel(definition));
    // Only numbered styles take a prefix and suffix; bullet styles keep none.
    if (format.style() != QTextListFormat::ListDisc &&
        format.style() != QTextListFormat::ListCircle &&
        format.style() != QTextListFormat::ListSquare) {
        // The level text is a length, then literal text around placeholders below 10 that
        // stand for level numbers: "\'02\'00." reads as "1.".
        QString text = definition.text;
        if (text.endsWith(u';'))
            text.chop(1);
        qsizetype lastPlaceholder = -1;
        // The scan starts at 1 because index 0 holds the length character.
        for (qsizetype i = 1; i < text.size(); ++i)
            if (text.at(i).unicode() < 10)
                lastPlaceholder = i;
        // With no placeholder, prefix and suffix stay unset. Example: for "\x03(\x00)" the
        // placeholder is at 2, so the prefix is "(" and the suffix is ")". When there are several
        // placeholders, the text between them is dropped.
        if (lastPlaceholder > 0) {
            format.setNumberSuffix(text.mid(lastPlaceholder + 1));
            qsizetype firstPlaceholder = 1;
            while (firstPlaceholder < text.size() && text.at(firstPlaceholder).unicode() >= 10)
                ++firstPlaceholder;
            format.setNumberPrefix(text.mid(1, firstPlaceholder - 1));
        }
    }
    return format;
}

} // namespace bw::rtf
