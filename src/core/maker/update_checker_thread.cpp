#include "core/maker/update_checker_thread.h"

namespace bw {

TChecker::TChecker(UpdateCheckInputs checkInputs, QObject *parent)
    : QThread(parent), inputs(std::move(checkInputs))
{
}

TChecker::~TChecker()
{
    // A window closed during the check waits for it: the thread must not outlive the
    // object it writes to. The wait is bounded by the request's two time-outs.
    wait();
}

void TChecker::run()
{
    checkResult = CheckNow(inputs);
    finished.store(true, std::memory_order_release);
}

UpdateCheckSchedule::UpdateCheckSchedule(std::function<UpdateCheckInputs()> inputs)
    : makeInputs(std::move(inputs))
{
}

UpdateCheckSchedule::Tick UpdateCheckSchedule::tick()
{
    if (!checker) {
        checker = std::make_unique<TChecker>(makeInputs());
        checker->start();
        return Tick::Started;
    }
    return checker->CheckFinished() ? Tick::Finished : Tick::Waiting;
}

} // namespace bw
