/*
 * Renders a document as readable text for tests and checks that each fragment's look matches
 * whether it is a link. Both functions walk every block, then every fragment of it in order.
 * linkNotation writes anchor fragments as "[text|href]" and puts each block on a line of its own.
 * linkLookProblems collects one message for each fragment whose look disagrees with its anchor
 * flag.
 */
#include "links/link_notation.h"

#include "core/links/link_style.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

namespace bw::test {

QString linkNotation(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // A link whose text spans fragments of different formats comes out as several
            // bracketed pieces, one per fragment.
            if (format.isAnchor())
                line += QStringLiteral("[%1|%2]").arg(fragment.text(), format.anchorHref());
            else
                line += fragment.text();
        }
        lines.append(line);
    }
    return lines.join(u'\n');
}

QString linkLookProblems(const QTextDocument &document)
{
    QStringList problems;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isAnchor()) {
                // A link needs both an underline and a foreground exactly equal to kLinkColor;
                // lacking either one gives the message.
                if (!format.fontUnderline() || format.foreground().color() != links::kLinkColor)
                    problems.append(QStringLiteral("link \"%1\" is not blue and underlined").arg(fragment.text()));
            } else if (format.fontUnderline() || format.hasProperty(QTextFormat::ForegroundBrush)) {
                problems.append(QStringLiteral("plain \"%1\" keeps a link's look").arg(fragment.text()));
            }
        }
    }
    return problems.join(u'\n');
}

} // namespace bw::test
