/*
 * Builds each save-torture generation as a fixed outline. It tells which generation a file holds
 * by reading its title, then confirms the whole file byte for byte against a fresh in-memory
 * write.
 */
#include "torture_document.h"

#include "core/document/bwn_writer.h"
#include "core/document/document_file.h"

#include <QBuffer>
#include <QFile>

namespace bw::torture {

void fillGeneration(Outline &outline, qint64 generation)
{
    outline.appendEntry(nullptr, QStringLiteral("generation %1").arg(generation));
    for (int i = 1; i < kEntries; ++i) {
        // Every fifth entry starts at top level; the others go under the entry at the last index,
        // so nesting deepens to four before resetting.
        Entry *parent = i % 5 == 0 ? nullptr : outline.entryAt(outline.count() - 1);
        Entry *entry = outline.appendEntry(parent, QStringLiteral("entry %1 of %2").arg(i).arg(generation));
        const QString line = QStringLiteral("%1:%2 ").arg(generation).arg(i);
        // The line is repeated just past kBodyChars and then cut back: "7:3 " has 4 characters, so
        // 626 copies give 2504, trimmed to 2500.
        entry->setContentText(line.repeated(kBodyChars / int(line.size()) + 1).left(kBodyChars));
    }
}

QByteArray generationBytes(qint64 generation)
{
    Outline outline;
    fillGeneration(outline, generation);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeBwn(outline, buffer);
    return buffer.data();
}

std::optional<qint64> generationOfFile(const QString &path)
{
    Outline outline;
    // An unreadable file and an outline with no entries both count as not whole.
    if (!loadDocumentAnyLayout(path, outline, 1252).ok || outline.count() == 0)
        return std::nullopt;
    const QString title = outline.entryAt(0)->title();
    bool ok = false;
    // Takes everything after the first space, so "generation 12" gives 12; the number must parse
    // and the prefix must match.
    const qint64 generation = title.section(QLatin1Char(' '), 1).toLongLong(&ok);
    if (!ok || !title.startsWith(QStringLiteral("generation ")))
        return std::nullopt;
    // Whole means every byte of that generation, not just a readable start.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != generationBytes(generation))
        return std::nullopt;
    return generation;
}

} // namespace bw::torture
