// branchwise-cli: reads and writes Branchwise documents without a display, for users'
// scripts and for checking documents.
#include "cli_command.h"

#include "core/app/app_info.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

#include <algorithm>
#include <cstdio>

namespace bw::cli {

// As a function-local static, the list exists on first call, so registrations in other translation
// units can append to it during static initialisation whatever their order.
std::vector<Command> &commands()
{
    static std::vector<Command> list;
    return list;
}

// The bytes are written as given, with no newline added.
void writeOut(const QByteArray &bytes) { std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout); }

void writeOut(const QString &text) { writeOut(text.toUtf8()); }

void writeError(const QString &message)
{
    // Every error goes to stderr with the program name in front and a newline after it.
    std::fprintf(stderr, "branchwise-cli: %s\n", message.toUtf8().constData());
}

int usageError(const QString &message)
{
    // Returns UsageError, which the help text gives as exit status 2.
    writeError(message + QStringLiteral(" (see branchwise-cli --help)"));
    return UsageError;
}

namespace {

QString helpText()
{
    const AppInfo info = appInfo();
    QString text = QStringLiteral("branchwise-cli %1 - %2 documents (.bwn) on the command line\n\n"
                                  "Usage:\n")
                       .arg(info.AppVersion, info.AppProductName);
    // Sorting a copy keeps the registry's own order unchanged.
    auto sorted = commands();
    std::sort(sorted.begin(), sorted.end(),
              [](const Command &a, const Command &b) { return a.name < b.name; });
    for (const Command &command : sorted) {
        text += QStringLiteral("  branchwise-cli %1 %2\n      %3\n")
                    .arg(command.name, command.usage, command.summary);
    }
    // The built-in options follow the sorted commands in the help text.
    text += QStringLiteral("  branchwise-cli --help\n      Show this help.\n"
                           "  branchwise-cli --version\n      Show the version.\n\n"
                           "Exit status: 0 success, 1 a file or entry could not be used, "
                           "2 wrong usage.\n");
    return text;
}

} // namespace
} // namespace bw::cli

namespace {

// A plain core application, or an offscreen GUI one for the commands that build rich
// text documents; neither needs a display.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv)
{
    bool needsGui = false;
    for (const bw::cli::Command &command : bw::cli::commands())
        needsGui |= argc > 1 && command.needsGui && command.name == QLatin1String(argv[1]);
    if (!needsGui)
        return std::make_unique<QCoreApplication>(argc, argv);
    // The offscreen platform is set only when the user has not chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char **argv)
{
    // The application must exist before QCoreApplication::arguments() is called, and it stays
    // alive until main returns.
    const auto app = makeApplication(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    using namespace bw::cli;
    if (args.isEmpty())
        return usageError(QStringLiteral("no command given"));
    // The first argument is a command name or a built-in option; the rest go to the command.
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        writeOut(helpText());
        return Success;
    }
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        const bw::AppInfo info = bw::appInfo();
        writeOut(QStringLiteral("branchwise-cli %1\n").arg(info.AppVersion));
        return Success;
    }
    // The first registered command with the matching name runs.
    for (const Command &command : commands()) {
        if (command.name == name)
            return command.run(args);
    }
    return usageError(QStringLiteral("unknown command '%1'").arg(name));
}
