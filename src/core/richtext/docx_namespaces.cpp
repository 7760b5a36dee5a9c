/*
 * Maps a namespace URI to the kind the DOCX reader matches elements by. The word-processing,
 * relationship and drawing URIs are recognised by their endings in both the transitional and the
 * strict form. The others are recognised by their exact URI or by a prefix, and anything
 * unrecognised is Other.
 */
#include "core/richtext/docx_namespaces.h"

namespace bw::docx {

Ns namespaceOf(QStringView uri)
{
    // Transitional URIs end in ".../2006/main", strict ones in "ooxml/.../main".
    if (uri.endsWith(u"wordprocessingml/2006/main") || uri.endsWith(u"ooxml/wordprocessingml/main"))
        return Ns::W;
    if (uri.endsWith(u"officeDocument/2006/relationships") ||
        uri.endsWith(u"ooxml/officeDocument/relationships"))
        return Ns::R;
    if (uri.endsWith(u"drawingml/2006/wordprocessingDrawing") ||
        uri.endsWith(u"ooxml/drawingml/wordprocessingDrawing"))
        return Ns::WP;
    if (uri.endsWith(u"drawingml/2006/main") || uri.endsWith(u"ooxml/drawingml/main"))
        return Ns::A;
    if (uri == u"urn:schemas-microsoft-com:vml")
        return Ns::V;
    if (uri == u"http://schemas.openxmlformats.org/markup-compatibility/2006")
        return Ns::MC;
    if (uri == u"http://schemas.microsoft.com/office/word/2010/wordprocessingShape")
        return Ns::Wps;
    // The prefix covers every URI under the 2006 package namespace, such as both package
    // relationships and content types.
    if (uri.startsWith(u"http://schemas.openxmlformats.org/package/2006/"))
        return Ns::Package;
    return Ns::Other;
}

} // namespace bw::docx
