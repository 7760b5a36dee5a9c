#include "ui/editor/note_editor.h"

#include "ui/app/alt_keys.h"
#include "ui/app/file_drops.h"
#include "core/richtext/rich_text_clipboard.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTextCursor>

namespace bw {

NoteEditor::NoteEditor(QWidget *parent) : QTextEdit(parent) {}

void NoteEditor::keyPressEvent(QKeyEvent *event)
{
    if (isUnclaimedAltText(*event)) {
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void NoteEditor::dragEnterEvent(QDragEnterEvent *event)
{
    if (carriesLocalFiles(event->mimeData()))
        event->ignore();
    else
        QTextEdit::dragEnterEvent(event);
}

void NoteEditor::dragMoveEvent(QDragMoveEvent *event)
{
    if (carriesLocalFiles(event->mimeData()))
        event->ignore();
    else
        QTextEdit::dragMoveEvent(event);
}

void NoteEditor::dropEvent(QDropEvent *event)
{
    if (carriesLocalFiles(event->mimeData()))
        event->ignore();
    else
        QTextEdit::dropEvent(event);
}

QMimeData *NoteEditor::createMimeDataFromSelection() const
{
    // Qt takes ownership of what this returns.
    return richtext::mimeDataFromSelection(textCursor()).release();
}

bool NoteEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return (source && richtext::canInsertRichTextOrPicture(*source))
        || QTextEdit::canInsertFromMimeData(source);
}

void NoteEditor::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source)
        return;
    QTextCursor cursor = textCursor();
    if (!richtext::insertRichTextOrPicture(*source, cursor)) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace bw
