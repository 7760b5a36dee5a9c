#pragma once

#include "core/maker/update_check.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace bw {

// TChecker: runs CheckNow on a thread of its own. The result is written before the
// finished flag is released, and read only after the flag is acquired, so the window
// never sees a half-written result.
class TChecker : public QThread
{
public:
    explicit TChecker(UpdateCheckInputs inputs, QObject *parent = nullptr);
    ~TChecker() override;

    bool CheckFinished() const { return finished.load(std::memory_order_acquire); }
    // Valid once CheckFinished() is true.
    const UpdateCheckResult &result() const { return checkResult; }

protected:
    void run() override;

private:
    UpdateCheckInputs inputs;
    UpdateCheckResult checkResult;
    std::atomic<bool> finished{false};
};

// TimerCheckerTimer's steps: the first tick starts the check, a later tick after it has
// finished hands over its result once.
class UpdateCheckSchedule
{
public:
    enum class Tick { Started, Waiting, Finished };

    explicit UpdateCheckSchedule(std::function<UpdateCheckInputs()> makeInputs);

    Tick tick();
    bool CheckStarted() const { return checker != nullptr; }
    // Valid after tick() returned Finished.
    const UpdateCheckResult &result() const { return checker->result(); }

private:
    std::function<UpdateCheckInputs()> makeInputs;
    std::unique_ptr<TChecker> checker;
};

} // namespace bw
