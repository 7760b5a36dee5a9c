/*
 * Implements Entry > Print. connectCommands wires the RVAPrint1 action and keeps it enabled
 * together with the note panel. RVAPrint1Execute runs the printer setup and then prints the
 * editor's document through printWithPageNumbers.
 */
#include "ui/editor/print_command.h"

#include "core/app/user_prompts.h"
#include "core/editor/page_numbered_printing.h"
#include "ui/app/app_form.h"
#include "ui/editor/enabled_with_widget.h"

#include <QAction>
#include <QPrinter>
#include <QTextEdit>

namespace bw {

PrintCommand::PrintCommand(TAppForm &owner) : QObject(&owner), form(owner) {}

void PrintCommand::connectCommands()
{
    QAction *command = form.action(QStringLiteral("RVAPrint1"));
    connect(command, &QAction::triggered, this, &PrintCommand::RVAPrint1Execute);
    // The command's enabled state follows PanelNote, so Print is unavailable while no entry is
    // shown.
    keepEnabledWithWidget(form.PanelNote, {command});
}

void PrintCommand::RVAPrint1Execute()
{
    // With no entry shown there is nothing to print.
    if (!form.PanelNote->isEnabled())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // When the setup dialog returns false, nothing is printed and no message appears.
    if (!form.prompts.setUpPrinter(printer, QStringLiteral("Print")))
        return;
    if (printWithPageNumbers(*form.RichEdit1->document(), printer))
        return;
    // The message names the output file when printing to a file, otherwise the printer. For
    // example, output to "a.pdf" gives "to the file a.pdf".
    const QString where = printer.outputFileName().isEmpty()
        ? QStringLiteral("on the printer \"%1\"").arg(printer.printerName())
        : QStringLiteral("to the file %1").arg(printer.outputFileName());
    form.prompts.showMessage(QStringLiteral("The entry could not be printed %1.").arg(where),
                             DialogType::Error, form.translate(QStringLiteral("ERROR")));
}

} // namespace bw
