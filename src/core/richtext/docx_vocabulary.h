#pragma once

// The vocabulary every part of a DOCX package shares: namespaces, content and
// relationship types, and the unit and colour conversions of WordprocessingML.

#include <QColor>
#include <QLatin1StringView>
#include <QString>


namespace bw::docx {

class XmlWriter;

// Namespaces of the transitional vocabulary: every reader knows it, while the strict
// one is still unknown to older Word versions and to several libraries.
inline constexpr QLatin1StringView kWordNamespace{
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main"};
inline constexpr QLatin1StringView kRelationshipNamespace{
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships"};
inline constexpr QLatin1StringView kDrawingNamespace{
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"};
inline constexpr QLatin1StringView kDrawingMainNamespace{
    "http://schemas.openxmlformats.org/drawingml/2006/main"};
inline constexpr QLatin1StringView kPictureNamespace{
    "http://schemas.openxmlformats.org/drawingml/2006/picture"};

inline constexpr QLatin1StringView kImageRelationship{
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image"};
inline constexpr QLatin1StringView kHyperlinkRelationship{
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink"};
inline constexpr QLatin1StringView kStylesRelationship{
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"};
inline constexpr QLatin1StringView kNumberingRelationship{
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering"};
inline constexpr QLatin1StringView kOfficeDocumentRelationship{
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"};
inline constexpr QLatin1StringView kCorePropertiesRelationship{
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"};
inline constexpr QLatin1StringView kExtendedPropertiesRelationship{
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties"};

// English Metric Units: 914400 to the inch, so 9525 to a pixel at 96 dpi.
inline constexpr double kEmuPerPixel = 9525.0;

// "RRGGBB", upper case, alpha dropped: what w:color, w:shd and w:bdr take.
QString hexColor(const QColor &color);

// Pixels at 96 dpi to twentieths of a point.
int twipsOf(double pixels);

// The text without the characters XML 1.0 cannot carry (C0 controls other than tab,
// line feed and carriage return, lone surrogates, U+FFFE, U+FFFF): a reader refuses
// the whole part over one of them.
QString xmlSafe(const QString &text);
// Whether xmlSafe would leave `text` as it is.
bool isCleanXmlText(QStringView text);

// <?xml ...?> with standalone="yes", which Word writes and some readers expect.
void startPart(XmlWriter &xml);

// An empty element with a single w:val attribute, the commonest shape in a property list.
void writeValue(XmlWriter &xml, const QString &element, const QString &value);

} // namespace bw::docx
