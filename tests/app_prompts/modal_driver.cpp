#include "app_prompts/modal_driver.h"

#include <QApplication>
#include <QTimer>

namespace bw::test {

struct ModalDriver::State
{
    std::function<void(QWidget *)> action;
    QWidget *before = nullptr; // a modal widget already open when the driver was made
    bool ran = false;
    bool wasted = false;
    QTimer poll;
    QTimer watchdog;
};

ModalDriver::ModalDriver(std::function<void(QWidget *dialog)> action)
    : state(std::make_unique<State>())
{
    state->action = std::move(action);
    state->before = QApplication::activeModalWidget();
    State *s = state.get();
    s->poll.setInterval(5);
    QObject::connect(&s->poll, &QTimer::timeout, [s] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == s->before || !dialog->isVisible())
            return;
        // Keys go to the focus widget, which exists only once the window is active; the
        // platform activates a new window a moment after showing it.
        if (!dialog->isActiveWindow()) {
            dialog->activateWindow();
            return;
        }
        s->poll.stop();
        s->ran = true;
        s->action(dialog);
    });
    s->poll.start();
    s->watchdog.setSingleShot(true);
    s->watchdog.setInterval(5000);
    QObject::connect(&s->watchdog, &QTimer::timeout, [s] {
        s->wasted = true;
        for (int attempt = 0; attempt < 10; ++attempt) {
            QWidget *open = QApplication::activeModalWidget();
            if (!open || open == s->before)
                break;
            open->close();
            open->hide();
        }
    });
    s->watchdog.start();
}

ModalDriver::~ModalDriver() = default;

bool ModalDriver::ran() const
{
    return state->ran;
}
bool ModalDriver::wasted() const
{
    return state->wasted;
}

} // namespace bw::test
