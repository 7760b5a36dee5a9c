#pragma once

#include "document/outline.h"
#include "document/outline_item_model.h"

#include <QMainWindow>

class QTreeView;

namespace bw {

// A first window: shows the outline of one document, read-only.
class OutlineWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit OutlineWindow(QWidget *parent = nullptr);

    // Reads the document; shows the reason in the status bar when it cannot be read.
    bool openDocument(const QString &path);

private:
    Outline outline;
    OutlineItemModel *model;
    QTreeView *treeView;
};

} // namespace bw
