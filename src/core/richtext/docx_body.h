#pragma once

#include "core/richtext/docx_package.h"
#include "core/richtext/rtf_content.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace bw::docx {

class Numbering;
class PictureStore;
class StyleSheet;
struct ThemeFonts;

// What the walker needs besides the part it reads.
struct BodyContext
{
    Package &package;
    StyleSheet &styles;
    const Numbering &numbering;
    const ThemeFonts &fonts;
    PictureStore &pictures;
};

// Walks the main document part and hands its paragraphs and tables to a sink, then
// the footnotes and endnotes it refers to, after the body as the RTF reader keeps them.
// The walk is a loop over XML events with the open elements on a heap stack, so
// nesting depth costs memory, never call stack; tables nested deeper than a word
// processor allows give their text as paragraphs of the enclosing cell.
class BodyWalker
{
public:
    explicit BodyWalker(BodyContext context);
    ~BodyWalker();
    BodyWalker(const BodyWalker &) = delete;
    BodyWalker &operator=(const BodyWalker &) = delete;

    // False when the XML is not well formed or was refused; errorString() says why and
    // the sink has what came before.
    bool walkDocument(const QString &partName, const QByteArray &xml, rtf::ContentSink &sink);
    QString errorString() const;

    struct Private;

private:
    std::unique_ptr<Private> d;
};

} // namespace bw::docx
