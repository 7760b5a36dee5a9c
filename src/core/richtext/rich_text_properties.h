#pragma once

// How our QTextDocuments carry what QTextDocument has no field for. The RTF reader
// sets these properties and the RTF writer (and later the DOCX and HTML codecs) read
// them, so every codec must go through this header.
//
// Units: QTextDocument lengths (margins, indents, picture sizes) are pixels at 96 dpi,
// so one pixel is 15 twips. Font sizes are points.

#include <QByteArray>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextFormat>
#include <QTextImageFormat>

#include <vector>

class QTextDocument;
class QTextTable;

class QImage;

namespace bw::richtext {

constexpr double kTwipsPerPixel = 15.0;

// Lists: RTF puts a list item's text at \li and its marker in a hanging first line
// (\fi negative); Qt draws the marker left of the text by itself. So in RTF a list
// item's \li counts its list's indent (QTextListFormat::indent() levels of
// QTextDocument::indentWidth()) on top of the block's own margin and indent, and its
// \fi is the block's text indent minus this hang. Readers undo both.
constexpr int kListMarkerHangTwips = 360;

// Properties of a QTextImageFormat that stands for a picture.
enum PictureProperty : int {
    // The picture's bytes exactly as they were read or inserted (PNG, JPEG, EMF, WMF).
    PictureData = QTextFormat::UserProperty + 100,
    // PictureType below, as int.
    PictureTypeProperty,
    // For metafiles: the RTF \wmetafileN mapping mode (int); absent otherwise.
    PictureMetafileMapping,
    // The picture's own size in its file's units (\picw, \pich), as QSizeF.
    PictureNativeSize,
};

enum class PictureType : int {
    Png = 1,
    Jpeg = 2,
    Emf = 3, // kept as bytes, shown as a placeholder of its size
    Wmf = 4, // kept as bytes, shown as a placeholder of its size
};

struct Picture
{
    QByteArray data;
    PictureType type = PictureType::Png;
    QSizeF displaySize; // pixels at 96 dpi; empty means the image's own size
    QSizeF nativeSize;  // optional, see PictureNativeSize
    int metafileMapping = 0;
};

// Registers the picture as an image resource of `document` (a placeholder box for
// metafiles, whose bytes Qt cannot draw) and returns the format to insert with
// QTextCursor::insertImage. Identical bytes share one resource.
QTextImageFormat addPicture(QTextDocument &document, const Picture &picture);

// The document's visible text, as search and text export see it: QTextDocument's plain
// text without the characters that stand for pictures, and with each list item's
// marker and a tab before its text (see listMarker). RtfToText gives the same for RTF.
QString documentPlainText(const QTextDocument &document);

// The picture a format stands for; `data` is empty when the format carries none
// (an image inserted by other means; the writer then encodes the resource as PNG).
Picture pictureFromFormat(const QTextImageFormat &format);

// The image as PNG bytes: what a picture becomes when its own bytes are unknown or in a
// format that other readers lack. Empty for a null image.
QByteArray encodePng(const QImage &image);

// A link's target as other programs must be given it. An address made from text that
// starts "www." or "ftp." carries no scheme: the editor adds one when it opens the link,
// but a browser or a word processor would look for a file of that name beside the
// document. Every other target goes as it is.
QString targetForOtherPrograms(const QString &tag);

// What every writer names for a run's text: the format's first family, else the default
// font's.
QString fontFamilyOf(const QTextCharFormat &format, const QFont &defaultFont);
// The size a run's text shows at, in points. A size relative to the document's font (what
// HTML headings and <font size=+1> leave) means nothing to other readers; the document
// resolves its formats' fonts against its default font, so a format taken from the
// document knows its size in points.
qreal fontPointSizeOf(const QTextCharFormat &format, const QFont &defaultFont);
// A font's size in points (12 when it has none).
qreal fontPointSizeOf(const QFont &font);

// Tables whose width Qt leaves to the layout are given the text width of a Letter page
// with one-inch margins; no column is narrower than a quarter inch.
constexpr double kDefaultTableWidthTwips = 9360;
constexpr double kMinimumColumnTwips = 360;
// Each column's width in twips. Widths Qt leaves to the layout share what the fixed and
// proportional ones leave of the table.
std::vector<double> tableColumnWidthsTwips(const QTextTable &table);

} // namespace bw::richtext
