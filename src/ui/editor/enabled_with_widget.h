#pragma once

#include <QList>

class QAction;
class QWidget;

namespace bw {

// Keeps `actions` enabled exactly while `widget` is, from now on: editor commands follow
// the editor panel, which is disabled while no entry is shown.
void keepEnabledWithWidget(QWidget *widget, const QList<QAction *> &actions);

} // namespace bw
