#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace bw {

// Which command reads the file: Entry "Import..." replaces the selected entry's body,
// File "Import..." makes a new entry of each file.
enum class ImportCommand { IntoSelectedEntry, AsNewEntries };

// How a file is read.
enum class ImportFormat {
    Text,       // plain text lines
    Rtf,
    Docx,
    Html,
    Recognised, // RTF or DOCX as the bytes show, else plain text
};

// The reader for `path` by its extension (the last dot's, in any case): into the
// selected entry ".docx" and ".rtf" are recognised by their bytes and everything else,
// HTML too, is text; as new entries ".rtf", ".docx" and every extension that begins with
// ".htm" have their readers, everything else is text.
ImportFormat importFormatFor(const QString &path, ImportCommand command);

// The new entry's title: the file name without its folder and its last extension.
QString importTitle(const QString &path);

// A text file's lines: decoded by its byte-order mark (UTF-8, UTF-16 either way round),
// else as UTF-8 when the bytes are valid UTF-8, else in the system's ANSI code page;
// split at CR LF, LF and CR, a final line end giving no empty last line.
QStringList readTextFileLines(const QByteArray &bytes);

struct ImportOutcome
{
    // False only when the file could not be opened or read; `errorString` then holds the
    // system's reason and the document is untouched.
    bool read = false;
    QString errorString;
    // The reader took the bytes only in part (or not at all); the document holds what it
    // could keep. Not an error: the import goes on.
    QString readerProblem;
};

// Reads the file at `path` into `document` (which should be empty) as `format` says.
ImportOutcome importFile(const QString &path, ImportFormat format, QTextDocument &document);

} // namespace bw
