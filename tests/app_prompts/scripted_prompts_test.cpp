/*
 * Checks ScriptedPrompts, which answers the prompt calls from a script. Answers queued with
 * answer() and the pick functions are used in order, each by a call of the matching kind. Every
 * call is recorded with its arguments and the button texts it would show. A call with no matching
 * answer at the head of the queue is logged in errors(), reported through onUnexpected and
 * answered with a cancel. Messages are recorded but take no answer.
 */
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using Kind = ScriptedPrompts::CallKind;

class ScriptedPromptsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Collects each report, so a test can check that the reports match errors() one for one.
        prompts.onUnexpected([this](const QString &text) { reported.append(text); });
    }

    ScriptedPrompts prompts;
    QStringList reported;
};

TEST_F(ScriptedPromptsTest, AnswersInScriptOrderAndRecordsWhatWasAsked)
{
    // answer() returns the object, so answers chain. They are used first in, first out: No answers
    // the first question, Yes the second.
    prompts.answer(ResultNo).answer(ResultYes);

    const int first = prompts.askWithButtons(
        QStringLiteral("Do you want to save the current file?"), DialogType::Confirmation,
        ButtonCancel | ButtonYes | ButtonNo, QStringLiteral("Onay"),
        {QStringLiteral("Evet"), QStringLiteral("Hayır"), QStringLiteral("İptal")});
    const int second =
        prompts.askWithButtons(QStringLiteral("Delete?"), DialogType::Warning, ButtonYes | ButtonNo,
                               QStringLiteral("Warning"), {QStringLiteral("Ja")});

    EXPECT_EQ(first, ResultNo);
    EXPECT_EQ(second, ResultYes);
    ASSERT_EQ(prompts.calls().size(), 2);
    const ScriptedPrompts::Call &call = prompts.calls().at(0);
    EXPECT_EQ(call.kind, Kind::Question);
    EXPECT_EQ(call.message, QString("Do you want to save the current file?"));
    EXPECT_EQ(call.type, DialogType::Confirmation);
    EXPECT_EQ(call.caption, QString("Onay"));
    // The flags are recorded exactly as passed, while buttonTexts below are in standard order.
    EXPECT_EQ(call.buttons, ButtonCancel | ButtonYes | ButtonNo);
    // As they land on the buttons: the standard order, whatever order the flags were in.
    EXPECT_EQ(call.buttonTexts, QStringList({"Evet", "Hayır", "İptal"}));
    // One caption for two buttons: Ja lands on Yes, and No keeps its standard text.
    EXPECT_EQ(prompts.calls().at(1).buttonTexts, QStringList({"Ja", "&No"}));
    EXPECT_EQ(prompts.calls().at(1).type, DialogType::Warning);
    EXPECT_TRUE(prompts.errors().isEmpty());
    // Both queued answers were consumed.
    EXPECT_EQ(prompts.unusedAnswers(), 0);
}

TEST_F(ScriptedPromptsTest, ButtonTextsFollowTheCaptionRule)
{
    const struct
    {
        int buttons;
        QStringList captions;
        QStringList expected;
    } cases[] = {
        {ButtonNo | ButtonYes | ButtonCancel, {"Oui"}, {"Oui", "&No", "Cancel"}},
        {ButtonYes | ButtonNo, {"Sí", "No", "Cancelar"}, {"Sí", "No"}},
        {ButtonCancel | ButtonOk | ButtonNo | ButtonYes, {}, {"&Yes", "&No", "OK", "Cancel"}},
        {ButtonCancel | ButtonOk, {"Tamam"}, {"Tamam", "Cancel"}},
        {0, {}, {"OK"}}, // a question always has a button
    };
    // Each row queues its own answer, so no row runs unscripted. calls().last() is then the call
    // that row just made.
    for (const auto &c : cases) {
        prompts.answer(ResultCancel);
        prompts.askWithButtons(QStringLiteral("?"), DialogType::Confirmation, c.buttons,
                               QStringLiteral("Confirmation"), c.captions);
        EXPECT_EQ(prompts.calls().last().buttonTexts, c.expected) << "buttons " << c.buttons;
    }
}

TEST_F(ScriptedPromptsTest, QuestionWithoutScriptIsAnErrorAnsweredWithCancel)
{
    const int result =
        prompts.askWithButtons(QStringLiteral("Restart Application?"), DialogType::Confirmation,
                               ButtonYes | ButtonNo, QStringLiteral("Confirmation"), {});

    EXPECT_EQ(result, ResultCancel);
    ASSERT_EQ(prompts.errors().size(), 1);
    // The error text includes the question, so a failure shows which prompt was unscripted.
    EXPECT_TRUE(prompts.errors().first().contains(QStringLiteral("Restart Application?")));
    // The handler set in SetUp got exactly the texts that errors() holds.
    EXPECT_EQ(reported, prompts.errors());
    EXPECT_EQ(prompts.calls().size(), 1) << "the unexpected call is still recorded";
}

TEST_F(ScriptedPromptsTest, AnswerOfAnotherKindIsAnErrorAndWaitsForItsCall)
{
    prompts.pickFile(QStringLiteral("/docs/a.bwn"));

    // The head of the queue is a file answer, so this question is an error and gets ResultCancel,
    // and the file answer is not consumed.
    EXPECT_EQ(prompts.askWithButtons(QStringLiteral("Delete all?"), DialogType::Confirmation,
                                     ButtonYes | ButtonNo, QStringLiteral("Confirmation"), {}),
              ResultCancel);
    EXPECT_EQ(prompts.errors().size(), 1);
    // The file answer is still waiting and is now used, with no further error.
    EXPECT_EQ(prompts.openFileName(QStringLiteral("Open"), QStringLiteral("/docs"),
                                   QStringLiteral("Branchwise File (*.bwn)")),
              QString("/docs/a.bwn"));
    EXPECT_EQ(prompts.errors().size(), 1);
}

TEST_F(ScriptedPromptsTest, PickersAnswerFromTheScriptAndCancelWithoutOne)
{
    const QFont font(QStringLiteral("Georgia"), 15);
    prompts.pickFile(QStringLiteral("/out/notes.bwn"))
        .pickFiles({QStringLiteral("/in/a.txt"), QStringLiteral("/in/b.rtf")})
        .pickFile(QString()) // the user cancels the folder picker
        .pickFont(font)
        .pickColor(std::nullopt);

    EXPECT_EQ(prompts.saveFileName(QStringLiteral("Save As"), QStringLiteral("/out/Untitled"),
                                   QStringLiteral("Branchwise File (*.bwn)"),
                                   QStringLiteral("bwn")),
              QString("/out/notes.bwn"));
    EXPECT_EQ(prompts.openFileNames(QStringLiteral("Import"), QStringLiteral("/in"), QString()),
              QStringList({"/in/a.txt", "/in/b.rtf"}));
    EXPECT_EQ(prompts.folderName(QStringLiteral("Export to"), QStringLiteral("/x")), QString());
    EXPECT_EQ(prompts.chooseFont(QFont(), QStringLiteral("Font")), font);
    EXPECT_EQ(prompts.chooseColor(QColor(Qt::red), QStringLiteral("Colour")), std::nullopt);
    EXPECT_TRUE(prompts.errors().isEmpty());

    // Nothing left: a further picker is an error and a cancel.
    EXPECT_EQ(prompts.chooseColor(QColor(Qt::blue), QStringLiteral("Colour")), std::nullopt);
    EXPECT_EQ(prompts.errors().size(), 1);

    const QList<ScriptedPrompts::Call> &calls = prompts.calls();
    // Six calls, because the failing sixth colour call is recorded too.
    ASSERT_EQ(calls.size(), 6);
    EXPECT_EQ(calls[0].kind, Kind::SaveFile);
    EXPECT_EQ(calls[0].folder, QString("/out/Untitled"));
    EXPECT_EQ(calls[0].filter, QString("Branchwise File (*.bwn)"));
    EXPECT_EQ(calls[0].defaultSuffix, QString("bwn"));
    EXPECT_EQ(calls[1].kind, Kind::OpenFiles);
    EXPECT_EQ(calls[2].kind, Kind::Folder);
    EXPECT_EQ(calls[3].kind, Kind::Font);
    // The call records the colour passed in (red), not the answer.
    EXPECT_EQ(calls[4].color, QColor(Qt::red));
    EXPECT_EQ(calls[5].caption, QString("Colour"));
}

TEST_F(ScriptedPromptsTest, MessagesAreRecordedWithoutUsingTheScript)
{
    prompts.answer(ResultYes);
    prompts.showMessage(QStringLiteral("Cannot read the file"), DialogType::Error,
                        QStringLiteral("ERROR"));

    // The answer queued before the message is still waiting.
    EXPECT_EQ(prompts.unusedAnswers(), 1);
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls().first().kind, Kind::Message);
    EXPECT_EQ(prompts.calls().first().type, DialogType::Error);
    EXPECT_EQ(prompts.calls().first().caption, QString("ERROR"));
    EXPECT_TRUE(prompts.errors().isEmpty());
}

} // namespace
} // namespace bw
