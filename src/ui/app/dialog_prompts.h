#pragma once

#include "core/app/user_prompts.h"

#include <QPointer>
#include <QWidget>

namespace bw {

// UserPrompts with the real dialogs, each modal over the parent widget (the main
// window). Questions are QuestionDialogs; notices are message boxes; the pickers are
// QFileDialog, QFontDialog, QColorDialog, QPrintDialog, and a list of our own for choices.
class DialogPrompts : public UserPrompts
{
public:
    explicit DialogPrompts(QWidget *parent = nullptr);

    // The main window is usually made after the prompts it is given, so it can be named
    // later. The pointer is guarded: a destroyed parent leaves the dialogs parentless.
    void setParentWidget(QWidget *parent);
    QWidget *parentWidget() const { return parent; }

    int askWithButtons(const QString &message, DialogType type, int buttons, const QString &caption,
                       const QStringList &buttonCaptions) override;
    void showMessage(const QString &message, DialogType type, const QString &caption) override;
    QString openFileName(const QString &caption, const QString &suggestedPath,
                         const QString &filter, const QString &defaultSuffix = {},
                         bool mustExist = true) override;
    QStringList openFileNames(const QString &caption, const QString &folder,
                              const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &suggestedPath,
                         const QString &filter, const QString &defaultSuffix,
                         bool confirmOverwrite = true) override;
    QString folderName(const QString &caption, const QString &folder) override;
    std::optional<QFont> chooseFont(const QFont &initial, const QString &caption) override;
    std::optional<QColor> chooseColor(const QColor &initial, const QString &caption) override;
    std::optional<int> chooseItem(const QString &caption, const QString &label,
                                  const QStringList &items) override;
    bool setUpPrinter(QPrinter &printer, const QString &caption) override;

private:
    QPointer<QWidget> parent;
};

} // namespace bw
