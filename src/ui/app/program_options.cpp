#include "ui/app/program_options.h"

#include "core/app/app_info.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace bw {
namespace {

// Only these switches are ours. A document may be called "-notes.bwn", and Qt's own
// options (-platform, -style) belong to the application object, so the full parser runs
// only when one of ours is present.
bool asksForInformation(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        for (const char *option : {"-h", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<int> answerInformationOptions(int argc, char **argv)
{
    if (!asksForInformation(argc, argv))
        return std::nullopt;

    QCoreApplication app(argc, argv);
    const AppInfo info = appInfo();
    QCoreApplication::setApplicationName(QStringLiteral("branchwise"));
    QCoreApplication::setApplicationVersion(info.AppVersion);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("%1 - a tree of notes with rich text, kept in one .bwn document.")
            .arg(info.AppProductName));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The document to open (.bwn)."),
                                 QStringLiteral("[file]"));
    // Shows the help or the version and exits the process, as users of every other
    // command-line program expect; a wrong option is reported the same way.
    parser.process(app);
    return 0;
}

} // namespace bw
