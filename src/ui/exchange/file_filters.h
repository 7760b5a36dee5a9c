#pragma once

#include <QString>

namespace bw {

// The open and save dialogs' filters, written as pairs of description and patterns
// ("Text File (*.txt)|*.txt|Any File (*.*)|*.*"), in the form Qt's file dialog takes:
// one "description (patterns)" per filter, separated by ";;", the patterns separated by
// spaces. "*.*" becomes "*", which on Linux also shows files without an extension.
QString qtFileFilter(const QString &pairs);

// The import dialogs' filters: into the selected entry, and as new entries.
extern const QString kImportIntoEntryFilter;
extern const QString kImportAsEntriesFilter;
// The export save dialog's filter for a format word ("docx", "rtf", "txt", "html").
QString exportFilterFor(const QString &formatWord);

} // namespace bw
