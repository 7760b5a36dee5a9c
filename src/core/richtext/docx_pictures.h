#pragma once

#include <QHash>
#include <QSizeF>
#include <QString>
#include <QTextImageFormat>

#include <optional>

class QTextDocument;

namespace bw::docx {

class Package;

// The pictures of a package, as image resources of the document with the shared
// picture properties: PNG, JPEG, EMF and WMF keep their bytes, other formats become
// PNG. Each part is read and registered once however often the text shows it.
class PictureStore
{
public:
    PictureStore(Package &package, QTextDocument &document)
        : m_package(package), m_document(document)
    {
    }

    // The format to insert for the picture in `partName`, shown at `size` pixels (the
    // picture's own size when empty); nullopt when the part is missing or unreadable.
    std::optional<QTextImageFormat> format(const QString &partName, QSizeF size);

private:
    std::optional<QTextImageFormat> load(const QString &partName);

    Package &m_package;
    QTextDocument &m_document;
    QHash<QString, std::optional<QTextImageFormat>> m_loaded;
};

// EMUs (914400 an inch) as pixels at 96 dpi.
constexpr double kEmuPerPixel = 9525.0;

} // namespace bw::docx
