#pragma once

#include <QTextEdit>

namespace bw {

// The note editor. Its clipboard forms carry every picture's own bytes and type, so a
// picture cut or copied in one entry and pasted into another (or into this one after a
// reload) is still there, unchanged, when the entry is written back; Qt's own forms
// carry only a resource name that no other document knows. A picture copied in
// another program is pasted as a PNG picture.
class NoteEditor : public QTextEdit
{
    Q_OBJECT
public:
    explicit NoteEditor(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Files dropped here open as a document in the window instead of being typed in.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace bw
