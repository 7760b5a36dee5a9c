/*
 * Builds deterministic benchmark documents: a seeded linear congruential generator drives both the
 * shape of an outline tree and the RTF bodies it fills in, which are made from a fixed word list
 * with random bold, colour and paragraph codes. generateBranch appends entries in creation order
 * and attaches each one by climbing from the entry appended before it. generateDocument fixes the
 * depth and seed, so every run builds the same tree. largeDocumentPath generates and saves the
 * 20,000-entry document on its first call and returns the cached path afterwards.
 */
#include "bench_documents.h"

#include "core/document/document_file.h"
#include "core/document/outline.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace bw::bench {
namespace {

// A small deterministic generator, so every run measures the same document.
class Random
{
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    // Advances the 64-bit state and returns its top 31 bits (bits 33 to 63), because the low bits
    // of such a generator repeat on short cycles.
    std::uint32_t next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(state >> 33);
    }
    // The result lies in [0, limit); for example, below(20) yields 0 to 19.
    int below(int limit) { return int(next() % std::uint32_t(limit)); }

private:
    std::uint64_t state;
};

const QStringList &words()
{
    // Built once on first use and split on single spaces, so each element is one word, some of
    // which hold RTF escapes.
    static const QStringList list = QStringLiteral(
        "note meeting project outline idea garden letter budget travel recipe chapter "
        "summary review draft plan caf\\'e9 na\\'efve \\u8212\\'97 research quarterly "
        "reading list family archive website reminder")
                                        .split(QLatin1Char(' '));
    return list;
}

QString rtfBody(Random &random, int bodyChars)
{
    QString body = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Tahoma;}"
        "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n"
        "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"
        "\r\n\\viewkind4\\uc1\\pard\\f0\\fs24 ");
    QString line;
    // Only flushed lines count toward bodyChars, so the body ends up longer by the pending line
    // and the closing group.
    while (body.size() < bodyChars) {
        // Each of the five codes has a 1 in 20 chance before a word; picks 5 to 19 add the word
        // alone.
        const int pick = random.below(20);
        if (pick == 0)
            line += QStringLiteral("\\b ");
        else if (pick == 1)
            line += QStringLiteral("\\b0 ");
        else if (pick == 2)
            line += QStringLiteral("\\cf2 ");
        else if (pick == 3)
            line += QStringLiteral("\\cf0 ");
        else if (pick == 4)
            line += QStringLiteral("\\par\r\n\\pard ");
        line += words()[random.below(int(words().size()))] + QLatin1Char(' ');
        if (line.size() > 80) {
            body += line + QStringLiteral("\r\n");
            line.clear();
        }
    }
    return body + line + QStringLiteral("\\par\r\n}\r\n");
}

} // namespace

void generateBranch(Outline &outline, Entry *under, int entries, int bodyChars, int levels,
                    unsigned seed)
{
    Random random(seed);
    // Levels are counted from the first level the branch fills.
    const int deepest = levels - 1;
    Entry *previous = nullptr;
    int previousLevel = -1;
    for (int i = 0; i < entries; ++i) {
        // Go deeper now and then, climb back often: a bushy tree.
        int level = previousLevel < 0 ? 0 : previousLevel;
        const int step = random.below(10);
        // Picks 0 to 2 go one level deeper, except at deepest, where they fall through to the next
        // branch; picks 3 to 5 jump to a random level from 0 up to the current one; picks 6 to 9
        // keep the level.
        if (step < 3 && level < deepest)
            ++level;
        else if (step < 6)
            level = random.below(level + 1);
        Entry *parent = under;
        // The level never rises more than one above previousLevel. The loop climbs previousLevel -
        // level + 1 times from previous: at the same level it reaches previous's parent, so the
        // new entry is a sibling; one level deeper it does not run, so the entry becomes
        // previous's child; going from level 3 to level 1 climbs three times.
        if (level > 0) {
            parent = previous;
            for (int up = previousLevel; up >= level; --up)
                parent = parent->parent();
        }
        previous = outline.appendEntry(parent, QStringLiteral("Entry %1 %2")
                                                   .arg(i)
                                                   .arg(words()[random.below(5)]));
        previous->setContentText(rtfBody(random, bodyChars));
        previousLevel = level;
    }
}

void generateDocument(Outline &outline, int entries, int bodyChars)
{
    generateBranch(outline, nullptr, entries, bodyChars, 6, 20261213);
}

QString shortBody(unsigned seed)
{
    Random random(seed);
    return rtfBody(random, 300);
}

QString largeDocumentPath()
{
    // Static, so that the QTemporaryDir, which deletes its folder when destroyed, lives until the
    // process exits; the empty path marks the first call.
    static std::unique_ptr<QTemporaryDir> folder;
    static QString path;
    if (path.isEmpty()) {
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/bwbench-XXXXXX"));
        path = folder->filePath(QStringLiteral("large.bwn"));
        Outline outline;
        generateDocument(outline, 20000, 2500);
        saveDocumentFile(outline, path);
    }
    return path;
}

} // namespace bw::bench
