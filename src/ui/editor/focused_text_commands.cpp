#include "ui/editor/focused_text_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace bw {
namespace {

// What the focused field can do right now.
struct Abilities
{
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool remove = false;
    bool undo = false;
};

// The text field behind a focused widget: an editable combo box has the focus itself
// and hands its keys to its line edit.
QWidget *textFieldOf(QWidget *widget)
{
    if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QTextEdit *>(widget))
        return widget;
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit();
    return nullptr;
}

Abilities abilitiesOf(const QLineEdit &field)
{
    const bool editable = !field.isReadOnly();
    const bool selected = field.hasSelectedText();
    // A password field keeps its text off the clipboard.
    const bool copyable = selected && field.echoMode() == QLineEdit::Normal;
    return {.cut = copyable && editable,
            .copy = copyable,
            .paste = editable && !QGuiApplication::clipboard()->text().isEmpty(),
            .remove = selected && editable,
            .undo = editable && field.isUndoAvailable()};
}

Abilities abilitiesOf(const QTextEdit &field)
{
    const bool editable = !field.isReadOnly();
    const bool selected = field.textCursor().hasSelection();
    // canPaste asks the field itself, so the note editor's pictures count.
    return {.cut = selected && editable,
            .copy = selected,
            .paste = field.canPaste(),
            .remove = selected && editable,
            .undo = editable && field.document()->isUndoAvailable()};
}

Abilities abilitiesOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return abilitiesOf(*line);
    if (const auto *text = qobject_cast<const QTextEdit *>(field))
        return abilitiesOf(*text);
    return {};
}

template <typename OnLine, typename OnText>
void actOn(QWidget *field, OnLine onLine, OnText onText)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        onLine(*line);
    else if (auto *text = qobject_cast<QTextEdit *>(field))
        onText(*text);
}

} // namespace

FocusedTextCommands::FocusedTextCommands(QWidget &commandWindow, Commands actions, QObject *parent)
    : QObject(parent), window(commandWindow), commands(actions)
{
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { followFocus(now); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &FocusedTextCommands::updateStates);
    followFocus(QApplication::focusWidget());
    updateStates();
}

void FocusedTextCommands::followFocus(QWidget *now)
{
    // A dialog or another program taking the focus leaves the window's own choice alone,
    // so the commands come back to the same field.
    if (now && now->window() != &window)
        return;
    setTarget(textFieldOf(window.focusWidget()));
}

void FocusedTextCommands::setTarget(QWidget *control)
{
    if (control != field) {
        for (const QMetaObject::Connection &connection : fieldConnections)
            disconnect(connection);
        fieldConnections.clear();
        field = control;
        if (auto *line = qobject_cast<QLineEdit *>(control)) {
            fieldConnections = {
                connect(line, &QLineEdit::selectionChanged, this, &FocusedTextCommands::updateStates),
                // Typing and undoing both change the text, and with it what Undo can do.
                connect(line, &QLineEdit::textChanged, this, &FocusedTextCommands::updateStates)};
        } else if (auto *text = qobject_cast<QTextEdit *>(control)) {
            fieldConnections = {
                connect(text, &QTextEdit::selectionChanged, this, &FocusedTextCommands::updateStates),
                connect(text, &QTextEdit::undoAvailable, this, &FocusedTextCommands::updateStates),
                connect(text, &QTextEdit::textChanged, this, &FocusedTextCommands::updateStates)};
        }
        if (control) {
            fieldConnections.push_back(
                connect(control, &QObject::destroyed, this, &FocusedTextCommands::updateStates));
        }
    }
    updateStates();
}

void FocusedTextCommands::updateStates()
{
    const Abilities can = abilitiesOf(field.data());
    commands.cut->setEnabled(can.cut);
    commands.copy->setEnabled(can.copy);
    commands.paste->setEnabled(can.paste);
    commands.remove->setEnabled(can.remove);
    commands.undo->setEnabled(can.undo);
}

void FocusedTextCommands::cut()
{
    actOn(field, [](QLineEdit &line) { line.cut(); }, [](QTextEdit &text) { text.cut(); });
}

void FocusedTextCommands::copy()
{
    actOn(field, [](QLineEdit &line) { line.copy(); }, [](QTextEdit &text) { text.copy(); });
}

void FocusedTextCommands::paste()
{
    // Each field pastes in its own way: the note editor with its pictures and formatting,
    // the line edits as plain text.
    actOn(field, [](QLineEdit &line) { line.paste(); }, [](QTextEdit &text) { text.paste(); });
}

void FocusedTextCommands::deleteSelection()
{
    actOn(
        field,
        [](QLineEdit &line) {
            // Without a selection QLineEdit::del() would take the next character.
            if (line.hasSelectedText())
                line.del();
        },
        [](QTextEdit &text) { text.textCursor().removeSelectedText(); });
}

void FocusedTextCommands::undo()
{
    actOn(field, [](QLineEdit &line) { line.undo(); }, [](QTextEdit &text) { text.undo(); });
}

} // namespace bw
