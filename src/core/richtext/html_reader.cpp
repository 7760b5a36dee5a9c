/*
 * Turns a page's bytes into a QTextDocument in a fixed order. decodePage picks the text encoding,
 * withoutRawText strips what Qt's parser would misread, and QTextDocument::setHtml parses the
 * result. Two passes then repair the document in place: one replaces lone surrogates, the other
 * swaps each image reference for picture bytes stored through richtext::addPicture. The base
 * folder is the one piece of shared state: readFile sets it from the file's path, and read uses it
 * both for the document's base URL and for finding pictures named by relative paths. Only readFile
 * can fail; read always reports success.
 */
#include "core/richtext/html_reader.h"

#include "core/richtext/rich_text_properties.h"
#include "core/text/code_page_codec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <vector>

namespace bw {
namespace {

// A <meta> names the page's encoding within its first bytes, as browsers expect it to.
constexpr qsizetype kCharsetScanBytes = 8192;

// Decodes the head as Latin-1, so each byte is one character and ASCII markup reads the same
// whatever the page's real encoding is. The lazy match finds the charset both in <meta
// charset="…"> and in a content="text/html; charset=…" attribute. The label comes back lowercased,
// or empty when nothing matches.
QString charsetLabel(QByteArrayView bytes)
{
    static const QRegularExpression meta(
        QStringLiteral(R"(<meta\b[^>]*?charset\s*=\s*["']?\s*([A-Za-z0-9._:\-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(bytes.first(std::min(bytes.size(), kCharsetScanBytes)));
    const QRegularExpressionMatch match = meta.match(head);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

// The Windows code page that a label stands for, or 0. Browsers read the labels of
// Latin-1 and ASCII as Windows-1252 too, and so do we.
int windowsCodePageOf(const QString &label)
{
    static const QStringList western = {QStringLiteral("iso-8859-1"), QStringLiteral("iso8859-1"),
                                        QStringLiteral("latin1"),     QStringLiteral("l1"),
                                        QStringLiteral("us-ascii"),   QStringLiteral("ascii"),
                                        QStringLiteral("cp1252")};
    if (western.contains(label))
        return 1252;
    // The group takes 1200 to 1259, so "windows-1251", "cp1250" or "x-cp1257" give that number,
    // and any other label gives 0.
    static const QRegularExpression windows(QStringLiteral(R"(^(?:windows-|cp|x-cp)(12[0-5][0-9])$)"));
    const QRegularExpressionMatch match = windows.match(label);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString decodeUtf8(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes);
}

struct ImageLocation
{
    int position = 0;
    int length = 0;
    QTextImageFormat format;
};

std::vector<ImageLocation> imagesOf(const QTextDocument &document)
{
    std::vector<ImageLocation> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                images.push_back({fragment.position(), fragment.length(),
                                  fragment.charFormat().toImageFormat()});
        }
    }
    return images;
}

// Half a surrogate pair is no character. Browsers show U+FFFD for one in UTF-16 text
// and for a character reference to one (or past U+10FFFF); Qt's import keeps what it
// gets, and nothing valid can be written of it again. Each fragment is written on its
// own, so a pair split between two formats counts as two halves.
std::vector<int> loneSurrogatePositions(const QTextDocument &document)
{
    std::vector<int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString text = fragment.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                // A high surrogate directly followed by a low one is a pair, and the index skips
                // its second half. Any other surrogate unit is recorded by its document position.
                if (!text[i].isSurrogate())
                    continue;
                if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                    ++i;
                else
                    positions.push_back(fragment.position() + int(i));
            }
        }
    }
    return positions;
}

void replaceLoneSurrogates(QTextDocument &document)
{
    const std::vector<int> positions = loneSurrogatePositions(document);
    if (positions.empty())
        return;
    // Freshly read: there is no history to keep, and the repair is none of it.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    // Each replacement swaps one UTF-16 unit for one, so the positions found earlier stay right
    // for the rest of the loop.
    for (const int position : positions) {
        // A cursor's char format is that of the character before it, so standing just past the
        // surrogate gives the surrogate's own format, which the replacement keeps.
        cursor.setPosition(position + 1);
        const QTextCharFormat format = cursor.charFormat();
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        cursor.insertText(QString(QChar::ReplacementCharacter), format);
    }
    document.setUndoRedoEnabled(undo);
}

QByteArray dataUriBytes(const QString &uri)
{
    const qsizetype comma = uri.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {};
    // The header runs from after "data:" (five characters) to the first comma:
    // "data:image/png;base64,AAAA" has header "image/png;base64" and payload "AAAA". The payload
    // is percent-decoded first in both branches. A URI without a comma gives no bytes.
    const QString header = uri.mid(5, comma - 5);
    const QByteArray payload = uri.mid(comma + 1).toLatin1();
    if (header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return QByteArray::fromBase64(QByteArray::fromPercentEncoding(payload));
    return QByteArray::fromPercentEncoding(payload);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QString HtmlReader::decodePage(QByteArrayView bytes)
{
    // A byte-order mark wins over any <meta>, and the mark itself is dropped before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.sliced(2));
    const QString label = charsetLabel(bytes);
    // A page that says UTF-16 without a byte-order mark was saved as ASCII-compatible
    // bytes, or it could not have said so readably: browsers take it as UTF-8.
    if (label.isEmpty() || label.startsWith(QLatin1String("utf")))
        return decodeUtf8(bytes);
    if (const int codePage = windowsCodePageOf(label))
        return CodePageCodec(codePage).decode(bytes);
    // A label that is neither UTF nor Windows goes to Qt's decoder by name. One that Qt does not
    // know falls back to UTF-8, as a page with no label does.
    QStringDecoder named(label.toLatin1().constData());
    return named.isValid() ? named.decode(bytes) : decodeUtf8(bytes);
}

QString HtmlReader::withoutRawText(const QString &html)
{
    QString out;
    out.reserve(html.size());
    qsizetype from = 0;
    // True when the '<' at `at` opens the named element. The name may be in any case but must be
    // followed by a space, '>', '/' or the end, so "<scripts" stays ordinary markup.
    auto startsElement = [&](qsizetype at, QLatin1String name) {
        if (!QStringView(html).mid(at + 1).startsWith(name, Qt::CaseInsensitive))
            return false;
        const qsizetype after = at + 1 + name.size();
        return after >= html.size() || html[after].isSpace() || html[after] == u'>' ||
               html[after] == u'/';
    };
    while (from < html.size()) {
        const qsizetype open = html.indexOf(QLatin1Char('<'), from);
        if (open < 0) {
            out.append(QStringView(html).mid(from));
            break;
        }
        out.append(QStringView(html).mid(from, open - from));
        // A comment is dropped up to its "-->"; a comment never closed swallows the rest of the
        // page.
        if (QStringView(html).mid(open).startsWith(QLatin1String("<!--"))) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), open + 4);
            from = close < 0 ? html.size() : close + 3;
        } else if (startsElement(open, QLatin1String("script"))) {
            // The search starts past "<script" (seven characters). The whole element, both tags
            // included, is dropped, and an unclosed script drops everything after it, as does a
            // style with no '>' or no "</style".
            const qsizetype close = html.indexOf(QLatin1String("</script"), open + 7, Qt::CaseInsensitive);
            const qsizetype end = close < 0 ? -1 : html.indexOf(QLatin1Char('>'), close);
            from = end < 0 ? html.size() : end + 1;
        } else if (startsElement(open, QLatin1String("style"))) {
            const qsizetype tagEnd = html.indexOf(QLatin1Char('>'), open);
            const qsizetype close =
                tagEnd < 0 ? -1 : html.indexOf(QLatin1String("</style"), tagEnd, Qt::CaseInsensitive);
            if (close < 0) {
                from = html.size();
                continue;
            }
            // Keeps the opening tag and the sheet, with each '<' in the sheet turned into a space
            // so the parser cannot take it for a tag.
            out.append(QStringView(html).mid(open, tagEnd + 1 - open));
            QString sheet = html.mid(tagEnd + 1, close - tagEnd - 1);
            sheet.replace(QLatin1Char('<'), QLatin1Char(' '));
            out.append(sheet);
            // The closing tag goes over unchanged: its '<' is written here and scanning resumes
            // just past it, so the next search finds the following '<' instead of this one again.
            from = close;
            out.append(QLatin1Char('<'));
            ++from;
        } else {
            out.append(QLatin1Char('<'));
            from = open + 1;
        }
    }
    return out;
}

bool HtmlReader::read(QByteArrayView bytes, QTextDocument &document)
{
    m_error.clear();
    if (!m_baseFolder.isEmpty())
        document.setBaseUrl(QUrl::fromLocalFile(QDir(m_baseFolder).absolutePath() + QLatin1Char('/')));
    document.setHtml(withoutRawText(decodePage(bytes)));
    replaceLoneSurrogates(document);
    resolvePictures(document);
    return true;
}

bool HtmlReader::readFile(const QString &path, QTextDocument &document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    // The folder stays set on the reader after the call, so a later read() also looks up relative
    // pictures there.
    m_baseFolder = QFileInfo(path).absolutePath();
    return read(file.readAll(), document);
}

void HtmlReader::resolvePictures(QTextDocument &document) const
{
    // Finds an image's bytes. data: URIs are decoded inline, file: URLs are read directly and web
    // schemes are skipped. Any other name is looked up under the base folder, first by the URL's
    // path and then by the name exactly as written.
    auto bytesFor = [this](const QString &name) -> QByteArray {
        if (name.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
            return dataUriBytes(name);
        const QUrl url(name);
        if (url.isLocalFile())
            return fileBytes(url.toLocalFile());
        // A one-letter scheme is not taken for a network one. A name such as a drive path
        // therefore falls through to the folder lookup, where QDir::filePath keeps an absolute
        // path as it is.
        if (!url.scheme().isEmpty() && url.scheme().size() > 1) // the web: not fetched
            return {};
        if (m_baseFolder.isEmpty())
            return {};
        const QDir base(m_baseFolder);
        QByteArray bytes = fileBytes(base.filePath(url.path()));
        return bytes.isEmpty() ? fileBytes(base.filePath(name)) : bytes;
    };

    // Images are listed before any change. Setting a char format moves no text, so their positions
    // stay valid through the loop.
    const std::vector<ImageLocation> images = imagesOf(document);
    QTextCursor cursor(&document);
    for (const ImageLocation &image : images) {
        QByteArray bytes = bytesFor(image.format.name());
        if (bytes.isEmpty())
            continue;
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        // QImageReader tells the kind from the bytes, not from the name. Bytes it cannot decode
        // leave the image reference untouched.
        const QByteArray kind = reader.format();
        const QImage decoded = reader.read();
        if (decoded.isNull())
            continue;
        richtext::Picture picture;
        if (kind == "png") {
            picture.data = bytes;
        } else if (kind == "jpeg" || kind == "jpg") {
            picture.type = richtext::PictureType::Jpeg;
            picture.data = bytes;
        } else {
            picture.data = richtext::encodePng(decoded);
        }
        const QSizeF own = decoded.size();
        QSizeF shown(image.format.width(), image.format.height());
        // A missing side is derived from the other by the picture's aspect ratio: a 200×100
        // picture given width 50 gets height 100 × 50 / 200 = 25. With neither side set, the
        // picture's own size is used, and std::max keeps a zero side from dividing.
        if (shown.width() <= 0 && shown.height() <= 0)
            shown = own;
        else if (shown.width() <= 0)
            shown.setWidth(own.width() * shown.height() / std::max(1.0, own.height()));
        else if (shown.height() <= 0)
            shown.setHeight(own.height() * shown.width() / std::max(1.0, own.width()));
        picture.displaySize = shown;
        // The picture keeps what else its format carries, a link around it above all.
        QTextImageFormat format = image.format;
        // Properties from addPicture override those of the same name in the old format; everything
        // else, such as an anchor, is kept.
        format.merge(richtext::addPicture(document, picture));
        cursor.setPosition(image.position);
        cursor.setPosition(image.position + image.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

} // namespace bw
