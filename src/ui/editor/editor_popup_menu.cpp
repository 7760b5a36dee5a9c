/*
 * Builds the editor's context menu and keeps its own commands enabled to match the clipboard and
 * the editor. createMenu must run once, after the toolbar's actions exist: it fills PopupMenu3
 * partly with those shared actions and partly with new ones. It then wires clipboard changes, text
 * changes and the menu's opening to updateStates. popupAt lets an optional spelling filler fill
 * the hidden submenu before each showing.
 */
#include "ui/editor/editor_popup_menu.h"

#include "ui/app/app_form.h"
#include "ui/editor/note_editor.h"
#include "core/app/user_prompts.h"
#include "core/richtext/paste_formats.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>
#include <QTextEdit>

namespace bw {

EditorPopupMenu::EditorPopupMenu(TAppForm &owner) : QObject(&owner), form(owner) {}

// The new action is parented to the form and always goes into the menu. It is added to the editor
// only when it has keys, so a keyless command such as Paste Special acts from the menu alone.
QAction *EditorPopupMenu::addEditorCommand(const QString &caption, const QString &name,
                                           const QString &keys)
{
    auto *command = new QAction(caption, &form);
    command->setObjectName(name);
    if (!keys.isEmpty()) {
        command->setShortcut(QKeySequence(keys));
        // Editor commands: their keys act while the editor has the focus.
        command->setShortcutContext(Qt::WidgetShortcut);
        form.RichEdit1->addAction(command);
    }
    form.PopupMenu3->addAction(command);
    return command;
}

void EditorPopupMenu::createMenu()
{
    form.PopupMenu3 = new QMenu(&form);
    form.PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    spelling = form.PopupMenu3->addMenu(QStringLiteral("Spelling"));
    spelling->setObjectName(QStringLiteral("mitSpelling"));
    // Hidden from the start; only popupAt shows it, when the filler returns true.
    spelling->menuAction()->setVisible(false);

    // The toolbar shows these by icon and hint; here they go by the menu's captions.
    auto shared = [this](const char *name, const char *caption) {
        // The caption is set on the shared action itself, so every place that shows that action
        // gets the new text.
        QAction *command = form.action(QString::fromLatin1(name));
        command->setText(QString::fromLatin1(caption));
        form.PopupMenu3->addAction(command);
    };
    shared("EditUndo1", "&Undo");
    form.PopupMenu3->addSeparator();
    shared("EditCut1", "Cu&t");
    shared("EditCopy1", "&Copy");
    shared("EditPaste1", "&Paste");
    connect(addEditorCommand(QStringLiteral("Paste as Plain &Text"), QStringLiteral("PasteasPlainText1"),
                             QStringLiteral("Ctrl+Shift+V")),
            &QAction::triggered, this, &EditorPopupMenu::PasteasPlainText1Click);
    connect(addEditorCommand(QStringLiteral("Paste &Special..."), QStringLiteral("PasteSpecial1")),
            &QAction::triggered, this, &EditorPopupMenu::PasteSpecial1Click);
    shared("EditDelete1", "&Delete");
    form.PopupMenu3->addSeparator();
    connect(addEditorCommand(QStringLiteral("Select &All"), QStringLiteral("SelectAll1"),
                             QStringLiteral("Ctrl+A")),
            &QAction::triggered, this, &EditorPopupMenu::SelectAll1Click);

    // Receives a point in viewport coordinates, which popupAt maps to the screen.
    connect(form.RichEdit1, &QWidget::customContextMenuRequested, this, &EditorPopupMenu::popupAt);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &EditorPopupMenu::updateStates);
    connect(form.RichEdit1, &QTextEdit::textChanged, this, &EditorPopupMenu::updateStates);
    connect(form.PopupMenu3, &QMenu::aboutToShow, this, &EditorPopupMenu::updateStates);
    // Runs once now so the commands start in the right state before any signal fires.
    updateStates();
}

void EditorPopupMenu::setSpellingFiller(SpellingFiller filler)
{
    fillSpelling = std::move(filler);
}

void EditorPopupMenu::popupAt(const QPoint &viewportPos)
{
    // With no filler set, the submenu stays hidden. The filler runs before the menu is shown, so
    // its items are in place when it opens.
    const bool showSpelling = fillSpelling && fillSpelling(*spelling, viewportPos);
    spelling->menuAction()->setVisible(showSpelling);
    form.PopupMenu3->popup(form.RichEdit1->viewport()->mapToGlobal(viewportPos));
}

void EditorPopupMenu::updateStates()
{
    // A read-only editor disables both pastes. Select All depends only on the document being
    // non-empty, so it stays usable while read-only.
    const bool editable = !form.RichEdit1->isReadOnly();
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    // A clipboard whose text is empty counts as having no text.
    const bool hasText = clipboard && clipboard->hasText() && !clipboard->text().isEmpty();
    const bool canPasteSpecial =
        clipboard && !richtext::availablePasteFormats(*clipboard).isEmpty();
    form.action(QStringLiteral("PasteasPlainText1"))->setEnabled(editable && hasText);
    form.action(QStringLiteral("PasteSpecial1"))->setEnabled(editable && canPasteSpecial);
    form.action(QStringLiteral("SelectAll1"))->setEnabled(!form.RichEdit1->document()->isEmpty());
}

void EditorPopupMenu::PasteasPlainText1Click()
{
    // Does nothing when RichEdit1 is not a NoteEditor.
    if (auto *editor = qobject_cast<NoteEditor *>(form.RichEdit1))
        editor->pasteAsPlainText();
}

void EditorPopupMenu::PasteSpecial1Click()
{
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    if (!clipboard || form.RichEdit1->isReadOnly())
        return;
    const QList<richtext::PasteFormat> formats = richtext::availablePasteFormats(*clipboard);
    if (formats.isEmpty())
        return;
    QStringList captions;
    for (const richtext::PasteFormat format : formats)
        captions.append(richtext::pasteFormatCaption(format));
    const std::optional<int> chosen = form.prompts.chooseItem(
        QStringLiteral("Paste Special"), QStringLiteral("Paste the clipboard's content as:"), captions);
    // A cancelled dialog, or an index outside the format list, pastes nothing.
    if (!chosen || *chosen < 0 || *chosen >= formats.size())
        return;
    // The clipboard may have changed while the dialog was open.
    clipboard = QGuiApplication::clipboard()->mimeData();
    if (!clipboard)
        return;
    QTextCursor cursor = form.RichEdit1->textCursor();
    // The editor's cursor is replaced only when pasteAs reports success; focus returns to the
    // editor either way.
    if (richtext::pasteAs(formats[*chosen], *clipboard, cursor))
        form.RichEdit1->setTextCursor(cursor);
    form.RichEdit1->setFocus();
}

void EditorPopupMenu::SelectAll1Click()
{
    form.RichEdit1->selectAll();
    form.RichEdit1->setFocus();
}

} // namespace bw
