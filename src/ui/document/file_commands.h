#pragma once

#include <QObject>
#include <QString>

namespace bw {

class TAppForm;

// New, Load..., Save and Save As..., and the routines behind them that the auto-save,
// the change monitor, the start-up step and dropped files use too.
class FileCommands : public QObject
{
    Q_OBJECT
public:
    explicit FileCommands(TAppForm &form);

    void connectCommands();

    // How a save ended; a cancelled Save As dialog is not a failure.
    enum class SaveOutcome { Saved, Cancelled, Failed };

    void New1Click();
    void Load1Click();
    void Save1Click();
    // Save, with failures shown in a box only when `quiet` is false.
    SaveOutcome save(bool quiet);
    void SaveAs1Click();
    SaveOutcome saveAs();

    // False when the user cancelled, or chose to save and the save did not succeed.
    bool AskSaveChanges();
    void OpenDocument(const QString &path);
    // Opens a document the user chose (Load..., a drop, the command line) and shows its
    // first entry, so that the editor always belongs to an entry.
    void openAndShowFirstEntry(const QString &path);
    // True when the document was written. With `quiet`, a failure is not shown in a box
    // (the auto-save reports a streak of failures once).
    bool SaveDocument(const QString &path, bool quiet = false);
    void ReadLastModifiedDate();
    bool ConfirmFileSave(const QString &fileName);

    // The document's file name, " - " and the application title; the title alone
    // without a file.
    void updateCaption();

    // Where the Load dialog starts: the last file chosen there or saved with Save As.
    QString lastDialogFile;

private:
    bool openWithBothReaders(const QString &path, QString &failure);
    // Empty when the copy was made or its failure was shown.
    QString makeBackupCopy(const QString &path, bool quiet);

    TAppForm &form;
};

} // namespace bw
