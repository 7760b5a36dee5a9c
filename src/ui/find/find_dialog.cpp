/*
 * Builds the find and replace dialog in code and turns its buttons and F3 into three request
 * signals; it holds no search logic itself. Whoever listens reads the fields back through search()
 * and replacement() and sends outcomes to showResult, which fills a label under the options.
 * setMode shows or hides the replace row and its two buttons, and the find field's text decides
 * whether the action buttons are enabled.
 */
#include "ui/find/find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace bw {

FindDialog::FindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog"));
    setModal(false);

    findField = new QLineEdit(this);
    findField->setObjectName(QStringLiteral("FindText"));
    // The "&" gives the label an Alt mnemonic, and setBuddy sends that key to the field the label
    // names.
    auto *findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(findField);
    replaceField = new QLineEdit(this);
    replaceField->setObjectName(QStringLiteral("ReplaceText"));
    replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    replaceLabel->setBuddy(replaceField);

    matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    matchCase->setObjectName(QStringLiteral("MatchCase"));
    wholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    wholeWord->setObjectName(QStringLiteral("WholeWord"));
    wrapAround = new QCheckBox(QStringLiteral("Wra&p around"), this);
    wrapAround->setObjectName(QStringLiteral("WrapAround"));
    // By default, searches wrap around the end of the text.
    wrapAround->setChecked(true);

    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    // Both radio buttons share the group box as parent, so Qt makes them exclusive; Down is
    // checked, so a search goes forward until the user picks Up.
    up = new QRadioButton(QStringLiteral("&Up"), direction);
    up->setObjectName(QStringLiteral("DirectionUp"));
    down = new QRadioButton(QStringLiteral("&Down"), direction);
    down->setObjectName(QStringLiteral("DirectionDown"));
    down->setChecked(true);
    auto *directionRow = new QHBoxLayout(direction);
    directionRow->addWidget(up);
    directionRow->addWidget(down);

    findNextButton = new QPushButton(QStringLiteral("&Find Next"), this);
    findNextButton->setObjectName(QStringLiteral("FindNextButton"));
    // As the default button, Find Next is what Enter presses while typing in either field.
    findNextButton->setDefault(true);
    replaceButton = new QPushButton(QStringLiteral("&Replace"), this);
    replaceButton->setObjectName(QStringLiteral("ReplaceButton"));
    replaceAllButton = new QPushButton(QStringLiteral("Replace &All"), this);
    replaceAllButton->setObjectName(QStringLiteral("ReplaceAllButton"));
    auto *cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    // With autoDefault off, focusing one of these buttons does not make it the default, so Enter
    // keeps meaning Find Next.
    for (QPushButton *button : {replaceButton, replaceAllButton, cancelButton})
        button->setAutoDefault(false);

    resultLabel = new QLabel(this);
    resultLabel->setObjectName(QStringLiteral("FindResult"));

    // The fields sit above the options and the result line on the left, and the buttons stand in a
    // column on the right.
    auto *fields = new QGridLayout();
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(findField, 0, 1);
    fields->addWidget(replaceLabel, 1, 0);
    fields->addWidget(replaceField, 1, 1);
    auto *options = new QVBoxLayout();
    options->addWidget(matchCase);
    options->addWidget(wholeWord);
    options->addWidget(wrapAround);
    auto *optionsRow = new QHBoxLayout();
    optionsRow->addLayout(options);
    optionsRow->addWidget(direction);
    auto *left = new QVBoxLayout();
    left->addLayout(fields);
    left->addLayout(optionsRow);
    left->addWidget(resultLabel);
    left->addStretch(1);
    auto *buttons = new QVBoxLayout();
    for (QPushButton *button : {findNextButton, replaceButton, replaceAllButton, cancelButton})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    // The stretch factor of 1 gives any extra width to the left column, not to the buttons.
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // Button clicks are passed straight on as the dialog's own signals, so listeners never see the
    // buttons themselves.
    connect(findNextButton, &QPushButton::clicked, this, &FindDialog::findNextRequested);
    connect(replaceButton, &QPushButton::clicked, this, &FindDialog::replaceRequested);
    connect(replaceAllButton, &QPushButton::clicked, this, &FindDialog::replaceAllRequested);
    // reject hides the dialog.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // A changed search text makes the old result line stale and may enable or disable the buttons.
    connect(findField, &QLineEdit::textChanged, this, [this] {
        showResult(QString());
        updateButtons();
    });
    // F3 repeats the search from the dialog too, as it does from the main window.
    auto *findNextKey = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(findNextKey, &QShortcut::activated, this, &FindDialog::findNextRequested);

    // Called last because setMode touches the replace widgets and the buttons, which must exist by
    // then; with the field still empty, the buttons start disabled.
    setMode(Mode::Find);
}

void FindDialog::setMode(Mode mode)
{
    currentMode = mode;
    const bool replacing = mode == Mode::Replace;
    setWindowTitle(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
    replaceLabel->setVisible(replacing);
    replaceField->setVisible(replacing);
    replaceButton->setVisible(replacing);
    replaceAllButton->setVisible(replacing);
    // A result from the other mode would mislead, so it is cleared.
    showResult(QString());
    updateButtons();
    // The dialog resizes to fit, so it shrinks when the replace row is hidden.
    adjustSize();
}

// A fresh snapshot of the fields on each call; Up checked means a backward search.
TextSearch FindDialog::search() const
{
    TextSearch search;
    search.text = findField->text();
    search.matchCase = matchCase->isChecked();
    search.wholeWord = wholeWord->isChecked();
    search.backward = up->isChecked();
    search.wrapAround = wrapAround->isChecked();
    return search;
}

QString FindDialog::replacement() const { return replaceField->text(); }

void FindDialog::setSearchText(const QString &text)
{
    findField->setText(text);
    // With the text selected and the field focused, the first key typed replaces the old text.
    findField->selectAll();
    findField->setFocus();
}

void FindDialog::showResult(const QString &text) { resultLabel->setText(text); }

QString FindDialog::result() const { return resultLabel->text(); }

void FindDialog::updateButtons()
{
    const bool hasText = !findField->text().isEmpty();
    // The replace buttons follow the field too, even while hidden, so they are already in the
    // right state when Replace mode shows them.
    for (QPushButton *button : {findNextButton, replaceButton, replaceAllButton})
        button->setEnabled(hasText);
}

} // namespace bw
