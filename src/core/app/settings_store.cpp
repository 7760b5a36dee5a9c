/*
 * Keeps an INI file as an ordered list of sections, each with an ordered list of key/value
 * entries, all looked up by case-insensitive name. open reads and parses the whole file once, and
 * setValue, remove, value and contains then work only on memory. flush turns the lists back into
 * text with toText and rewrites the file in one go. Pointers returned by findSection and findEntry
 * point into the vectors, so they must not be kept across a call that adds a section or an entry.
 */
#include "core/app/settings_store.h"

#include "core/document/atomic_file.h"

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace bw {
namespace {

bool sameName(const QString &a, const QString &b)
{
    // Used for both section and key names, so "[Main]" and "[main]" are the same section.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool decodeUtf8(const QByteArray &bytes, QString &text)
{
    // Stateless decoding makes any invalid UTF-8 sequence set hasError instead of being carried
    // over, so one call judges the whole buffer.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

SettingsStore::SettingsStore(QString path) : filePath(std::move(path)) {}

SettingsStore SettingsStore::open(const QString &path, OpenOutcome *outcome)
{
    SettingsStore store(path);
    // Lets callers pass a null outcome when they only want the store.
    auto report = [&](OpenOutcome value) {
        if (outcome)
            *outcome = value;
    };
    QFile file(path);
    if (!file.exists()) {
        report(OpenOutcome::Missing);
        return store;
    }
    const bool readable = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = readable ? file.readAll() : QByteArray();
    // A read error after a successful open counts as unreadable too, so a partly read file is
    // never parsed as if it were whole.
    const bool readWhole = readable && file.error() == QFileDevice::NoError;
    file.close();
    if (readWhole && store.parse(bytes)) {
        report(OpenOutcome::Read);
        return store;
    }
    // The damaged file is deleted and a new empty store is returned, so the next flush writes a
    // fresh file in its place.
    QFile::remove(path);
    report(OpenOutcome::Replaced);
    return SettingsStore(path);
}

bool SettingsStore::parse(const QByteArray &bytes)
{
    QString text;
    if (!decodeUtf8(bytes, text))
        return false;
    // The mark flush writes is dropped here, so it never sticks to the first section name.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Clearing comes only after decoding succeeds, so a false return leaves the previous sections
    // as they were.
    sections.clear();
    Section *current = nullptr;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        // Lines starting with ';' are comments and are skipped, like blank lines.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // A repeated section header, in any letter case, adds to the first one: "[A] x=1 [a]
            // y=2" gives one section "A" holding x and y.
            current = findSection(name);
            if (!current) {
                sections.push_back({name, {}});
                // current is taken again after push_back because growing the vector can move every
                // section.
                current = &sections.back();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Key lines before any section, lines without '=' and lines that start with '=' (empty
        // key) are dropped.
        if (!current || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // When a key repeats within a section, the first value read is kept and later ones are
        // ignored.
        if (!findEntry(*current, key))
            current->entries.push_back({key, line.mid(equals + 1).trimmed()});
    }
    return true;
}

SettingsStore::Section *SettingsStore::findSection(const QString &name)
{
    auto it = std::find_if(sections.begin(), sections.end(),
                           [&](const Section &s) { return sameName(s.name, name); });
    return it == sections.end() ? nullptr : &*it;
}

const SettingsStore::Section *SettingsStore::findSection(const QString &name) const
{
    // The non-const overload changes nothing, so casting away const only reuses its search.
    return const_cast<SettingsStore *>(this)->findSection(name);
}

const SettingsStore::Entry *SettingsStore::findEntry(const Section &section, const QString &key)
{
    auto it = std::find_if(section.entries.begin(), section.entries.end(),
                           [&](const Entry &e) { return sameName(e.key, key); });
    return it == section.entries.end() ? nullptr : &*it;
}

bool SettingsStore::contains(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s && findEntry(*s, key);
}

QString SettingsStore::value(const QString &section, const QString &key,
                             const QString &fallback) const
{
    const Section *s = findSection(section);
    const Entry *e = s ? findEntry(*s, key) : nullptr;
    return e ? e->value : fallback;
}

void SettingsStore::setValue(const QString &section, const QString &key, const QString &value)
{
    Section *s = findSection(section);
    if (!s) {
        sections.push_back({section, {}});
        s = &sections.back();
    }
    // The cast is sound here because the Section was reached through a non-const pointer.
    if (auto *e = const_cast<Entry *>(findEntry(*s, key)))
        e->value = value;
    else
        s->entries.push_back({key, value});
}

void SettingsStore::remove(const QString &section, const QString &key)
{
    Section *s = findSection(section);
    if (!s)
        return;
    // Removes every entry matching the key; the section stays, so toText still writes its header
    // even when it is left empty.
    std::erase_if(s->entries, [&](const Entry &e) { return sameName(e.key, key); });
}

QString SettingsStore::toText() const
{
    QString text;
    for (const Section &section : sections) {
        // Each section comes out as its header, its entries in order and one blank line, all
        // ending in CR LF: section A with x=1 gives "[A]\r\nx=1\r\n\r\n". An empty store gives
        // empty text.
        text += QLatin1Char('[') + section.name + QStringLiteral("]\r\n");
        for (const Entry &entry : section.entries)
            text += entry.key + QLatin1Char('=') + entry.value + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    return text;
}

bool SettingsStore::flush(QString *errorString) const
{
    // The byte-order mark goes first, so even an empty store writes those three bytes.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + toText().toUtf8();
    return writeFileAtomically(
        filePath, [&](QIODevice &out) { return out.write(bytes) == bytes.size(); }, errorString);
}

} // namespace bw
