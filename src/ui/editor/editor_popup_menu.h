#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QPoint;

namespace bw {

class TAppForm;

// The editor's pop-up menu (PopupMenu3): Spelling, Undo, Cut, Copy, Paste, Paste as
// Plain Text, Paste Special..., Delete and Select All. Undo, Cut, Copy, Paste and
// Delete are the toolbar's own commands, so they act on the focused field and enable
// themselves as it changes; the others enable themselves when the clipboard or the
// editor lets them act.
class EditorPopupMenu : public QObject
{
    Q_OBJECT
public:
    explicit EditorPopupMenu(TAppForm &form);

    // Builds PopupMenu3 and its commands; the toolbar's commands must exist.
    void createMenu();

    // The "Spelling" submenu (object name "mitSpelling"), hidden unless the filler below
    // shows it.
    QMenu *spellingMenu() const { return spelling; }
    // Called each time the pop-up opens, with the point clicked in the editor's
    // viewport: fills the Spelling submenu and returns whether it is shown.
    using SpellingFiller = std::function<bool(QMenu &spelling, const QPoint &viewportPos)>;
    void setSpellingFiller(SpellingFiller filler);

    // Shows the pop-up at a point of the editor's viewport.
    void popupAt(const QPoint &viewportPos);

    void PasteasPlainText1Click();
    void PasteSpecial1Click();
    void SelectAll1Click();

private:
    QAction *addEditorCommand(const QString &caption, const QString &name, const QString &keys = {});
    void updateStates();

    TAppForm &form;
    QMenu *spelling = nullptr;
    SpellingFiller fillSpelling;
};

} // namespace bw
