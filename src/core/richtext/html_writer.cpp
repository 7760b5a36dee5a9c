#include "core/richtext/html_writer.h"

#include "core/richtext/html_list_tags.h"
#include "core/richtext/html_page_document.h"
#include "core/richtext/rich_text_properties.h"

#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QVariant>

namespace bw {
namespace {

QByteArray mediaTypeOf(richtext::PictureType type)
{
    switch (type) {
    case richtext::PictureType::Png:
        return "image/png";
    case richtext::PictureType::Jpeg:
        return "image/jpeg";
    case richtext::PictureType::Emf:
        return "image/emf";
    case richtext::PictureType::Wmf:
        return "image/wmf";
    }
    return "application/octet-stream";
}

// The data: URI of every picture, by the name under which Qt writes it as <img src>.
QHash<QString, QString> pictureUris(const QTextDocument &document)
{
    QHash<QString, QString> uris;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            if (uris.contains(image.name()))
                continue;
            richtext::Picture picture = richtext::pictureFromFormat(image);
            if (picture.data.isEmpty()) {
                // A picture that came without its bytes: its image, as PNG.
                picture.type = richtext::PictureType::Png;
                picture.data = richtext::encodePng(
                    document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>());
            }
            if (picture.data.isEmpty())
                continue;
            uris.insert(image.name(), QStringLiteral("data:%1;base64,%2")
                                          .arg(QString::fromLatin1(mediaTypeOf(picture.type)),
                                               QString::fromLatin1(picture.data.toBase64())));
        }
    }
    return uris;
}

} // namespace

bool isControlHtmlCannotCarry(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f') || u == 0x7F;
}

QByteArray HtmlWriter::write(const QTextDocument &document) const
{
    const HtmlPageDocument page(document);
    QString html = page.document().toHtml();
    page.addStartNumbers(html);
    balanceListTagsInCells(html);
    // Nor may the markup hold a control character (a link's address or a font's name
    // can bring one).
    html.removeIf(isControlHtmlCannotCarry);
    // Qt writes the title without escaping it, so the title goes in by hand.
    const QString charset = QStringLiteral("<meta charset=\"utf-8\" />");
    const qsizetype at = html.indexOf(charset);
    if (at >= 0) {
        const qsizetype headEnd = html.indexOf(QLatin1String("</head>"), at);
        const qsizetype qtTitle = html.indexOf(QLatin1String("<title>"), at);
        if (qtTitle >= 0 && qtTitle < headEnd) {
            const qsizetype qtTitleEnd = html.indexOf(QLatin1String("</title>"), qtTitle);
            html.remove(qtTitle, qtTitleEnd + 8 - qtTitle);
        }
        const QString text =
            m_title.isEmpty() ? document.metaInformation(QTextDocument::DocumentTitle) : m_title;
        html.insert(at + charset.size(),
                    QStringLiteral("<title>%1</title>").arg(text.toHtmlEscaped()));
    }
    const QHash<QString, QString> uris = pictureUris(document);
    for (auto it = uris.cbegin(); it != uris.cend(); ++it) {
        html.replace(QStringLiteral("src=\"%1\"").arg(it.key().toHtmlEscaped()),
                     QStringLiteral("src=\"%1\"").arg(it.value()));
    }
    return html.toUtf8();
}

} // namespace bw
