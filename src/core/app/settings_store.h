#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace bw {

// The in-memory INI file behind settings.ini: read whole at start-up, changed in
// memory, rewritten whole on flush. Section and key names match without regard to
// letter case; values are text. The file is UTF-8 with a byte-order mark and CR LF.
class SettingsStore
{
public:
    enum class OpenOutcome {
        Read,     // the file was read
        Missing,  // no file: an empty store
        Replaced, // the file could not be read or decoded; it was deleted
    };

    // An empty store over `path` that reads nothing.
    explicit SettingsStore(QString path = {});

    // Reads `path`. A file that cannot be read or is not valid UTF-8 is deleted and the
    // store starts empty, so a damaged file never stops the program from starting.
    static SettingsStore open(const QString &path, OpenOutcome *outcome = nullptr);

    const QString &path() const { return filePath; }

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &fallback = {}) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    void remove(const QString &section, const QString &key);

    // The file's text as flush writes it (without the byte-order mark).
    QString toText() const;

    // Rewrites the whole file from memory, crash-safely. On failure the in-memory
    // values stay set and `errorString` says why.
    bool flush(QString *errorString = nullptr) const;

    // Parses INI text; false when it is not valid UTF-8.
    bool parse(const QByteArray &bytes);

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        std::vector<Entry> entries;
    };

    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;
    static const Entry *findEntry(const Section &section, const QString &key);

    QString filePath;
    std::vector<Section> sections;
};

} // namespace bw
