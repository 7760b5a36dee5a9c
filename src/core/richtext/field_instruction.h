#pragma once

#include <QString>

namespace bw::richtext {

// The target of a HYPERLINK field instruction, as RTF and DOCX fields write it:
// HYPERLINK "url" with optional switches, \l naming a place inside the target (given
// as "url#place", or "#place" alone). Empty for any other field.
QString hyperlinkTarget(const QString &instruction);

} // namespace bw::richtext
