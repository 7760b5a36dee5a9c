#pragma once

#include <QStringList>

class QTextDocument;

namespace bw {

class RtfReader;

// The conversions between the editor's document and an entry's stored lines. An
// entry's body is stored as the lines of the RTF the editor writes; the RTF passes
// through the system ANSI code page on its way, as it always has, which loses nothing
// because the RTF we write is 7-bit.

// The EditorContentToLines step: the whole document written as RTF, the bytes read as
// text in the system ANSI code page and split into lines at CR LF, a lone CR or a lone
// LF (a final line break gives no empty last line).
QStringList editorContentToLines(const QTextDocument &document);

// The LoadLinesIntoEditor step: the lines joined (CR LF after each), converted to the
// system ANSI code page and read as RTF into `document`, replacing what it held. No
// lines load nothing: the document is left as it was.
void loadLinesIntoEditor(const QStringList &lines, QTextDocument &document);
// The same with `reader`, which the caller may have set up to restyle what it reads.
void loadLinesIntoEditor(const QStringList &lines, QTextDocument &document, RtfReader &reader);

// The CopyLines step, used for every write-back: `target` gets the lines of `source`
// as saving `source` to bytes in the ANSI code page and loading it again gives them, so
// a line holding a line break becomes two lines and a character the code page lacks
// becomes '?'. For the RTF lines we produce that is a plain copy.
void copyLines(const QStringList &source, QStringList &target);

} // namespace bw
