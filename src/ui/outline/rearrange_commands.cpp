/*
 * Rearranging commands that move the selected entry, with its subtree, through the outline's move
 * functions and show the outcome in the tree. Each handler passes one move function to a runner.
 * The four vertical moves do nothing without a selection, while Indent and Outdent ask for one
 * through OutlineCommands and give the focus back to the outline. showMove is static so that the
 * drag and drop code can show a drop the same way.
 */
#include "ui/outline/rearrange_commands.h"

#include "ui/app/app_form.h"
#include "core/document/outline_item_model.h"
#include "core/outline/entry_moves.h"
#include "ui/outline/outline_commands.h"
#include "ui/outline/search_mode.h"

#include <QAction>
#include <QToolButton>
#include <QTreeView>

namespace bw {

RearrangeCommands::RearrangeCommands(TAppForm &owner, OutlineCommands &outlineCommands)
    : form(owner), commands(outlineCommands)
{
}

void RearrangeCommands::connectCommands()
{
    auto wire = [this](const char *name, void (RearrangeCommands::*handler)()) {
        QAction *command = form.action(QString::fromLatin1(name));
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, handler);
        return command;
    };
    wire("MovetoTop1", &RearrangeCommands::MovetoTop1Click);
    QAction *up = wire("MoveUp1", &RearrangeCommands::MoveUp1Click);
    QAction *down = wire("MoveDown1", &RearrangeCommands::MoveDown1Click);
    wire("MovetoBottom1", &RearrangeCommands::MovetoBottom1Click);
    QAction *left = wire("Outdent1", &RearrangeCommands::Outdent1Click);
    QAction *right = wire("Indent1", &RearrangeCommands::Indent1Click);
    // The arrow buttons click the menu items.
    connect(form.ButtonUp, &QToolButton::clicked, up, &QAction::trigger);
    connect(form.ButtonDown, &QToolButton::clicked, down, &QAction::trigger);
    connect(form.ButtonLeft, &QToolButton::clicked, left, &QAction::trigger);
    connect(form.ButtonRight, &QToolButton::clicked, right, &QAction::trigger);
}

void RearrangeCommands::showMove(TAppForm &form, const MoveResult &result)
{
    // The new parent is expanded before the scroll, so the moved entry's row is shown when the
    // view scrolls to the current index.
    if (result.parentToExpand)
        form.TreeView1->expand(form.outlineModel->indexFor(result.parentToExpand));
    if (result.moved)
        form.TreeView1->scrollTo(form.TreeView1->currentIndex());
    if (result.marksModified)
        form.ModifiedYap();
}

void RearrangeCommands::runQuietMove(Move move)
{
    // Search mode is cancelled before any move, so the outline is back in its normal, draggable
    // state.
    form.searchMode->SearchModeIptal();
    if (Entry *entry = form.selectedEntry())
        showMove(form, move(form.outline, entry));
}

void RearrangeCommands::runLevelChange(Move move)
{
    form.searchMode->SearchModeIptal();
    if (commands.RequireSelection())
        showMove(form, move(form.outline, form.selectedEntry()));
    // The focus returns to the outline even when the selection check refused the move.
    form.TreeView1->setFocus();
}

void RearrangeCommands::MovetoTop1Click()
{
    runQuietMove(&moveToTop);
}

void RearrangeCommands::MoveUp1Click()
{
    runQuietMove(&moveOneUp);
}

void RearrangeCommands::MoveDown1Click()
{
    runQuietMove(&moveOneDown);
}

void RearrangeCommands::MovetoBottom1Click()
{
    runQuietMove(&moveToBottom);
}

void RearrangeCommands::Outdent1Click()
{
    runLevelChange(&outdent);
}

void RearrangeCommands::Indent1Click()
{
    runLevelChange(&indent);
}

} // namespace bw
