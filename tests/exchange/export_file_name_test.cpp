// Files named after entry titles: always inside the chosen folder, cut to what the file
// system takes, and never over a file that is already there.
#include "core/exchange/export_file_name.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bw {
namespace {

// Repeats piece times, so the long titles below can be built at a given length.
QString repeated(const QString &piece, int times) { return piece.repeated(times); }

TEST(ExportFileName, TitlesBecomeNamesInsideTheFolderCutWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Bytes are what the file system's 255-byte limit counts, not characters.
    const QString eAcute = QString::fromUtf8("\xC3\xA9");             // 2 bytes
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"); // 11 bytes, one character
    // The worked numbers for cutting: 251 "a"s plus ".txt" are 255 bytes. 125 two-byte characters
    // give 250+4=254, where 126 would give 256. 22 eleven-byte characters give 242+4=246, where 23
    // would give 257. So names are cut only between whole characters. "..", "." and the empty
    // title all fall back to "Untitled" and are numbered as repeats.
    const struct
    {
        QString title;
        QString expectedName;
        bool cut;
    } cases[] = {
        {QStringLiteral("a/b"), QStringLiteral("a_b.txt"), false},
        {QStringLiteral("../../x"), QStringLiteral(".._.._x.txt"), false},
        {QStringLiteral(".."), QStringLiteral("Untitled.txt"), false},
        {QStringLiteral("."), QStringLiteral("Untitled (2).txt"), false},
        {QString(), QStringLiteral("Untitled (3).txt"), false},
        {QStringLiteral("nul") + QChar(u'\0') + QStringLiteral("inside"), QStringLiteral("nul_inside.txt"), false},
        {QStringLiteral("back\\slash *?<>|"), QStringLiteral("back\\slash *?<>|.txt"), false},
        {repeated(QStringLiteral("a"), 300), repeated(QStringLiteral("a"), 251) + QStringLiteral(".txt"), true},
        {repeated(eAcute, 255), repeated(eAcute, 125) + QStringLiteral(".txt"), true},
        {repeated(family, 30), repeated(family, 22) + QStringLiteral(".txt"), true},
    };
    // One creator serves every case, so each "Untitled" after the first gets the next number.
    UniqueFileCreator files(folder.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.left(20).toStdString());
        QString error;
        const auto file = files.create(c.title, QStringLiteral("txt"), &error);
        ASSERT_TRUE(file) << error.toStdString();
        const QFileInfo info(file->fileName());
        // The file's folder must be the chosen one even for titles holding "../".
        EXPECT_EQ(info.absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        EXPECT_EQ(info.fileName(), c.expectedName);
        EXPECT_LE(QFile::encodeName(info.fileName()).size(), 255);
        EXPECT_TRUE(info.exists());
    }
    // Nothing was made outside the folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("../x.txt"))));
}

TEST(ExportFileName, NumbersGoOnAndNoExistingFileIsReplaced)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Each call makes a new creator, so numbering must follow the files on disk rather than a
    // count in memory. Writing i makes each file's bytes distinct.
    auto writeAll = [&](int times) {
        UniqueFileCreator files(folder.path());
        QStringList names;
        for (int i = 0; i < times; ++i) {
            QString error;
            auto file = files.create(QStringLiteral("Ideas"), QStringLiteral("rtf"), &error);
            EXPECT_TRUE(file) << error.toStdString();
            if (!file)
                break;
            file->write(QByteArray::number(i));
            names << QFileInfo(file->fileName()).fileName();
        }
        return names;
    };
    EXPECT_EQ(writeAll(3), (QStringList{"Ideas.rtf", "Ideas (2).rtf", "Ideas (3).rtf"}));
    // Another program's file in the way is passed over.
    ASSERT_TRUE(test::writeFileBytes(QDir(folder.path()).filePath(QStringLiteral("Ideas (5).rtf")), "theirs"));
    // A fresh creator finds 1 to 3 taken and gives 4. It passes over the other program's 5 and
    // then gives 6 and 7.
    EXPECT_EQ(writeAll(3), (QStringList{"Ideas (4).rtf", "Ideas (6).rtf", "Ideas (7).rtf"}));
    // The first file still holds "0", so no later run wrote over it.
    EXPECT_EQ(test::readFileBytes(QDir(folder.path()).filePath(QStringLiteral("Ideas.rtf"))), "0");
    EXPECT_EQ(test::readFileBytes(QDir(folder.path()).filePath(QStringLiteral("Ideas (5).rtf"))), "theirs");
    // A folder of the same name is passed over too.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Plan.txt")));
    UniqueFileCreator files(folder.path());
    QString error;
    auto file = files.create(QStringLiteral("Plan"), QStringLiteral("txt"), &error);
    ASSERT_TRUE(file);
    EXPECT_EQ(QFileInfo(file->fileName()).fileName(), QStringLiteral("Plan (2).txt"));
}

TEST(ExportFileName, AFolderThatIsGoneGivesTheSystemsReason)
{
    QTemporaryDir parent;
    const QString gone = QDir(parent.path()).filePath(QStringLiteral("gone"));
    // The creator is given a folder that does not exist. create returns nothing, puts the system's
    // text in error and the path it tried in failed.
    UniqueFileCreator files(gone);
    QString error;
    QString failed;
    EXPECT_FALSE(files.create(QStringLiteral("x"), QStringLiteral("txt"), &error, &failed));
    EXPECT_EQ(error, QStringLiteral("No such file or directory"));
    EXPECT_EQ(failed, QDir(gone).filePath(QStringLiteral("x.txt")));
}

} // namespace
} // namespace bw
