#pragma once

// Strict and transitional documents use different namespace URIs for the same
// elements, so the DOCX reader matches elements by a namespace kind and a local name.

#include <QStringView>

namespace bw::docx {

enum class Ns
{
    Other,
    W,   // wordprocessingml main
    R,   // officeDocument relationships (r:id, r:embed)
    WP,  // wordprocessingDrawing (inline, anchor, extent)
    A,   // drawingml main (blip)
    V,   // VML
    MC,  // markup compatibility
    Wps, // Word 2010 shapes (text boxes)
    Package, // package relationships and content types
};

Ns namespaceOf(QStringView uri);

} // namespace bw::docx
