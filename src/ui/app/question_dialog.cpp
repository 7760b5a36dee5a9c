#include "app/question_dialog.h"

#include "app/question_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace bw {
namespace {

QStyle::StandardPixmap iconFor(DialogType type)
{
    switch (type) {
    case DialogType::Warning:
        return QStyle::SP_MessageBoxWarning;
    case DialogType::Error:
        return QStyle::SP_MessageBoxCritical;
    case DialogType::Information:
        return QStyle::SP_MessageBoxInformation;
    case DialogType::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxInformation;
}

// Long lines wrap at about sixty characters, like a message box; short ones keep the
// dialog just as wide as they need.
void limitWidth(QLabel *label)
{
    const QFontMetrics metrics = label->fontMetrics();
    const int limit = metrics.averageCharWidth() * 60;
    int widest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest > limit) {
        label->setWordWrap(true);
        label->setMinimumWidth(limit);
    }
}

} // namespace

QuestionDialog::QuestionDialog(const QString &message, DialogType type, int buttons,
                               const QString &caption, const QStringList &buttonCaptions,
                               QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("questionIcon"));
    // The icons a message box of this style would show.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(iconFor(type), nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);

    messageLabel = new QLabel(messageWithLineBreaks(message), this);
    messageLabel->setObjectName(QStringLiteral("questionText"));
    // File names in messages must never be taken for markup.
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    limitWidth(messageLabel);

    auto *textRow = new QHBoxLayout;
    textRow->addWidget(icon);
    textRow->addSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) * 2);
    textRow->addWidget(messageLabel, 1);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    const DialogButton focused = defaultQuestionButton(buttons);
    for (const QuestionButton &shown : questionButtons(buttons, buttonCaptions)) {
        auto *button = new QPushButton(shown.text, this);
        const int result = shown.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        buttonRow->addWidget(button);
        shownButtons.append(button);
        if (shown.button == focused) {
            button->setDefault(true);
            button->setFocus();
        }
    }
    buttonRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(textRow);
    layout->addSpacing(layout->spacing() * 2);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void QuestionDialog::reject()
{
    // Escape and the close box both come here; with or without a Cancel button they
    // answer Cancel.
    done(ResultCancel);
}

} // namespace bw
