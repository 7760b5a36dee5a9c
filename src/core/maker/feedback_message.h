#pragma once

#include "core/maker/post_form.h"

#include <QString>

namespace bw {

// The two mood toggles of the feedback window: at most one is on.
enum class Mood { Like, Dislike };

class MoodToggles
{
public:
    // A left-button press on a toggle: turns it off when on, else on and the other off.
    void press(Mood mood);
    bool isOn(Mood mood) const { return mood == Mood::Like ? likeOn : dislikeOn; }

private:
    bool likeOn = false;
    bool dislikeOn = false;
};

// The English mood caption, followed by the translated caption in parentheses when the
// interface shows another text: the maker reads English and still sees what was chosen.
QString moodLine(const QString &english, const QString &shownCaption);

// The feedback text: each chosen mood line and a CR, then the trimmed message.
QString composeFeedback(const MoodToggles &moods, const QString &likeCaption,
                        const QString &dislikeCaption, const QString &message);

// The message as the check sees it: blanks and line breaks at both ends removed.
QString trimmedMessage(const QString &message);

// "cmd", "appname", "version", "feedback", and "email" only when an address is given.
FormFields feedbackFields(const QString &appTitle, const QString &appVersion,
                          const QString &feedback, const QString &email);

// Delivered exactly when the trimmed answer is "OK", letter case included.
bool isDeliveredAnswer(const QString &answer);

// The feedback script's two addresses; https first.
struct FeedbackRequest
{
    QString httpsUrl;
    QString httpUrl;
    FormFields fields;
    int timeoutMs = kFeedbackTimeoutMs;
};

// Sends the feedback and tells whether the maker received it.
bool sendFeedback(const FeedbackRequest &request);

} // namespace bw
