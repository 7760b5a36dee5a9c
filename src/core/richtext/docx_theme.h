#pragma once

#include <QByteArray>
#include <QString>

namespace bw::docx {

// The two fonts a theme names, which runs refer to as "majorHAnsi", "minorEastAsia"...
struct ThemeFonts
{
    QString major; // headings
    QString minor; // body text

    // The family a theme font reference stands for; empty when it names neither.
    QString resolve(QStringView reference) const;
};

// The Latin major and minor fonts of a theme part; empty names when it has none.
ThemeFonts readThemeFonts(const QByteArray &xml);

} // namespace bw::docx
