/*
 * Builds a modal pick-one dialog from plain strings and reports the chosen list row afterwards.
 * The constructor lays out the label, the list and the OK/Cancel buttons and wires all three ways
 * of closing, and chosenIndex reads the list's row once exec has returned.
 */
#include "ui/app/choice_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace bw {

ChoiceDialog::ChoiceDialog(const QString &caption, const QString &label, const QStringList &items,
                           QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(label, this);
    layout->addWidget(text);
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("ChoiceList"));
    list->addItems(items);
    // An empty list starts with no current row, so chosenIndex then answers -1.
    list->setCurrentRow(items.isEmpty() ? -1 : 0);
    // The label's mnemonic moves keyboard focus to the list.
    text->setBuddy(list);
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // With no items OK is disabled, so an empty dialog can only be cancelled.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!items.isEmpty());
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int ChoiceDialog::chosenIndex() const
{
    return list->currentRow();
}

} // namespace bw
