/*
 * Implements DialogPrompts by running modal Qt dialogs, each on the stack and parented to a widget
 * that can be swapped later. Every method blocks until the user closes its dialog, and a cancel
 * comes back as an empty string, an empty list, false or an empty optional. The three file-name
 * prompts share prepareFileDialog for filters, the start folder, the proposed file and the default
 * suffix. Questions go to QuestionDialog, list choices to ChoiceDialog, and plain messages to a
 * QMessageBox whose icon is mapped from the DialogType.
 */
#include "ui/app/dialog_prompts.h"

#include "core/app/question_buttons.h"
#include "ui/app/choice_dialog.h"
#include "ui/app/question_dialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace bw {
namespace {

QMessageBox::Icon messageIcon(DialogType type)
{
    switch (type) {
    case DialogType::Warning:
        return QMessageBox::Warning;
    case DialogType::Error:
        return QMessageBox::Critical;
    case DialogType::Information:
        return QMessageBox::Information;
    case DialogType::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the four enumerators, which then shows no icon.
    return QMessageBox::NoIcon;
}

// A file dialog set up the same way for opening and saving. `filter` may hold several
// filters separated by ";;". The dialog can be resized; Qt's file dialog has no
// "open read-only" box to hide.
// `suggestedPath` names a folder to start in, or a file: then the dialog starts in the
// file's folder with the file proposed.
void prepareFileDialog(QFileDialog &dialog, const QString &suggestedPath, const QString &filter,
                       const QString &defaultSuffix)
{
    if (!filter.isEmpty())
        dialog.setNameFilters(filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    const QFileInfo suggested(suggestedPath);
    // An empty path counts as a folder, so the dialog keeps its own start folder and proposes no
    // file. isDir is false for a folder that does not exist, so such a path is handled as a file
    // name.
    const bool namesFolder = suggestedPath.isEmpty() || suggested.isDir();
    if (!suggestedPath.isEmpty())
        dialog.setDirectory(namesFolder ? suggestedPath : suggested.absolutePath());
    // For "/home/u/notes.txt" the dialog opens in "/home/u" with "notes.txt" proposed.
    if (!namesFolder)
        dialog.selectFile(suggested.fileName());
    QString suffix = defaultSuffix;
    // ".txt" becomes "txt"; an empty suffix means none is appended.
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    dialog.setSizeGripEnabled(true);
}

} // namespace

DialogPrompts::DialogPrompts(QWidget *parent) : parent(parent) {}

void DialogPrompts::setParentWidget(QWidget *newParent)
{
    // Affects only dialogs opened after the call.
    parent = newParent;
}

int DialogPrompts::askWithButtons(const QString &message, DialogType type, int buttons,
                                  const QString &caption, const QStringList &buttonCaptions)
{
    QuestionDialog dialog(message, type, buttons, caption, buttonCaptions, parent);
    // The exec result is passed back unchanged; its meaning is settled by QuestionDialog.
    return dialog.exec();
}

void DialogPrompts::showMessage(const QString &message, DialogType type, const QString &caption)
{
    QMessageBox box(messageIcon(type), caption, messageWithLineBreaks(message), QMessageBox::Ok,
                    parent);
    // Plain text keeps characters in the message that look like markup from being read as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString DialogPrompts::openFileName(const QString &caption, const QString &suggestedPath,
                                    const QString &filter, const QString &defaultSuffix,
                                    bool mustExist)
{
    QFileDialog dialog(parent, caption);
    prepareFileDialog(dialog, suggestedPath, filter, defaultSuffix);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // With mustExist false the user may type the name of a file that does not exist yet.
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // value(0) yields an empty string when nothing is selected, the same answer as a cancel.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QStringList DialogPrompts::openFileNames(const QString &caption, const QString &folder,
                                         const QString &filter)
{
    QFileDialog dialog(parent, caption);
    prepareFileDialog(dialog, folder, filter, QString());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString DialogPrompts::saveFileName(const QString &caption, const QString &suggestedPath,
                                    const QString &filter, const QString &defaultSuffix,
                                    bool confirmOverwrite)
{
    QFileDialog dialog(parent, caption);
    prepareFileDialog(dialog, suggestedPath, filter, defaultSuffix);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The option is the inverse of the flag, so true leaves Qt's overwrite question on.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString DialogPrompts::folderName(const QString &caption, const QString &folder)
{
    // The folder prompt skips prepareFileDialog; it has no filter or suffix and starts in
    // `folder`.
    QFileDialog dialog(parent, caption, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
    dialog.setSizeGripEnabled(true);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

std::optional<QFont> DialogPrompts::chooseFont(const QFont &initial, const QString &caption)
{
    QFontDialog dialog(initial, parent);
    dialog.setWindowTitle(caption);
    // A cancel gives an empty optional rather than the initial font, so callers can tell the two
    // apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

std::optional<QColor> DialogPrompts::chooseColor(const QColor &initial, const QString &caption)
{
    QColorDialog dialog(initial, parent);
    dialog.setWindowTitle(caption);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<int> DialogPrompts::chooseItem(const QString &caption, const QString &label,
                                             const QStringList &items)
{
    ChoiceDialog dialog(caption, label, items, parent);
    // OK is disabled for an empty list, so an accepted dialog always had items to choose from.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenIndex();
}

bool DialogPrompts::setUpPrinter(QPrinter &printer, const QString &caption)
{
    // The dialog writes the user's choices straight into `printer`; true only when the user
    // accepted.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(caption);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace bw
