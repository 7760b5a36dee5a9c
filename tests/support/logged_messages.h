#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

#include <cstring>

namespace bw::test {

// Collects what Qt logs in one category while it lives, so a test can insist on a
// warning, or on its absence; messages of other categories go on as before. One at a
// time: the handler is process-wide.
class LoggedMessages
{
public:
    explicit LoggedMessages(const char *category) : wanted(category)
    {
        active() = this;
        previous = qInstallMessageHandler(&LoggedMessages::collect);
    }
    ~LoggedMessages()
    {
        qInstallMessageHandler(previous);
        active() = nullptr;
    }
    LoggedMessages(const LoggedMessages &) = delete;
    LoggedMessages &operator=(const LoggedMessages &) = delete;

    const QStringList &messages() const { return collected; }

private:
    static LoggedMessages *&active()
    {
        static LoggedMessages *current = nullptr;
        return current;
    }

    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        LoggedMessages *self = active();
        if (self && context.category && self->wanted == context.category) {
            self->collected.append(message);
            return;
        }
        if (self && self->previous)
            self->previous(type, context, message);
    }

    QByteArray wanted;
    QtMessageHandler previous = nullptr;
    QStringList collected;
};

} // namespace bw::test
