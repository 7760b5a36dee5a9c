#pragma once

#include <QObject>

class QMimeData;

namespace bw {

// Files dropped anywhere on the window open as a document. Text fields would otherwise
// take the drop as text ("file:///…") and type it into the entry or the search box.
bool carriesLocalFiles(const QMimeData *mime);

// An event filter for a text field: drags of files pass through it to the window.
class FileDropsPassThrough : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace bw
