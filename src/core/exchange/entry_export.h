#pragma once

#include "core/exchange/export_format.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <memory>

class QTextDocument;

namespace bw {

class Entry;

// The bytes of the exported files, by where they come from.

// RTF from the store: the stored lines unchanged, CR LF after each, in the system's
// ANSI code page.
QByteArray storedRtfBytes(const Entry &entry);
// Plain text from the store: the visible text of the stored RTF, paragraphs separated by
// CR LF, in the system's ANSI code page (a character it lacks becomes '?').
QByteArray storedTextBytes(const Entry &entry);

// What the editor's document becomes: DOCX, HTML (titled `title`), RTF, or its plain
// text as UTF-8 with a byte-order mark, CR LF after every line.
QByteArray documentBytes(const QTextDocument &document, ExportFormat format, const QString &title);

// The entry's stored body read into a document of its own, laid out as the editor
// would show it with `defaultFont` as the normal text font; nothing is shown.
std::unique_ptr<QTextDocument> entryDocument(const Entry &entry, const QFont &defaultFont);
// The same from the entry's stored text (Entry::contentText()). Uses nothing shared, so
// entries can be read on several threads at once.
std::unique_ptr<QTextDocument> contentDocument(const QString &contentText, const QFont &defaultFont);

// An entry as Export All writes it: RTF and plain text from the store, DOCX and HTML
// from the stored body read into a document of its own.
QByteArray entryExportBytes(const Entry &entry, ExportFormat format, const QFont &defaultFont);
// The same from the entry's title and stored text; uses nothing shared, so any format
// may be made on any thread.
QByteArray contentExportBytes(const QString &title, const QString &contentText, ExportFormat format,
                              const QFont &defaultFont);

// The editor's normal text font when the settings hold no font of their own.
QFont defaultExportFont();

// Writes `bytes` to `path`, replacing it only once they are all on disk; false with the
// system's reason in `errorString` otherwise.
bool writeExportFile(const QString &path, const QByteArray &bytes, QString *errorString);

} // namespace bw
