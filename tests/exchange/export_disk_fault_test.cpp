// A disk that fails at each step of writing an exported entry, in every format: the file
// a user exported before is still whole (or, once the new one is in place, that one is),
// nothing temporary is left, and the failure gives the system's reason.
#include "core/document/atomic_file.h"
#include "core/document/outline.h"
#include "core/exchange/entry_export.h"
#include "core/exchange/export_format.h"
#include "support/disk_fault.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace bw {
namespace {

using test::DiskFault;
using test::readFileBytes;

QByteArray exportOf(const QString &text, ExportFormat format)
{
    Outline outline;
    Entry *entry = outline.appendEntry(nullptr, QStringLiteral("Title"));
    entry->setContentText(QStringLiteral("{\\rtf1\\ansi %1\\par}\r\n").arg(text));
    return entryExportBytes(*entry, format, defaultExportFont());
}

TEST(ExportDiskFaults, EveryFormatKeepsTheOldFileOrTheNewOneWholeAndSaysWhy)
{
    const std::pair<WriteStep, const char *> steps[] = {
        {WriteStep::Create, "create"}, {WriteStep::Write, "write"}, {WriteStep::Sync, "sync"},
        {WriteStep::Rename, "rename"}, {WriteStep::SyncFolder, "sync folder"}};
    for (const ExportFormat format : {ExportFormat::Docx, ExportFormat::Html, ExportFormat::Rtf, ExportFormat::Txt}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("entry.") + extensionOf(format));
        const QByteArray oldBytes = exportOf(QStringLiteral("old words"), format);
        const QByteArray newBytes = exportOf(QStringLiteral("new words"), format);
        ASSERT_NE(oldBytes, newBytes);
        for (const auto &[step, stepName] : steps) {
            for (const int error : {ENOSPC, EIO, EDQUOT}) {
                SCOPED_TRACE(extensionOf(format).toStdString() + " / " + stepName + " / " +
                             qt_error_string(error).toStdString());
                QString why;
                ASSERT_TRUE(writeExportFile(path, oldBytes, &why)) << why.toStdString();
                bool written = true;
                {
                    DiskFault disk(step, error, path);
                    written = writeExportFile(path, newBytes, &why);
                }
                EXPECT_FALSE(written);
                EXPECT_TRUE(why.contains(qt_error_string(error))) << why.toStdString();
                EXPECT_EQ(readFileBytes(path), step == WriteStep::SyncFolder ? newBytes : oldBytes);
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                          QStringList{QFileInfo(path).fileName()});
            }
        }
    }
}

} // namespace
} // namespace bw
