// The program block: the application object, the main window, the message loop.
#include "ui/app/app_form.h"
#include "ui/app/dialog_prompts.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Branchwise"));
    QApplication::setApplicationDisplayName(QStringLiteral("Branchwise"));

    bw::AppFormEnvironment environment;
    environment.programFolder = QCoreApplication::applicationDirPath();
    environment.dataFolderOverride = qEnvironmentVariable("BRANCHWISE_DATA_DIR");
    environment.arguments = QCoreApplication::arguments().mid(1);
    environment.executablePath = QCoreApplication::applicationFilePath();

    bw::DialogPrompts prompts;
    bw::TAppForm form(prompts, environment);
    prompts.setParentWidget(&form);
    form.show();
    return QApplication::exec();
}
