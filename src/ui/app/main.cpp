// The program block: the application object, the main window, the message loop.
#include "ui/app/app_form.h"
#include "ui/app/dialog_prompts.h"
#include "ui/app/program_options.h"
#include "core/appearance/desktop_dark_mode.h"
#include "ui/appearance/app_look.h"

#include <QApplication>
#include <QIcon>

namespace {

// The same drawing as the desktop's menu entry, in every size it was rendered at.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/branchwise/icons/hicolor/%1x%1/apps/branchwise.png").arg(size));
    return icon;
}

} // namespace

int main(int argc, char **argv)
{
    if (const auto exitCode = bw::answerInformationOptions(argc, argv))
        return *exitCode;

    QApplication app(argc, argv);
    QApplication::setWindowIcon(programIcon());
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.kelmaro.Branchwise"));
    QApplication::setApplicationName(QStringLiteral("Branchwise"));
    QApplication::setApplicationDisplayName(QStringLiteral("Branchwise"));

    bw::AppFormEnvironment environment;
    environment.programFolder = QCoreApplication::applicationDirPath();
    environment.dataFolderOverride = qEnvironmentVariable("BRANCHWISE_DATA_DIR");
    environment.arguments = QCoreApplication::arguments().mid(1);
    environment.executablePath = QCoreApplication::applicationFilePath();
    // The look is fixed for the run and must be in place before the first window exists.
    environment.isDesktopDark = [] { return bw::IsWindowsDarkTheme(); };
    environment.startupTheme = bw::applyStartupTheme(environment, environment.isDesktopDark);

    bw::DialogPrompts prompts;
    bw::TAppForm form(prompts, environment);
    prompts.setParentWidget(&form);
    form.show();
    return QApplication::exec();
}
