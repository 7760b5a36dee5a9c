#pragma once

#include "core/app/user_prompts.h"

#include <QList>

#include <deque>
#include <functional>
#include <variant>

namespace bw {

// A UserPrompts for tests: answers every question and picker from a script given in
// advance and records each call, so a test can both drive the code and check what it
// asked. A call the script does not expect (nothing left, or an answer of another kind)
// is an error: it is recorded in errors(), reported through the handler set with
// onUnexpected() (a qWarning by default; tests pass one that fails the test) and answered
// with Cancel or an empty result, so the code under test takes its cancel path.
class ScriptedPrompts : public UserPrompts
{
public:
    enum class CallKind
    {
        Question,
        Message,
        OpenFile,
        OpenFiles,
        SaveFile,
        Folder,
        Font,
        Color,
        Choice,
        Printer,
    };

    // One call, as the code under test made it.
    struct Call
    {
        CallKind kind = CallKind::Question;
        QString caption;
        // Questions and messages.
        QString message;
        DialogType type = DialogType::Information;
        int buttons = 0;            // DialogButton flags as passed
        QStringList buttonCaptions; // as passed
        QStringList buttonTexts;    // as they land on the buttons, in display order
        // Pickers.
        QString folder; // start folder, or the suggested path when saving
        QString filter;
        QString defaultSuffix;
        bool mustExist = true;        // open pickers
        bool confirmOverwrite = true; // save pickers
        QFont font;
        QColor color;
        QString label;     // choices
        QStringList items; // choices, as listed
    };

    // Script the next answers, in the order the calls will come. Messages need none.
    ScriptedPrompts &answer(int result);                            // a question
    ScriptedPrompts &pickFile(const QString &path);                 // open, save or folder
    ScriptedPrompts &pickFiles(const QStringList &paths);           // several files
    ScriptedPrompts &pickFont(const std::optional<QFont> &font);    // nullopt = cancel
    ScriptedPrompts &pickColor(const std::optional<QColor> &color); // nullopt = cancel
    ScriptedPrompts &pickItem(const std::optional<int> &index);     // nullopt = cancel
    // The print dialog: its printer writes a PDF file at `pdfPath`; an empty path cancels.
    ScriptedPrompts &printToPdf(const QString &pdfPath);

    const QList<Call> &calls() const { return recorded; }
    // Drops the record of calls made so far (a long run would otherwise keep them all).
    void forgetCalls() { recorded.clear(); }
    const QStringList &errors() const { return problems; }
    // How many scripted answers no call has used yet.
    int unusedAnswers() const { return int(script.size()); }

    void onUnexpected(std::function<void(const QString &)> handler);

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
    struct PrintAnswer
    {
        QString pdfPath;
    };
    using Answer = std::variant<int, QString, QStringList, std::optional<QFont>,
                                std::optional<QColor>, std::optional<int>, PrintAnswer>;

    // Takes the next answer when it has type T; otherwise records the error and gives
    // `fallback`.
    template <typename T> T next(const Call &call, const T &fallback);
    void unexpected(const Call &call, const QString &why);

    std::deque<Answer> script;
    QList<Call> recorded;
    QStringList problems;
    std::function<void(const QString &)> reportUnexpected;
};

} // namespace bw
