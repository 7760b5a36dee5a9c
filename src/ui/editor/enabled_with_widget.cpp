/*
 * Makes a list of actions follow a widget's enabled state. A follower object, parented to the
 * widget so it dies with it, copies the state at once and again on each EnabledChange. Actions are
 * held by QPointer, so deleted ones are skipped.
 */
#include "ui/editor/enabled_with_widget.h"

#include <QAction>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace bw {
namespace {

class EnabledFollower : public QObject
{
public:
    EnabledFollower(QWidget *widget, const QList<QAction *> &actions)
        : QObject(widget), widget(widget)
    {
        for (QAction *action : actions)
            this->actions.append(action);
        follow();
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget && event->type() == QEvent::EnabledChange)
            follow();
        return false;
    }

private:
    void follow()
    {
        for (const QPointer<QAction> &action : std::as_const(actions))
            if (action)
                action->setEnabled(widget->isEnabled());
    }

    QWidget *widget;
    QList<QPointer<QAction>> actions;
};

} // namespace

void keepEnabledWithWidget(QWidget *widget, const QList<QAction *> &actions)
{
    // The widget owns the follower, so no handle is returned or kept.
    new EnabledFollower(widget, actions);
}

} // namespace bw
