#include "app/app_info.h"
#include "app/data_folder.h"
#include "app/outline_window.h"
#include "app/settings_store.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Branchwise"));

    const QString dataFolder =
        bw::chooseDataFolder(bw::currentDataFolderInputs(QCoreApplication::applicationDirPath()));
    bw::SettingsStore settings =
        bw::SettingsStore::open(dataFolder + QStringLiteral("settings.ini"));

    bw::OutlineWindow window;
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1)
        window.openDocument(args.last());
    window.show();
    return QApplication::exec();
}
