#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace bw::cli {

// Exit statuses of the tool.
enum ExitStatus : int { Success = 0, Failure = 1, UsageError = 2 };

struct Command
{
    QString name;
    QString usage;   // arguments after the command's name
    QString summary; // one line for --help
    std::function<int(const QStringList &args)> run;
    // Rich-text documents need the GUI library's fonts and images (without a display).
    bool needsGui = false;
};

// Each command's file registers itself with a static CommandRegistration.
std::vector<Command> &commands();

struct CommandRegistration
{
    explicit CommandRegistration(Command command) { commands().push_back(std::move(command)); }
};

// Output helpers: stdout gets UTF-8; errors go to stderr prefixed with the tool's name.
void writeOut(const QByteArray &bytes);
void writeOut(const QString &text);
void writeError(const QString &message);
int usageError(const QString &message);

} // namespace bw::cli
