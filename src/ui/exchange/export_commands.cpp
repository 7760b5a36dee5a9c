/*
 * Turns the export menu actions into file writes. The single-file commands get a path from
 * askSavePath, which keeps the chosen path in lastSavePath for the next dialog. ChooseFile passes
 * the entry's display position to ExportToFile, which picks the byte source by format.
 * ExportToFolder first writes the editor back into its entry, then has exportToFolder write every
 * entry while a progress dialog, created only when needed, offers Cancel. Failures end in
 * reportFailure's error dialog, and completed file and folder exports end in announce.
 */
#include "ui/exchange/export_commands.h"

#include "core/app/user_prompts.h"
#include "core/document/outline.h"
#include "core/exchange/entry_export.h"
#include "core/exchange/export_file_name.h"
#include "core/exchange/export_format.h"
#include "core/exchange/folder_export.h"
#include "ui/app/app_form.h"
#include "ui/editor/entry_selection.h"
#include "ui/exchange/file_filters.h"
#include "ui/outline/outline_commands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTextEdit>

#include <memory>

namespace bw {

ExportCommands::ExportCommands(TAppForm &owner) : QObject(&owner), form(owner) {}

void ExportCommands::connectCommands()
{
    // Each action is enabled and connected. `handler` may be a member-function pointer or a
    // lambda, since connect accepts both.
    auto wire = [this](const char *name, auto handler) {
        QAction *command = form.action(QString::fromLatin1(name));
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, handler);
    };
    wire("ExporttoDOCX1", &ExportCommands::ExporttoDOCX1Click);
    wire("ExporttoHTML3", [this] { ChooseFile(QStringLiteral("html")); });
    wire("Export1", &ExportCommands::Export1Click);
    wire("ExporttoTXT2", &ExportCommands::ExporttoTXT2Click);
    wire("ExporttoDOCX3", [this] { ChooseFile(QStringLiteral("docx")); });
    wire("ExporttoHTML2", [this] { ChooseFile(QStringLiteral("html")); });
    wire("ExporttoRTF2", [this] { ChooseFile(QStringLiteral("rtf")); });
    wire("ExporttoTXT3", [this] { ChooseFile(QStringLiteral("txt")); });
    wire("ExporttoDOCX2", [this] { ChooseFolder(QStringLiteral("docx")); });
    wire("ExporttoHTML1", [this] { ChooseFolder(QStringLiteral("html")); });
    wire("ExporttoRTF1", [this] { ChooseFolder(QStringLiteral("rtf")); });
    wire("ExporttoTXT1", [this] { ChooseFolder(QStringLiteral("txt")); });
}

QString ExportCommands::askSavePath(const QString &uzanti, const QString &proposedPath)
{
    const QString path = form.prompts.saveFileName(QStringLiteral("Save As"), proposedPath,
                                                   qtFileFilter(exportFilterFor(uzanti)), uzanti);
    // A cancelled dialog leaves lastSavePath unchanged, so the next dialog opens where the last
    // chosen save left off.
    if (!path.isEmpty())
        lastSavePath = path;
    return path;
}

void ExportCommands::Export1Click() { exportEditor(QStringLiteral("rtf")); }

void ExportCommands::ExporttoDOCX1Click() { exportEditor(QStringLiteral("docx")); }

void ExportCommands::ExporttoTXT2Click() { exportEditor(QStringLiteral("txt")); }

void ExportCommands::exportEditor(const QString &uzanti)
{
    if (!form.outlineCommands->RequireSelection())
        return;
    const QString path = askSavePath(uzanti, lastSavePath);
    if (path.isEmpty())
        return;
    const ExportFormat format = exportFormatFromWord(uzanti);
    // With no selected entry the title passed on is empty.
    const QString title = form.selectedEntry() ? form.selectedEntry()->title() : QString();
    QString error;
    if (!writeExportFile(path, documentBytes(*form.RichEdit1->document(), format, title), &error))
        reportFailure(QStringLiteral("Cannot write %1").arg(path), error);
}

void ExportCommands::ChooseFile(const QString &uzanti)
{
    Entry *entry = form.selectedEntry();
    if (!entry)
        return;
    // The title proposed as the file name, in the folder the dialog was last left in.
    const QString folder =
        lastSavePath.isEmpty() ? QDir::homePath() : QFileInfo(lastSavePath).absolutePath();
    // For example, lastSavePath "/home/u/docs/a.rtf" gives the folder "/home/u/docs", and the
    // entry's title stem is joined onto it.
    const QString proposed = QDir(folder).filePath(fileNameStem(entry->title()));
    const QString path = askSavePath(uzanti, proposed);
    if (path.isEmpty())
        return;
    // The position is looked up again through entryAt, and ExportToFile returns silently if no
    // entry is there.
    ExportToFile(path, uzanti, form.outline.indexOf(entry));
}

void ExportCommands::ExportToFile(const QString &Dosyaadi, const QString &Uzanti, int Kacinci)
{
    const Entry *entry = form.outline.entryAt(Kacinci);
    if (!entry)
        return;
    const ExportFormat format = exportFormatFromWord(Uzanti);
    QByteArray bytes;
    // DOCX and HTML come from the editor's document. RTF and text come from the stored body, so
    // edits in the editor that were not written back are left out of those two formats.
    switch (format) {
    case ExportFormat::Docx:
    case ExportFormat::Html:
        // As shown, edits not yet stored included.
        bytes = documentBytes(*form.RichEdit1->document(), format, entry->title());
        break;
    case ExportFormat::Rtf:
        bytes = storedRtfBytes(*entry);
        break;
    case ExportFormat::Txt:
        bytes = storedTextBytes(*entry);
        break;
    }
    QString error;
    if (!writeExportFile(Dosyaadi, bytes, &error)) {
        reportFailure(QStringLiteral("Cannot write %1").arg(Dosyaadi), error);
        return;
    }
    announce(Dosyaadi);
}

void ExportCommands::ChooseFolder(const QString &uzanti)
{
    // The chooser starts at LastExportFolder. A cancel returns empty and keeps the old folder.
    const QString folder = form.prompts.folderName(QStringLiteral("Select folder:"), LastExportFolder);
    if (folder.isEmpty())
        return;
    LastExportFolder = folder;
    ExportToFolder(folder, uzanti);
}

void ExportCommands::ExportToFolder(const QString &Klasor, const QString &Uzanti)
{
    // The shown entry's unsaved edits are part of what is exported.
    form.entrySelection->writeBack();
    const ExportFormat format = exportFormatFromWord(Uzanti);

    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QProgressDialog> progress;
    // Returning false asks exportToFolder to stop. The dialog is created only once the export has
    // run for progressDelayMs and is still unfinished. For example, with the default of 1000 ms,
    // an export that finishes in 200 ms shows no dialog.
    auto onProgress = [&](int done, int total) {
        if (!progress && done < total && clock.elapsed() >= progressDelayMs) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("Exporting to ") + Klasor,
                                                         QStringLiteral("Cancel"), 0, total, &form);
            progress->setWindowTitle(form.app.AppTitle);
            // Window modality blocks input to the main window while processEvents runs below, so
            // the outline cannot be edited during the export.
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(0);
            // Reaching the maximum neither resets nor hides the dialog; it goes only when
            // `progress` is reset after the export.
            progress->setAutoReset(false);
            progress->setAutoClose(false);
            progress->show();
            emit progressShown();
        }
        if (!progress)
            return true;
        progress->setValue(done);
        // Handling events here lets the dialog paint itself and notice a click on Cancel between
        // files.
        QCoreApplication::processEvents();
        return !progress->wasCanceled();
    };
    const FolderExportResult result = exportToFolder(
        form.outline, Klasor, format, form.RichEdit1->document()->defaultFont(), onProgress);
    // The dialog is destroyed before any message box or status text appears.
    progress.reset();

    // A failure is reported ahead of a cancel and says how far the export got, for example "3 of
    // 10 files were written to" the folder.
    if (result.failed()) {
        reportFailure(QStringLiteral("Cannot write %1").arg(result.failedPath),
                      result.errorString +
                          QStringLiteral("\r\r%1 of %2 files were written to %3.")
                              .arg(result.written)
                              .arg(result.total)
                              .arg(Klasor));
        return;
    }
    if (result.cancelled) {
        // A cancel only writes to the status bar, with no beep.
        form.setStatusText(3, QStringLiteral("Export cancelled: %1 of %2 files written to %3")
                                  .arg(result.written)
                                  .arg(result.total)
                                  .arg(Klasor));
        return;
    }
    // The editor wrote these in the past, one entry after another; the last one stays.
    if ((format == ExportFormat::Docx || format == ExportFormat::Html) && !form.outline.isEmpty())
        form.selectEntry(form.outline.lastEntry());
    announce(Klasor);
}

void ExportCommands::announce(const QString &path)
{
    // Success is a beep plus the path in status field 3.
    QApplication::beep();
    form.setStatusText(3, QStringLiteral("Exported: ") + path);
}

void ExportCommands::reportFailure(const QString &message, const QString &reason)
{
    form.prompts.showMessage(message + QStringLiteral("\r\r") + reason, DialogType::Error,
                             form.translate(QStringLiteral("ERROR")));
}

} // namespace bw
