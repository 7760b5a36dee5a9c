/*
 * Runs the rate-limited update check. CheckNow reads the day's bookkeeping and the notice setting
 * from update.ini. It does nothing when notices are off, no host is set or five requests were
 * already made today. Otherwise it counts the request, posts the fields https-first, and reads the
 * version and download address from the answer. The stored date is the day formatted in the
 * locale's short format, so counting compares text. currentUpdateCheckInputs gathers the real
 * host, store path, date and system description.
 */
#include "core/maker/update_check.h"

#include "core/app/app_info.h"
#include "core/app/settings_store.h"
#include "core/maker/update_answer.h"
#include "core/maker/update_store.h"

namespace bw {
namespace {

struct Bookkeeping
{
    QString lastDate;
    int count = 0;
    bool sameDay = false;
};

// Counts this request before it is sent, so a crash or a hang still uses up one of the
// day's five.
Bookkeeping countRequest(SettingsStore &store, const QString &today)
{
    Bookkeeping books;
    books.lastDate = store.value(updatekeys::Section, updatekeys::LastUpdateCheck);
    books.sameDay = books.lastDate == today;
    // With the last date today and a stored count of 2, this gives count 3 and sameDay; any other
    // stored date starts again at 1.
    books.count = books.sameDay ? readStoreInteger(store, updatekeys::LastUpdateCheckCount, 0) + 1 : 1;
    store.setValue(updatekeys::Section, updatekeys::LastUpdateCheck, today);
    store.setValue(updatekeys::Section, updatekeys::LastUpdateCheckCount, QString::number(books.count));
    flushUpdateStore(store);
    return books;
}

void readAnswer(const QString &answer, SettingsStore &store, UpdateCheckResult &result)
{
    const QStringList lines = answerLines(answer);
    if (lines.size() >= 1)
        result.latestVersion = ExtractTag(lines.at(0), QStringLiteral("version"));
    if (lines.size() >= 2) {
        result.latestVersionUrl = ExtractTag(lines.at(1), QStringLiteral("url"));
        // The address is stored even when the second line lacks the tag, in which case CurrentURL
        // becomes empty.
        store.setValue(updatekeys::Section, updatekeys::CurrentURL, result.latestVersionUrl);
        flushUpdateStore(store);
    }
}

} // namespace

FormFields updateCheckFields(const UpdateCheckInputs &inputs)
{
    return {{QStringLiteral("cmd"), QStringLiteral("check")},
            {QStringLiteral("appname"), inputs.appTitle},
            {QStringLiteral("version"), inputs.appVersion},
            {QStringLiteral("os"), inputs.os},
            {QStringLiteral("local"), inputs.localeName}};
}

UpdateCheckResult CheckNow(const UpdateCheckInputs &inputs)
{
    UpdateCheckResult result;
    SettingsStore store = SettingsStore::open(inputs.storePath);
    const QString today = inputs.dateLocale.toString(inputs.today, QLocale::ShortFormat);
    const QString lastDate = store.value(updatekeys::Section, updatekeys::LastUpdateCheck);
    const int storedCount = readStoreInteger(store, updatekeys::LastUpdateCheckCount, 0);
    result.latestVersionUrl = store.value(updatekeys::Section, updatekeys::CurrentURL);
    // Only 0 stops the request; the notice below needs exactly 1.
    result.updateNotificationsOn = readStoreInteger(store, updatekeys::ShowUpdate, 1);

    if (result.updateNotificationsOn == 0 || !inputs.host.isSet())
        return result;
    if (lastDate == today && storedCount >= 5)
        return result;

    const Bookkeeping books = countRequest(store, today);
    result.requestSent = true;
    const PostAnswer answer = postFormHttpsThenHttp(
        inputs.host.httpsAddress(QStringLiteral("/php/check2.php")),
        inputs.host.httpAddress(QStringLiteral("/php/check2.php")), updateCheckFields(inputs),
        inputs.timeoutMs);
    // An error answer has still used up one of the day's requests.
    if (!answer.ok || answer.body.startsWith(QStringLiteral("ERROR")))
        return result;
    readAnswer(answer.body, store, result);

    const bool anotherVersion = result.latestVersion != inputs.appVersion &&
                                isNumericVersion(result.latestVersion) &&
                                result.updateNotificationsOn == 1;
    // Requests four and five of a day still refresh the stored address but never show the notice;
    // the first request of a new day has count 1 and may show it.
    result.showUpdateNotice = anotherVersion && (!books.sameDay || books.count <= 3);
    return result;
}

UpdateCheckInputs currentUpdateCheckInputs()
{
    const AppInfo app = appInfo();
    UpdateCheckInputs inputs;
    inputs.host = currentMakerHost();
    inputs.storePath = updateStorePath(currentUpdateStoreInputs());
    inputs.today = QDate::currentDate();
    inputs.dateLocale = QLocale::system();
    inputs.appTitle = app.AppTitle;
    inputs.appVersion = app.AppVersion;
    inputs.os = operatingSystemDescription();
    inputs.localeName = GetLocaleName(QLocale::system());
    return inputs;
}

} // namespace bw
