#pragma once

#include <QModelIndex>
#include <QObject>

#include <functional>
#include <memory>

class QTextDocument;

namespace bw {

class Entry;
class TAppForm;
struct TextStatistics;

// Keeps the editor and the selected entry in step: before the selection moves the
// editor's content is written back into the entry that loses it (only when it was
// edited, so an entry that was merely looked at keeps its stored RTF byte for byte),
// after it moves the new entry is loaded. Also runs the word and character count.
class EntrySelection : public QObject
{
    Q_OBJECT
public:
    explicit EntrySelection(TAppForm &form);

    // The entry whose body the editor shows, or null.
    Entry *loadedEntry() const { return shown; }
    // True when the editor was edited since the entry was loaded.
    bool editorChanged() const { return edited; }

    // Writes the editor back into the entry it shows, when it was edited.
    void writeBack();
    // Loads the outline's current entry into the editor.
    void TreeView1Change();
    void RichEdit1Change();
    void TimerStatCounterTimer();
    void CalculateCountStatsAsync(const QString &text);
    void PrepareLoadedNote();

    // Runs `work` with the editor's change notification detached, so that it neither
    // marks the document modified nor restarts the count.
    void withChangeNotificationDetached(const std::function<void()> &work);

    // Called when the outline is about to drop entries, so nothing refers to them.
    void forgetEntriesUnder(const QModelIndex &parent, int first, int last);

signals:
    void countShown();

private:
    void TreeView1Changing(Entry *leaving);
    // Puts `document` in the editor and frees the one it showed.
    void showDocument(std::unique_ptr<QTextDocument> document);
    void showCount(const TextStatistics &stats);

    TAppForm &form;
    Entry *shown = nullptr;
    bool edited = false;
    bool notificationAttached = true;
};

} // namespace bw
