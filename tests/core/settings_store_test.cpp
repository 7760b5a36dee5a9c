// The settings file: its format, the read rules of the key table, and what happens to
// files that cannot be read.
#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bw {
namespace {

using test::readFileBytes;
using test::writeFileBytes;

class SettingsFile : public testing::Test
{
protected:
    // Each test gets a fresh folder that is removed with the fixture, so settings files never
    // carry over between tests.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("settings.ini"));

    // Writes the given bytes as the settings file, opens it and checks the reported outcome, which
    // is expected to be a plain read unless a test says otherwise.
    SettingsStore openWith(const QByteArray &bytes,
                           SettingsStore::OpenOutcome expected = SettingsStore::OpenOutcome::Read)
    {
        EXPECT_TRUE(writeFileBytes(path, bytes));
        SettingsStore::OpenOutcome outcome{};
        SettingsStore store = SettingsStore::open(path, &outcome);
        EXPECT_EQ(outcome, expected);
        return store;
    }
};

TEST_F(SettingsFile, MissingFileIsAnEmptyStoreAndIsNotCreated)
{
    SettingsStore::OpenOutcome outcome{};
    const SettingsStore store = SettingsStore::open(path, &outcome);
    EXPECT_EQ(outcome, SettingsStore::OpenOutcome::Missing);
    EXPECT_FALSE(store.contains(QStringLiteral("Settings"), QStringLiteral("AutoSave")));
    // Opening alone must not write anything to disk, even when there is nothing to read.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SettingsFile, FlushWritesUtf8WithBomAndCrLf)
{
    SettingsStore store(path);
    writeBool(store, keys::AutoSave, true);
    writeInt(store, keys::LastTreeIndex, -1);
    writeText(store, keys::LastTreeText, QStringLiteral("Ünïcode"));
    ASSERT_TRUE(store.flush());
    // The expected bytes are the byte order mark, then every line ending in CR LF, booleans
    // spelled True, and one empty line closing the section.
    EXPECT_EQ(readFileBytes(path), QByteArray("\xEF\xBB\xBF[Settings]\r\nAutoSave=True\r\n"
                                              "LastTreeIndex=-1\r\nLastTreeText=\xC3\x9Cn\xC3\xAF"
                                              "code\r\n\r\n"));
    // Reopening the flushed file shows that the non-ASCII text reads back unchanged.
    const SettingsStore again = SettingsStore::open(path);
    EXPECT_EQ(readText(again, keys::LastTreeText), QStringLiteral("Ünïcode"));
}

TEST_F(SettingsFile, SectionAndKeyNamesMatchWithoutLetterCase)
{
    SettingsStore store =
        openWith("[settings]\nbackgroundcolor=$00FF0000\nFONTSIZE = 14 \n[Other]\nx=1\n");
    EXPECT_EQ(readText(store, keys::BackgroundColor), QStringLiteral("$00FF0000"));
    // The padded line still reads as 14, so both the name and the value are trimmed.
    EXPECT_EQ(readInt(store, keys::Fontsize, 12), 14);
    writeText(store, keys::BackgroundColor, QStringLiteral("clRed"));
    ASSERT_TRUE(store.flush());
    const QByteArray bytes = readFileBytes(path);
    // The rewrite keeps the key spelling found in the file instead of adding a second entry in the
    // table's spelling. Counting "olor=" shows that only one BackgroundColor line remains.
    EXPECT_TRUE(bytes.contains("backgroundcolor=clRed\r\n")) << bytes.constData();
    EXPECT_EQ(bytes.count("olor="), 1);
    // Other sections survive a rewrite.
    EXPECT_TRUE(bytes.contains("[Other]\r\nx=1\r\n"));
}

// Each row stores one text under both keys. The two keys have opposite defaults, so any text other
// than the exact spelling falls back to the default. For example, "true" gives AutoSave false and
// backup true.
struct BoolCase
{
    const char *stored; // nullptr: key absent
    bool autoSave;      // on only for exactly "True"
    bool backup;        // off only for exactly "False"
};

class BooleanRules : public testing::TestWithParam<BoolCase>
{};

TEST_P(BooleanRules, AreComparedExactly)
{
    const BoolCase &c = GetParam();
    SettingsStore store;
    // A null stored text leaves both keys unset, so the row shows the plain defaults.
    if (c.stored) {
        store.setValue("Settings", "AutoSave", QString::fromLatin1(c.stored));
        store.setValue("Settings", "AutomaticallyCreateBackupFile", QString::fromLatin1(c.stored));
    }
    EXPECT_EQ(readBool(store, keys::AutoSave), c.autoSave);
    EXPECT_EQ(readBool(store, keys::AutomaticallyCreateBackupFile), c.backup);
}

INSTANTIATE_TEST_SUITE_P(Cases, BooleanRules,
                         testing::Values(BoolCase{nullptr, false, true},
                                         BoolCase{"True", true, true},
                                         BoolCase{"False", false, false},
                                         BoolCase{"true", false, true},
                                         BoolCase{"false", false, true},
                                         BoolCase{"TRUE", false, true},
                                         BoolCase{"1", false, true},
                                         BoolCase{"", false, true}),
                         [](const auto &info) {
                             // Each test is named after its stored text, with "Absent" for null
                             // and "Empty" for the empty string, because a test name cannot be
                             // empty.
                             const char *stored = info.param.stored;
                             return !stored ? std::string("Absent")
                                            : *stored ? std::string(stored) : std::string("Empty");
                         });

TEST_F(SettingsFile, EmptyFileGivesTheDocumentedDefaults)
{
    const SettingsStore store = openWith({});
    EXPECT_TRUE(readBool(store, keys::WordWrap));
    EXPECT_FALSE(readBool(store, keys::DisplaySpecialChars));
    EXPECT_TRUE(readBool(store, keys::AllowTabCharacters));
    EXPECT_TRUE(readBool(store, keys::MonitorExternallyModifiedFile));
    EXPECT_TRUE(readBool(store, keys::AutomaticallyCreateBackupFile));
    EXPECT_TRUE(readBool(store, keys::RememberCurrentSessionForNextLaunch));
    EXPECT_FALSE(readBool(store, keys::AutoSave));
    EXPECT_FALSE(readBool(store, keys::AutoSaveOnExit));
    EXPECT_FALSE(readBool(store, keys::MinimizeToSystemTray));
    EXPECT_EQ(readText(store, keys::Theme), QStringLiteral("Auto"));
    EXPECT_EQ(readText(store, keys::Fontname), QStringLiteral("Tahoma"));
    EXPECT_EQ(readInt(store, keys::Fontsize, 12), 12);
    EXPECT_EQ(readInt(store, keys::LastTreeIndex, -1), -1);
}

TEST_F(SettingsFile, UndecodableFileIsDeletedAndReplacedByAnEmptyStore)
{
    const SettingsStore store =
        openWith("[Settings]\nAutoSave=True\nLastTreeText=\xFF\xFE\x80\n",
                 SettingsStore::OpenOutcome::Replaced);
    // The file that could not be decoded is removed rather than kept beside the new store.
    EXPECT_FALSE(QFile::exists(path));
    // Nothing is salvaged: the valid AutoSave=True line is lost and the default false applies.
    EXPECT_FALSE(readBool(store, keys::AutoSave));
}

TEST_F(SettingsFile, UnreadableFileIsReplacedByAnEmptyStore)
{
    // A folder where the file should be cannot be read as a file, even by root.
    ASSERT_TRUE(QDir().mkpath(path));
    SettingsStore::OpenOutcome outcome{};
    const SettingsStore store = SettingsStore::open(path, &outcome);
    EXPECT_EQ(outcome, SettingsStore::OpenOutcome::Replaced);
    EXPECT_FALSE(readBool(store, keys::AutoSave));
}

TEST_F(SettingsFile, FlushIntoMissingFolderFailsAndKeepsValuesInMemory)
{
    // The folder "missing" is never created, so the write cannot succeed.
    SettingsStore store(dir.filePath(QStringLiteral("missing/settings.ini")));
    writeBool(store, keys::AutoSave, true);
    QString error;
    EXPECT_FALSE(store.flush(&error));
    EXPECT_FALSE(error.isEmpty());
    // After the failed flush, the written value stays in memory, so a later flush can still write
    // it.
    EXPECT_TRUE(readBool(store, keys::AutoSave));
}

TEST_F(SettingsFile, LastFlushOfTwoInstancesWins)
{
    SettingsStore first = openWith("[Settings]\n");
    SettingsStore second = SettingsStore::open(path);
    // Both instances start from the same file, and each changes a different key.
    writeBool(first, keys::AutoSave, true);
    writeBool(second, keys::WordWrap, false);
    ASSERT_TRUE(first.flush());
    ASSERT_TRUE(second.flush());
    const SettingsStore reread = SettingsStore::open(path);
    // The second flush rewrote the whole file from its own copy, which never saw AutoSave=True.
    // The first instance's change is therefore gone, while the second instance's WordWrap=false
    // remains.
    EXPECT_FALSE(readBool(reread, keys::AutoSave));
    EXPECT_FALSE(readBool(reread, keys::WordWrap));
}

TEST(SettingKeys, TableHoldsEveryKeyOnceWithItsDefault)
{
    QStringList names;
    for (const SettingKey &key : allSettingKeys())
        names << QString::fromLatin1(key.name).toLower();
    // removeDuplicates returns how many entries it dropped, so zero means every name is unique.
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_TRUE(names.contains("lasttreeindex"));
    EXPECT_TRUE(names.contains("splitter"));
    EXPECT_STREQ(keys::LastTreeIndex.defaultText, "-1");
}

} // namespace
} // namespace bw
