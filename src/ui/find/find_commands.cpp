/*
 * Connects the find, find-next and replace commands to a FindDialog made on first use and to the
 * search functions findNext, replaceSelectedMatch and replaceAll, which work on the editor's
 * document. The dialog's request signals come back into findNext, replace and replaceAll, each of
 * which reads the dialog's current fields. lastSearch keeps the last search run, so F3 works with
 * the dialog closed. Every command first checks that the note panel is enabled, and report sends
 * each outcome to the dialog or to a message box.
 */
#include "ui/find/find_commands.h"

#include "core/app/user_prompts.h"
#include "ui/app/app_form.h"
#include "ui/editor/enabled_with_widget.h"
#include "ui/find/find_dialog.h"

#include <QAction>
#include <QTextEdit>

namespace bw {
namespace {

// Shared by findNext and replaceAll, so both report a miss in the same words.
const QString kNothingFound = QStringLiteral("Nothing found");

// The editor's selection as a search text, when it is a piece of one paragraph.
QString selectionAsSearchText(const QTextCursor &cursor)
{
    // QTextCursor::selectedText marks paragraph breaks with QChar::ParagraphSeparator, so a
    // selection that spans lines yields an empty string here, and so does no selection at all.
    const QString text = cursor.selectedText();
    if (text.contains(QChar::ParagraphSeparator) || text.contains(QChar::LineSeparator))
        return {};
    return text;
}

} // namespace

FindCommands::FindCommands(TAppForm &owner) : QObject(&owner), form(owner) {}

void FindCommands::connectCommands()
{
    // Each action name is paired with its handler, so connecting them and collecting them for
    // enabling is one loop.
    const std::pair<const char *, void (FindCommands::*)()> commands[] = {
        {"RVAFind1", &FindCommands::RVAFind1Execute},
        {"RVAFindNext1", &FindCommands::RVAFindNext1Execute},
        {"RVAReplace1", &FindCommands::RVAReplace1Execute},
    };
    QList<QAction *> actions;
    for (const auto &[name, handler] : commands) {
        QAction *command = form.action(QString::fromLatin1(name));
        connect(command, &QAction::triggered, this, handler);
        actions.append(command);
    }
    keepEnabledWithWidget(form.PanelNote, actions);
}

FindDialog *FindCommands::dialog() const { return findDialog; }

// An enabled note panel stands for an editor that can be searched.
bool FindCommands::editorAvailable() const { return form.PanelNote->isEnabled(); }

void FindCommands::RVAFind1Execute() { showDialog(int(FindDialog::Mode::Find)); }

void FindCommands::RVAReplace1Execute() { showDialog(int(FindDialog::Mode::Replace)); }

void FindCommands::RVAFindNext1Execute()
{
    if (!editorAvailable())
        return;
    // Nothing looked for yet: ask what to look for.
    if (lastSearch.text.isEmpty()) {
        RVAFind1Execute();
        return;
    }
    // While the dialog exists, even hidden, its current fields win over lastSearch, so options
    // changed there also apply to F3.
    findNext(findDialog ? findDialog->search() : lastSearch);
}

void FindCommands::showDialog(int mode)
{
    if (!editorAvailable())
        return;
    // The dialog is made and connected only once; as a QPointer, findDialog turns null if the
    // dialog is destroyed, and the next call then builds a new one.
    if (!findDialog) {
        findDialog = new FindDialog(&form);
        connect(findDialog, &FindDialog::findNextRequested, this,
                [this] { findNext(findDialog->search()); });
        connect(findDialog, &FindDialog::replaceRequested, this, &FindCommands::replace);
        connect(findDialog, &FindDialog::replaceAllRequested, this, &FindCommands::replaceAll);
    }
    findDialog->setMode(FindDialog::Mode(mode));
    const QString selected = selectionAsSearchText(form.RichEdit1->textCursor());
    // A one-paragraph selection becomes the search text; otherwise the dialog keeps the text it
    // already had, which is empty the first time.
    findDialog->setSearchText(selected.isEmpty() ? findDialog->search().text : selected);
    // Raising and activating also brings an already open dialog to the front and gives it focus.
    findDialog->show();
    findDialog->raise();
    findDialog->activateWindow();
}

bool FindCommands::findNext(const TextSearch &search)
{
    if (!editorAvailable() || search.text.isEmpty())
        return false;
    // An empty text has already returned above, so lastSearch is only set to a search with text,
    // and a search that finds nothing is still repeated by F3.
    lastSearch = search;
    QTextEdit *editor = form.RichEdit1;
    // The search starts from the editor's current cursor, so each call moves on from the last
    // match it selected.
    const QTextCursor found = bw::findNext(*editor->document(), search, editor->textCursor());
    if (found.isNull()) {
        report(kNothingFound);
        return false;
    }
    editor->setTextCursor(found);
    editor->ensureCursorVisible();
    // Clears a "Nothing found" left over from an earlier miss.
    report(QString());
    return true;
}

void FindCommands::replace()
{
    if (!editorAvailable())
        return;
    // replace is only reached through the dialog's signal, so findDialog is set here.
    const TextSearch search = findDialog->search();
    QTextCursor cursor = form.RichEdit1->textCursor();
    // The changed cursor goes back into the editor only when a replacement was made; either way
    // findNext then selects the next match, so pressing Replace again and again walks through the
    // matches.
    if (replaceSelectedMatch(cursor, search, findDialog->replacement()))
        form.RichEdit1->setTextCursor(cursor);
    findNext(search);
}

void FindCommands::replaceAll()
{
    if (!editorAvailable())
        return;
    const TextSearch search = findDialog->search();
    lastSearch = search;
    // The count picks the message: 0 says "Nothing found", 1 says "1 replacement made", 3 says "3
    // replacements made".
    const int count = bw::replaceAll(*form.RichEdit1->document(), search, findDialog->replacement());
    if (count == 0)
        report(kNothingFound);
    else
        report(count == 1 ? QStringLiteral("1 replacement made")
                          : QStringLiteral("%1 replacements made").arg(count));
}

// In the dialog while it is open; otherwise (F3 with the dialog closed) in a message box,
// so that a search that finds nothing never passes unnoticed.
void FindCommands::report(const QString &text)
{
    // A visible dialog takes every text, including an empty one, which clears its result line.
    if (findDialog && findDialog->isVisible()) {
        findDialog->showResult(text);
        return;
    }
    if (!text.isEmpty())
        form.prompts.showMessage(text, DialogType::Information, QStringLiteral("Find"));
}

} // namespace bw
