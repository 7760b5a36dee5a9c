#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

namespace bw {

class Entry;
class OutlineDragDrop;
class OutlineViewCommands;
class RearrangeCommands;
class TAppForm;
class TFormEdit;

// The commands that create, delete and rename entries, and the owner of the outline's
// other commands (rearranging, sorting and expanding, drag and drop), which it wires to
// the context menu, the buttons under the outline and the outline's keys.
class OutlineCommands : public QObject
{
    Q_OBJECT
public:
    explicit OutlineCommands(TAppForm &form);
    ~OutlineCommands() override;

    void connectCommands();

    // Adds an entry after the selected entry's last sibling (at the end of the top level
    // when nothing is selected) and selects it; `KullaniciIsimlendirsin` starts editing
    // its title in place. Import and documents given on the command line use it too.
    Entry *YeniEkle(bool KullaniciIsimlendirsin, const QString &Metin);
    // True when an entry is selected. With entries but none selected, tells the user so.
    bool RequireSelection();

    void Add1Click();
    void AddChild1Click();
    void Insert1Click();
    void Delete1Click();
    void DeleteAll1Click();
    void Edit1Click();
    // A title edited in place was committed (not abandoned).
    void TreeView1Edited();

    // The rename dialog while it is open; for tests.
    TFormEdit *renameDialog() const;

    RearrangeCommands &rearrange() { return *rearranging; }
    OutlineViewCommands &view() { return *viewing; }
    OutlineDragDrop &dragDrop() { return *dropping; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Selects a new entry, starts editing its title when asked and leaves the editor
    // empty with the default text font, then marks the document modified.
    void showNewEntry(Entry *entry, bool editTitle);
    bool confirm(const QString &message);
    // An empty, disabled editor, for an outline without entries.
    void clearEditor();
    void renameSelected(const QString &title);

    TAppForm &form;
    std::unique_ptr<RearrangeCommands> rearranging;
    std::unique_ptr<OutlineViewCommands> viewing;
    std::unique_ptr<OutlineDragDrop> dropping;
    QPointer<TFormEdit> openRenameDialog;
};

} // namespace bw
