/*
 * Answers UserPrompts calls from a queue of scripted answers and keeps a record of each call. Each
 * script method pushes one typed answer onto the back of a deque. Each prompt method fills a Call
 * and hands it to next<T>, which records the call and then pops the front answer only when that
 * answer holds T. A missing or mismatched answer goes through unexpected(), which stores and
 * reports the problem, and the prompt returns its cancel value. showMessage records its call
 * without taking an answer, so scripts list answers only for calls that return something.
 */
#include "support/scripted_prompts.h"

#include "core/app/question_buttons.h"

#include <QPrinter>
#include <QtGlobal>

namespace bw {
namespace {

// Gives the readable name used in unexpected() reports; the switch covers every CallKind, so the
// empty return is reached only for a value outside the enum.
QString kindName(ScriptedPrompts::CallKind kind)
{
    switch (kind) {
    case ScriptedPrompts::CallKind::Question:
        return QStringLiteral("question");
    case ScriptedPrompts::CallKind::Message:
        return QStringLiteral("message");
    case ScriptedPrompts::CallKind::OpenFile:
        return QStringLiteral("open-file picker");
    case ScriptedPrompts::CallKind::OpenFiles:
        return QStringLiteral("open-files picker");
    case ScriptedPrompts::CallKind::SaveFile:
        return QStringLiteral("save-file picker");
    case ScriptedPrompts::CallKind::Folder:
        return QStringLiteral("folder picker");
    case ScriptedPrompts::CallKind::Font:
        return QStringLiteral("font picker");
    case ScriptedPrompts::CallKind::Color:
        return QStringLiteral("colour picker");
    case ScriptedPrompts::CallKind::Choice:
        return QStringLiteral("choice");
    case ScriptedPrompts::CallKind::Printer:
        return QStringLiteral("print dialog");
    }
    return {};
}

// Starts a Call for a picker; pickers given no filter leave it empty, and the font, colour, choice
// and print calls pass an empty folder.
ScriptedPrompts::Call pickerCall(ScriptedPrompts::CallKind kind, const QString &caption,
                                 const QString &folder, const QString &filter = {})
{
    ScriptedPrompts::Call call;
    call.kind = kind;
    call.caption = caption;
    call.folder = folder;
    call.filter = filter;
    return call;
}

} // namespace

ScriptedPrompts &ScriptedPrompts::answer(int result)
{
    // Answers are taken from the front in the order they were scripted; in_place_type picks the
    // variant alternative that next<T> will later demand.
    script.emplace_back(std::in_place_type<int>, result);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::pickFile(const QString &path)
{
    script.emplace_back(std::in_place_type<QString>, path);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::pickFiles(const QStringList &paths)
{
    script.emplace_back(std::in_place_type<QStringList>, paths);
    return *this;
}

// An empty optional is still a font answer: the next chooseFont consumes it and returns nullopt,
// as a cancelled picker would.
ScriptedPrompts &ScriptedPrompts::pickFont(const std::optional<QFont> &font)
{
    script.emplace_back(std::in_place_type<std::optional<QFont>>, font);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::pickColor(const std::optional<QColor> &color)
{
    script.emplace_back(std::in_place_type<std::optional<QColor>>, color);
    return *this;
}

// optional<int> is a different alternative from int, so after pickItem(2) a question finds a
// mismatch rather than the answer 2.
ScriptedPrompts &ScriptedPrompts::pickItem(const std::optional<int> &index)
{
    script.emplace_back(std::in_place_type<std::optional<int>>, index);
    return *this;
}

// Replaces any earlier handler; an empty function brings back the qWarning report.
void ScriptedPrompts::onUnexpected(std::function<void(const QString &)> handler)
{
    reportUnexpected = std::move(handler);
}

ScriptedPrompts &ScriptedPrompts::printToPdf(const QString &pdfPath)
{
    // Wrapping the path in PrintAnswer keeps it apart from the QString that pickFile scripts, so a
    // print answer never satisfies a file picker.
    script.emplace_back(std::in_place_type<PrintAnswer>, PrintAnswer{pdfPath});
    return *this;
}

// The call is recorded before the script is checked, so calls() lists unexpected calls too. With
// answer(1) scripted and openFileName called first, openFileName returns an empty string and the 1
// stays for the following question.
template <typename T> T ScriptedPrompts::next(const Call &call, const T &fallback)
{
    recorded.append(call);
    if (script.empty()) {
        unexpected(call, QStringLiteral("nothing left in the script"));
        return fallback;
    }
    if (!std::holds_alternative<T>(script.front())) {
        // The answer stays for the call it was meant for.
        unexpected(call, QStringLiteral("the next scripted answer is for another kind of call"));
        return fallback;
    }
    T value = std::get<T>(script.front());
    script.pop_front();
    return value;
}

// For a question with caption "Save" and message "Keep?", the text reads: Unexpected question
// "Save" (Keep?): nothing left in the script. It is kept in errors() whether or not a handler is
// set.
void ScriptedPrompts::unexpected(const Call &call, const QString &why)
{
    const QString text =
        QStringLiteral("Unexpected %1 \"%2\"%3: %4")
            .arg(kindName(call.kind), call.caption,
                 call.message.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(call.message),
                 why);
    problems.append(text);
    if (reportUnexpected)
        reportUnexpected(text);
    else
        qWarning("%s", qPrintable(text));
}

int ScriptedPrompts::askWithButtons(const QString &message, DialogType type, int buttons,
                                    const QString &caption, const QStringList &buttonCaptions)
{
    Call call;
    call.kind = CallKind::Question;
    call.message = message;
    call.type = type;
    call.buttons = buttons;
    call.caption = caption;
    call.buttonCaptions = buttonCaptions;
    // buttonTexts holds the texts questionButtons produces for these flags and captions, so a test
    // can check button labels without a dialog.
    for (const QuestionButton &shown : questionButtons(buttons, buttonCaptions))
        call.buttonTexts.append(shown.text);
    // ResultCancel is returned when no int answer is ready.
    return next<int>(call, ResultCancel);
}

void ScriptedPrompts::showMessage(const QString &message, DialogType type, const QString &caption)
{
    // A notice has nothing to answer, so it is only recorded.
    Call call;
    call.kind = CallKind::Message;
    call.message = message;
    call.type = type;
    call.caption = caption;
    // Recorded with a single OK button and its standard text, so calls() shows a message in the
    // same shape as a question.
    call.buttons = ButtonOk;
    call.buttonTexts = QStringList{standardButtonText(ButtonOk)};
    recorded.append(call);
}

QString ScriptedPrompts::openFileName(const QString &caption, const QString &suggestedPath,
                                      const QString &filter, const QString &defaultSuffix,
                                      bool mustExist)
{
    // For open and save pickers, the folder field carries the suggested path.
    Call call = pickerCall(CallKind::OpenFile, caption, suggestedPath, filter);
    call.defaultSuffix = defaultSuffix;
    call.mustExist = mustExist;
    return next<QString>(call, QString());
}

QStringList ScriptedPrompts::openFileNames(const QString &caption, const QString &folder,
                                           const QString &filter)
{
    return next<QStringList>(pickerCall(CallKind::OpenFiles, caption, folder, filter),
                             QStringList());
}

QString ScriptedPrompts::saveFileName(const QString &caption, const QString &suggestedPath,
                                      const QString &filter, const QString &defaultSuffix,
                                      bool confirmOverwrite)
{
    Call call = pickerCall(CallKind::SaveFile, caption, suggestedPath, filter);
    call.defaultSuffix = defaultSuffix;
    call.confirmOverwrite = confirmOverwrite;
    return next<QString>(call, QString());
}

QString ScriptedPrompts::folderName(const QString &caption, const QString &folder)
{
    // Takes a QString answer, like the open and save pickers, so pickFile answers any of the
    // three.
    return next<QString>(pickerCall(CallKind::Folder, caption, folder), QString());
}

std::optional<QFont> ScriptedPrompts::chooseFont(const QFont &initial, const QString &caption)
{
    Call call = pickerCall(CallKind::Font, caption, QString());
    call.font = initial;
    return next<std::optional<QFont>>(call, std::nullopt);
}

std::optional<QColor> ScriptedPrompts::chooseColor(const QColor &initial, const QString &caption)
{
    Call call = pickerCall(CallKind::Color, caption, QString());
    call.color = initial;
    return next<std::optional<QColor>>(call, std::nullopt);
}

std::optional<int> ScriptedPrompts::chooseItem(const QString &caption, const QString &label,
                                               const QStringList &items)
{
    Call call = pickerCall(CallKind::Choice, caption, QString());
    call.label = label;
    call.items = items;
    return next<std::optional<int>>(call, std::nullopt);
}

bool ScriptedPrompts::setUpPrinter(QPrinter &printer, const QString &caption)
{
    const PrintAnswer answer = next<PrintAnswer>(pickerCall(CallKind::Printer, caption, QString()),
                                                 PrintAnswer{});
    // An empty path returns false and leaves the printer untouched; this holds for a scripted
    // empty path and for the fallback after an unexpected call.
    if (answer.pdfPath.isEmpty())
        return false;
    // Switches the printer to PDF output at the scripted path, so printing writes a file the test
    // can read back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer.pdfPath);
    return true;
}

} // namespace bw
