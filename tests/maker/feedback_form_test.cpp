// The feedback window against a local server, through real events.
#include "ui/maker/feedback_form.h"

#include "maker/local_http_server.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace bw::test {
namespace {

// Fixture that opens a real feedback window aimed at a fresh LocalHttpServer for each test.
// Prompts go to a ScriptedPrompts recorder and beeps go to a counter, so tests can check what the
// user would have seen and heard.
class FeedbackFormTest : public testing::Test
{
protected:
    LocalHttpServer server;
    ScriptedPrompts prompts;
    int beeps = 0;
    QPointer<TFeedbackForm> window;

    void SetUp() override
    {
        // Any prompt the script did not expect fails the running test with the reason given,
        // instead of blocking on a modal dialog.
        prompts.onUnexpected([](const QString &why) { ADD_FAILURE() << why.toStdString(); });
        // The window's host is the local server's address, so every send in these tests reaches
        // `server`.
        window = new TFeedbackForm(MakerLinks{MakerHost{server.host()}, {}, &prompts});
        // Keeps a request to a silent server down to one second rather than the form's own
        // default.
        window->timeoutMs = 1000;
        // Counts beeps instead of sounding them, so AnEmptyMessageBeepsAndSendsNothing can check
        // there was exactly one.
        window->beep = [this] { ++beeps; };
        window->show();
        // Key and mouse events sent before the window is exposed may be lost, so every test waits
        // for it here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // QPointer turns null once the form deletes itself after a successful send, and deleting a
    // null pointer does nothing, so this is safe in either case.
    void TearDown() override { delete window.data(); }

    // Types as a keyboard would; letters beyond ASCII arrive as key events carrying text.
    static void typeInto(QWidget *target, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(target, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Types a message that may span several lines, then an optional address. For example, "a\nb"
    // is typed as 'a', Return, 'b'. A message ending in '\n' ends with an empty line, so it still
    // gets its final Return.
    void type(const QString &message, const QString &address = {})
    {
        // Key clicks go straight to their target widget, so focus only matters for the form's own
        // checks.
        window->Memo1->setFocus();
        const QStringList lines = message.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(window->Memo1, Qt::Key_Return);
            typeInto(window->Memo1, lines[i]);
        }
        // Focus is not moved to Edit1 first, so the focus tests below see only what the form
        // itself chose.
        typeInto(window->Edit1, address);
    }
    // Empty when no prompt was shown, so tests can compare against it without checking the call
    // list first.
    QString lastMessage() const { return prompts.calls().isEmpty() ? QString() : prompts.calls().last().message; }
};

TEST_F(FeedbackFormTest, MoodTogglesFollowLeftClicksOnly)
{
    // A right click must leave the toggle off; only the left button counts.
    QTest::mouseClick(window->Panel4, Qt::RightButton);
    EXPECT_FALSE(window->moods().isOn(Mood::Like));
    QTest::mouseClick(window->Panel4, Qt::LeftButton);
    EXPECT_TRUE(window->moods().isOn(Mood::Like));
    // The sunken frame is how the window shows that a toggle is on.
    EXPECT_EQ(window->Panel4->frameShadow(), QFrame::Sunken);
    // A press on the other toggle's picture turns that one on and this one off.
    QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("Panel5Image")), Qt::LeftButton);
    EXPECT_FALSE(window->moods().isOn(Mood::Like));
    EXPECT_TRUE(window->moods().isOn(Mood::Dislike));
    EXPECT_EQ(window->Panel4->frameShadow(), QFrame::Raised);
}

// The message is only blanks and line breaks, which counts as empty.
TEST_F(FeedbackFormTest, AnEmptyMessageBeepsAndSendsNothing)
{
    type(QStringLiteral("   \n  \n"));
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
    // After the beep, focus is back in the message box, ready for typing.
    EXPECT_TRUE(window->Memo1->hasFocus());
}

TEST_F(FeedbackFormTest, AnInvalidAddressIsReportedAndNothingSent)
{
    // "me@example" has no dot after the at sign, so the address check rejects it before anything
    // is sent.
    type(QStringLiteral("Nice."), QStringLiteral("me@example"));
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("Invalid e-mail address!"));
    EXPECT_EQ(prompts.calls().last().caption, QStringLiteral("Failure"));
    EXPECT_TRUE(server.requests().isEmpty());
    // Focus moves to the address field so the user can correct it.
    EXPECT_TRUE(window->Edit1->hasFocus());
}

TEST_F(FeedbackFormTest, DeliveredFeedbackThanksAndCloses)
{
    // The trailing CR LF must not matter: the answer is trimmed before it is compared with "OK".
    server.answer("OK\r\n");
    QTest::mouseClick(window->Panel4, Qt::LeftButton);
    type(QStringLiteral("  Schön übersichtlich.\n"), QStringLiteral(" me+notes@example.org "));
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);

    // httpRequests() leaves out any refused https attempt, so exactly one plain POST is expected.
    ASSERT_EQ(server.httpRequests().size(), 1);
    const auto fields = LocalHttpServer::formFields(server.httpRequests().first().body);
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields.at(0), qMakePair(QStringLiteral("cmd"), QStringLiteral("feedback")));
    EXPECT_EQ(fields.at(1).first, QStringLiteral("appname"));
    EXPECT_EQ(fields.at(2).first, QStringLiteral("version"));
    EXPECT_EQ(fields.at(3), qMakePair(QStringLiteral("feedback"), QStringLiteral("I like it!\rSchön übersichtlich.")));
    // The address is sent without the blanks typed around it.
    EXPECT_EQ(fields.at(4), qMakePair(QStringLiteral("email"), QStringLiteral("me+notes@example.org")));
    EXPECT_EQ(lastMessage(), QStringLiteral("Your feedback is received.\r\rThank you!"));
    EXPECT_EQ(prompts.calls().last().type, DialogType::Information);
    // After the thank-you prompt the window deletes itself, which nulls the QPointer; waits up to
    // two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
}

TEST_F(FeedbackFormTest, AFailedDeliveryKeepsTheWindowAndItsContents)
{
    // A lower-case "ok" is not a success, because the comparison keeps letter case.
    server.answer("ok");
    type(QStringLiteral("Keep me."), QStringLiteral("me@example.org"));
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Something went wrong. Your feedback could not be delivered.\r\rPlease try again later."));
    EXPECT_EQ(prompts.calls().last().caption, QStringLiteral("Failure"));
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Memo1->toPlainText(), QStringLiteral("Keep me."));
    EXPECT_EQ(window->Edit1->text(), QStringLiteral("me@example.org"));

    // The user may press Send again; this time the server takes it.
    server.answer("OK");
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("Your feedback is received.\r\rThank you!"));
    // Both attempts reached the server as plain http requests.
    EXPECT_EQ(server.httpRequests().size(), 2);
}

TEST_F(FeedbackFormTest, AServerThatNeverAnswersEndsInTheFailureMessage)
{
    // No answer is scripted, so the server reads the request and never replies; only this time-out
    // ends the wait.
    window->timeoutMs = 200;
    type(QStringLiteral("Anyone there?"));
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Something went wrong.")));
    EXPECT_FALSE(window.isNull());
}

} // namespace
} // namespace bw::test
