// A disk that fails at each step of a save: the document, its backup copy and the
// settings file are whole afterwards, and the failure says which file and why.
#include "core/app/settings_store.h"
#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "support/disk_fault.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace bw {
namespace {

using test::DiskFault;
using test::readFileBytes;

struct FaultCase
{
    WriteStep step;
    const char *stepName;
    int error;
};

std::vector<FaultCase> everyFault()
{
    const std::pair<WriteStep, const char *> steps[] = {
        {WriteStep::Create, "create"}, {WriteStep::Write, "write"},
        {WriteStep::Sync, "sync"},     {WriteStep::Rename, "rename"},
        {WriteStep::SyncFolder, "sync folder"}};
    std::vector<FaultCase> cases;
    for (const auto &[step, name] : steps)
        for (const int error : {ENOSPC, EIO, EDQUOT})
            cases.push_back({step, name, error});
    return cases;
}

class DiskFaults : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("notes.bwn"));

    // Saves a one-entry document with `text` as its body.
    static AtomicWriteResult save(const QString &text, const QString &target,
                                  QString *error = nullptr)
    {
        Outline outline;
        outline.appendEntry(nullptr, QStringLiteral("Title"))->setContentText(text);
        return saveDocument(outline, target, error);
    }
    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    std::string describe(const FaultCase &fault) const
    {
        return std::string(fault.stepName) + " / " + qt_error_string(fault.error).toStdString();
    }
};

// Up to the rename the old file stays as it was; a failed folder sync comes after the
// new file is in place, so the file is the new one, whole. Either way the caller is
// told, with the system's reason, and nothing temporary is left beside the file.
TEST_F(DiskFaults, DocumentSaveIsOldOrNewAndSaysWhy)
{
    ASSERT_EQ(save(QStringLiteral("old"), path), AtomicWriteResult::Written);
    const QByteArray oldBytes = readFileBytes(path);
    ASSERT_EQ(save(QStringLiteral("new"), dir.filePath("new.bwn")), AtomicWriteResult::Written);
    const QByteArray newBytes = readFileBytes(dir.filePath("new.bwn"));
    QFile::remove(dir.filePath("new.bwn"));

    for (const FaultCase &fault : everyFault()) {
        ASSERT_EQ(save(QStringLiteral("old"), path), AtomicWriteResult::Written);
        QString error;
        AtomicWriteResult result;
        {
            DiskFault disk(fault.step, fault.error, path);
            result = save(QStringLiteral("new"), path, &error);
        }
        EXPECT_EQ(result, fault.step == WriteStep::Create ? AtomicWriteResult::CannotCreate
                                                          : AtomicWriteResult::WriteFailed)
            << describe(fault);
        EXPECT_EQ(error, qt_error_string(fault.error)) << describe(fault);
        EXPECT_EQ(readFileBytes(path), fault.step == WriteStep::SyncFolder ? newBytes : oldBytes)
            << describe(fault);
        EXPECT_EQ(filesInFolder(), QStringList{"notes.bwn"}) << describe(fault);
    }
}

TEST_F(DiskFaults, BackupCopyKeepsThePreviousBackupWhole)
{
    const QString backup = path + QStringLiteral(".bak");
    ASSERT_EQ(save(QStringLiteral("old"), path), AtomicWriteResult::Written);
    ASSERT_TRUE(copyFileAtomically(path, backup));
    const QByteArray oldBackup = readFileBytes(backup);
    ASSERT_EQ(save(QStringLiteral("new"), path), AtomicWriteResult::Written);

    for (const FaultCase &fault : everyFault()) {
        if (fault.step == WriteStep::SyncFolder)
            continue; // the copy is then in place; the document case shows that
        QString error;
        {
            DiskFault disk(fault.step, fault.error, backup);
            EXPECT_FALSE(copyFileAtomically(path, backup, &error)) << describe(fault);
        }
        EXPECT_EQ(error, qt_error_string(fault.error)) << describe(fault);
        EXPECT_EQ(readFileBytes(backup), oldBackup) << describe(fault);
        EXPECT_EQ(filesInFolder(), (QStringList{"notes.bwn", "notes.bwn.bak"})) << describe(fault);
    }
}

TEST_F(DiskFaults, SettingsFlushKeepsThePreviousFile)
{
    const QString settingsPath = dir.filePath(QStringLiteral("settings.ini"));
    SettingsStore settings(settingsPath);
    settings.setValue(QStringLiteral("Options"), QStringLiteral("WordWrap"), QStringLiteral("True"));
    ASSERT_TRUE(settings.flush());
    const QByteArray before = readFileBytes(settingsPath);
    settings.setValue(QStringLiteral("Options"), QStringLiteral("WordWrap"), QStringLiteral("False"));

    for (const FaultCase &fault : everyFault()) {
        if (fault.step == WriteStep::SyncFolder)
            continue;
        QString error;
        {
            DiskFault disk(fault.step, fault.error, settingsPath);
            EXPECT_FALSE(settings.flush(&error)) << describe(fault);
        }
        EXPECT_EQ(error, qt_error_string(fault.error)) << describe(fault);
        EXPECT_EQ(readFileBytes(settingsPath), before) << describe(fault);
    }
    EXPECT_TRUE(settings.flush());
    EXPECT_NE(readFileBytes(settingsPath), before);
}

} // namespace
} // namespace bw
