#pragma once

#include "core/app/settings_store.h"

#include <QString>

namespace bw {

// update.ini, the small store of the update check, apart from settings.ini so that the
// check's thread never shares a store with the window.
struct UpdateStoreInputs
{
    QString dataFolderOverride; // BRANCHWISE_DATA_DIR, empty when unset
    QString xdgConfigHome;      // XDG_CONFIG_HOME, empty when unset
    QString homeFolder;
    QString companyName;
    QString productName;
};

// The override folder when set (tests never touch the user's store), else the user's
// config folder ($XDG_CONFIG_HOME or ~/.config) + company + product.
QString updateStorePath(const UpdateStoreInputs &inputs);

UpdateStoreInputs currentUpdateStoreInputs();

namespace updatekeys {
inline const QString Section = QStringLiteral("Settings");
inline const QString ShowUpdate = QStringLiteral("ShowUpdate");
inline const QString LastUpdateCheck = QStringLiteral("LastUpdateCheck");
inline const QString LastUpdateCheckCount = QStringLiteral("LastUpdateCheckCount");
inline const QString CurrentURL = QStringLiteral("CurrentURL");
} // namespace updatekeys

// An integer value of the store; `fallback` when absent or not a number.
int readStoreInteger(const SettingsStore &store, const QString &key, int fallback);

// Writes the store, creating its folder; errors are ignored by the callers, so this
// only reports them.
bool flushUpdateStore(const SettingsStore &store);

// UpdateNotifications1Click's write: "ShowUpdate" 1 or 0, for the next start.
bool writeShowUpdate(const QString &path, bool on);

} // namespace bw
