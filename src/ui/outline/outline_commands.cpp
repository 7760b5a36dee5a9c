#include "ui/outline/outline_commands.h"

#include "ui/app/app_form.h"
#include "core/app/user_prompts.h"
#include "ui/app/yes_no_question.h"
#include "core/document/outline_item_model.h"
#include "ui/editor/editor_options.h"
#include "ui/editor/entry_selection.h"
#include "core/outline/entry_creation.h"
#include "core/outline/entry_deletion.h"
#include "ui/outline/form_edit.h"
#include "ui/outline/outline_drag_drop.h"
#include "ui/outline/outline_view_commands.h"
#include "ui/outline/rearrange_commands.h"
#include "ui/outline/search_mode.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

namespace bw {
namespace {

// Outline updates are suspended for the scope, and resumed on every way out.
class SuspendedUpdates
{
public:
    explicit SuspendedUpdates(QWidget *widget) : target(widget)
    {
        target->setUpdatesEnabled(false);
    }
    ~SuspendedUpdates() { target->setUpdatesEnabled(true); }
    SuspendedUpdates(const SuspendedUpdates &) = delete;
    SuspendedUpdates &operator=(const SuspendedUpdates &) = delete;

private:
    QWidget *target;
};

} // namespace

OutlineCommands::OutlineCommands(TAppForm &owner)
    : QObject(&owner), form(owner), rearranging(std::make_unique<RearrangeCommands>(owner, *this)),
      viewing(std::make_unique<OutlineViewCommands>(owner)),
      dropping(std::make_unique<OutlineDragDrop>(owner))
{
}

OutlineCommands::~OutlineCommands() = default;

void OutlineCommands::connectCommands()
{
    auto wire = [this](const char *name, void (OutlineCommands::*handler)()) {
        QAction *command = form.action(QString::fromLatin1(name));
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, handler);
        return command;
    };
    QAction *add = wire("Add1", &OutlineCommands::Add1Click);
    wire("AddChild1", &OutlineCommands::AddChild1Click);
    wire("Insert1", &OutlineCommands::Insert1Click);
    QAction *remove = wire("Delete1", &OutlineCommands::Delete1Click);
    wire("DeleteAll1", &OutlineCommands::DeleteAll1Click);
    wire("Edit1", &OutlineCommands::Edit1Click);

    // Alt+A and Alt+D are the buttons' mnemonics, which act in the whole window. Were
    // Add and Delete also shortcuts of the outline, the two would be ambiguous while the
    // outline has the focus and neither would run; the menu items keep showing the keys.
    form.TreeView1->removeAction(add);
    form.TreeView1->removeAction(remove);
    QAction *mainMenuAdd = form.action(QStringLiteral("Add2"));
    mainMenuAdd->setEnabled(true);
    connect(mainMenuAdd, &QAction::triggered, add, &QAction::trigger);
    connect(form.AddBtn, &QPushButton::clicked, add, &QAction::trigger);
    connect(form.DelBtn, &QPushButton::clicked, remove, &QAction::trigger);

    // A title edit is committed by Enter or by leaving the field; Esc abandons it and
    // commits nothing.
    connect(form.TreeView1->itemDelegate(), &QAbstractItemDelegate::commitData, this,
            &OutlineCommands::TreeView1Edited);
    form.TreeView1->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::SelectedClicked);
    form.TreeView1->installEventFilter(this);

    rearranging->connectCommands();
    viewing->connectCommands();
    dropping->attach();
}

bool OutlineCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != form.TreeView1 ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    // F7 is also the window's Spelling Check. While the outline has the focus its own
    // F7, F8 and Delete win: claiming the key here keeps a window shortcut from making
    // it ambiguous, and the key press then runs the outline's command. While a title is
    // edited the keys go to the editing field, not to the outline.
    const char *command = key->key() == Qt::Key_F7       ? "ExpandAll1"
                          : key->key() == Qt::Key_F8     ? "CollapseAll1"
                          : key->key() == Qt::Key_Delete ? "Delete1"
                                                         : nullptr;
    if (!command)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    form.action(QString::fromLatin1(command))->trigger();
    return true;
}

bool OutlineCommands::RequireSelection()
{
    switch (checkSelection(form.outline, form.selectedEntry())) {
    case SelectionCheck::Selected:
        return true;
    case SelectionCheck::NothingSelected:
        form.prompts.showMessage(QStringLiteral("You must select an item!"),
                                 DialogType::Information, form.app.AppTitle);
        return false;
    case SelectionCheck::OutlineEmpty:
        break;
    }
    return false;
}

Entry *OutlineCommands::YeniEkle(bool KullaniciIsimlendirsin, const QString &Metin)
{
    form.searchMode->SearchModeIptal();
    Entry *entry = addEntry(form.outline, form.selectedEntry(), Metin);
    showNewEntry(entry, KullaniciIsimlendirsin);
    return entry;
}

void OutlineCommands::showNewEntry(Entry *entry, bool editTitle)
{
    // Selecting writes the editor back into the entry that loses the selection and
    // loads the new, empty one.
    form.selectEntry(entry);
    form.entrySelection->withChangeNotificationDetached([this] {
        form.RichEdit1->clear();
        form.editorOptions->LoadDefaultFontSettings();
    });
    if (editTitle) {
        // The title field keeps the keyboard: taking it away would end the edit at once.
        form.TreeView1->edit(form.outlineModel->indexFor(entry));
    } else {
        form.RichEdit1->setFocus();
    }
    form.ModifiedYap();
}

void OutlineCommands::Add1Click()
{
    YeniEkle(true, newEntryTitle());
}

void OutlineCommands::AddChild1Click()
{
    form.searchMode->SearchModeIptal();
    if (!form.outline.isEmpty() && !RequireSelection())
        return;
    Entry *entry = addChildEntry(form.outline, form.selectedEntry(), newEntryTitle());
    if (!entry)
        return;
    if (entry->parent())
        form.TreeView1->expand(form.outlineModel->indexFor(entry->parent()));
    showNewEntry(entry, true);
}

void OutlineCommands::Insert1Click()
{
    form.searchMode->SearchModeIptal();
    if (form.outline.isEmpty()) {
        form.action(QStringLiteral("Add1"))->trigger();
        return;
    }
    if (!RequireSelection())
        return;
    Entry *entry = insertEntryBefore(form.outline, form.selectedEntry(), newEntryTitle());
    if (entry)
        showNewEntry(entry, true);
}

bool OutlineCommands::confirm(const QString &message)
{
    return askYesNo(form, message);
}

void OutlineCommands::Delete1Click()
{
    form.searchMode->SearchModeIptal();
    if (!RequireSelection())
        return;
    std::vector<Entry *> selection;
    for (const QModelIndex &index : form.TreeView1->selectionModel()->selectedRows())
        selection.push_back(form.outlineModel->entryFor(index));
    if (selection.empty())
        selection.push_back(form.selectedEntry());
    const std::vector<Entry *> roots = deletionRoots(selection);
    if (roots.empty())
        return;

    QString editorText = form.RichEdit1->toPlainText();
    editorText.remove(QChar::ObjectReplacementCharacter);
    const DeleteQuestion question = deleteQuestion(roots, editorText.isEmpty());
    const QString message = question.kind == DeleteQuestion::Kind::ItemsBeneath
                                ? itemsBeneathMessage()
                                : question.message(form.translate(QStringLiteral("Delete?")));
    // Closing a question without a button keeps the entries, as No does.
    const bool goAhead = question.kind == DeleteQuestion::Kind::None || confirm(message);
    if (goAhead) {
        // Selecting the entry that will be shown afterwards first means the tree never
        // has to find a new current entry among rows being removed; doing that lays out
        // the whole outline while a big branch goes, and shows a body only to replace it.
        if (Entry *staying = entryToShowAfterDeletion(form.outline, roots))
            form.selectEntry(staying);
        Entry *above = deleteEntries(form.outline, roots);
        form.ModifiedYap();
        // Selected again even when it is the entry chosen above: rows above it may be
        // gone, and the view would stay where it was, rows below it.
        if (Entry *shown = above ? above : form.selectedEntry())
            form.selectEntry(shown);
        // With no entry left the editor would go on showing the body of one that is
        // gone, and what was typed there would belong to nothing.
        if (form.outline.isEmpty())
            clearEditor();
    }
    form.TreeView1->setFocus();
}

void OutlineCommands::DeleteAll1Click()
{
    form.searchMode->SearchModeIptal();
    if (!confirm(QStringLiteral("Delete all?")))
        return;
    {
        const SuspendedUpdates suspended(form.TreeView1);
        form.outline.clear();
    }
    clearEditor();
    form.ModifiedYap();
}

void OutlineCommands::Edit1Click()
{
    Entry *entry = form.selectedEntry();
    if (!entry)
        return;
    auto *dialog = new TFormEdit(
        entry->title(), [this](const QString &title) { renameSelected(title); }, &form);
    openRenameDialog = dialog;
    dialog->show();
}

void OutlineCommands::renameSelected(const QString &title)
{
    Entry *entry = form.selectedEntry();
    if (!entry)
        return;
    entry->setTitle(title);
    // Unlike the other commands, renaming leaves status panel 3 as it is.
    form.IsModified = true;
    form.setStatusText(0, QStringLiteral("Modified"));
}

void OutlineCommands::clearEditor()
{
    form.entrySelection->withChangeNotificationDetached([this] { form.RichEdit1->clear(); });
    form.PanelNote->setEnabled(false);
    // The counts belonged to the body that is gone; a count still waiting would bring
    // them back.
    form.TimerStatCounter->stop();
    form.setStatusText(1, QString());
    form.setStatusText(2, QString());
}

TFormEdit *OutlineCommands::renameDialog() const
{
    return openRenameDialog;
}

void OutlineCommands::TreeView1Edited()
{
    form.ModifiedYap();
}

} // namespace bw
