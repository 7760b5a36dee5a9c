/*
 * Connects Entry > "Date and Time" to typing the text from dateAndTimeText for the current moment
 * at the editor's caret.
 */
#include "ui/editor/date_and_time_command.h"

#include "ui/app/app_form.h"
#include "core/editor/date_time_text.h"

#include <QAction>
#include <QDateTime>
#include <QTextCursor>
#include <QTextEdit>

namespace bw {

DateAndTimeCommand::DateAndTimeCommand(TAppForm &owner) : QObject(&owner), form(owner) {}

void DateAndTimeCommand::connectCommand()
{
    QAction *command = form.action(QStringLiteral("DateandTime1"));
    command->setEnabled(true);
    connect(command, &QAction::triggered, this, &DateAndTimeCommand::DateandTime1Click);
}

void DateAndTimeCommand::DateandTime1Click()
{
    // Both checks must pass: the note panel is enabled and the editor has the focus.
    if (!form.PanelNote->isEnabled() || !form.RichEdit1->hasFocus())
        return;
    QTextCursor caret = form.RichEdit1->textCursor();
    caret.insertText(dateAndTimeText(QDateTime::currentDateTime()));
    // Setting the cursor back leaves the caret after the inserted text.
    form.RichEdit1->setTextCursor(caret);
}

} // namespace bw
