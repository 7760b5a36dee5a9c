/*
 * Shows one document's outline read-only in a tree. The constructor binds an item model to the
 * window's own Outline member, and openDocument fills that outline from a file and reports the
 * outcome in the title and the status bar.
 */
#include "app/outline_window.h"

#include "app/app_info.h"
#include "document/document_file.h"
#include "text/ansi_code_page.h"

#include <QFileInfo>
#include <QStatusBar>
#include <QTreeView>

namespace bw {

// The outline member is declared before the model, so it already exists when the model is built
// over it.
OutlineWindow::OutlineWindow(QWidget *parent)
    : QMainWindow(parent), model(new OutlineItemModel(outline, this)),
      treeView(new QTreeView(this))
{
    treeView->setModel(model);
    treeView->setHeaderHidden(true);
    treeView->setIndentation(19);
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCentralWidget(treeView);
    setWindowTitle(appInfo().AppTitle);
    resize(640, 480);
}

bool OutlineWindow::openDocument(const QString &path)
{
    const DocumentLoadResult result = loadDocumentAnyLayout(path, outline, systemAnsiCodePage());
    treeView->expandAll();
    if (!result.ok) {
        statusBar()->showMessage(QStringLiteral("Cannot read %1: %2").arg(path, result.errorString));
        return false;
    }
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - ") + appInfo().AppTitle);
    statusBar()->showMessage(QStringLiteral("Loaded file"));
    return true;
}

} // namespace bw
