/*
 * Checks the maker's feedback logic without a window: the two mood toggles, how the sent text is
 * composed and trimmed, which form fields are built, the e-mail address check, and how
 * sendFeedback judges the server's answer. The sending tests post to a LocalHttpServer that is
 * given the same path for https and http. The answer cases therefore run over real sockets, and
 * the server records each request for later checks.
 */
#include "core/maker/email_address.h"
#include "core/maker/feedback_message.h"
#include "core/maker/maker_host.h"

#include "maker/local_http_server.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

const QString kLike = QStringLiteral("I like it!");
const QString kDislike = QStringLiteral("I dislike it!");

// The toggles act as a pair: pressing one turns the other off, and pressing the one that is on
// turns it off, so at most one is ever on.
TEST(MoodToggles, AtMostOneIsOnAndASecondPressTurnsItOff)
{
    MoodToggles moods;
    EXPECT_FALSE(moods.isOn(Mood::Like));
    EXPECT_FALSE(moods.isOn(Mood::Dislike));
    moods.press(Mood::Like);
    EXPECT_TRUE(moods.isOn(Mood::Like));
    moods.press(Mood::Dislike);
    EXPECT_FALSE(moods.isOn(Mood::Like));
    EXPECT_TRUE(moods.isOn(Mood::Dislike));
    moods.press(Mood::Dislike);
    EXPECT_FALSE(moods.isOn(Mood::Like));
    EXPECT_FALSE(moods.isOn(Mood::Dislike));
}

TEST(FeedbackText, ComposesMoodLinesAndTheTrimmedMessage)
{
    MoodToggles none;
    // With no mood on, the text is just the message, with blanks and CR/LF trimmed from both ends.
    EXPECT_EQ(composeFeedback(none, kLike, kDislike, QStringLiteral(" \r\n Fine.\n ")), QStringLiteral("Fine."));

    MoodToggles liked;
    liked.press(Mood::Like);
    // One mood on: its English line, then a lone CR, then the message.
    EXPECT_EQ(composeFeedback(liked, kLike, kDislike, QStringLiteral("Fine.")),
              QStringLiteral("I like it!\rFine."));
    // A translated interface: the English words first, the shown caption in parentheses.
    EXPECT_EQ(composeFeedback(liked, QStringLiteral("Gefällt mir!"), kDislike, QStringLiteral("Gut.")),
              QStringLiteral("I like it! (Gefällt mir!)\rGut."));

    // The mood line keeps the English wording even when the caption passed in is translated; the
    // caption is then added in parentheses.
    MoodToggles disliked;
    disliked.press(Mood::Dislike);
    EXPECT_EQ(composeFeedback(disliked, kLike, QStringLiteral("Je n'aime pas!"), QStringLiteral("Non.")),
              QStringLiteral("I dislike it! (Je n'aime pas!)\rNon."));
}

TEST(FeedbackText, OnlyBlanksAndLineBreaksAreAnEmptyMessage)
{
    // Tabs count as blanks too, so this input trims to nothing.
    EXPECT_TRUE(trimmedMessage(QStringLiteral("  \r\n\t \n")).isEmpty());
    // Only the ends are trimmed; the blank inside "a b" stays.
    EXPECT_EQ(trimmedMessage(QStringLiteral("\n a b \n")), QStringLiteral("a b"));
}

// The field order is fixed: cmd, appname, version, feedback, then email only when it is non-blank
// after trimming.
TEST(FeedbackFields, EmailIsSentTrimmedAndOnlyWhenGiven)
{
    // An address of only blanks is treated as none given, so only four fields are built.
    const FormFields without = feedbackFields(QStringLiteral("KELMARO - Branchwise"), QStringLiteral("1.0"),
                                              QStringLiteral("text"), QStringLiteral("   "));
    const FormFields expected{{QStringLiteral("cmd"), QStringLiteral("feedback")},
                              {QStringLiteral("appname"), QStringLiteral("KELMARO - Branchwise")},
                              {QStringLiteral("version"), QStringLiteral("1.0")},
                              {QStringLiteral("feedback"), QStringLiteral("text")}};
    EXPECT_EQ(without, expected);

    const FormFields with = feedbackFields(QStringLiteral("A"), QStringLiteral("1.0"), QStringLiteral("t"),
                                           QStringLiteral("me@example.org "));
    ASSERT_EQ(with.size(), 5);
    // With an address given, email is the fifth and last field, and its trailing blank is removed.
    EXPECT_EQ(with.last(), qMakePair(QStringLiteral("email"), QStringLiteral("me@example.org")));
}

// One address and whether IsValidEmail must accept it.
struct EmailCase
{
    const char *address;
    bool valid;
};

class EmailCheck : public testing::TestWithParam<EmailCase>
{
};

TEST_P(EmailCheck, MatchesTheWholeAddress)
{
    // The address is streamed on failure so the failing case can be identified.
    EXPECT_EQ(IsValidEmail(QString::fromUtf8(GetParam().address)), GetParam().valid) << GetParam().address;
}

// Each case checks the whole string. Anything trailing, such as a line break or blank, or a
// non-ASCII letter, makes it invalid.
INSTANTIATE_TEST_SUITE_P(
    Addresses, EmailCheck,
    testing::Values(EmailCase{"me@example.org", true}, EmailCase{"first.last+tag@example.co.uk", true},
                    EmailCase{"me@example", false},          // no dot after the at sign
                    EmailCase{"me@example.", false},         // must end in a letter or digit
                    EmailCase{"me@@example.org", false}, EmailCase{"@example.org", false},
                    EmailCase{"me@exa_mple.org", false},     // underscore only before the at sign
                    EmailCase{"me@example.org\n", false},    // no line break after the end
                    EmailCase{"me@example.org ", false},     // the caller trims, the check does not
                    EmailCase{"jürgen@example.org", false},  // ASCII letters only
                    EmailCase{"a_b-c@x-y.z-1.de", true}, EmailCase{"", false}));

// The answer rule, over a real request: only "OK", trimmed, with its letter case.
struct AnswerCase
{
    // The raw reply body and whether sendFeedback must count it as delivered.
    QByteArray body;
    bool delivered;
};

class FeedbackAnswer : public testing::TestWithParam<AnswerCase>
{
};

// Each case uses its own server. The https address is refused, so the plain http request is the
// one that receives the scripted answer.
TEST_P(FeedbackAnswer, DeliveredOnlyForOk)
{
    LocalHttpServer server;
    server.answer(GetParam().body);
    const MakerHost host{server.host()};
    // Both addresses name the same path; only the scheme differs.
    const FeedbackRequest request{host.httpsAddress(QStringLiteral("/php/feedback.php")),
                                  host.httpAddress(QStringLiteral("/php/feedback.php")),
                                  feedbackFields(QStringLiteral("A"), QStringLiteral("1.0"),
                                                 QStringLiteral("hi"), QString()),
                                  1000};
    EXPECT_EQ(sendFeedback(request), GetParam().delivered) << GetParam().body.toStdString();
    ASSERT_EQ(server.httpRequests().size(), 1);
    // The request went to the given path and not elsewhere.
    EXPECT_EQ(server.httpRequests().first().path, "/php/feedback.php");
}

// Blanks and line breaks around "OK" are allowed; a different letter case or any extra text is
// not.
INSTANTIATE_TEST_SUITE_P(Answers, FeedbackAnswer,
                         testing::Values(AnswerCase{"OK", true}, AnswerCase{"OK\r\n", true},
                                         AnswerCase{" OK \n", true}, AnswerCase{"ok", false},
                                         AnswerCase{"OK, thanks", false}, AnswerCase{"", false},
                                         AnswerCase{"ERROR", false}));

// No answer is scripted, so the 200 ms time-out ends the wait and the send counts as failed.
TEST(FeedbackSending, AServerThatNeverAnswersIsNotDelivered)
{
    LocalHttpServer server;
    const MakerHost host{server.host()};
    const FeedbackRequest request{host.httpsAddress(QStringLiteral("/php/feedback.php")),
                                  host.httpAddress(QStringLiteral("/php/feedback.php")),
                                  feedbackFields(QStringLiteral("A"), QStringLiteral("1.0"),
                                                 QStringLiteral("hi"), QString()),
                                  200};
    EXPECT_FALSE(sendFeedback(request));
    // The plain request still reached the server, even though it was never answered.
    EXPECT_EQ(server.httpRequests().size(), 1);
}

} // namespace
} // namespace bw::test
