#pragma once

#include "core/app/user_prompts.h"

#include <QDialog>

class QLayout;
class QPushButton;

namespace bw {

// The modal question behind UserPrompts::askWithButtons. It lays its buttons out itself,
// always Yes, No, OK, Cancel from left to right (mirrored in right-to-left layouts),
// because a QMessageBox would reorder them by role to suit each platform. The dialog's
// result is a DialogResult; Escape and the close box give Cancel even without a Cancel
// button.
class QuestionDialog : public QDialog
{
    Q_OBJECT

public:
    QuestionDialog(const QString &message, DialogType type, int buttons, const QString &caption,
                   const QStringList &buttonCaptions, QWidget *parent = nullptr);

    // The buttons in display order.
    QList<QPushButton *> buttons() const { return shownButtons; }

public slots:
    void reject() override;

private:
    QLayout *makeMessageRow(const QString &message, DialogType type);
    QLayout *makeButtonRow(int buttons, const QStringList &buttonCaptions);

    QList<QPushButton *> shownButtons;
};

} // namespace bw
