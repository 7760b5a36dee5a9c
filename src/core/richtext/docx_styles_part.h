#pragma once

#include <QByteArray>
#include <QFont>

namespace bw::docx {

// styles.xml: the document defaults (w:docDefaults) carry the editor's default text
// font, so that text without a font of its own shows in it; paragraphs start with no
// space around them and single line spacing, as the editor shows them. The "Normal"
// paragraph style and table style are declared because some readers look them up by id.
QByteArray stylesXml(const QFont &defaultFont);

} // namespace bw::docx
