#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTextListFormat>

#include <array>
#include <optional>

namespace bw::docx {

class XmlReader;

// numbering.xml: abstract list definitions, the numbering instances that paragraphs
// name (numId), and the level overrides of each instance.
class Numbering
{
public:
    static constexpr int kLevels = 9;

    void read(const QByteArray &xml);

    // The list format of one level of an instance, as the RTF reader gives it: one
    // QTextList per level, its indent the level plus one. nullopt for numId 0 and
    // instances the part does not define.
    std::optional<QTextListFormat> listFormat(int numId, int level) const;

private:
    struct Level
    {
        QString format; // w:numFmt ("decimal", "bullet", "lowerRoman" ...)
        QString text;   // w:lvlText ("%1.", "•")
        bool defined = false;
    };
    using Levels = std::array<Level, kLevels>;
    struct Instance
    {
        int abstractId = -1;
        Levels overrides; // w:lvlOverride/w:lvl redefinitions
    };

    static void readLevel(XmlReader &xml, Levels &levels);
    void readAbstract(XmlReader &xml);
    void readInstance(XmlReader &xml);

    QHash<int, Levels> m_abstracts;
    QHash<int, Instance> m_instances;
};

} // namespace bw::docx
