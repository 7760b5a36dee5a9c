#pragma once

#include "core/richtext/rich_text_properties.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QSizeF>

#include <functional>
#include <memory>

class QTextCursor;
class QTextDocument;
class QTextTable;
class QTextTableFormat;

namespace bw::test {

// Documents as the editor holds them, for the round trips of every rich-text format:
// whatever one codec must carry, the others must carry too.

// The user's default text font in these documents.
extern const QFont kEditorFont;

// An empty editor document: its default font is the user's default text font.
std::unique_ptr<QTextDocument> editorDocument();

// Tables as the editor holds them: the readers give every table this format.
QTextTableFormat editorTableFormat(int columns);
// A table whose cells say "r<row>c<column>".
QTextTable *insertEditorTable(QTextCursor &cursor, int rows, int columns);
void insertPicture(QTextCursor &cursor, const QByteArray &data, richtext::PictureType type,
                   QSizeF shown = {});
// A small JPEG, made afresh.
QByteArray jpegBytes();

// One of each thing the editor can hold: character and paragraph formats, lists,
// tables (merged and nested), pictures, links.
struct EditorSample
{
    const char *name;
    std::function<void(QTextCursor &)> build;
};
QList<EditorSample> editorSamples();

// Documents put together at random from the same pieces, to find the combinations no one
// thought of. The seed makes every run the same.
void buildRandomDocument(QTextCursor &cursor, unsigned seed, int pieces);

} // namespace bw::test
