#pragma once

class QTextDocument;
class QTextImageFormat;

namespace bw {

class RtfOutput;

// Writes the picture an image format stands for as a {\pict ...} group. PNG and JPEG
// go out with the bytes they came with, EMF and WMF unchanged as metafiles; an image
// known only as a document resource is encoded as PNG. Returns false, writing nothing,
// when there is no picture to be had.
bool writePicture(RtfOutput &out, const QTextDocument &document, const QTextImageFormat &format);

} // namespace bw
