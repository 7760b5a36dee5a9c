#pragma once

#include "core/richtext/rich_text_properties.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

class QTextDocument;
class QTextImageFormat;

namespace bw::docx {

class Relationships;

// The pictures of a document as the files of word/media/: each distinct picture once,
// with the bytes it came with, named image1.png, image2.jpeg ... in order of first use.
class Media
{
public:
    struct Placement
    {
        QString relationshipId; // what a:blip r:embed names
        QString fileName;       // "image1.png", for the picture's own name
        QSizeF displaySize;     // pixels at 96 dpi
    };
    struct File
    {
        QString path; // "word/media/image1.png"
        QByteArray data;
    };

    explicit Media(Relationships &relationships) : m_relationships(relationships) {}

    // Registers the picture a format stands for and says where and how large it goes;
    // nothing when the picture has no bytes and the document no image under its name.
    std::optional<Placement> add(const QTextDocument &document, const QTextImageFormat &format);

    const QList<File> &files() const { return m_files; }
    // The extensions of the files, each once, for the content types.
    QList<QString> extensions() const;
    static QString contentTypeOf(const QString &extension);

private:
    struct Stored
    {
        QString relationshipId;
        QString fileName;
    };
    Relationships &m_relationships;
    QList<File> m_files;
    QHash<QByteArray, Stored> m_byData;
};

} // namespace bw::docx
