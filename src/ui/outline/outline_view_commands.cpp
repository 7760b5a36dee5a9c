/*
 * Sorting, expanding and collapsing commands for the outline, each run from a named action of the
 * form that connectCommands enables and wires to one handler. Sorts go through the outline's sort
 * functions, either for the selected entry's level or for the top level, and mark the document
 * modified only when they report a changed order. Expand and collapse work on the tree's indexes,
 * which the outline model maps from entries. Expand All and Collapse All also scroll the tree back
 * to its top-left corner.
 */
#include "ui/outline/outline_view_commands.h"

#include "ui/app/app_form.h"
#include "core/document/outline_item_model.h"
#include "core/outline/title_sort.h"

#include <QAction>
#include <QScrollBar>
#include <QTreeView>

namespace bw {

OutlineViewCommands::OutlineViewCommands(TAppForm &owner) : form(owner) {}

void OutlineViewCommands::connectCommands()
{
    // Each pair names an action of the form and the handler its triggered signal runs; the names
    // must match actions the form has.
    const std::pair<const char *, void (OutlineViewCommands::*)()> commands[] = {
        {"Sortthislevel1", &OutlineViewCommands::Sortthislevel1Click},
        {"Sortthislevelandbelow1", &OutlineViewCommands::Sortthislevelandbelow1Click},
        {"Sortthetoplevel1", &OutlineViewCommands::Sortthetoplevel1Click},
        {"Sortalllevels1", &OutlineViewCommands::Sortalllevels1Click},
        {"ExpandThisLevel1", &OutlineViewCommands::ExpandThisLevel1Click},
        {"ExpandThisLevelandBelow1", &OutlineViewCommands::ExpandThisLevelandBelow1Click},
        {"ExpandAll1", &OutlineViewCommands::ExpandAll1Click},
        {"CollapseThisLevel1", &OutlineViewCommands::CollapseThisLevel1Click},
        {"CollapseThisLevelandBelow1", &OutlineViewCommands::CollapseThisLevelandBelow1Click},
        {"CollapseAll1", &OutlineViewCommands::CollapseAll1Click},
    };
    for (const auto &[name, handler] : commands) {
        QAction *command = form.action(QString::fromLatin1(name));
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, handler);
    }
}

void OutlineViewCommands::Sortthislevel1Click()
{
    markModifiedIf(sortSelectedLevel(form.outline, form.selectedEntry(), SortDepth::OneLevel));
}

void OutlineViewCommands::Sortthislevelandbelow1Click()
{
    markModifiedIf(sortSelectedLevel(form.outline, form.selectedEntry(), SortDepth::AllLevels));
}

void OutlineViewCommands::Sortthetoplevel1Click()
{
    markModifiedIf(sortTopLevel(form.outline, SortDepth::OneLevel));
}

void OutlineViewCommands::Sortalllevels1Click()
{
    markModifiedIf(sortTopLevel(form.outline, SortDepth::AllLevels));
}

// A sort that changed the order is a change like any other: without the mark it would be
// lost on close without a question.
void OutlineViewCommands::markModifiedIf(bool orderChanged)
{
    if (orderChanged)
        form.ModifiedYap();
}

void OutlineViewCommands::ExpandThisLevel1Click()
{
    const QModelIndex index = form.outlineModel->indexFor(form.selectedEntry());
    if (index.isValid())
        form.TreeView1->expand(index);
}

void OutlineViewCommands::ExpandThisLevelandBelow1Click()
{
    const QModelIndex index = form.outlineModel->indexFor(form.selectedEntry());
    if (index.isValid())
        form.TreeView1->expandRecursively(index);
}

void OutlineViewCommands::ExpandAll1Click()
{
    form.TreeView1->expandAll();
    scrollToTopLeft();
}

void OutlineViewCommands::CollapseThisLevel1Click()
{
    const QModelIndex index = form.outlineModel->indexFor(form.selectedEntry());
    if (index.isValid())
        form.TreeView1->collapse(index);
}

void OutlineViewCommands::CollapseThisLevelandBelow1Click()
{
    Entry *selected = form.selectedEntry();
    if (!selected)
        return;
    // The loop takes the selected entry and the entries after it in outline order as one
    // contiguous run. For example, an entry at position 4 with a subtree size of 3 collapses the
    // rows at positions 4, 5 and 6.
    const int end = form.outline.indexOf(selected) + form.outline.subtreeSize(selected);
    for (int position = form.outline.indexOf(selected); position < end; ++position)
        form.TreeView1->collapse(form.outlineModel->indexFor(form.outline.entryAt(position)));
}

void OutlineViewCommands::CollapseAll1Click()
{
    form.TreeView1->collapseAll();
    scrollToTopLeft();
}

void OutlineViewCommands::scrollToTopLeft()
{
    // Both scroll bars return to zero, so after expanding or collapsing everything the first row
    // is in view from its left edge.
    form.TreeView1->horizontalScrollBar()->setValue(0);
    form.TreeView1->verticalScrollBar()->setValue(0);
}

} // namespace bw
