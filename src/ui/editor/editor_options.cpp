#include "ui/editor/editor_options.h"

#include "ui/app/app_form.h"
#include "core/app/settings_keys.h"
#include "core/app/user_prompts.h"
#include "core/editor/default_font_settings.h"
#include "ui/editor/background_commands.h"
#include "ui/editor/entry_selection.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QTreeView>

namespace bw {

EditorOptions::EditorOptions(TAppForm &owner)
    : QObject(&owner), form(owner), textFont(owner.RichEdit1->document()->defaultFont())
{
}

void EditorOptions::connectCommands()
{
    for (const char *name : {"ChangeDefaultFontSettings1", "ChangeTreeFont1"})
        form.action(QString::fromLatin1(name))->setEnabled(true);
    connect(form.action(QStringLiteral("ChangeDefaultFontSettings1")), &QAction::triggered, this,
            &EditorOptions::ChangeDefaultFontSettings1Click);
    connect(form.action(QStringLiteral("ChangeTreeFont1")), &QAction::triggered, this,
            &EditorOptions::ChangeTreeFont1Click);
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
    form.flushSettings();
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
    form.flushSettings();
}

void EditorOptions::WordWrap1Click()
{
    const bool on = isChecked("WordWrap1");
    form.RichEdit1->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    form.RichEdit1->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOn);
    writeBool(form.SettingsIni, keys::WordWrap, on);
    form.flushSettings();
}

void EditorOptions::LoadDefaultFontSettings()
{
    // Reading stops at a value it cannot convert; everything read before it is applied,
    // as start-up and the new entry must go on either way.
    const DefaultFontSettings settings = readDefaultFontSettings(form.SettingsIni);
    if (settings.text.color)
        textColor = settings.text.color;
    applyBackground(settings);
    settings.text.applyTo(textFont);
    // Giving the editor its normal text touches the document; that is no edit.
    form.entrySelection->withChangeNotificationDetached([this] { applyNormalTextStyle(); });
    showCurrentFontInPickers();
    applyTreeFont(settings.tree);
    if (settings.error)
        form.prompts.showMessage(settings.error->message(), DialogType::Error,
                                 form.translate(QStringLiteral("ERROR")));
}

void EditorOptions::applyBackground(const DefaultFontSettings &settings)
{
    form.backgroundCommands->applySettings(settings);
}

// The editor's normal text is the document's default font (which the document of every
// entry loaded later inherits) and, in an empty editor, the format the first typed
// characters get: the block's format, which the caret takes wherever it is put, and the
// caret's own.
void EditorOptions::applyNormalTextStyle()
{
    QTextDocument *document = form.RichEdit1->document();
    document->setDefaultFont(textFont);
    if (!document->isEmpty())
        return;
    const QTextCharFormat format = normalTextFormat();
    // An empty editor has nothing to undo, and restyling it should not become a step.
    document->setUndoRedoEnabled(false);
    QTextCursor(document).setBlockCharFormat(format);
    document->setUndoRedoEnabled(true);
    form.RichEdit1->setCurrentCharFormat(format);
}

QTextCharFormat EditorOptions::normalTextFormat() const
{
    QTextCharFormat format;
    format.setFontFamilies({textFont.family()});
    if (textFont.pointSizeF() > 0)
        format.setFontPointSize(textFont.pointSizeF());
    format.setFontWeight(textFont.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(textFont.italic());
    format.setFontUnderline(textFont.underline());
    format.setFontStrikeOut(textFont.strikeOut());
    if (textColor)
        format.setForeground(*textColor);
    return format;
}

QColor EditorOptions::defaultTextColor() const
{
    return textColor.value_or(form.RichEdit1->palette().color(QPalette::Text));
}

void EditorOptions::showCurrentFontInPickers()
{
    const QFont font = form.RichEdit1->currentCharFormat().font().resolve(
        form.RichEdit1->document()->defaultFont());
    form.RVFontComboBox1->setCurrentFont(font);
    form.RVFontSizeComboBox1->setEditText(QString::number(font.pointSizeF()));
}

void EditorOptions::applyTreeFont(const FontChange &change)
{
    // Untouched keys leave the outline's own font exactly as it was, not merely equal.
    if (change.family || change.pointSize || change.styleBits) {
        QFont font = form.TreeView1->font();
        change.applyTo(font);
        form.TreeView1->setFont(font);
    }
    if (change.color)
        setTreeTextColor(*change.color);
}

void EditorOptions::setTreeTextColor(const QColor &color)
{
    // Entries greyed out by a search are drawn with the disabled colours, which keep the
    // style's grey so that they still stand apart from the matches.
    QPalette palette = form.TreeView1->palette();
    palette.setColor(QPalette::Active, QPalette::Text, color);
    palette.setColor(QPalette::Inactive, QPalette::Text, color);
    form.TreeView1->setPalette(palette);
}

std::optional<std::pair<QFont, QColor>>
EditorOptions::chooseFontAndColor(const QFont &font, const QColor &color, const QString &what)
{
    const std::optional<QFont> chosen =
        form.prompts.chooseFont(font, what + QStringLiteral(" Font"));
    if (!chosen)
        return std::nullopt;
    const std::optional<QColor> chosenColor =
        form.prompts.chooseColor(color, what + QStringLiteral(" Color"));
    return std::pair{*chosen, chosenColor.value_or(color)};
}

void EditorOptions::ChangeDefaultFontSettings1Click()
{
    const auto chosen =
        chooseFontAndColor(textFont, defaultTextColor(), QStringLiteral("Default Text"));
    if (!chosen)
        return;
    // Only the font in memory changes: the text being edited keeps its formatting, and
    // new text follows when the next new entry applies the default font.
    textFont = chosen->first;
    textColor = chosen->second;
    writeDefaultFont(form.SettingsIni, chosen->first, chosen->second);
    form.flushSettings();
}

void EditorOptions::ChangeTreeFont1Click()
{
    const auto chosen =
        chooseFontAndColor(form.TreeView1->font(), form.TreeView1->palette().color(QPalette::Text),
                           QStringLiteral("Tree"));
    if (!chosen)
        return;
    form.TreeView1->setFont(chosen->first);
    setTreeTextColor(chosen->second);
    writeTreeFont(form.SettingsIni, chosen->first, chosen->second);
    form.flushSettings();
}

void EditorOptions::applyStoredTabSetting()
{
    const bool on = readBool(form.SettingsIni, keys::AllowTabCharacters);
    form.action(QStringLiteral("AllowTabCharacters1"))->setChecked(on);
    form.RichEdit1->setTabChangesFocus(!on);
}

} // namespace bw
