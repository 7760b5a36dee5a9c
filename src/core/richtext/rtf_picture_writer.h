#pragma once

#include <QImage>
#include <QLoggingCategory>

class QString;
class QTextDocument;
class QTextImageFormat;

namespace bw {

class RtfOutput;

// Where the picture writer reports a picture it had to leave out.
Q_DECLARE_LOGGING_CATEGORY(lcRtfPictures)

// Writes the picture an image format stands for as a {\pict ...} group. PNG and JPEG
// go out with the bytes they came with, EMF and WMF unchanged as metafiles; an image
// known only as a document resource is encoded as PNG. When there is no picture to be
// had it writes nothing, warns in lcRtfPictures naming the picture, and returns false:
// the rest of the document is still written, so a save never fails over it.
bool writePicture(RtfOutput &out, const QTextDocument &document, const QTextImageFormat &format);

// The image `document` shows under a picture's resource name, or a null image: what
// the writer encodes as PNG for a picture without bytes of its own.
QImage pictureResourceImage(const QTextDocument &document, const QString &name);

} // namespace bw
