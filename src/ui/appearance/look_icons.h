#pragma once

#include <QIcon>
#include <QString>

namespace bw {

// One of our own SVG drawings as an icon for the look in use. The drawings' ink is a
// dark grey made for light buttons; under the dark look it is drawn light instead, so
// the toolbar does not go blank.
QIcon drawingForLook(const QString &svgResource);

} // namespace bw
