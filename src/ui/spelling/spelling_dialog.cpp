/*
 * Runs a SpellingPass over the editor's document, starting at the caret, and shows each word the
 * pass stops at. The word is selected in the editor, its sentence is shown with the word in red,
 * and the checker's suggestions are listed. Every button handler ends in advance(), which asks the
 * pass for the next word; when there is none, advance() reports completion and closes the dialog,
 * which deletes itself. Correctness comes from LiveSpelling's verdicts when one is given,
 * otherwise from the checker. `word` and `selection` hold the current stop, so Change edits the
 * text only while the selection still reads as that word.
 */
#include "ui/spelling/spelling_dialog.h"

#include "core/app/user_prompts.h"
#include "core/spelling/live_spelling.h"
#include "core/spelling/spell_checker.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVBoxLayout>

namespace bw {
namespace {

// The sentence of the paragraph that holds [start, end), as HTML with the word in red.
QString sentenceHtml(const QString &paragraph, int start, int end)
{
    // A position that is already a sentence boundary is kept; otherwise the nearest boundary
    // before start and after end is used. For "Hi. Teh cat." with the word at [4, 7), from stays 4
    // and to becomes 12, the paragraph's end.
    QTextBoundaryFinder sentences(QTextBoundaryFinder::Sentence, paragraph);
    sentences.setPosition(start);
    int from = sentences.isAtBoundary() ? start : int(sentences.toPreviousBoundary());
    // toPreviousBoundary() and toNextBoundary() return -1 when there is no boundary, so fall back
    // to the paragraph's ends.
    if (from < 0)
        from = 0;
    sentences.setPosition(end);
    int to = sentences.isAtBoundary() ? end : int(sentences.toNextBoundary());
    if (to < 0)
        to = int(paragraph.size());
    // Each piece is escaped on its own, so "<" or "&" in the text shows as written and cannot
    // break the markup around the word.
    return paragraph.mid(from, start - from).toHtmlEscaped() + QStringLiteral("<b><font color=\"#d00000\">") +
           paragraph.mid(start, end - start).toHtmlEscaped() + QStringLiteral("</font></b>") +
           paragraph.mid(end, to - end).toHtmlEscaped();
}

} // namespace

SpellingDialog::SpellingDialog(QTextEdit &textEditor, SpellChecker &spellChecker, LiveSpelling *liveSpelling,
                               UserPrompts &userPrompts, QWidget *parent)
    : QDialog(parent), editor(textEditor), checker(spellChecker), live(liveSpelling), prompts(userPrompts)
{
    setObjectName(QStringLiteral("SpellingDialog"));
    setWindowTitle(QStringLiteral("Spelling"));
    // close() then deletes the dialog, so code after close() must not rely on the object outliving
    // the current event.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Not in dictionary:"), this), 0, 0);
    sentenceView = new QTextBrowser(this);
    sentenceView->setObjectName(QStringLiteral("NotInDictionary"));
    sentenceView->setFixedHeight(sentenceView->fontMetrics().lineSpacing() * 4);
    layout->addWidget(sentenceView, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Change to:"), this), 2, 0);
    changeTo = new QLineEdit(this);
    changeTo->setObjectName(QStringLiteral("ChangeTo"));
    layout->addWidget(changeTo, 3, 0);
    layout->addWidget(new QLabel(QStringLiteral("Suggestions:"), this), 4, 0);
    suggestionList = new QListWidget(this);
    suggestionList->setObjectName(QStringLiteral("Suggestions"));
    layout->addWidget(suggestionList, 5, 0);

    auto *buttons = new QVBoxLayout();
    auto makeButton = [&](const QString &caption) {
        auto *button = new QPushButton(caption, this);
        // With auto-default off, a focused button does not take over Enter; Enter always goes to
        // Change, the default set below.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    ignoreButton = makeButton(QStringLiteral("Ignore"));
    ignoreAllButton = makeButton(QStringLiteral("Ignore All"));
    addButton = makeButton(QStringLiteral("Add to Dictionary"));
    buttons->addSpacing(8);
    changeButton = makeButton(QStringLiteral("Change"));
    changeAllButton = makeButton(QStringLiteral("Change All"));
    buttons->addStretch(1);
    closeButton = makeButton(QStringLiteral("Close"));
    layout->addLayout(buttons, 1, 1, 5, 1);
    changeButton->setDefault(true);

    // Ignore All and Add to Dictionary stay disabled for a checker that cannot keep such words.
    ignoreAllButton->setEnabled(checker.canIgnoreWords());
    addButton->setEnabled(checker.canAddWords());
    connect(ignoreButton, &QPushButton::clicked, this, &SpellingDialog::advance);
    connect(ignoreAllButton, &QPushButton::clicked, this, [this] { accept(false); });
    connect(addButton, &QPushButton::clicked, this, [this] { accept(true); });
    connect(changeButton, &QPushButton::clicked, this, &SpellingDialog::change);
    connect(changeAllButton, &QPushButton::clicked, this, &SpellingDialog::changeAll);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // Choosing a suggestion copies it into "Change to"; a double click also applies it.
    connect(suggestionList, &QListWidget::currentTextChanged, changeTo, &QLineEdit::setText);
    connect(suggestionList, &QListWidget::itemDoubleClicked, this, &SpellingDialog::change);
    // An empty "Change to" disables both Change buttons, so a word is never replaced by nothing.
    connect(changeTo, &QLineEdit::textChanged, this, [this](const QString &text) {
        changeButton->setEnabled(!text.isEmpty());
        changeAllButton->setEnabled(!text.isEmpty());
    });
}

SpellingDialog::~SpellingDialog() = default;

void SpellingDialog::start()
{
    // LiveSpelling's verdicts are used when present, so the dialog and the live marks judge words
    // alike.
    SpellingPass::Verdict verdict;
    if (live)
        verdict = [this](const QString &candidate) { return live->verdicts().isCorrect(candidate); };
    else
        verdict = [this](const QString &candidate) { return checker.isCorrect(candidate); };
    pass = std::make_unique<SpellingPass>(*editor.document(), editor.textCursor().position(), verdict);
    advance();
    // When the first advance() finds nothing, it has already reported and closed. Deletion on
    // close happens later, so `pass` can still be read here. open() shows the dialog window-modal
    // and returns at once.
    if (!pass->isComplete())
        open();
}

void SpellingDialog::advance()
{
    const std::optional<QTextCursor> found = pass->next();
    if (!found) {
        // Clearing the word makes a late Ignore All or Add do nothing. The dialog is hidden before
        // the message so the message does not sit over it.
        word.clear();
        hide();
        prompts.showMessage(QStringLiteral("The spelling check is complete."), DialogType::Information,
                            QStringLiteral("Spelling"));
        close();
        return;
    }
    showWord(*found);
}

void SpellingDialog::showWord(const QTextCursor &found)
{
    selection = found;
    word = found.selectedText();
    editor.setTextCursor(found);
    editor.ensureCursorVisible();
    const QTextBlock block = found.block();
    // Selection positions count from the document's start, while the sentence needs paragraph
    // offsets: a block at 100 with the word at 104–107 gives 4 and 7.
    sentenceView->setHtml(sentenceHtml(block.text(), found.selectionStart() - block.position(),
                                       found.selectionEnd() - block.position()));
    suggestionList->clear();
    const QStringList suggestions = checker.suggestions(word);
    suggestionList->addItems(suggestions);
    // With no suggestions the box holds the word itself; Change then only moves on, since change()
    // skips a text equal to the word.
    if (suggestions.isEmpty())
        changeTo->setText(word);
    else
        suggestionList->setCurrentRow(0);
    changeTo->setFocus();
}

bool SpellingDialog::wordStillThere() const
{
    // The stored cursor follows later edits, so if the user changed the text, its selection may no
    // longer read as the word.
    return !word.isEmpty() && selection.selectedText() == word;
}

void SpellingDialog::change()
{
    if (wordStillThere() && changeTo->text() != word) {
        QTextCursor cursor = selection;
        // charFormat() gives the format of the character before the position, here the word's
        // first letter, which the new text takes.
        cursor.setPosition(selection.selectionStart() + 1);
        const QTextCharFormat format = cursor.charFormat();
        cursor.setPosition(selection.selectionStart());
        cursor.setPosition(selection.selectionEnd(), QTextCursor::KeepAnchor);
        // The edit block makes the replacement a single undo step.
        cursor.beginEditBlock();
        cursor.insertText(changeTo->text(), format);
        cursor.endEditBlock();
        editor.setTextCursor(cursor);
    }
    advance();
}

void SpellingDialog::changeAll()
{
    // Unlike Change, this does not need the current selection to still hold the word.
    if (!word.isEmpty() && changeTo->text() != word)
        SpellingPass::changeAll(*editor.document(), word, changeTo->text());
    advance();
}

void SpellingDialog::accept(bool addToDictionary)
{
    // After the walk ends, the word is empty and the buttons do nothing.
    if (word.isEmpty())
        return;
    if (addToDictionary)
        checker.addToPersonalWordList(word);
    else
        checker.ignoreForSession(word);
    if (live)
        live->wordAccepted(word);
    advance();
}

} // namespace bw
