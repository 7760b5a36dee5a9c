/*
 * Runs the non-modal rename dialog: a name line filled with the current title, and OK and Cancel
 * buttons. OK, or Enter in the name line, passes the text to the rename callback and then closes.
 * Cancel and Escape only close. Every close frees the dialog through WA_DeleteOnClose.
 */
#include "ui/outline/form_edit.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace bw {

TFormEdit::TFormEdit(const QString &title, std::function<void(const QString &)> rename,
                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      renameSelected(std::move(rename))
{
    setObjectName(QStringLiteral("FormEdit"));
    // The captions are the dialog's own and stay in English.
    setWindowTitle(QStringLiteral("Edit"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *nameRow = new QHBoxLayout();
    nameRow->addWidget(new QLabel(QStringLiteral("Name:"), this));
    Edit1 = new QLineEdit(title, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);
    // Typing replaces the old title, as in any rename box; an arrow key keeps it.
    Edit1->selectAll();
    nameRow->addWidget(Edit1, 1);
    layout->addLayout(nameRow);

    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Enter belongs to the name field (see eventFilter), so no button is a default one.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TFormEdit::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormEdit::Button2Click);

    // Escape is a window-wide shortcut action, so it closes the dialog from any of its controls.
    auto *esc = new QAction(this);
    esc->setObjectName(QStringLiteral("Esc1"));
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(esc);
    connect(esc, &QAction::triggered, this, &TFormEdit::Esc1Execute);

    // The width is fixed at 370; the height follows the layout's hint but never drops below 68
    // pixels.
    setFixedSize(370, std::max(68, sizeHint().height()));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TFormEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and the keypad's Enter both go through Button1, so they behave exactly like
        // clicking OK, and the key press is consumed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Button1->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormEdit::Button1Click()
{
    // The callback runs before close(), while the dialog still exists; an empty name is passed on
    // as well.
    renameSelected(Edit1->text());
    close();
}

void TFormEdit::Button2Click()
{
    close();
}

void TFormEdit::Esc1Execute()
{
    close();
}

} // namespace bw
