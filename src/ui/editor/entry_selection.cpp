#include "ui/editor/entry_selection.h"

#include "ui/app/app_form.h"
#include "ui/editor/editor_options.h"
#include "core/document/outline_item_model.h"
#include "core/editor/left_to_right_text.h"
#include "core/editor/text_statistics.h"
#include "core/links/paragraph_links.h"
#include "core/links/url_scan.h"
#include "core/richtext/content_exchange.h"
#include "core/richtext/rtf_reader.h"
#include "ui/spelling/spelling_commands.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace bw {

EntrySelection::EntrySelection(TAppForm &owner) : QObject(&owner), form(owner)
{
    connect(form.TreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                TreeView1Changing(form.outlineModel->entryFor(previous));
                TreeView1Change();
            });
    connect(form.RichEdit1, &QTextEdit::textChanged, this, &EntrySelection::RichEdit1Change);
    connect(form.outlineModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &EntrySelection::forgetEntriesUnder);
    connect(form.outlineModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        shown = nullptr;
        edited = false;
    });
}

void EntrySelection::TreeView1Changing(Entry *leaving)
{
    if (leaving && leaving == shown)
        writeBack();
}

void EntrySelection::writeBack()
{
    if (!shown || !edited)
        return;
    QStringList lines;
    copyLines(editorContentToLines(*form.RichEdit1->document()), lines);
    shown->setContentLines(lines);
    edited = false;
}

void EntrySelection::TreeView1Change()
{
    form.setStatusText(1, QString());
    form.setStatusText(2, QString());
    Entry *entry = form.selectedEntry();
    if (!entry)
        return;
    form.setStatusText(3, QStringLiteral("Loading ") + entry->title() + QStringLiteral("..."));
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!form.PanelNote->isEnabled())
        form.PanelNote->setEnabled(true);

    withChangeNotificationDetached([&] {
        // The body is read into a detached document, so nothing is laid out while it
        // is filled; the editor then shows it in one step.
        auto document = std::make_unique<QTextDocument>();
        document->setDefaultFont(form.RichEdit1->document()->defaultFont());
        document->setDefaultTextOption(form.RichEdit1->document()->defaultTextOption());
        document->setUndoRedoEnabled(false);
        // Links are renewed as the body is read, before its text is in the document,
        // where restyling costs least; like the load, it leaves nothing to undo and no
        // change to save. A body of plain text lines is renewed once it is in.
        RtfReader reader;
        reader.setSpanRestyler(links::ParagraphLinkRenewal());
        loadLinesIntoEditor(entry->contentLines(), *document, reader);
        if (!reader.wasRtf())
            links::renewLinks(*document);
        readLeftToRightUntilRightToLeftText(*document);
        document->setUndoRedoEnabled(true);
        showDocument(std::move(document));
        // An entry without text starts in the default font and colour, as a new one does.
        form.editorOptions->applyNormalTextStyle();
    });
    shown = entry;
    edited = false;

    if (!form.TimerStatCounter->isActive())
        form.TimerStatCounter->start();
    PrepareLoadedNote();
    if (form.spellingCommands)
        form.spellingCommands->SpellCheckSeciliDil();
    form.setStatusText(3, QString());
    QApplication::restoreOverrideCursor();
}

void EntrySelection::showDocument(std::unique_ptr<QTextDocument> document)
{
    QTextEdit *editor = form.RichEdit1;
    // setDocument deletes only the editor's first document, which its inner control
    // owns; one of ours would stay alive, pictures and all, until the window closes.
    // So the one we gave it is freed on return, once the editor has let go of it
    // (decided before the switch, which may delete the first one).
    QTextDocument *previous = editor->document();
    const std::unique_ptr<QTextDocument> replaced(previous->parent() == editor ? previous : nullptr);
    // The editor's child, so that it lives as long as the editor shows it.
    document->setParent(editor);
    editor->setDocument(document.release());
}

void EntrySelection::PrepareLoadedNote()
{
    QTextCursor start(form.RichEdit1->document());
    form.RichEdit1->setTextCursor(start);
    form.RichEdit1->document()->clearUndoRedoStacks();
}

void EntrySelection::withChangeNotificationDetached(const std::function<void()> &work)
{
    const bool wasAttached = notificationAttached;
    notificationAttached = false;
    work();
    notificationAttached = wasAttached;
}

void EntrySelection::RichEdit1Change()
{
    if (!notificationAttached)
        return;
    edited = true;
    form.ModifiedYap();
    form.TimerStatCounter->stop();
    form.TimerStatCounter->start();
}

void EntrySelection::TimerStatCounterTimer()
{
    form.TimerStatCounter->stop();
    QString text = form.RichEdit1->document()->toPlainText();
    // Pictures give no text.
    text.remove(QChar::ObjectReplacementCharacter);
    CalculateCountStatsAsync(text);
}

void EntrySelection::CalculateCountStatsAsync(const QString &text)
{
    QPointer<EntrySelection> self(this);
    // The count runs on the thread pool; only the interface thread writes the panels.
    (void)QtConcurrent::run([self, text] {
        const TextStatistics stats = countTextStatistics(text);
        QMetaObject::invokeMethod(
            qApp,
            [self, stats] {
                if (self)
                    self->showCount(stats);
            },
            Qt::QueuedConnection);
    });
}

void EntrySelection::showCount(const TextStatistics &stats)
{
    form.setStatusText(1, wordsPanelText(stats));
    form.setStatusText(2, charsPanelText(stats));
    emit countShown();
}

void EntrySelection::forgetEntriesUnder(const QModelIndex &parent, int first, int last)
{
    if (!shown)
        return;
    for (int row = first; row <= last; ++row) {
        const Entry *removed = form.outlineModel->entryFor(form.outlineModel->index(row, 0, parent));
        if (removed == shown || form.outline.isAncestorOf(removed, shown)) {
            shown = nullptr;
            edited = false;
            return;
        }
    }
}

} // namespace bw
