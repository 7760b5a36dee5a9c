#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace bw {

// An entry's content is a list of lines; its text is the lines joined, each one (the
// last too) followed by CR LF. Setting the text splits it at CR LF, a lone CR and a
// lone LF; a final line break yields no empty last line.

QStringList splitContentLines(QStringView text);
QString joinContentLines(const QStringList &lines);

// The text that splitting and joining `text` again would give. Content read from a
// file is nearly always in this form already, so that case costs one scan, no copy.
QString canonicalContentText(QString text);

} // namespace bw
