/*
 * Locates, reads and writes update.ini. updateStorePath picks the folder from an override,
 * XDG_CONFIG_HOME or the home folder. The helpers read integers from the store and write it,
 * creating its folder first.
 */
#include "core/maker/update_store.h"

#include "version_info.h"

#include <QDir>
#include <QFileInfo>

namespace bw {

QString updateStorePath(const UpdateStoreInputs &inputs)
{
    const QString file = QStringLiteral("update.ini");
    if (!inputs.dataFolderOverride.isEmpty())
        return QDir(inputs.dataFolderOverride).filePath(file);
    const QString config = !inputs.xdgConfigHome.isEmpty()
                               ? inputs.xdgConfigHome
                               : QDir(inputs.homeFolder).filePath(QStringLiteral(".config"));
    // With no override and no XDG_CONFIG_HOME, this is home + "/.config/" + company + "/" +
    // product + "/update.ini".
    return QDir(config).filePath(inputs.companyName + QLatin1Char('/') + inputs.productName +
                                 QLatin1Char('/') + file);
}

UpdateStoreInputs currentUpdateStoreInputs()
{
    return UpdateStoreInputs{qEnvironmentVariable("BRANCHWISE_DATA_DIR"),
                             qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath(),
                             QStringLiteral(BRANCHWISE_COMPANY_NAME),
                             QStringLiteral(BRANCHWISE_PRODUCT_NAME)};
}

int readStoreInteger(const SettingsStore &store, const QString &key, int fallback)
{
    bool ok = false;
    // " 3 " reads as 3; an empty or non-numeric value gives the fallback.
    const int value = store.value(updatekeys::Section, key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool flushUpdateStore(const SettingsStore &store)
{
    // The folder is made before each write, so a first flush finds its folder.
    QDir().mkpath(QFileInfo(store.path()).absolutePath());
    return store.flush();
}

bool writeShowUpdate(const QString &path, bool on)
{
    SettingsStore store = SettingsStore::open(path);
    store.setValue(updatekeys::Section, updatekeys::ShowUpdate,
                   on ? QStringLiteral("1") : QStringLiteral("0"));
    return flushUpdateStore(store);
}

} // namespace bw
