/*
 * Builds and sends the feedback form. MoodToggles holds the two mood choices, which exclude each
 * other. composeFeedback turns those choices and the message into one text, and feedbackFields
 * wraps that text with the app's title, version and an optional address. sendFeedback posts the
 * fields https-first and counts the send as delivered only on an "OK" answer.
 */
#include "core/maker/feedback_message.h"

namespace bw {

void MoodToggles::press(Mood mood)
{
    // Both references point into this object, so the assignments below change the toggles
    // themselves; pressing Like while Dislike is on turns Like on and Dislike off.
    bool &pressed = mood == Mood::Like ? likeOn : dislikeOn;
    bool &other = mood == Mood::Like ? dislikeOn : likeOn;
    if (pressed) {
        pressed = false;
        return;
    }
    pressed = true;
    other = false;
}

QString moodLine(const QString &english, const QString &shownCaption)
{
    if (shownCaption == english)
        return english;
    return english + QStringLiteral(" (") + shownCaption + QLatin1Char(')');
}

QString trimmedMessage(const QString &message) { return message.trimmed(); }

QString composeFeedback(const MoodToggles &moods, const QString &likeCaption,
                        const QString &dislikeCaption, const QString &message)
{
    const QChar cr(u'\r');
    QString feedback;
    if (moods.isOn(Mood::Like))
        feedback += moodLine(QStringLiteral("I like it!"), likeCaption) + cr;
    if (moods.isOn(Mood::Dislike))
        feedback += moodLine(QStringLiteral("I dislike it!"), dislikeCaption) + cr;
    return feedback + trimmedMessage(message);
}

FormFields feedbackFields(const QString &appTitle, const QString &appVersion,
                          const QString &feedback, const QString &email)
{
    FormFields fields{{QStringLiteral("cmd"), QStringLiteral("feedback")},
                      {QStringLiteral("appname"), appTitle},
                      {QStringLiteral("version"), appVersion},
                      {QStringLiteral("feedback"), feedback}};
    // An address of only blanks trims to empty, so no email field is added.
    const QString address = email.trimmed();
    if (!address.isEmpty())
        fields.append({QStringLiteral("email"), address});
    return fields;
}

// "OK\r\n" counts as delivered; "ok" or "OK." does not.
bool isDeliveredAnswer(const QString &answer) { return answer.trimmed() == QStringLiteral("OK"); }

bool sendFeedback(const FeedbackRequest &request)
{
    const PostAnswer answer =
        postFormHttpsThenHttp(request.httpsUrl, request.httpUrl, request.fields, request.timeoutMs);
    return answer.ok && isDeliveredAnswer(answer.body);
}

} // namespace bw
