/*
 * Builds export file names from entry titles and claims each one by creating it exclusively in the
 * export folder. Names are cut to the folder's name limit counted in encoded bytes, and only at
 * grapheme boundaries. UniqueFileCreator reads that limit once when it is constructed. For each
 * title it tries numbered names, starting one past the last number it used for the same stem and
 * extension, and steps past any name already taken on disk.
 */
#include "core/exchange/export_file_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>

#include <unistd.h>

namespace bw {
namespace {

constexpr int kCommonNameMax = 255;

int nameMaxOf(const QString &folder)
{
    // A failed or non-positive answer from pathconf falls back to 255, and a limit above 4096 is
    // capped at 4096.
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? int(std::min<long>(limit, 4096)) : kCommonNameMax;
}

// The longest start of `text` that takes at most `maxBytes` bytes as a file name and
// ends between two characters as a reader sees them (a letter with its accents, an
// emoji with its modifiers).
QString cutToBytes(const QString &text, qsizetype maxBytes)
{
    if (QFile::encodeName(text).size() <= maxBytes)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    qsizetype previous = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next >= 0; next = graphemes.toNextBoundary()) {
        // Bytes are summed one grapheme at a time, so the cut ends after the last grapheme that
        // still fits: in a UTF-8 locale with maxBytes 5, "héllo" (6 bytes) reaches 5 at the second
        // "l", then 6 at "o", and "héll" is kept.
        bytes += QFile::encodeName(text.mid(previous, next - previous)).size();
        if (bytes > maxBytes)
            break;
        kept = next;
        previous = next;
    }
    return text.left(kept);
}

} // namespace

QString fileNameStem(const QString &title)
{
    QString stem = title;
    stem.replace(QLatin1Char('/'), QLatin1Char('_'));
    stem.replace(QChar(u'\0'), QLatin1Char('_'));
    if (stem.isEmpty() || stem == QLatin1String(".") || stem == QLatin1String(".."))
        return QStringLiteral("Untitled");
    return stem;
}

QString exportFileName(const QString &stem, const QString &extension, int n, int maxNameBytes)
{
    const QString tail = (n >= 2 ? QStringLiteral(" (%1)").arg(n) : QString()) +
                         QLatin1Char('.') + extension;
    // The room goes negative when the tail alone is longer than the limit; it is clamped to 0, the
    // stem is then cut to nothing, and "_" stands in for it.
    const qsizetype room = maxNameBytes - QFile::encodeName(tail).size();
    QString cut = cutToBytes(stem, std::max<qsizetype>(room, 0));
    if (cut.isEmpty())
        cut = QStringLiteral("_");
    return cut + tail;
}

UniqueFileCreator::UniqueFileCreator(QString exportFolder)
    : folder(std::move(exportFolder)), maxNameBytes(nameMaxOf(folder))
{
}

UniqueFileCreator::~UniqueFileCreator() = default;

std::unique_ptr<QFile> UniqueFileCreator::create(const QString &title, const QString &extension,
                                                 QString *errorString, QString *failedPath)
{
    const QString stem = fileNameStem(title);
    const QString key = stem + QLatin1Char('.') + extension;
    const QDir dir(folder);
    // A key not seen yet starts at 1, the unnumbered name; once n has been claimed, the next
    // request for the same key starts at n + 1.
    for (int n = std::max(1, lastNumber.value(key) + 1);; ++n) {
        const QString path = dir.filePath(exportFileName(stem, extension, n, maxNameBytes));
        // NewOnly creates the file exclusively (O_EXCL): it fails when anything is there.
        auto file = std::make_unique<QFile>(path);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            lastNumber.insert(key, n);
            return file;
        }
        const QFileInfo taken(path);
        // A name held by a file, or by a symbolic link even when it points nowhere, moves on to
        // the next number; any other failure to open ends the search with the system's reason.
        if (taken.exists() || taken.isSymLink())
            continue;
        if (failedPath)
            *failedPath = path;
        if (errorString)
            *errorString = file->errorString();
        return nullptr;
    }
}

} // namespace bw
