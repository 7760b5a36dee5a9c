#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;

namespace bw {

// The kind of question: it chooses the dialog's icon.
enum class DialogType { Warning, Error, Information, Confirmation };

// Buttons of a question, combined with |. Whatever order they are listed in, they show
// in the standard order Yes, No, OK, Cancel.
enum DialogButton : int {
    ButtonYes = 1 << 0,
    ButtonNo = 1 << 1,
    ButtonOk = 1 << 2,
    ButtonCancel = 1 << 3,
    // Not a button: makes No the one that Enter answers, for questions whose Yes throws
    // the user's work away.
    DefaultToNo = 1 << 8,
};

// The answers, as the platform numbers them. Escape and the close box give Cancel even
// when no Cancel button is shown.
enum DialogResult : int { ResultOk = 1, ResultCancel = 2, ResultYes = 6, ResultNo = 7 };

// Every question and picker the program shows goes through this interface, so tests
// answer with a script and the program with real dialogs.
class UserPrompts
{
public:
    virtual ~UserPrompts() = default;

    // A modal question with a caller-given caption; the n-th button in display order gets
    // the n-th of `buttonCaptions` (surplus buttons keep their standard texts). Single
    // carriage returns in `message` are line breaks. Returns a DialogResult.
    virtual int askWithButtons(const QString &message, DialogType type, int buttons,
                               const QString &caption, const QStringList &buttonCaptions) = 0;

    // A plain notice or error box with an OK button.
    virtual void showMessage(const QString &message, DialogType type, const QString &caption) = 0;

    // File and folder pickers; an empty result means the user cancelled. `filter` is a
    // Qt name filter ("Branchwise File (*.bwn)").
    // `suggestedPath` is a folder to start in, or a file to propose in its folder.
    // `defaultSuffix` is added when the user types a name without one; with `mustExist`
    // false a name that does not exist is returned too, for the caller to report.
    virtual QString openFileName(const QString &caption, const QString &suggestedPath,
                                 const QString &filter, const QString &defaultSuffix = {},
                                 bool mustExist = true) = 0;
    virtual QStringList openFileNames(const QString &caption, const QString &folder,
                                      const QString &filter) = 0;
    // `defaultSuffix` is added when the user types a name without one. With
    // `confirmOverwrite` false the dialog does not ask about an existing file, for callers
    // that ask in their own words.
    virtual QString saveFileName(const QString &caption, const QString &suggestedPath,
                                 const QString &filter, const QString &defaultSuffix,
                                 bool confirmOverwrite = true) = 0;
    virtual QString folderName(const QString &caption, const QString &folder) = 0;

    // Font and colour pickers; nullopt means the user cancelled.
    virtual std::optional<QFont> chooseFont(const QFont &initial, const QString &caption) = 0;
    virtual std::optional<QColor> chooseColor(const QColor &initial, const QString &caption) = 0;

    // One of `items`, listed in order under `label`, the first one chosen to start with;
    // the index chosen, or nullopt when the user cancelled.
    virtual std::optional<int> chooseItem(const QString &caption, const QString &label,
                                          const QStringList &items) = 0;
    // The print dialog: the user picks the printer and its settings, which land in
    // `printer`. False means the user cancelled.
    virtual bool setUpPrinter(QPrinter &printer, const QString &caption) = 0;
};

} // namespace bw
