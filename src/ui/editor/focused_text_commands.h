#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QAction;
class QWidget;

namespace bw {

// Cut, Copy, Paste, Delete and Undo of the window's toolbar act on whichever text field
// of the window has the focus: the note editor, the search box, the outline's in-place
// title field or any other line or text edit. Each command is enabled only while that
// field can carry it out, and follows the field's selection, its undo history, the
// clipboard and the focus as they change.
class FocusedTextCommands : public QObject
{
    Q_OBJECT
public:
    struct Commands
    {
        QAction *cut = nullptr;
        QAction *copy = nullptr;
        QAction *paste = nullptr;
        QAction *remove = nullptr;
        QAction *undo = nullptr;
    };

    // The commands act on text fields inside `window`; they belong to the caller.
    FocusedTextCommands(QWidget &window, Commands commands, QObject *parent = nullptr);

    // The field the commands act on, or null when the focus is on something that holds
    // no text (the outline, a button). While the focus is outside the window (a dialog,
    // another program) it stays the field that had it last.
    QWidget *target() const { return field; }

    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void undo();

private:
    void followFocus(QWidget *now);
    void setTarget(QWidget *control);
    void updateStates();

    QWidget &window;
    Commands commands;
    QPointer<QWidget> field;
    std::vector<QMetaObject::Connection> fieldConnections;
};

} // namespace bw
