#include "outline/search_index.h"

#include "document/outline.h"
#include "outline/body_plain_text.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <unordered_map>

namespace bw {

QString asciiLowered(QStringView text)
{
    QString lowered(text.size(), Qt::Uninitialized);
    const char16_t *from = text.utf16();
    char16_t *to = reinterpret_cast<char16_t *>(lowered.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = from[i];
        to[i] = char16_t(c + (char16_t(c - u'A') < 26 ? 32 : 0));
    }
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
struct Slot
{
    QString content;
    QString loweredPlainText;
    bool converted = false;
    // The last search that met the entry; slots of entries that have gone are dropped.
    quint64 seen = 0;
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

} // namespace

struct SearchIndex::Cache
{
    std::unordered_map<const Entry *, Slot> entries;
    quint64 searches = 0;

    void dropUnseen()
    {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second.seen != searches)
                it = entries.erase(it);
            else
                ++it;
        }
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
    cache->entries.clear();
}

SearchResult SearchIndex::search(const Outline &outline, const QString &text)
{
    SearchResult result;
    if (text.isEmpty())
        return result;
    const QString needle = asciiLowered(text);
    const quint64 search = ++cache->searches;

    // First the titles; a body is read only for an entry whose title does not match.
    const int count = outline.count();
    std::vector<char> matched(size_t(count), 0);
    std::vector<std::pair<int, Slot *>> bodiesToTest;
    std::vector<Slot *> stale;
    for (int index = 0; index < count; ++index) {
        const Entry *entry = outline.entryAt(index);
        Slot &slot = cache->entries[entry];
        slot.seen = search;
        if (asciiLowered(entry->title()).contains(needle)) {
            matched[size_t(index)] = 1;
            continue;
        }
        if (!slot.converted || !holdsSameContent(slot.content, entry->contentText())) {
            slot.content = entry->contentText();
            slot.converted = false;
            stale.push_back(&slot);
        }
        bodiesToTest.push_back({index, &slot});
    }

    // The slots are distinct and the map does not change meanwhile, so each worker
    // writes only its own slot.
    QtConcurrent::blockingMap(stale, [this](Slot *slot) {
        slot->loweredPlainText = asciiLowered(convert(slot->content));
        slot->converted = true;
    });

    for (const auto &[index, slot] : bodiesToTest) {
        if (slot->loweredPlainText.contains(needle))
            matched[size_t(index)] = 1;
    }
    cache->dropUnseen();

    for (int index = 0; index < count; ++index) {
        if (matched[size_t(index)])
            result.matches.push_back(outline.entryAt(index));
    }
    return result;
}

} // namespace bw
