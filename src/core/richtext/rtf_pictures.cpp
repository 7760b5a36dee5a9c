// Pictures: \pict groups of hexadecimal or binary data, alone or as the shape's own
// picture with a fallback for older readers. Read only when building a document.
#include "core/richtext/rtf_bitmap.h"
#include "core/richtext/rtf_parser_state.h"
#include "core/richtext/rtf_word_table.h"

#include <QTextDocument>

#include <algorithm>

namespace bw::rtf {
namespace {

using richtext::PictureType;
using PictureKind = PictureBuilder::Kind;

// The numbers that say how large a picture is and how its bitmap is laid out.
enum class PictureMeasure
{
    Width,
    Height,
    GoalWidth,
    GoalHeight,
    ScaleX,
    ScaleY,
    BitsPerPixel,
    BytesPerRow
};

// Maps each byte to the value of the hexadecimal digit it spells, upper and lower case alike, and
// every other byte to -1. This lets the reader skip spaces, line breaks and stray characters
// inside picture data.
std::array<signed char, 256> makeHexTable()
{
    std::array<signed char, 256> table;
    table.fill(-1);
    for (int i = 0; i < 10; ++i)
        table['0' + i] = static_cast<signed char>(i);
    for (int i = 0; i < 6; ++i) {
        table['a' + i] = static_cast<signed char>(10 + i);
        table['A' + i] = static_cast<signed char>(10 + i);
    }
    return table;
}
// readPictureHex indexes this table with the byte cast to unsigned char, so bytes above 127 stay
// within the 256 entries.
const std::array<signed char, 256> kHex = makeHexTable();

// Handles \shppict and \nonshppict. Outside the body the whole group is skipped. In the body,
// paragraphHasPicture is set even when not building, and the context tells a \pict inside whether
// it is the shape's own picture or the fallback for older readers.
void startPictureChoice(ParserState &parser, PictureContext context, int)
{
    if (parser.state().destination != Destination::Body) {
        parser.skipDestination();
        return;
    }
    parser.paragraphHasPicture = true;
    if (!parser.building()) {
        parser.skipDestination();
        return;
    }
    parser.state().destination = Destination::PictureChoice;
    parser.state().pictureContext = context;
}

// \pict is taken only directly in the body or inside a picture choice; anywhere else its group is
// skipped. Each accepted \pict gets a fresh builder, which collects control words and hex data
// until finishPicture.
void startPicture(ParserState &parser)
{
    const Destination destination = parser.state().destination;
    if (destination != Destination::Body && destination != Destination::PictureChoice) {
        parser.skipDestination();
        return;
    }
    parser.paragraphHasPicture = true;
    if (!parser.building()) {
        parser.skipDestination();
        return;
    }
    parser.state().destination = Destination::Picture;
    parser.state().role = GroupRole::Picture;
    parser.picture = std::make_unique<PictureBuilder>();
}

// A picture in a format the document can hold as it is; \wmetafileN gives the
// metafile's mapping mode as N.
void setPictureBlipType(ParserState &parser, PictureType type, int value)
{
    // Words met with no builder, or outside the \pict group itself, are ignored.
    if (!parser.picture || parser.state().destination != Destination::Picture)
        return;
    PictureBuilder &p = *parser.picture;
    // The last kind word in the group wins, so \dibitmap after \pngblip makes the data a DIB.
    p.kind = PictureKind::Blip;
    p.type = type;
    // \wmetafile8 stores mapping 8, and a bare \wmetafile stores the 1 from the word table. Other
    // blip types leave the mapping as it was.
    if (type == PictureType::Wmf)
        p.metafileMapping = value;
}

// \macpict and \pmmetafile set Unknown, which finishPicture drops without inserting anything.
void setPictureKind(ParserState &parser, PictureKind kind, int)
{
    if (!parser.picture || parser.state().destination != Destination::Picture)
        return;
    parser.picture->kind = kind;
}

void setPictureMeasure(ParserState &parser, PictureMeasure measure, int value)
{
    if (!parser.picture || parser.state().destination != Destination::Picture)
        return;
    PictureBuilder &p = *parser.picture;
    // Negative values become 0, which finishPicture treats as unset. The upper bound keeps the
    // sizes and products worked out from these numbers small.
    value = std::clamp(value, 0, 1000000);
    switch (measure) {
    case PictureMeasure::Width:
        p.width = value;
        break;
    case PictureMeasure::Height:
        p.height = value;
        break;
    case PictureMeasure::GoalWidth:
        p.goalWidth = value;
        break;
    case PictureMeasure::GoalHeight:
        p.goalHeight = value;
        break;
    case PictureMeasure::ScaleX:
        p.scaleX = value;
        break;
    case PictureMeasure::ScaleY:
        p.scaleY = value;
        break;
    case PictureMeasure::BitsPerPixel:
        p.bitsPerPixel = value;
        break;
    case PictureMeasure::BytesPerRow:
        p.bytesPerRow = value;
        break;
    }
}

} // namespace

void addPictureWords(WordList &words)
{
    // Numbers given to formatting<> after the first argument reach the handler as its value: the
    // scales get 100, and \wbmbitspixel and \wmetafile get 1.
    static constexpr WordEntry kWords[] = {
        {"pict", destination<startPicture>()},
        {"shppict", destination<startPictureChoice>(PictureContext::Shape)},
        {"nonshppict", destination<startPictureChoice>(PictureContext::NonShape)},
        {"pngblip", formatting<setPictureBlipType>(PictureType::Png)},
        {"jpegblip", formatting<setPictureBlipType>(PictureType::Jpeg)},
        {"emfblip", formatting<setPictureBlipType>(PictureType::Emf)},
        {"wmetafile", formatting<setPictureBlipType>(PictureType::Wmf, 1)},
        {"dibitmap", formatting<setPictureKind>(PictureKind::Dib)},
        {"wbitmap", formatting<setPictureKind>(PictureKind::DeviceBitmap)},
        {"macpict", formatting<setPictureKind>(PictureKind::Unknown)},
        {"pmmetafile", formatting<setPictureKind>(PictureKind::Unknown)},
        {"picw", formatting<setPictureMeasure>(PictureMeasure::Width)},
        {"pich", formatting<setPictureMeasure>(PictureMeasure::Height)},
        {"picwgoal", formatting<setPictureMeasure>(PictureMeasure::GoalWidth)},
        {"pichgoal", formatting<setPictureMeasure>(PictureMeasure::GoalHeight)},
        {"picscalex", formatting<setPictureMeasure>(PictureMeasure::ScaleX, 100)},
        {"picscaley", formatting<setPictureMeasure>(PictureMeasure::ScaleY, 100)},
        {"wbmbitspixel", formatting<setPictureMeasure>(PictureMeasure::BitsPerPixel, 1)},
        {"wbmwidthbytes", formatting<setPictureMeasure>(PictureMeasure::BytesPerRow)},
    };
    // Appends rather than replaces, so the list can gather words from several tables.
    words.insert(words.end(), std::begin(kWords), std::end(kWords));
}

// Pairs of hex digits become bytes. highNibble is -1 while no half byte waits, and it lives in the
// builder, so an odd digit carries over into the next call. For example, "4" and then "1a" yield
// 0x41, with 'a' left waiting.
void ParserState::readPictureHex(QByteArrayView bytes)
{
    // Hex text that arrives with no picture being built is dropped.
    if (!picture)
        return;
    PictureBuilder &p = *picture;
    for (char c : bytes) {
        const int v = kHex[static_cast<unsigned char>(c)];
        if (v < 0)
            continue;
        if (p.highNibble < 0) {
            p.highNibble = v;
        } else {
            p.data.append(char(p.highNibble * 16 + v));
            p.highNibble = -1;
        }
    }
}

// The builder is moved out first, so picture is null afterwards and every return below discards
// it.
void ParserState::finishPicture(const GroupState &closed)
{
    if (!picture || !document)
        return;
    std::unique_ptr<PictureBuilder> builder = std::move(picture);
    PictureBuilder &p = *builder;
    richtext::Picture result;
    // An Unknown kind, like a conversion that yields no bytes, inserts nothing.
    switch (p.kind) {
    case PictureKind::Unknown:
        return;
    case PictureKind::Blip:
        result.data = std::move(p.data);
        result.type = p.type;
        break;
    // DIBs and device bitmaps are converted to PNG; blips keep their bytes unchanged.
    case PictureKind::Dib:
        result.data = dibToPng(p.data);
        result.type = PictureType::Png;
        break;
    case PictureKind::DeviceBitmap:
        result.data = deviceBitmapToPng(p.data, p.width, p.height, p.bitsPerPixel, p.bytesPerRow);
        result.type = PictureType::Png;
        break;
    }
    if (result.data.isEmpty())
        return;
    const bool isMetafile = result.type == PictureType::Emf || result.type == PictureType::Wmf;
    // Scales are percentages, and 0 or an absent value counts as 100: \picscalex50 gives 0.5.
    const double scaleX = (p.scaleX > 0 ? p.scaleX : 100) / 100.0;
    const double scaleY = (p.scaleY > 0 ? p.scaleY : 100) / 100.0;
    QSizeF size;
    // A goal size in twips takes precedence, but only when both goal values are positive.
    // Otherwise \picw and \pich are used: \picw2540 \pich1270 gives 96 by 48 pixels for an EMF and
    // 2540 by 1270 for a PNG.
    if (p.goalWidth > 0 && p.goalHeight > 0) {
        size =
            QSizeF(p.goalWidth / richtext::kTwipsPerPixel, p.goalHeight / richtext::kTwipsPerPixel);
    } else if (p.width > 0 && p.height > 0) {
        // Metafiles give \picw and \pich in hundredths of a millimetre, bitmaps in pixels.
        size = isMetafile ? QSizeF(p.width * 96.0 / 2540.0, p.height * 96.0 / 2540.0)
                          : QSizeF(p.width, p.height);
    }
    // When neither pair is complete, displaySize stays empty.
    if (!size.isEmpty())
        result.displaySize = QSizeF(size.width() * scaleX, size.height() * scaleY);
    // nativeSize keeps \picw and \pich in the units the RTF gave them, unconverted.
    if (p.width > 0 && p.height > 0)
        result.nativeSize = QSizeF(p.width, p.height);
    result.metafileMapping = p.metafileMapping;
    insertPicture(result, closed.pictureContext);
}

// A \nonshppict that follows a picture in the same paragraph replaces it only when that picture is
// a metafile and the fallback is not; otherwise the fallback is dropped. With no such earlier
// picture, the fallback is inserted like any other picture.
void ParserState::insertPicture(const richtext::Picture &result, PictureContext context)
{
    const bool isMetafile = result.type == PictureType::Emf || result.type == PictureType::Wmf;
    if (context == PictureContext::NonShape) {
        // The fallback after a \shppict: only worth taking when it improves on a metafile.
        const LastShapePicture &last = lastShapePicture;
        // The serial ties the record to this paragraph, and the index check keeps the lookup
        // within the spans that exist now.
        if (last.valid && last.paragraphSerial == paragraphSerial &&
            last.spanIndex < paragraph.spans.size()) {
            if (last.isMetafile && !isMetafile) {
                paragraph.spans[last.spanIndex].format = richtext::addPicture(*document, result);
                // Once a metafile has been replaced, a further fallback no longer counts as an
                // improvement.
                lastShapePicture.isMetafile = false;
            }
            return;
        }
    }
    Span span;
    // The picture is anchored at the current end of the paragraph's text.
    span.start = qsizetype(paragraph.text.size());
    span.format = richtext::addPicture(*document, result);
    span.isPicture = true;
    paragraph.spans.push_back(std::move(span));
    // Every inserted picture becomes the record that a following \nonshppict compares against. The
    // record holds its paragraph, its span, its metafile flag and whether it came from a \shppict.
    lastShapePicture = LastShapePicture{paragraphSerial, paragraph.spans.size() - 1, isMetafile,
                                        context == PictureContext::Shape};
}

} // namespace bw::rtf
