#pragma once

#include "core/maker/post_form.h"
#include "core/maker/update_check.h"
#include "ui/maker/maker_links.h"

#include <QDate>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QDialog;

namespace bw {

class TAppForm;
class TNewVer;
class UpdateCheckSchedule;

// The Help menu's way to the maker: Online Help, Send Feedback, About, the update
// notifications switch, and the update check that starts a second after the window.
class MakerCommands : public QObject
{
    Q_OBJECT
public:
    explicit MakerCommands(TAppForm &form);
    ~MakerCommands() override;

    void connectCommands();

    void Help2Click();
    void SendFeedback1Click();
    void About1Click();
    void UpdateNotifications1Click();
    void TimerCheckerTimer();

    // ---- Seams; the program keeps their defaults ----
    MakerLinks links;
    int feedbackTimeoutMs = kFeedbackTimeoutMs;
    int updateTimeoutMs = kUpdateCheckTimeoutMs;
    std::function<QDate()> today;
    // Shows a modal window and returns when it closes; tests show it and return at once.
    std::function<void(QDialog &)> runModal;

    QString updateStorePath() const;
    // The update notice once the check has shown it, else null.
    TNewVer *notice() const;

private:
    UpdateCheckInputs checkInputs() const;
    // Says in a message that this build has no address of the maker.
    void explainNoMaker();

    TAppForm &form;
    std::unique_ptr<UpdateCheckSchedule> schedule;
    QPointer<TNewVer> newVer;
};

} // namespace bw
