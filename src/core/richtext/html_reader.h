#pragma once

#include "core/richtext/rich_text_format.h"

#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace bw {

// Reads an HTML page into a QTextDocument with Qt's HTML import, made right for pages
// that browsers, LibreOffice and pandoc write:
//  - the text is decoded by its byte-order mark, else by <meta charset> or the
//    Content-Type meta, else as UTF-8;
//  - nothing of <script>, <style> or <head> shows as text (Qt's parser would lose the
//    rest of the page at a '<' inside a script or a style sheet);
//  - pictures come from data: URIs and from files relative to the page's folder, and
//    are kept as their bytes when PNG or JPEG (as PNG otherwise), like every other
//    picture of ours; pictures on the network are not fetched;
//  - links stay links.
class HtmlReader final : public RichTextReader
{
public:
    // Pictures named by relative paths are looked up in `baseFolder` (none when empty).
    explicit HtmlReader(QString baseFolder = {}) : m_baseFolder(std::move(baseFolder)) {}

    // Always true: HTML has no wrong bytes, and whatever a page holds is read.
    bool read(QByteArrayView bytes, QTextDocument &document) override;
    QString errorString() const override { return m_error; }

    // Reads the file at `path`, pictures relative to its folder; false with
    // errorString() set when it cannot be opened.
    bool readFile(const QString &path, QTextDocument &document);

    // The page's text as its bytes and <meta> say (exposed for tests).
    static QString decodePage(QByteArrayView bytes);
    // The markup without the contents of <script> elements and comments, and with the
    // '<' inside style sheets made harmless (exposed for tests).
    static QString withoutRawText(const QString &html);

private:
    void resolvePictures(QTextDocument &document) const;

    QString m_baseFolder;
    QString m_error;
};

} // namespace bw
