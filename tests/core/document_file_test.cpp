// Opening a document in either layout, and saving it so that a failed write never
// damages the file that was there before.
#include "core/document/bwn_writer.h"
#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace bw {
namespace {

using test::Bytes;
using test::readFileBytes;
using test::writeFileBytes;

class DocumentFile : public testing::Test
{
protected:
    QTemporaryDir dir;
    // path is derived from dir, which is declared first and so exists before path is initialized.
    QString path = dir.filePath(QStringLiteral("notes.bwn"));

    // Appends the given number of top-level entries, each with contentChars 'x' characters, so
    // tests can control roughly how large the saved file becomes.
    static void fill(Outline &outline, int entries, int contentChars)
    {
        for (int i = 0; i < entries; ++i) {
            Entry *e = outline.appendEntry(nullptr, QStringLiteral("Entry %1").arg(i));
            e->setContentText(QString(contentChars, QLatin1Char('x')));
        }
    }
};

TEST_F(DocumentFile, LegacyFileIsReadWhenTheCurrentReaderFails)
{
    // The title is a 256-byte zero-filled field whose first byte is set to 2, followed by "Hi".
    QByteArray title(256, '\0');
    title[0] = 2;
    title.replace(1, 2, "Hi");
    ASSERT_TRUE(writeFileBytes(path, Bytes().i32(1).raw(title).i32(0).i32(0).bytes()));
    Outline outline;
    const DocumentLoadResult result = loadDocumentAnyLayout(path, outline, 1252);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.layout, BwnLayout::Legacy);
    EXPECT_EQ(outline.entryAt(0)->title(), QStringLiteral("Hi"));
}

TEST_F(DocumentFile, FileNeitherReaderAcceptsFailsWithBothReasons)
{
    // The length 3 is followed by only four bytes of junk, which neither reader accepts. The error
    // must carry the legacy reader's reason as well.
    ASSERT_TRUE(writeFileBytes(path, Bytes().i32(3).raw("junk").bytes()));
    Outline outline;
    const DocumentLoadResult result = loadDocumentAnyLayout(path, outline, 1252);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.errorString.contains(QStringLiteral("legacy")));
}

TEST_F(DocumentFile, FileThatCannotBeOpenedLeavesTheOutlineAlone)
{
    Outline outline;
    outline.appendEntry(nullptr, QStringLiteral("kept"));
    // A failed open must not clear the outline, so its one entry remains.
    EXPECT_FALSE(loadDocument(dir.filePath(QStringLiteral("missing.bwn")), outline, 1252).ok);
    EXPECT_EQ(outline.count(), 1);
}

TEST_F(DocumentFile, SaveReplacesTheFileAndKeepsItsPermissions)
{
    Outline first;
    fill(first, 2, 10);
    ASSERT_TRUE(saveDocumentFile(first, path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    Outline second;
    fill(second, 5, 3);
    QString error;
    ASSERT_TRUE(saveDocumentFile(second, path, &error)) << error.toStdString();
    Outline back;
    ASSERT_TRUE(loadDocument(path, back, 1252).ok);
    EXPECT_EQ(back.count(), 5);
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits. The 0600 set before
    // the save must survive the file being replaced.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // Only the document is listed, so no temporary file is left after a successful save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"notes.bwn"});
}

// A new file gets what the umask allows of rw-rw-rw-, as files other programs make.
TEST_F(DocumentFile, NewFileTakesItsPermissionsFromTheUmask)
{
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        // The file is removed first so that each pass creates it anew rather than replacing it.
        QFile::remove(path);
        const mode_t previous = umask(mask);
        Outline outline;
        fill(outline, 1, 10);
        const bool saved = saveDocumentFile(outline, path);
        // The umask is restored before any assertion can end the test, so a failure does not leave
        // the mask set for later tests. For example, a mask of 022 gives 0644, 077 gives 0600, and
        // 002 gives 0664.
        umask(previous);
        ASSERT_TRUE(saved);
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask) << std::oct << mask;
    }
}

TEST_F(DocumentFile, SaveIntoMissingFolderFails)
{
    Outline outline;
    fill(outline, 1, 1);
    QString error;
    EXPECT_FALSE(saveDocumentFile(outline, dir.filePath(QStringLiteral("no/such/notes.bwn")), &error));
    EXPECT_FALSE(error.isEmpty());
}

// The file size limit makes writes fail part-way with EFBIG, a failure that root meets
// too (permission bits would not stop root).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the
        // process, so the handler is set before the limit is lowered.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft limit back.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int);
};

TEST_F(DocumentFile, WriteThatFailsPartWayLeavesThePreviousFileWhole)
{
    Outline small;
    fill(small, 3, 100);
    ASSERT_TRUE(saveDocumentFile(small, path));
    const QByteArray before = readFileBytes(path);

    Outline large;
    // 50 entries of 10000 characters is far above the 256 KiB limit, so the write fails part-way.
    fill(large, 50, 10000); // about a megabyte
    QString error;
    {
        FileSizeLimit limit(256 * 1024);
        EXPECT_FALSE(saveDocumentFile(large, path, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFileBytes(path), before);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"notes.bwn"});
}

TEST_F(DocumentFile, UniqueFileNameCountsUpFromTwoBeforeTheLastExtension)
{
    const QString corrupt = dir.filePath(QStringLiteral("notes.bwn.corrupt"));
    EXPECT_EQ(makeUniqueFileName(corrupt), corrupt);
    ASSERT_TRUE(writeFileBytes(corrupt, "x"));
    // An existing name gets " (2)" inserted before its last extension, then " (3)" once that name
    // is taken too. A name without an extension, such as README, gets the number at its end.
    EXPECT_EQ(makeUniqueFileName(corrupt), dir.filePath(QStringLiteral("notes.bwn (2).corrupt")));
    ASSERT_TRUE(writeFileBytes(dir.filePath(QStringLiteral("notes.bwn (2).corrupt")), "x"));
    EXPECT_EQ(makeUniqueFileName(corrupt), dir.filePath(QStringLiteral("notes.bwn (3).corrupt")));

    const QString plain = dir.filePath(QStringLiteral("README"));
    ASSERT_TRUE(writeFileBytes(plain, "x"));
    EXPECT_EQ(makeUniqueFileName(plain), dir.filePath(QStringLiteral("README (2)")));
}

TEST_F(DocumentFile, SaveTellsAFileThatCannotBeCreatedFromAFailedWrite)
{
    Outline outline;
    fill(outline, 50, 10000);
    // A missing folder fails at creation, while a file that outgrows the 64 KiB limit fails while
    // being written. The limit stays in force until the test ends.
    EXPECT_EQ(saveDocument(outline, dir.filePath(QStringLiteral("no/notes.bwn"))),
              AtomicWriteResult::CannotCreate);
    FileSizeLimit limit(64 * 1024);
    EXPECT_EQ(saveDocument(outline, path), AtomicWriteResult::WriteFailed);
}

TEST_F(DocumentFile, AtomicCopyGivesTheSameBytes)
{
    Outline outline;
    // At 10 entries of 100000 characters, the copy must handle more than one chunk.
    fill(outline, 10, 100000); // a few megabytes, more than one chunk
    ASSERT_TRUE(saveDocumentFile(outline, path));
    const QString copy = dir.filePath(QStringLiteral("notes.bwn.bak"));
    ASSERT_TRUE(writeFileBytes(copy, "old backup"));
    ASSERT_TRUE(copyFileAtomically(path, copy));
    EXPECT_EQ(readFileBytes(copy), readFileBytes(path));
    // Copying from a missing source fails and leaves the existing copy as it was.
    EXPECT_FALSE(copyFileAtomically(dir.filePath(QStringLiteral("missing")), copy));
    EXPECT_EQ(readFileBytes(copy), readFileBytes(path));
}

} // namespace
} // namespace bw
