#pragma once

#include <QTextEdit>

#include <functional>

namespace bw {

// The note editor. Its clipboard forms carry every picture's own bytes and type, so a
// picture cut or copied in one entry and pasted into another (or into this one after a
// reload) is still there, unchanged, when the entry is written back; Qt's own forms
// carry only a resource name that no other document knows. A picture copied in
// another program keeps its PNG or JPEG bytes.
//
// Web and e-mail addresses become links as they are typed (when the word ends with a
// space, Tab, ",", ";" or Enter) and as plain text is pasted; a link follows its text
// as it is edited. A link opens with Ctrl+click; the pointer is a hand over a link
// while Ctrl is held, and the link's target is its hint.
class NoteEditor : public QTextEdit
{
    Q_OBJECT
public:
    explicit NoteEditor(QWidget *parent = nullptr);

    // What opens a link's target. The desktop's default application by default; tests
    // put their own here.
    using LinkOpener = std::function<void(const QString &tag)>;
    void setLinkOpener(LinkOpener opener);

    // Inserts the clipboard's text without its formatting, its addresses made links.
    void pasteAsPlainText();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    // Files dropped here open as a document in the window instead of being typed in.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // The link work for a key about to be typed: a link ends, or the word before the
    // caret becomes one.
    void prepareLinksForKey(const QKeyEvent &event);
    // Lets the editor handle the key, then has each link it changed follow its text.
    void typeFollowingLinks(QKeyEvent *event);
    // The hand over a link while Ctrl is held, the text pointer elsewhere.
    void updateLinkPointer(const QPoint &viewportPos, Qt::KeyboardModifiers modifiers);

    LinkOpener openLink;
};

} // namespace bw
