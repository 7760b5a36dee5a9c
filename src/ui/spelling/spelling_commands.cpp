#include "ui/spelling/spelling_commands.h"

#include "ui/editor/editor_popup_menu.h"

#include "core/app/settings_keys.h"
#include "core/spelling/live_spelling.h"
#include "core/spelling/spell_checker.h"
#include "ui/app/app_form.h"
#include "ui/spelling/spelling_dialog.h"
#include "ui/spelling/spelling_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTextEdit>

namespace bw {
namespace {

// A caption as it is stored: without the marks ("&") that underline a shortcut letter.
QString withoutAcceleratorMarks(const QString &caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                plain += caption[++i];
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

} // namespace

SpellingCommands::SpellingCommands(TAppForm &owner, std::unique_ptr<SpellChecker> spellChecker)
    : QObject(&owner), form(owner), checker(std::move(spellChecker))
{
}

SpellingCommands::~SpellingCommands() = default;

void SpellingCommands::SetUpSpellingMenus()
{
    QAction *check = form.action(QStringLiteral("actSpellingCheck"));
    dictionary = form.findChild<QMenu *>(QStringLiteral("mitSpellingCheckLanguage"));
    const bool available = checker->isAvailable();
    check->setEnabled(available);
    dictionary->setEnabled(available);
    connect(check, &QAction::triggered, this, &SpellingCommands::actSpellingCheckClick);

    languages = new QActionGroup(this);
    languages->setExclusive(true);
    const QStringList names = checker->languageNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Captions are shown as written: an "&" in a name is not a shortcut mark.
        auto *item = new QAction(QString(names[i]).replace(QLatin1Char('&'), QStringLiteral("&&")), dictionary);
        item->setCheckable(true);
        item->setChecked(i == checker->languageIndex());
        languages->addAction(item);
        dictionary->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { SpellingLanguageClick(item); });
    }

    if (!available)
        return;
    live = new LiveSpelling(*checker, this);
    live->attach(form.RichEdit1->document());
    popupPart = new SpellingMenu(*form.RichEdit1, *checker, *live, this);
    // The editor's pop-up holds the "Spelling" submenu and asks, as it opens, whether
    // the word clicked gives it anything to show.
    spellingSubmenu = form.editorPopupMenu->spellingMenu();
    form.editorPopupMenu->setSpellingFiller([this](QMenu &spelling, const QPoint &where) {
        moveCaretToClickedWord(where);
        return popupPart->fill(spelling, form.RichEdit1->textCursor().position());
    });
}

void SpellingCommands::applyStoredLanguage()
{
    const QString stored = readText(form.SettingsIni, keys::SpellingLanguage);
    for (QAction *item : dictionary->actions()) {
        if (withoutAcceleratorMarks(item->text()) == stored) {
            item->setChecked(true);
            return;
        }
    }
}

void SpellingCommands::SpellCheckSeciliDil()
{
    if (!dictionary)
        return;
    for (QAction *item : dictionary->actions()) {
        if (item->isChecked()) {
            SpellingLanguageClick(item);
            return;
        }
    }
}

void SpellingCommands::SpellingLanguageClick(QAction *item)
{
    const QList<QAction *> items = dictionary->actions();
    const int before = checker->languageIndex();
    if (before >= 0 && before < items.size())
        items[before]->setChecked(false);
    checker->setLanguageIndex(int(items.indexOf(item)));
    const int now = checker->languageIndex();
    if (now >= 0 && now < items.size())
        items[now]->setChecked(true);

    if (live) {
        if (now != before)
            live->recheckAll();
        else
            live->attach(form.RichEdit1->document());
    }

    // Written only when it changes: applying the language again after each entry load
    // would otherwise rewrite the settings file every time an entry is shown.
    if (now < 0 || now >= items.size())
        return;
    const QString caption = withoutAcceleratorMarks(items[now]->text());
    if (hasKey(form.SettingsIni, keys::SpellingLanguage) && readText(form.SettingsIni, keys::SpellingLanguage) == caption)
        return;
    writeText(form.SettingsIni, keys::SpellingLanguage, caption);
    form.flushSettings();
}

void SpellingCommands::actSpellingCheckClick()
{
    if (!checker->isAvailable())
        return;
    auto *dialog = new SpellingDialog(*form.RichEdit1, *checker, live, form.prompts, &form);
    dialog->start();
}

void SpellingCommands::moveCaretToClickedWord(const QPoint &where)
{
    QTextEdit *editor = form.RichEdit1;
    // A right click moves the caret to the word clicked, unless it lands in the
    // selection, whose commands (Cut, Copy) the menu then offers.
    const QTextCursor clicked = editor->cursorForPosition(where);
    const QTextCursor caret = editor->textCursor();
    const bool inSelection = caret.hasSelection() && clicked.position() >= caret.selectionStart() &&
                             clicked.position() <= caret.selectionEnd();
    if (!inSelection)
        editor->setTextCursor(clicked);
}

} // namespace bw
