#pragma once

#include <QFont>
#include <QString>
#include <QStringView>

class QTextBlockFormat;
class QTextCharFormat;

// The CSS of a page the HTML writer makes: each property written only where the format
// departs from what the page already gives (the document's default font, paragraphs
// without margins), so that a long body stays small and quick to write.
namespace bw::html {

// Appends `text` with &, <, > and " escaped and the control characters HTML cannot
// carry left out. Line breaks inside a paragraph become <br />.
void appendEscaped(QString &out, QStringView text);

// The same for an attribute's value: a line break there is left out as well.
void appendEscapedAttribute(QString &out, QStringView text);

// The declarations for the page's <body>: the document's default font.
QString bodyStyle(const QFont &defaultFont);

// The declarations of a run, empty when it looks as the page's font does.
void appendCharStyle(QString &out, const QTextCharFormat &format, const QFont &defaultFont);

// The declarations of a paragraph (alignment, margins, indent, background); empty for
// a plain one. `indentWidth` is the width of one indent level, in pixels.
void appendBlockStyle(QString &out, const QTextBlockFormat &format, qreal indentWidth);

// "#rrggbb".
void appendColor(QString &out, const QColor &color);

} // namespace bw::html
