#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

namespace bw {

class Entry;
class Outline;

// The lower-casing that search uses: only the ASCII letters A to Z change, so the search
// text Note finds NOTE, while letters outside ASCII match only in the same case.
QString asciiLowered(QStringView text);

// True when the search box's text, without leading and trailing characters up to
// U+0020, is empty: the box then goes back to normal display by itself.
bool isBlankSearchText(QStringView text);

// The status text of a search: "Nothing found!", "1 item found", "N items found".
QString searchStatusText(int matchCount);

struct SearchResult
{
    // The matching entries in outline order; the rest are shown disabled.
    std::vector<Entry *> matches;

    // The entry to select, or null.
    Entry *firstMatch() const { return matches.empty() ? nullptr : matches.front(); }
    int count() const { return int(matches.size()); }
    QString statusText() const { return searchStatusText(count()); }
};

// Search mode's matching. An entry matches when the search text, lower-cased, occurs in
// its lower-cased title or, only when the title does not match, in the plain text of its
// stored body; title and body are tested apart, so a text that starts in one and ends in
// the other does not match. The body is the stored content, not what the editor shows
// since the last write-back.
//
// Turning RTF into plain text is what costs, so the index keeps each body's lower-cased
// plain text until that entry's content changes. It holds a reference to the content it
// converted: while it does, that buffer can neither be freed nor changed in place, so
// the entry still pointing at the same buffer of the same length proves the content
// unchanged.
class SearchIndex
{
public:
    // Turns an entry's stored content into its plain text. It is called from several
    // threads at once, each with a different content.
    using PlainTextConverter = std::function<QString(const QString &content)>;

    // Uses bodyPlainText().
    SearchIndex();
    explicit SearchIndex(PlainTextConverter converter);
    ~SearchIndex();
    SearchIndex(const SearchIndex &) = delete;
    SearchIndex &operator=(const SearchIndex &) = delete;

    // Searches every entry in outline order for `text`, taken whole (not trimmed). An
    // empty text examines nothing and matches nothing. Bodies that need converting are
    // converted on all cores while the caller waits.
    SearchResult search(const Outline &outline, const QString &text);

    // Forgets every kept plain text, as when another document is opened.
    void clear();

private:
    struct Cache;
    PlainTextConverter convert;
    std::unique_ptr<Cache> cache;
};

} // namespace bw
