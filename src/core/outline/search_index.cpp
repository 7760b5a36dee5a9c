#include "core/outline/search_index.h"

#include "core/document/outline.h"
#include "core/outline/body_plain_text.h"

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

// Lowers `text` into `target`, reusing its buffer when it is large enough and not shared.
void asciiLowerInto(QStringView text, QString &target)
{
    target.resize(text.size());
    lowerAsciiLetters(text.utf16(), reinterpret_cast<char16_t *>(target.data()), text.size());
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
    QString lowered;
    asciiLowerInto(text, lowered);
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
        asciiLowerInto(title, buffer);
        return buffer.contains(needle);
    }

private:
    const QString &needle;
    QString buffer;
};

// Where a body converted in this search records its outcome; each job has bytes of its
// own, so the workers never write to the same place.
struct Conversion
{
    KeptText *kept;
    char *matched;
    char *tested;
};

} // namespace

// The kept texts of the last search, in its outline order.
struct SearchIndex::Cache
{
    std::vector<KeptText> texts;

    // Puts the texts into the outline's present order, one per entry, new entries with
    // none yet. Texts of entries no longer in the outline are dropped. As long as the
    // outline keeps its shape, every entry finds its text at its own position.
    void alignWith(const Outline &outline)
    {
        const int count = outline.count();
        bool aligned = texts.size() == size_t(count);
        for (int index = 0; aligned && index < count; ++index)
            aligned = texts[size_t(index)].entry == outline.entryAt(index);
        if (aligned)
            return;
        std::unordered_map<const Entry *, size_t> positions;
        for (size_t i = 0; i < texts.size(); ++i)
            positions.emplace(texts[i].entry, i);
        std::vector<KeptText> fresh(static_cast<size_t>(count));
        for (int index = 0; index < count; ++index) {
            const Entry *entry = outline.entryAt(index);
            const auto found = positions.find(entry);
            // An entry has one text, so no text is taken twice.
            if (found != positions.end())
                fresh[size_t(index)] = std::move(texts[found->second]);
            fresh[size_t(index)].entry = entry;
        }
        texts = std::move(fresh);
    }
};

SearchIndex::SearchIndex() : SearchIndex(bodyPlainText) {}

SearchIndex::SearchIndex(PlainTextConverter converter)
    : convert(std::move(converter)), cache(std::make_unique<Cache>())
{
}

SearchIndex::~SearchIndex() = default;

void SearchIndex::clear()
{
    cache->texts.clear();
}

SearchResult SearchIndex::search(const Outline &outline, const QString &text)
{
    SearchResult result;
    if (text.isEmpty())
        return result;
    const QString needle = asciiLowered(text);

    // First the titles; a body is read only for an entry whose title does not match.
    cache->alignWith(outline);
    std::vector<KeptText> &texts = cache->texts;
    const int count = outline.count();
    std::vector<char> matched(size_t(count), 0);
    std::vector<char> bodyTested(size_t(count), 0);
    std::vector<Conversion> stale;
    TitleMatcher titles(needle);
    for (int index = 0; index < count; ++index) {
        const Entry *entry = outline.entryAt(index);
        if (titles.matches(entry->title())) {
            matched[size_t(index)] = 1;
            continue;
        }
        KeptText &kept = texts[size_t(index)];
        if (!kept.converted || !holdsSameContent(kept.content, entry->contentText())) {
            kept.content = entry->contentText();
            kept.converted = false;
            stale.push_back({&kept, &matched[size_t(index)], &bodyTested[size_t(index)]});
        }
    }

    // The body is tested while its text is still in the processor's cache.
    QtConcurrent::blockingMap(stale, [this, &needle](const Conversion &job) {
        job.kept->loweredPlainText = asciiLoweredInPlace(convert(job.kept->content));
        job.kept->converted = true;
        *job.matched = job.kept->loweredPlainText.contains(needle) ? 1 : 0;
        *job.tested = 1;
    });

    // An entry whose title matched keeps its text as it was, perhaps out of date, and its
    // body is not looked at.
    for (int index = 0; index < count; ++index) {
        const size_t at = size_t(index);
        if (!matched[at] && !bodyTested[at])
            matched[at] = texts[at].loweredPlainText.contains(needle) ? 1 : 0;
        if (matched[at])
            result.matches.push_back(outline.entryAt(index));
    }
    return result;
}

} // namespace bw
