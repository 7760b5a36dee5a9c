#include "core/app/data_folder.h"

#include "core/app/app_info.h"
#include "core/app/program_files.h"

#include <QDir>

#include <fcntl.h>
#include <unistd.h>

namespace bw {
namespace {

QString withTrailingSeparator(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

} // namespace

bool isFolderWritable(const QString &folder)
{
    const QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral("chk.tmp")));
    // O_EXCL: an existing probe file counts as "not writable", even for root.
    const int fd = ::open(probe.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

QString chooseDataFolder(const DataFolderInputs &inputs)
{
    if (!inputs.overrideFolder.isEmpty()) {
        QDir().mkpath(inputs.overrideFolder);
        return withTrailingSeparator(QDir(inputs.overrideFolder).absolutePath());
    }
    // An installed program's folder is the system's (root may write there): the user's
    // notes belong in the user's data folder.
    if (!runsFromInstalledPrefix(inputs.programFolder) && isFolderWritable(inputs.programFolder))
        return withTrailingSeparator(inputs.programFolder);

    const QString base = inputs.xdgDataHome.isEmpty()
                             ? QDir(inputs.homeFolder).filePath(QStringLiteral(".local/share"))
                             : inputs.xdgDataHome;
    const QString company = QDir(base).filePath(inputs.companyName);
    const QString product = QDir(company).filePath(inputs.productName);
    // Failures are ignored here: a later settings flush reports them.
    QDir().mkpath(company);
    QDir().mkpath(product);
    return withTrailingSeparator(product);
}

DataFolderInputs currentDataFolderInputs(const QString &programFolder)
{
    const AppInfo info = appInfo();
    DataFolderInputs inputs;
    inputs.programFolder = programFolder;
    inputs.overrideFolder = qEnvironmentVariable("BRANCHWISE_DATA_DIR");
    inputs.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    inputs.homeFolder = QDir::homePath();
    inputs.companyName = info.AppCompanyName;
    inputs.productName = info.AppProductName;
    return inputs;
}

} // namespace bw
