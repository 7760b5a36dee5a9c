#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace bw::docx {

// The relationships of one part (the package's own, or document.xml's): what its r:id
// attributes point to. Ids are "rId1", "rId2" ... in order of first use, and a target
// added twice with the same type keeps its first id.
class Relationships
{
public:
    enum class TargetMode {
        Internal, // a part of the package, relative to the owning part's folder
        External, // a web address or a file outside the package
    };

    QString add(const QString &type, const QString &target,
                TargetMode mode = TargetMode::Internal);

    // The .rels part.
    QByteArray xml() const;

private:
    struct Relationship
    {
        QString id;
        QString type;
        QString target;
        TargetMode mode;
    };
    QList<Relationship> m_relationships;
    QHash<QString, QString> m_ids; // type + target → id
};

} // namespace bw::docx
