#pragma once

#include <QObject>
#include <QString>

namespace bw {

class TAppForm;

// The export commands of the Entry menu, the outline's pop-up menu and File > Export
// All: one entry to a file chosen in a save dialog, or every entry into a chosen folder.
class ExportCommands : public QObject
{
    Q_OBJECT
public:
    explicit ExportCommands(TAppForm &form);

    void connectCommands();

    // Entry > Export: the editor's document as RTF, DOCX or UTF-8 text.
    void Export1Click();
    void ExporttoDOCX1Click();
    void ExporttoTXT2Click();

    // One entry through a save dialog proposing its title ("docx", "html", "rtf", any
    // other word meaning text).
    void ChooseFile(const QString &uzanti);
    // Every entry into a folder picked in a folder chooser.
    void ChooseFolder(const QString &uzanti);
    // Writes the entry at display position `Kacinci`: DOCX and HTML as the editor shows
    // it, RTF and text from its stored body.
    void ExportToFile(const QString &Dosyaadi, const QString &Uzanti, int Kacinci);
    void ExportToFolder(const QString &Klasor, const QString &Uzanti);

    // The folder chosen last in the folder chooser; forgotten when the program ends.
    QString LastExportFolder;

    // How long Export All works before it shows its progress (tests shorten it).
    int progressDelayMs = 1000;

signals:
    // The progress dialog of Export All was just shown (for tests).
    void progressShown();

private:
    // The save dialog for `uzanti`, starting from `proposedPath`; empty when cancelled.
    QString askSavePath(const QString &uzanti, const QString &proposedPath);
    // Entry > Export's common steps: the editor's document in `format` to a chosen file.
    void exportEditor(const QString &uzanti);
    void announce(const QString &path);
    void reportFailure(const QString &message, const QString &reason);

    TAppForm &form;
    // Where the save dialog was last left: its folder and file name.
    QString lastSavePath;
};

} // namespace bw
