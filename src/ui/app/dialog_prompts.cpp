#include "app/dialog_prompts.h"

#include "app/question_buttons.h"
#include "app/question_dialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>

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
    return QMessageBox::NoIcon;
}

// A file dialog set up the same way for opening and saving. `filter` may hold several
// filters separated by ";;". The dialog can be resized; Qt's file dialog has no
// "open read-only" box to hide.
void prepareFileDialog(QFileDialog &dialog, const QString &folder, const QString &filter)
{
    if (!filter.isEmpty())
        dialog.setNameFilters(filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.setSizeGripEnabled(true);
}

} // namespace

DialogPrompts::DialogPrompts(QWidget *parent) : parent(parent) {}

void DialogPrompts::setParentWidget(QWidget *newParent)
{
    parent = newParent;
}

int DialogPrompts::askWithButtons(const QString &message, DialogType type, int buttons,
                                  const QString &caption, const QStringList &buttonCaptions)
{
    QuestionDialog dialog(message, type, buttons, caption, buttonCaptions, parent);
    return dialog.exec();
}

void DialogPrompts::showMessage(const QString &message, DialogType type, const QString &caption)
{
    QMessageBox box(messageIcon(type), caption, messageWithLineBreaks(message), QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString DialogPrompts::openFileName(const QString &caption, const QString &folder,
                                    const QString &filter)
{
    QFileDialog dialog(parent, caption);
    prepareFileDialog(dialog, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QStringList DialogPrompts::openFileNames(const QString &caption, const QString &folder,
                                         const QString &filter)
{
    QFileDialog dialog(parent, caption);
    prepareFileDialog(dialog, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString DialogPrompts::saveFileName(const QString &caption, const QString &suggestedPath,
                                    const QString &filter, const QString &defaultSuffix)
{
    const QFileInfo suggested(suggestedPath);
    const bool namesFolder = suggestedPath.isEmpty() || suggested.isDir();
    QFileDialog dialog(parent, caption);
    prepareFileDialog(dialog, namesFolder ? suggestedPath : suggested.absolutePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Choosing a file that exists asks before it is overwritten.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    QString suffix = defaultSuffix;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!namesFolder)
        dialog.selectFile(suggested.fileName());
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString DialogPrompts::folderName(const QString &caption, const QString &folder)
{
    QFileDialog dialog(parent, caption, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setSizeGripEnabled(true);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

std::optional<QFont> DialogPrompts::chooseFont(const QFont &initial, const QString &caption)
{
    QFontDialog dialog(initial, parent);
    dialog.setWindowTitle(caption);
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

} // namespace bw
