#include "editor/editor_options.h"

#include "app/app_form.h"
#include "app/settings_keys.h"

#include <QAction>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

namespace bw {

EditorOptions::EditorOptions(TAppForm &owner) : QObject(&owner), form(owner) {}

void EditorOptions::connectCommands()
{
    connect(form.action(QStringLiteral("AllowTabCharacters1")), &QAction::triggered, this,
            &EditorOptions::AllowTabCharacters1Click);
    connect(form.action(QStringLiteral("DisplaySpecialChars1")), &QAction::triggered, this,
            &EditorOptions::DisplaySpecialChars1Click);
    connect(form.action(QStringLiteral("WordWrap1")), &QAction::triggered, this,
            &EditorOptions::WordWrap1Click);
}

// A check item flips its own mark before it reports the click; the new mark is the
// switch's new state.
bool EditorOptions::isChecked(const char *actionName) const
{
    return form.action(QString::fromLatin1(actionName))->isChecked();
}

void EditorOptions::AllowTabCharacters1Click()
{
    const bool on = isChecked("AllowTabCharacters1");
    form.RichEdit1->setTabChangesFocus(!on);
    writeBool(form.SettingsIni, keys::AllowTabCharacters, on);
    form.SettingsIni.flush();
}

void EditorOptions::DisplaySpecialChars1Click()
{
    const bool on = isChecked("DisplaySpecialChars1");
    QTextOption option = form.RichEdit1->document()->defaultTextOption();
    QTextOption::Flags flags = option.flags();
    flags.setFlag(QTextOption::ShowTabsAndSpaces, on);
    flags.setFlag(QTextOption::ShowLineAndParagraphSeparators, on);
    flags.setFlag(QTextOption::ShowDocumentTerminator, on);
    option.setFlags(flags);
    form.RichEdit1->document()->setDefaultTextOption(option);
    writeBool(form.SettingsIni, keys::DisplaySpecialChars, on);
    form.SettingsIni.flush();
}

void EditorOptions::WordWrap1Click()
{
    const bool on = isChecked("WordWrap1");
    form.RichEdit1->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    form.RichEdit1->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOn);
    writeBool(form.SettingsIni, keys::WordWrap, on);
    form.SettingsIni.flush();
}

void EditorOptions::applyStoredTabSetting()
{
    const bool on = readBool(form.SettingsIni, keys::AllowTabCharacters);
    form.action(QStringLiteral("AllowTabCharacters1"))->setChecked(on);
    form.RichEdit1->setTabChangesFocus(!on);
}

} // namespace bw
