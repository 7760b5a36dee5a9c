/*
 * Turns a QTextDocument into indented plain-text lines so two documents can be compared as
 * strings. Describer walks the root frame recursively. A table gives one line, its cells sit one
 * level deeper and their contents two levels deeper. Any other frame is walked at the same depth.
 * A paragraph gives one line for its format, list and paragraph mark, and beneath it one line per
 * run of equally described text or per picture. Lengths are rounded to whole twips and lists are
 * numbered in order of first appearance, so two equal documents describe the same even though
 * their pointers and pixel values differ.
 */
#include "support/document_description.h"

#include "core/richtext/rich_text_properties.h"

#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace bw::test {
namespace {

int twips(qreal pixels)
{
    // Rounding to whole twips makes lengths that differ by less than half a twip describe the
    // same.
    return qRound(pixels * richtext::kTwipsPerPixel);
}

QString colorOf(const QTextFormat &format, int property)
{
    // A missing brush and an explicit NoBrush both print "-", so they compare equal.
    if (!format.hasProperty(property) || format.brushProperty(property).style() == Qt::NoBrush)
        return QStringLiteral("-");
    return format.brushProperty(property).color().name();
}

class Describer
{
public:
    explicit Describer(const QTextDocument &document)
        : m_document(document), m_defaultFont(document.defaultFont())
    {
    }

    QString describe()
    {
        // Lines accumulate in m_lines, which is why describeDocument builds a new Describer for
        // every call.
        items(m_document.rootFrame()->begin(), 0);
        return m_lines.join(QLatin1Char('\n'));
    }

private:
    // Two spaces per nesting level.
    void add(int depth, const QString &line) { m_lines.append(QString(depth * 2, ' ') + line); }

    void items(QTextFrame::iterator it, int depth)
    {
        for (; !it.atEnd(); ++it) {
            // The table test comes first because a QTextTable is also a QTextFrame; tested second,
            // a table would fall into the general frame branch and be flattened without its table
            // and cell lines.
            if (const auto *table = qobject_cast<const QTextTable *>(it.currentFrame()))
                describeTable(*table, depth);
            else if (QTextFrame *frame = it.currentFrame())
                items(frame->begin(), depth);
            else
                describeBlock(it.currentBlock(), depth);
        }
    }

    void describeTable(const QTextTable &table, int depth)
    {
        QStringList widths;
        // Only fixed widths are printed in twips; percentage and variable widths print "?",
        // because they have no absolute size to compare.
        for (const QTextLength &length : table.format().columnWidthConstraints())
            widths.append(length.type() == QTextLength::FixedLength
                              ? QString::number(twips(length.rawValue()))
                              : QStringLiteral("?"));
        add(depth, QStringLiteral("table %1x%2 widths %3")
                       .arg(table.rows())
                       .arg(table.columns())
                       .arg(widths.join(QLatin1Char(','))));
        for (int row = 0; row < table.rows(); ++row) {
            for (int column = 0; column < table.columns(); ++column) {
                const QTextTableCell cell = table.cellAt(row, column);
                // cellAt returns a merged cell at every position it covers, so the cell is
                // described only at its top-left position. For example, a cell spanning two
                // columns from 0,0 is skipped when cellAt(0,1) returns it again.
                if (cell.row() != row || cell.column() != column)
                    continue;
                add(depth + 1, QStringLiteral("cell %1,%2 span %3x%4")
                                   .arg(row)
                                   .arg(column)
                                   .arg(cell.rowSpan())
                                   .arg(cell.columnSpan()));
                items(cell.begin(), depth + 2);
            }
        }
    }

    void describeBlock(const QTextBlock &block, int depth)
    {
        const QTextBlockFormat format = block.blockFormat();
        // A line height of 100 per cent is single spacing by another name.
        int heightType = format.lineHeightType();
        // For example, a proportional height of 100 becomes SingleHeight, so its value prints as
        // 0, the same as a paragraph with no height set.
        if (heightType == QTextBlockFormat::ProportionalHeight &&
            qRound(format.lineHeight()) == 100)
            heightType = QTextBlockFormat::SingleHeight;
        QString line = QStringLiteral("block align=%1 left=%2 indent=%3 first=%4 right=%5 "
                                      "before=%6 after=%7 height=%8:%9 break=%10")
                           .arg(int(format.alignment() & Qt::AlignHorizontal_Mask &
                                    ~Qt::AlignAbsolute & ~Qt::AlignLeft))
                           .arg(twips(format.leftMargin()))
                           .arg(format.indent())
                           .arg(twips(format.textIndent()))
                           .arg(twips(format.rightMargin()))
                           .arg(twips(format.topMargin()))
                           .arg(twips(format.bottomMargin()))
                           .arg(heightType)
                           .arg(heightType == QTextBlockFormat::SingleHeight
                                    ? 0
                                    : qRound(format.lineHeight() * 10))
                           .arg(int(format.pageBreakPolicy()));
        if (const QTextList *list = block.textList())
            line += QStringLiteral(" list#%1 %2").arg(listNumber(list)).arg(describeList(*list));
        // A paragraph mark is never part of a link, whatever format it was typed with.
        QTextCharFormat mark = block.charFormat();
        // Clearing the anchor on a copy hides any link the mark carries without changing the
        // document.
        mark.setAnchor(false);
        line += QStringLiteral(" mark{%1}").arg(describeChar(mark));
        add(depth, line);
        // Runs that look the same are one run, however Qt split the fragments.
        QString runFormat, runText;
        const auto flushRun = [&] {
            // An empty run produces no line, so the flush before the first fragment or after a
            // picture adds nothing.
            if (!runText.isEmpty())
                add(depth + 1, QStringLiteral("run{%1} \"%2\"").arg(runFormat, runText));
            runText.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // A picture ends the current run and gets a line of its own; the text after it starts
            // a new run.
            if (format.isImageFormat()) {
                flushRun();
                add(depth + 1, describePicture(format.toImageFormat()));
                continue;
            }
            const QString description = describeChar(format);
            // Fragments are merged whenever their descriptions match, even if Qt split them on a
            // property that describeChar does not print.
            if (description != runFormat)
                flushRun();
            runFormat = description;
            runText += fragment.text();
        }
        flushRun();
    }

    int listNumber(const QTextList *list)
    {
        // The first list met gets 0 and the next new one gets 1; later paragraphs of the same list
        // reuse its number. The current size is the new number, read before insert adds the entry.
        const auto it = m_lists.constFind(list);
        if (it != m_lists.constEnd())
            return *it;
        return *m_lists.insert(list, int(m_lists.size()));
    }

    static QString describeList(const QTextList &list)
    {
        const QTextListFormat format = list.format();
        // Disc, circle and square lists print empty prefix and suffix, since only numbered styles
        // show them.
        const bool bullet = format.style() == QTextListFormat::ListDisc ||
                            format.style() == QTextListFormat::ListCircle ||
                            format.style() == QTextListFormat::ListSquare;
        // An unset suffix counts as ".", so an explicit "." and no suffix describe the same.
        const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix)
                                   ? format.numberSuffix()
                                   : QStringLiteral(".");
        return QStringLiteral("style=%1 indent=%2 prefix=%3 suffix=%4")
            .arg(int(format.style()))
            .arg(format.indent())
            .arg(bullet ? QString() : format.numberPrefix(), bullet ? QString() : suffix);
    }

    QString describeChar(const QTextCharFormat &format) const
    {
        // Only the first of the format's families is printed; when none is set, the document's
        // default family is used, so explicit and inherited defaults match.
        QString family = format.property(QTextFormat::FontFamilies).toStringList().value(0);
        if (family.isEmpty())
            family = m_defaultFont.family();
        // A relative size is what the document resolves it to.
        const qreal size =
            format.hasProperty(QTextFormat::FontSizeAdjustment) ? format.font().pointSizeF()
            : format.hasProperty(QTextFormat::FontPointSize)    ? format.fontPointSize()
                                                                : m_defaultFont.pointSizeF();
        // A spell-check underline does not count as underlining, so live spelling marks never show
        // as " u".
        const bool underline = format.fontUnderline() ||
                               (format.underlineStyle() != QTextCharFormat::NoUnderline &&
                                format.underlineStyle() != QTextCharFormat::SpellCheckUnderline);
        QString spacing;
        // Letter spacing is printed only when set, as type:value.
        if (format.hasProperty(QTextFormat::FontLetterSpacing))
            spacing = QStringLiteral(" spacing=%1:%2")
                          .arg(int(format.fontLetterSpacingType()))
                          .arg(format.fontLetterSpacing());
        return QStringLiteral("%1 %2pt%3%4%5%6 v%7 fg%8 bg%9%10 caps%11%12")
            .arg(family)
            .arg(qRound(size * 2) / 2.0)
            .arg(format.fontWeight() >= QFont::DemiBold ? QStringLiteral(" b") : QString())
            .arg(format.fontItalic() ? QStringLiteral(" i") : QString())
            .arg(underline ? QStringLiteral(" u") : QString())
            .arg(format.fontStrikeOut() ? QStringLiteral(" s") : QString())
            .arg(int(format.verticalAlignment()))
            .arg(colorOf(format, QTextFormat::ForegroundBrush),
                 colorOf(format, QTextFormat::BackgroundBrush))
            .arg(format.isAnchor() ? QStringLiteral(" link=") + format.anchorHref() : QString())
            .arg(int(format.fontCapitalization()))
            .arg(spacing);
    }

    QString describePicture(const QTextImageFormat &format) const
    {
        const richtext::Picture picture = richtext::pictureFromFormat(format);
        // A picture without a size of its own shows at its natural size.
        QSizeF shown = picture.displaySize;
        // isEmpty is true when either side is zero or less; the natural size then comes from
        // decoding the picture's data.
        if (shown.isEmpty())
            shown = QImage::fromData(picture.data).size();
        // The first 12 hex digits of the SHA-1 of the bytes identify the image without putting its
        // data in the text.
        const QByteArray hash =
            QCryptographicHash::hash(picture.data, QCryptographicHash::Sha1).toHex().left(12);
        return QStringLiteral("picture type=%1 bytes=%2 sha=%3 shown=%4x%5 link=%6")
            .arg(int(picture.type))
            .arg(picture.data.size())
            .arg(QString::fromLatin1(hash))
            .arg(twips(shown.width()))
            .arg(twips(shown.height()))
            .arg(format.isAnchor() ? format.anchorHref() : QString());
    }

    // Only a reference is held, so the document must outlive the Describer.
    const QTextDocument &m_document;
    QFont m_defaultFont;
    QStringList m_lines;
    // Keys are pointers, used only to give each list a stable number within one description.
    QHash<const QTextList *, int> m_lists;
};

} // namespace

QString describeDocument(const QTextDocument &document)
{
    // A fresh Describer per call keeps each description's lines and list numbers separate.
    return Describer(document).describe();
}

} // namespace bw::test
