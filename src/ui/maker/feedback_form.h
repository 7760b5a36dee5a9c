#pragma once

#include "core/maker/feedback_message.h"
#include "ui/maker/maker_links.h"

#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace bw {

// TFeedbackForm: a short message to the maker, optionally marked "I like it!" or
// "I dislike it!", with an optional address for a reply. While the request runs the
// window stays painted but takes no input; on failure it keeps what the user wrote.
class TFeedbackForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFeedbackForm(MakerLinks links, QWidget *parent = nullptr);

    // Seams for tests: the time-out of each attempt and the sound of an empty message.
    int timeoutMs = kFeedbackTimeoutMs;
    std::function<void()> beep;

    QFrame *Panel4 = nullptr;
    QFrame *Panel5 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;

    const MoodToggles &moods() const { return moodState; }

    void BitBtn1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *createToggle(const QString &caption, const QString &name, const QPixmap &picture);
    void showMood(QFrame *toggle, bool on);
    void pressMood(Mood mood);
    QString toggleCaption(QFrame *toggle) const;

    MakerLinks links;
    MoodToggles moodState;
};

} // namespace bw
