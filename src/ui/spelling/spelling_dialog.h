#pragma once

#include "core/spelling/spelling_pass.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QTextEdit;

namespace bw {

class LiveSpelling;
class SpellChecker;
class UserPrompts;

// The spelling dialog: walks the editor's text from the caret to the end and once
// round from the start, stopping at each misspelled word with its sentence and the
// checker's suggestions. Changes are made in the editor, each as one undoable step.
// When the walk is done it closes and says so.
class SpellingDialog : public QDialog
{
    Q_OBJECT
public:
    SpellingDialog(QTextEdit &editor, SpellChecker &checker, LiveSpelling *live, UserPrompts &prompts,
                   QWidget *parent = nullptr);
    ~SpellingDialog() override;

    // Finds the first word and shows the dialog (window-modal), or only says the
    // check is complete when there is none.
    void start();

    // The word the dialog stopped at ("" when none).
    QString currentWord() const { return word; }

    QPushButton *changeButton = nullptr;
    QPushButton *changeAllButton = nullptr;
    QPushButton *ignoreButton = nullptr;
    QPushButton *ignoreAllButton = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *closeButton = nullptr;
    QLineEdit *changeTo = nullptr;
    QListWidget *suggestionList = nullptr;
    QTextBrowser *sentenceView = nullptr;

private:
    void advance();
    void showWord(const QTextCursor &found);
    void change();
    void changeAll();
    void accept(bool addToDictionary);
    bool wordStillThere() const;

    QTextEdit &editor;
    SpellChecker &checker;
    LiveSpelling *live;
    UserPrompts &prompts;
    std::unique_ptr<SpellingPass> pass;
    QTextCursor selection;
    QString word;
};

} // namespace bw
