#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

// libzip's archive handle.
struct zip;

namespace bw::docx {

// One entry of a part's relationships: what it points to and how.
struct Relationship
{
    QString type;   // the full type URI; compare with hasRelationshipType()
    QString target; // a part name ("word/media/image1.png") or, when external, a URL
    bool external = false;
};

// Relationships of one part by their id ("rId3").
using Relationships = QHash<QString, Relationship>;

// True when `type` is the relationship type whose last segment is `name` ("styles",
// "image", "officeDocument"), in the transitional or the strict namespace.
bool hasRelationshipType(const Relationship &relationship, QStringView name);

// The zip package of a .docx, opened from memory. Parts are inflated on demand under
// a budget: a part may not inflate beyond the budget left, however small the zip
// claims it is, so a small file cannot make us allocate gigabytes.
class Package
{
public:
    Package();
    ~Package();
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;

    // `bytes` must outlive the package. The inflation budget is a multiple of the
    // input's size, with a floor for small files.
    bool open(QByteArrayView bytes);
    QString errorString() const { return m_error; }

    // The part's bytes, or nullopt when it is missing, damaged or over budget; the
    // latter two set errorString().
    std::optional<QByteArray> part(const QString &name);

    // The part's relationships, targets resolved to part names (external ones left as
    // they are). Empty when the part has none.
    Relationships relationships(const QString &partName);
    // The main document part named by the package relationships; empty when none.
    QString mainPart();
    // The content type [Content_Types].xml gives the part, by override or extension.
    QString contentType(const QString &partName);

    static constexpr qint64 kMinimumBudget = 64 * 1024 * 1024;
    static constexpr qint64 kMaximumBudget = 1024LL * 1024 * 1024;
    static constexpr qint64 kBudgetPerInputByte = 100;

private:
    struct ZipDeleter
    {
        void operator()(::zip *archive) const;
    };
    void readContentTypes();

    std::unique_ptr<::zip, ZipDeleter> m_zip;
    qint64 m_budget = 0;
    QString m_error;
    bool m_contentTypesRead = false;
    QHash<QString, QString> m_overrides;  // by lower-case part name
    QHash<QString, QString> m_extensions; // by lower-case extension
};

// A relationship target relative to `sourcePart`, as a part name without a leading
// slash ("word/media/a.png" for "media/a.png" from "word/document.xml").
QString resolvePartName(const QString &sourcePart, const QString &target);

} // namespace bw::docx
