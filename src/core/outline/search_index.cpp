#include "outline/search_index.h"

#include "document/outline.h"
#include "outline/body_plain_text.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <unordered_map>

namespace bw {

namespace {

void lowerAsciiLetters(const char16_t *from, char16_t *to, qsizetype size)
{
    // Branch-free, so the loop vectorises: only A-Z (0x41-0x5A) gain 0x20.
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = from[i];
        to[i] = char16_t(c + (char16_t(c - u'A') < 26 ? 32 : 0));
    }
}

// Lowers `text` where it lies, which avoids a copy of a text nobody else holds.
QString asciiLoweredInPlace(QString text)
{
    char16_t *data = reinterpret_cast<char16_t *>(text.data());
    lowerAsciiLetters(data, data, text.size());
    return text;
}

} // namespace

QString asciiLowered(QStringView text)
{
    QString lowered(text.size(), Qt::Uninitialized);
    lowerAsciiLetters(text.utf16(), reinterpret_cast<char16_t *>(lowered.data()), text.size());
    return lowered;
}

bool isBlankSearchText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x20; });
}

QString searchStatusText(int matchCount)
{
    if (matchCount == 0)
        return QStringLiteral("Nothing found!");
    if (matchCount == 1)
        return QStringLiteral("1 item found");
    return QStringLiteral("%1 items found").arg(matchCount);
}

namespace {

// One entry's kept plain text and the content it came from.
struct KeptText
{
    const Entry *entry = nullptr;
    QString content;
    QString loweredPlainText;
    bool converted = false;
};

bool holdsSameContent(const QString &kept, const QString &current)
{
    if (kept.size() != current.size())
        return false;
    // `kept` shares the buffer it points to, which therefore cannot have been freed or
    // written to since; text without an allocated buffer of its own (static text, which
    // reports no capacity) proves nothing.
    if (kept.constData() == current.constData() && kept.capacity() > 0)
        return true;
    // New text that happens to equal the old needs no conversion either.
    return kept == current;
}

// Tests titles against the lowered search text in one reused buffer, so a search does
// not allocate per entry.
class TitleMatcher
{
public:
    explicit TitleMatcher(const QString &loweredNeedle) : needle(loweredNeedle) {}

    bool matches(const QString &title)
    {
        if (title.size() < needle.size())
            return false;
        buffer.resize(title.size());
        lowerAsciiLetters(reinterpret_cast<const char16_t *>(title.constData()),
                          reinterpret_cast<char16_t *>(buffer.data()), title.size());
        return QStringView(buffer).contains(needle);
    }

private:
    const QString &needle;
    QString buffer;
};

} // namespace

// The kept texts of the last search, in its outline order. As long as the outline keeps
// its shape, an entry finds its text at its own position; a moved entry is looked up.
struct SearchIndex::Cache
{
    std::vector<KeptText> texts;

    KeptText takeTextOf(const Entry *entry, int index)
    {
        if (size_t(index) < texts.size() && texts[size_t(index)].entry == entry)
            return std::move(texts[size_t(index)]);
        if (positions.empty()) {
            for (size_t i = 0; i < texts.size(); ++i)
                positions.emplace(texts[i].entry, i);
        }
        const auto found = positions.find(entry);
        // An entry has one text, so no text is taken twice.
        if (found != positions.end() && texts[found->second].entry == entry)
            return std::move(texts[found->second]);
        return KeptText{entry, {}, {}, false};
    }

    void replace(std::vector<KeptText> &&fresh)
    {
        texts = std::move(fresh);
        positions.clear();
    }

private:
    std::unordered_map<const Entry *, size_t> positions;
};

SearchIndex::SearchIndex() : SearchIndex(bodyPlainText) {}

SearchIndex::SearchIndex(PlainTextConverter converter)
    : convert(std::move(converter)), cache(std::make_unique<Cache>())
{
}

SearchIndex::~SearchIndex() = default;

void SearchIndex::clear()
{
    cache->replace({});
}

SearchResult SearchIndex::search(const Outline &outline, const QString &text)
{
    SearchResult result;
    if (text.isEmpty())
        return result;
    const QString needle = asciiLowered(text);

    // First the titles; a body is read only for an entry whose title does not match.
    // Texts of entries no longer in the outline are left behind and dropped.
    const int count = outline.count();
    std::vector<KeptText> fresh(static_cast<size_t>(count));
    std::vector<char> matched(size_t(count), 0);
    std::vector<KeptText *> stale;
    TitleMatcher titles(needle);
    for (int index = 0; index < count; ++index) {
        const Entry *entry = outline.entryAt(index);
        KeptText &kept = fresh[size_t(index)];
        kept = cache->takeTextOf(entry, index);
        if (titles.matches(entry->title())) {
            matched[size_t(index)] = 1;
            continue;
        }
        if (!kept.converted || !holdsSameContent(kept.content, entry->contentText())) {
            kept.content = entry->contentText();
            kept.converted = false;
            stale.push_back(&kept);
        }
    }

    // Each worker writes only the text it was given.
    QtConcurrent::blockingMap(stale, [this](KeptText *kept) {
        kept->loweredPlainText = asciiLoweredInPlace(convert(kept->content));
        kept->converted = true;
    });

    // An entry whose title matched keeps its text as it was, perhaps out of date, and its
    // body is not looked at.
    for (int index = 0; index < count; ++index) {
        if (matched[size_t(index)] || fresh[size_t(index)].loweredPlainText.contains(needle))
            result.matches.push_back(outline.entryAt(index));
    }
    cache->replace(std::move(fresh));
    return result;
}

} // namespace bw
