#pragma once

// Run and paragraph properties (w:rPr, w:pPr) as QTextDocument formats. Styles and
// direct formatting are read by the same functions; a format holds only what its
// element sets, so formats merge from the document defaults up to the run.

#include "core/richtext/docx_xml.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <array>
#include <optional>

namespace bw::docx {

struct ThemeFonts;

// Marks hidden text (w:vanish) while formats are merged; never reaches the document.
constexpr int kHiddenTextProperty = QTextFormat::UserProperty + 300;
// Marks a background that came from w:highlight, which shading may not replace.
constexpr int kHighlightProperty = QTextFormat::UserProperty + 301;

struct RunProperties
{
    QTextCharFormat format;
    QString styleId; // w:rStyle
};

struct ParagraphProperties
{
    QTextBlockFormat format;
    QString styleId; // w:pStyle
    // w:numPr: numId 0 takes the paragraph out of a list its style puts it in.
    std::optional<int> numId;
    std::optional<int> level;
    RunProperties mark; // the paragraph mark's run properties
};

// The reader is on the start of w:rPr; it is left on its end.
void readRunProperties(XmlReader &xml, const ThemeFonts &fonts, RunProperties &properties);
// Reads w:rPr elements that repeat: a document written by a program gives most runs
// one of a few property sets, byte for byte the same, and interpreting them again is
// most of the work of reading a run. Holds the last few distinct ones.
class RunPropertiesCache
{
public:
    // As readRunProperties into empty properties.
    RunProperties read(XmlReader &xml, const ThemeFonts &fonts);

private:
    struct Entry
    {
        QByteArray source;
        quint64 namespaceState = 0;
        RunProperties properties;
    };
    static constexpr size_t kEntries = 8;
    std::array<Entry, kEntries> m_entries;
    size_t m_next = 0; // the entry to replace next
};

// The reader is on the start of w:pPr; it is left on its end.
void readParagraphProperties(XmlReader &xml, const ThemeFonts &fonts,
                             ParagraphProperties &properties);

// `over` on top of `under`: what `over` sets wins.
void mergeParagraphProperties(ParagraphProperties &under, const ParagraphProperties &over);

// A colour written as six hex digits; invalid for "auto" and anything unreadable.
QColor hexColor(QStringView value);

} // namespace bw::docx
