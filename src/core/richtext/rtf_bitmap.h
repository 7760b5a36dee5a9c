#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace bw::rtf {

// RTF carries Windows bitmaps in two raw forms that no image library reads directly;
// both are turned into PNG so the document holds a format every codec can write.

// \dibitmap: a BITMAPINFO header, palette and pixels. Empty on failure.
QByteArray dibToPng(QByteArrayView dib);

// \wbitmap: bare device-dependent pixels, top row first, with the layout given by the
// picture's control words. Empty on failure.
QByteArray deviceBitmapToPng(QByteArrayView bits, int width, int height, int bitsPerPixel,
                             int bytesPerRow);

} // namespace bw::rtf
