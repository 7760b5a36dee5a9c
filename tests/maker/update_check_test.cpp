/*
 * Runs the update check and its background schedule against a local HTTP server and a throwaway
 * settings file. Each test seeds update.ini through the fixture's helpers and sets the server's
 * canned answer. It then runs CheckNow with the fixture's inputs and compares three things: the
 * returned result, the requests the server recorded, and what the check wrote back to the file.
 * The table of day cases covers the per-day request count, the notification switch and how
 * strictly the version tag is read. The remaining tests cover the URL line, a silent server, a
 * missing host and the threaded schedule.
 */
#include "core/maker/update_check.h"

#include "core/app/settings_store.h"
#include "core/maker/update_checker_thread.h"
#include "core/maker/update_store.h"

#include "maker/local_http_server.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace bw::test {
namespace {

// With the default app version "1.9" this answer must produce a notice, so versions are compared
// part by part as numbers: 10 beats 9, although "1.10" sorts before "1.9" as text.
const QByteArray kNewerAnswer = "<version>1.10</version>\r\n<url>https://example.org/get</url>\r\n";

// One update.ini in a temporary folder, a server on 127.0.0.1 and a fixed day.
class UpdateCheckTest : public testing::Test
{
protected:
    // Each test gets a fresh folder, so no stored keys carry over from one test to the next.
    QTemporaryDir folder;
    LocalHttpServer server;
    // Dates are stored as text in this locale's short format, so todayText() and earlierDayText()
    // must use the same locale as the inputs.
    QLocale locale{QLocale::English, QLocale::UnitedStates};
    // The check is handed this day instead of reading the clock, so the same-day and earlier-day
    // cases behave the same on every run.
    QDate today{2026, 3, 10};

    QString todayText() const { return locale.toString(today, QLocale::ShortFormat); }
    QString earlierDayText() const { return locale.toString(today.addDays(-1), QLocale::ShortFormat); }
    QString storePath() const { return folder.filePath(QStringLiteral("update.ini")); }

    // Opens, writes and flushes on every call, so CheckNow later reads the value from disk. A
    // failed flush fails the test but returns only from this helper.
    void store(const QString &key, const QString &value)
    {
        SettingsStore ini = SettingsStore::open(storePath());
        ini.setValue(updatekeys::Section, key, value);
        ASSERT_TRUE(ini.flush());
    }
    // Reads the file afresh, so it sees what CheckNow wrote. A missing key and an empty value both
    // come back empty.
    QString stored(const QString &key) const
    {
        return SettingsStore::open(storePath()).value(updatekeys::Section, key);
    }

    // The default version 1.9 is older than kNewerAnswer's 1.10. The 1000 ms timeout bounds the
    // failed TLS attempt as well as a silent server.
    UpdateCheckInputs inputs(const QString &appVersion = QStringLiteral("1.9")) const
    {
        UpdateCheckInputs in;
        in.host = MakerHost{server.host()};
        in.storePath = storePath();
        in.today = today;
        in.dateLocale = locale;
        in.appTitle = QStringLiteral("KELMARO - Branchwise");
        in.appVersion = appVersion;
        in.os = QStringLiteral("Debian GNU/Linux 12 (bookworm) (linux 6.1.0)");
        in.localeName = QStringLiteral("de-AT");
        in.timeoutMs = 1000;
        return in;
    }
};

TEST_F(UpdateCheckTest, SendsTheFieldsInOrderOverHttpAfterHttpsFails)
{
    server.answer(kNewerAnswer);
    const UpdateCheckResult result = CheckNow(inputs());

    EXPECT_TRUE(result.requestSent);
    // Exactly two connections: a TLS attempt the plain server cannot serve, then the plain HTTP
    // request that carries the form.
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(server.requests().at(0).tls);
    const auto request = server.requests().at(1);
    EXPECT_EQ(request.path, "/php/check2.php");
    // The five fields are compared as one value, so a renamed, missing, extra or reordered field
    // fails here.
    const FormFields expected{{QStringLiteral("cmd"), QStringLiteral("check")},
                              {QStringLiteral("appname"), QStringLiteral("KELMARO - Branchwise")},
                              {QStringLiteral("version"), QStringLiteral("1.9")},
                              {QStringLiteral("os"), QStringLiteral("Debian GNU/Linux 12 (bookworm) (linux 6.1.0)")},
                              {QStringLiteral("local"), QStringLiteral("de-AT")}};
    EXPECT_EQ(LocalHttpServer::formFields(request.body), expected);
    EXPECT_TRUE(result.showUpdateNotice);
    EXPECT_EQ(result.latestVersion, QStringLiteral("1.10"));
    EXPECT_EQ(result.latestVersionUrl, QStringLiteral("https://example.org/get"));
    // The URL from the answer's second line is both returned and kept in the store for later
    // starts.
    EXPECT_EQ(stored(updatekeys::CurrentURL), QStringLiteral("https://example.org/get"));
}

// The day's count and the version rule. `lastDay`: 0 none stored, 1 today, 2 an earlier day.
struct DayCase
{
    const char *name;
    int lastDay;
    int storedCount;
    const char *showUpdate; // nullptr: absent
    QByteArray answer;
    const char *appVersion;
    bool requestSent;
    bool notice;
    int countAfter; // the stored count after the check; -1: none stored
};

class UpdateCheckDays : public UpdateCheckTest, public testing::WithParamInterface<DayCase>
{
};

// Seeds the store for the case, runs one check, then compares whether a request went out, whether
// a notice is due and what count and date were left behind.
TEST_P(UpdateCheckDays, CountsRequestsAndDecidesTheNotice)
{
    const DayCase &c = GetParam();
    if (c.lastDay == 1)
        store(updatekeys::LastUpdateCheck, todayText());
    if (c.lastDay == 2)
        store(updatekeys::LastUpdateCheck, earlierDayText());
    // The count is written only together with a date, so case 0 leaves both keys absent.
    if (c.lastDay != 0)
        store(updatekeys::LastUpdateCheckCount, QString::number(c.storedCount));
    if (c.showUpdate)
        store(updatekeys::ShowUpdate, QString::fromLatin1(c.showUpdate));
    server.answer(c.answer);

    const UpdateCheckResult result = CheckNow(inputs(QString::fromLatin1(c.appVersion)));

    EXPECT_EQ(result.requestSent, c.requestSent);
    // httpRequests() holds only plain HTTP requests, so a sent check shows exactly one there even
    // though a TLS attempt also reaches requests().
    EXPECT_EQ(server.httpRequests().size(), c.requestSent ? 1 : 0);
    if (!c.requestSent) {
        EXPECT_TRUE(server.requests().isEmpty());
    }
    EXPECT_EQ(result.showUpdateNotice, c.notice);
    // -1 means the count key must be absent. Otherwise the new count always comes with today's
    // date.
    if (c.countAfter < 0) {
        EXPECT_TRUE(stored(updatekeys::LastUpdateCheckCount).isEmpty());
    } else {
        EXPECT_EQ(stored(updatekeys::LastUpdateCheckCount), QString::number(c.countAfter));
        EXPECT_EQ(stored(updatekeys::LastUpdateCheck), todayText());
    }
}

// The table traces several rules. A new day starts the count at 1, and a stored count of 7 on an
// earlier day also resets to 1. A further start on the same day adds one, and a notice is shown
// only up to the third request. Counts 3→4 and 4→5 still send a request but show no notice, and
// count 5 sends nothing and stays 5. ShowUpdate "0" sends nothing and stores no count. A version
// tag counts only as exact lowercase "<version>" at the very start holding a plain number. An
// older version still shows a notice, and an error answer is counted without one.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateCheckDays,
    testing::Values(
        DayCase{"NotificationsOff", 0, 0, "0", kNewerAnswer, "1.9", false, false, -1},
        DayCase{"FirstStartOfTheDay", 0, 0, nullptr, kNewerAnswer, "1.9", true, true, 1},
        DayCase{"ThirdStart", 1, 2, "1", kNewerAnswer, "1.9", true, true, 3},
        DayCase{"FourthStartNoNotice", 1, 3, nullptr, kNewerAnswer, "1.9", true, false, 4},
        DayCase{"FifthStartNoNotice", 1, 4, nullptr, kNewerAnswer, "1.9", true, false, 5},
        DayCase{"SixthStartNoRequest", 1, 5, nullptr, kNewerAnswer, "1.9", false, false, 5},
        DayCase{"EarlierDayWithCountSeven", 2, 7, nullptr, kNewerAnswer, "1.9", true, true, 1},
        DayCase{"SameVersion", 0, 0, nullptr, "<version>1.9</version>\r\n<url>u</url>", "1.9", true, false, 1},
        DayCase{"OlderVersionCountsToo", 0, 0, nullptr, "<version>1.8</version>", "1.9", true, true, 1},
        DayCase{"BetaIsNotAVersion", 0, 0, nullptr, "<version>2.0beta</version>", "1.9", true, false, 1},
        DayCase{"ErrorAnswer", 0, 0, nullptr, "ERROR: unknown application", "1.9", true, false, 1},
        DayCase{"LowerCaseErrorIsJustNoVersion", 0, 0, nullptr, "error", "1.9", true, false, 1},
        DayCase{"TagWithTextAround", 0, 0, nullptr, " <version>2.0</version>", "1.9", true, false, 1},
        DayCase{"UpperCaseTag", 0, 0, nullptr, "<VERSION>2.0</VERSION>", "1.9", true, false, 1}),
    [](const testing::TestParamInfo<DayCase> &info) { return std::string(info.param.name); });

// An empty <url> line replaces the stored URL with an empty value rather than keeping the old one.
TEST_F(UpdateCheckTest, EmptyUrlIsKeptEmptyAndStored)
{
    store(updatekeys::CurrentURL, QStringLiteral("https://example.org/old"));
    server.answer("<version>2.0</version>\n<url></url>");
    const UpdateCheckResult result = CheckNow(inputs());
    EXPECT_TRUE(result.showUpdateNotice);
    EXPECT_TRUE(result.latestVersionUrl.isEmpty());
    // contains() tells an empty stored value from a missing key, which stored() alone cannot.
    EXPECT_TRUE(SettingsStore::open(storePath()).contains(updatekeys::Section, updatekeys::CurrentURL));
    EXPECT_TRUE(stored(updatekeys::CurrentURL).isEmpty());
}

// When the answer has no second line, the stored URL is kept and reported as the latest version's
// URL.
TEST_F(UpdateCheckTest, WithoutASecondLineTheStoredUrlStays)
{
    store(updatekeys::CurrentURL, QStringLiteral("https://example.org/old"));
    server.answer("<version>2.0</version>\r\n");
    const UpdateCheckResult result = CheckNow(inputs());
    EXPECT_TRUE(result.showUpdateNotice);
    EXPECT_EQ(result.latestVersion, QStringLiteral("2.0"));
    EXPECT_EQ(result.latestVersionUrl, QStringLiteral("https://example.org/old"));
    EXPECT_EQ(stored(updatekeys::CurrentURL), QStringLiteral("https://example.org/old"));
}

// The server is given no answer, so the check runs into its timeout. It still counts as a request:
// today's count goes from 1 to 2 and no notice is shown.
TEST_F(UpdateCheckTest, AServerThatNeverAnswersStillUsesUpOneOfTheDay)
{
    store(updatekeys::LastUpdateCheck, todayText());
    store(updatekeys::LastUpdateCheckCount, QStringLiteral("1"));
    UpdateCheckInputs in = inputs();
    // The short timeout keeps this test quick.
    in.timeoutMs = 200;
    const UpdateCheckResult result = CheckNow(in);
    EXPECT_TRUE(result.requestSent);
    EXPECT_FALSE(result.showUpdateNotice);
    EXPECT_EQ(stored(updatekeys::LastUpdateCheckCount), QStringLiteral("2"));
}

// An empty host stops the check before any connection or any write to the date and count. The
// switch is still read from the store and reported as on.
TEST_F(UpdateCheckTest, NoHostSendsNothingAndCountsNothing)
{
    store(updatekeys::ShowUpdate, QStringLiteral("1"));
    server.answer(kNewerAnswer);
    UpdateCheckInputs in = inputs();
    in.host = MakerHost{};
    const UpdateCheckResult result = CheckNow(in);
    EXPECT_FALSE(result.requestSent);
    EXPECT_FALSE(result.showUpdateNotice);
    EXPECT_EQ(result.updateNotificationsOn, 1);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(stored(updatekeys::LastUpdateCheck).isEmpty());
}

// A ShowUpdate value that is not a number is read as on.
TEST_F(UpdateCheckTest, UnreadableShowUpdateMeansOn)
{
    store(updatekeys::ShowUpdate, QStringLiteral("yes"));
    server.answer(kNewerAnswer);
    const UpdateCheckResult result = CheckNow(inputs());
    EXPECT_EQ(result.updateNotificationsOn, 1);
    EXPECT_TRUE(result.showUpdateNotice);
}

// writeShowUpdate writes the switch into the same file: after false, a check reads 0 and sends
// nothing, and after true, the notice comes back.
TEST_F(UpdateCheckTest, TheSwitchIsWrittenForTheNextStart)
{
    ASSERT_TRUE(writeShowUpdate(storePath(), false));
    server.answer(kNewerAnswer);
    EXPECT_EQ(CheckNow(inputs()).updateNotificationsOn, 0);
    EXPECT_TRUE(server.requests().isEmpty());
    ASSERT_TRUE(writeShowUpdate(storePath(), true));
    EXPECT_TRUE(CheckNow(inputs()).showUpdateNotice);
}

// The thread hands its result to the timer's side once it has finished; the server
// answers from this thread's event loop meanwhile.
TEST_F(UpdateCheckTest, TheScheduleStartsOnceAndHandsOverTheResult)
{
    server.answer(kNewerAnswer);
    int made = 0;
    // The factory counts its calls, so the test can show the inputs are built exactly once over
    // the start and every later tick.
    UpdateCheckSchedule schedule([&] {
        ++made;
        return inputs();
    });
    EXPECT_FALSE(schedule.CheckStarted());
    // The first tick starts the background check. Later ticks are polled until one reports
    // Finished.
    EXPECT_EQ(schedule.tick(), UpdateCheckSchedule::Tick::Started);
    EXPECT_TRUE(schedule.CheckStarted());
    // qWaitFor spins this thread's event loop, which lets the server answer the check running on
    // the other thread. The wait gives up after 10 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return schedule.tick() == UpdateCheckSchedule::Tick::Finished; }, 10000));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(schedule.result().showUpdateNotice);
    EXPECT_EQ(schedule.result().latestVersion, QStringLiteral("1.10"));
}

} // namespace
} // namespace bw::test
