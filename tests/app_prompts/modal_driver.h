#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace bw::test {

// Runs `action` on the modal dialog that the code under test is about to open with
// exec(): call this first, then the code. The action runs once the dialog is the
// active modal widget and the active window. If no dialog shows up, or the action leaves it open,
// every modal widget is closed after a few seconds so that a broken test fails instead of hanging;
// wasted() then says so.
class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(QWidget *dialog)> action);
    ~ModalDriver();
    ModalDriver(const ModalDriver &) = delete;
    ModalDriver &operator=(const ModalDriver &) = delete;

    bool ran() const;
    bool wasted() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace bw::test
