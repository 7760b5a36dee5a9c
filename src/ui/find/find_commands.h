#pragma once

#include "core/editor/text_search.h"

#include <QObject>
#include <QPointer>

namespace bw {

class FindDialog;
class TAppForm;

// Entry > "Find..." (Ctrl+F), "Find Next" (F3) and "Replace..." (Ctrl+H) over the
// editor. One find dialog serves both commands; it stays open beside the window and
// remembers what it looked for last, which F3 repeats even after the dialog is closed.
class FindCommands : public QObject
{
    Q_OBJECT
public:
    explicit FindCommands(TAppForm &form);

    void connectCommands();

    void RVAFind1Execute();
    void RVAFindNext1Execute();
    void RVAReplace1Execute();

    // The dialog while it exists (open or hidden), else null.
    FindDialog *dialog() const;

private:
    void showDialog(int mode);
    // Selects the next match in the editor; says "Nothing found" when there is none.
    bool findNext(const TextSearch &search);
    void replace();
    void replaceAll();
    void report(const QString &text);
    bool editorAvailable() const;

    TAppForm &form;
    QPointer<FindDialog> findDialog;
    TextSearch lastSearch;
};

} // namespace bw
