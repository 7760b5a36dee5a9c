#pragma once

class QPagedPaintDevice;
class QTextDocument;

namespace bw {

// Prints `document` on `device` (a printer or a PDF writer), laid out anew for the
// device's page, each page headed by its number between two hyphens ("- 1 -") centred
// in Arial of 13 pixels as a 96-dpi screen counts them. The document itself is not
// touched. False when the device cannot be painted on (no printer, a PDF file that
// cannot be written).
bool printWithPageNumbers(const QTextDocument &document, QPagedPaintDevice &device);

} // namespace bw
