/*
 * Adds behaviour to QTextEdit by overriding its key, mouse, viewport, drag and clipboard handlers.
 * A key press first passes an Alt filter. prepareLinksForKey then either turns the word before the
 * caret into a link or ends the link style at the caret. typeFollowingLinks lets QTextEdit type
 * the key and updates the edited link's target in the same undo step. The mouse and tooltip
 * handlers read the anchor under the pointer to open it on Ctrl+click, show the hand pointer and
 * show the hint. Clipboard input goes through the richtext and links helpers first, and
 * QTextEdit's own handling is the fallback.
 */
#include "ui/editor/note_editor.h"

#include "ui/app/alt_keys.h"
#include "ui/app/file_drops.h"
#include "core/links/link_text.h"
#include "core/links/link_text_edit.h"
#include "core/links/link_typing.h"
#include "core/links/plain_text_paste.h"
#include "core/richtext/rich_text_clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QToolTip>

namespace bw {
namespace {

// Both the main Return key and the keypad Enter count as Enter.
bool isEnterKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The character the editor will type for this key, or a null character.
QChar typedCharacter(const QKeyEvent &event)
{
    // A Ctrl or Meta chord is a shortcut, not typing, so it gives a null character and leaves
    // links alone.
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return {};
    const QString text = event.text();
    // Only a single printable character or a Tab counts, so a key with empty text, several
    // characters or a control character gives null.
    if (text.size() != 1 || !(text.at(0).isPrint() || text.at(0) == u'\t'))
        return {};
    return text.at(0);
}

bool endsWord(QChar ch)
{
    // Enter also ends a word, but it is checked on its own through isEnterKey, so it is not in
    // this set.
    return ch == u'\t' || ch == u' ' || ch == u',' || ch == u';';
}

} // namespace

NoteEditor::NoteEditor(QWidget *parent)
    : QTextEdit(parent),
      openLink([](const QString &tag) { QDesktopServices::openUrl(links::urlForLinkTag(tag)); })
{
    // Without mouse tracking, move events would come only while a button is held. With it, the
    // pointer can become a hand over a link while Ctrl is held.
    setMouseTracking(true);
}

void NoteEditor::setLinkOpener(LinkOpener opener)
{
    openLink = std::move(opener);
}

void NoteEditor::keyPressEvent(QKeyEvent *event)
{
    // The event is ignored rather than typed, so Qt passes it on to the parent widgets.
    if (isUnclaimedAltText(*event)) {
        event->ignore();
        return;
    }
    // Pressing Ctrl alone sends no mouse move, so the pointer is checked here against where the
    // mouse already is.
    if (event->key() == Qt::Key_Control)
        updateLinkPointer(viewport()->mapFromGlobal(QCursor::pos()), event->modifiers());
    // Link preparation changes the document, so a read-only editor skips it. The key still reaches
    // typeFollowingLinks so that navigation keeps working.
    if (!isReadOnly())
        prepareLinksForKey(*event);
    typeFollowingLinks(event);
}

void NoteEditor::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control)
        updateLinkPointer(viewport()->mapFromGlobal(QCursor::pos()), event->modifiers());
    QTextEdit::keyReleaseEvent(event);
}

void NoteEditor::prepareLinksForKey(const QKeyEvent &event)
{
    QTextCursor caret = textCursor();
    if (isEnterKey(event)) {
        // The caret goes back to the editor only when a link was made. Otherwise the editor's own
        // caret stays untouched.
        if (links::LinkifyWordBeforeCaret(caret, true))
            setTextCursor(caret);
        return;
    }
    const QChar typed = typedCharacter(event);
    // With Tab moving the focus on, Tab types nothing.
    if (typed.isNull() || (typed == u'\t' && tabChangesFocus()))
        return;
    // The format is kept so that setTextCursor runs only when EndLinkStyleAtCaret or the
    // linkifying actually changed something.
    const QTextCharFormat before = caret.charFormat();
    links::EndLinkStyleAtCaret(caret, endsWord(typed));
    // Only a word-ending character can make a link. For example, typing "a" after a link can only
    // end the link style.
    const bool linked = endsWord(typed) && links::LinkifyWordBeforeCaret(caret, true);
    if (linked || caret.charFormat() != before)
        setTextCursor(caret);
}

void NoteEditor::typeFollowingLinks(QKeyEvent *event)
{
    // Undo and redo put links back as they were; only the user's own edits are followed.
    const std::optional<links::EditedLink> link =
        isReadOnly() || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
            ? std::nullopt
            : links::linkAtCaret(textCursor());
    if (!link) {
        // With no link at the caret (or in a read-only editor, or for undo and redo), the key gets
        // QTextEdit's plain handling.
        QTextEdit::keyPressEvent(event);
        return;
    }
    // The edit and the link's new target are one step to undo. The step begins at the
    // caret, where undoing it puts the caret back.
    QTextCursor step = textCursor();
    step.beginEditBlock();
    QTextEdit::keyPressEvent(event);
    links::followLinkTextEdit(*link, textCursor());
    step.endEditBlock();
    ensureCursorVisible();
}

void NoteEditor::mousePressEvent(QMouseEvent *event)
{
    // Only Ctrl with the left button on an anchor opens it. A Ctrl+click on text with no anchor
    // falls through to a normal click.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        const QString tag = anchorAt(event->position().toPoint());
        if (!tag.isEmpty()) {
            // Accepting and returning without the base handler keeps QTextEdit from moving the
            // caret or starting a selection on the opened link.
            event->accept();
            if (openLink)
                openLink(tag);
            return;
        }
    }
    QTextEdit::mousePressEvent(event);
}

void NoteEditor::mouseMoveEvent(QMouseEvent *event)
{
    // The base handler runs first so that drag selection works, and the pointer shape is updated
    // afterwards.
    QTextEdit::mouseMoveEvent(event);
    updateLinkPointer(event->position().toPoint(), event->modifiers());
}

void NoteEditor::updateLinkPointer(const QPoint &viewportPos, Qt::KeyboardModifiers modifiers)
{
    const bool overLink = (modifiers & Qt::ControlModifier) && !anchorAt(viewportPos).isEmpty();
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

bool NoteEditor::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString tag = anchorAt(help->pos());
        if (tag.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tag, viewport());
        // The event counts as handled whether the hint was shown or hidden, so QTextEdit adds no
        // tooltip of its own.
        return true;
    }
    return QTextEdit::viewportEvent(event);
}

void NoteEditor::pasteAsPlainText()
{
    const QString text = QGuiApplication::clipboard()->text();
    // Nothing happens in a read-only editor or when the clipboard holds no text.
    if (isReadOnly() || text.isEmpty())
        return;
    QTextCursor caret = textCursor();
    links::insertPlainTextLinkified(caret, text);
    setTextCursor(caret);
    ensureCursorVisible();
}

void NoteEditor::dragEnterEvent(QDragEnterEvent *event)
{
    // All three drag stages ignore local files, so such a drag is never accepted here and the drop
    // never types into the note.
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
    // The null check comes before dereferencing for the richtext helper. The base class receives
    // `source` in any case.
    return (source && richtext::canInsertRichTextOrPicture(*source))
        || QTextEdit::canInsertFromMimeData(source);
}

void NoteEditor::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source)
        return;
    QTextCursor cursor = textCursor();
    // Our own format and pictures first; then plain text, whose addresses become links;
    // formatted text from other programs (HTML) comes in as it is, links and all.
    if (!richtext::insertRichTextOrPicture(*source, cursor)
        && !links::PastePlainTextLinkified(cursor, *source)) {
        // On this fallback QTextEdit places its own cursor, so the method returns before
        // setTextCursor.
        QTextEdit::insertFromMimeData(source);
        return;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace bw
