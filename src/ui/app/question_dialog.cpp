#include "ui/app/question_dialog.h"

#include "core/app/question_buttons.h"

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
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(makeMessageRow(message, type));
    layout->addSpacing(layout->spacing() * 2);
    layout->addLayout(makeButtonRow(buttons, buttonCaptions));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLayout *QuestionDialog::makeMessageRow(const QString &message, DialogType type)
{
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("questionIcon"));
    // The icons a message box of this style would show.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(iconFor(type), nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);

    auto *text = new QLabel(messageWithLineBreaks(message), this);
    text->setObjectName(QStringLiteral("questionText"));
    // File names in messages must never be taken for markup.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    limitWidth(text);

    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) * 2);
    row->addWidget(text, 1);
    return row;
}

QLayout *QuestionDialog::makeButtonRow(int buttons, const QStringList &buttonCaptions)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    const DialogButton focused = defaultQuestionButton(buttons);
    for (const QuestionButton &shown : questionButtons(buttons, buttonCaptions)) {
        auto *button = new QPushButton(shown.text, this);
        const int result = shown.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        row->addWidget(button);
        shownButtons.append(button);
        // Enter answers the default button: OK when shown, otherwise Yes.
        if (shown.button == focused) {
            button->setDefault(true);
            button->setFocus();
        }
    }
    row->addStretch();
    return row;
}

void QuestionDialog::reject()
{
    // Escape and the close box both come here; with or without a Cancel button they
    // answer Cancel.
    done(ResultCancel);
}

} // namespace bw
