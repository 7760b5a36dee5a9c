// New, open, save with backup and recovery; every failure path keeps the user's bytes.
#include "form_fixture.h"

#include "ui/document/document_guards.h"
#include "ui/document/file_commands.h"
#include "ui/document/session_memory.h"
#include "core/app/settings_keys.h"
#include "core/app/question_buttons.h"
#include "ui/editor/entry_selection.h"
#include "core/richtext/rtf_to_text.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace bw {
namespace {

using test::Bytes;
using test::FormTest;
using test::readFileBytes;
using test::writeFileBytes;

// Appends "First" with one line of RTF and "Second" with no content, then returns the same outline
// so the call can be passed straight to saveDocumentFile.
Outline &twoEntries(Outline &outline)
{
    outline.appendEntry(nullptr, QStringLiteral("First"))
        ->setContentText(QStringLiteral("{\\rtf1 one\\par}"));
    outline.appendEntry(nullptr, QStringLiteral("Second"));
    return outline;
}

// The tests work on notes.bwn in the test data folder. Each one starts the form in the state it
// needs.
class FileLifecycle : public FormTest
{
protected:
    QString doc = data.filePath(QStringLiteral("notes.bwn"));

    // Writes the two-entry document and starts the form on it as if it came from the command line.
    // A failed save only leaves this helper, so the calling test still runs.
    void startOnDocument()
    {
        Outline outline;
        ASSERT_TRUE(saveDocumentFile(twoEntries(outline), doc));
        startForm({doc});
    }

    // After a load the caret is at position 0, so the typed text lands before "one".
    void typeIntoFirstEntry(const QString &text)
    {
        form->selectEntry(form->outline.entryAt(0));
        form->RichEdit1->setFocus();
        QTest::keyClicks(form->RichEdit1, text);
    }

    // Reads what is stored in the entry, not what the editor shows, so text that has not been
    // written back is not seen here.
    QString firstEntryText() const
    {
        return RtfToText::convert(form->outline.entryAt(0)->contentText().toLatin1());
    }

    // Triggers the form action with this object name, the same path the menu and the shortcuts
    // take.
    void run(const char *name) { form->action(QString::fromLatin1(name))->trigger(); }
};

// With no command-line file and no remembered session, the form creates Default.bwn with a single
// welcome entry and opens it unmodified.
TEST_F(FileLifecycle, FirstRunCreatesTheDefaultDocument)
{
    startForm();
    const QString path = data.filePath(QStringLiteral("Default.bwn"));
    ASSERT_TRUE(QFile::exists(path));
    Outline saved;
    ASSERT_TRUE(loadDocument(path, saved, 1252).ok);
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.entryAt(0)->title(), QStringLiteral("New Note"));
    EXPECT_TRUE(RtfToText::convert(saved.entryAt(0)->contentText().toLatin1())
                    .contains(QStringLiteral("This is your first note!")));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Default.bwn - KELMARO - Branchwise"));
    EXPECT_FALSE(form->IsModified);
    EXPECT_EQ(form->CurrentFileName, path);
}

// A save writes the document and a .bak identical to it.
TEST_F(FileLifecycle, SaveWritesTheDocumentAndAnIdenticalBackup)
{
    startOnDocument();
    typeIntoFirstEntry(QStringLiteral("typed "));
    run("Save1");
    EXPECT_FALSE(form->IsModified);
    EXPECT_EQ(readFileBytes(doc + ".bak"), readFileBytes(doc));
    Outline saved;
    ASSERT_TRUE(loadDocument(doc, saved, 1252).ok);
    EXPECT_TRUE(RtfToText::convert(saved.entryAt(0)->contentText().toLatin1()).contains("typed"));

    // With backups off, no new backup is taken.
    run("AutomaticallyCreateBackupFile1");
    const QByteArray backup = readFileBytes(doc + ".bak");
    typeIntoFirstEntry(QStringLiteral("more "));
    run("Save1");
    EXPECT_EQ(readFileBytes(doc + ".bak"), backup);
    EXPECT_NE(readFileBytes(doc), backup);
}

// New leaves an empty, nameless document. Saving it opens the Save As dialog with the "bwn"
// suffix, and cancelling that dialog keeps the document modified.
TEST_F(FileLifecycle, SavingANewDocumentAsksForANameAndCancelKeepsItModified)
{
    startOnDocument();
    run("New1");
    EXPECT_EQ(form->outline.count(), 0);
    EXPECT_EQ(form->CurrentFileName, QString());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("KELMARO - Branchwise"));
    form->outline.appendEntry(nullptr, QStringLiteral("new"));
    // The outline was changed directly rather than through the editor, so the document is marked
    // modified by hand.
    form->ModifiedYap();
    prompts.pickFile(QString()); // the Save As dialog is cancelled
    run("Save1");
    EXPECT_TRUE(form->IsModified);
    EXPECT_EQ(prompts.calls().last().kind, ScriptedPrompts::CallKind::SaveFile);
    EXPECT_EQ(prompts.calls().last().defaultSuffix, QStringLiteral("bwn"));
}

// Answering No to the overwrite question writes nothing. The file dialog is told not to confirm by
// itself, so only two prompts happen: the dialog and the program's own question.
TEST_F(FileLifecycle, SaveAsOntoAnExistingFileAnsweredNoWritesNothing)
{
    startOnDocument();
    const QString other = data.filePath(QStringLiteral("other.bwn"));
    ASSERT_TRUE(writeFileBytes(other, "keep me"));
    // pickFile returns the script, so the question's answer is queued right after the file choice.
    prompts.pickFile(other).answer(ResultNo);
    run("SaveAs1");
    EXPECT_EQ(readFileBytes(other), QByteArray("keep me"));
    EXPECT_EQ(prompts.calls().last().message, other + QStringLiteral(" already exists. Save anyway?"));
    // Ours is the only question: the dialog is told not to ask its own.
    EXPECT_EQ(prompts.calls().size(), 2);
    EXPECT_FALSE(prompts.calls().first().confirmOverwrite);
    EXPECT_EQ(form->CurrentFileName, doc);

    prompts.pickFile(other).answer(ResultYes);
    run("SaveAs1");
    EXPECT_EQ(readFileBytes(other), readFileBytes(doc));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("other.bwn - KELMARO - Branchwise"));
}

// A count of 4 followed by only "junk" cannot be read. With no backup beside it, the load reports
// the error, leaves the file's bytes alone and drops the file name. A later save therefore asks
// for a name.
TEST_F(FileLifecycle, UnreadableDocumentWithoutBackupIsReportedAndLeavesNoFileName)
{
    startOnDocument();
    const QString bad = data.filePath(QStringLiteral("bad.bwn"));
    ASSERT_TRUE(writeFileBytes(bad, Bytes().i32(4).raw("junk").bytes()));
    form->fileCommands->OpenDocument(bad);
    EXPECT_EQ(form->CurrentFileName, QString());
    EXPECT_EQ(form->statusText(3), QStringLiteral("Load error!"));
    const ScriptedPrompts::Call &call = prompts.calls().last();
    EXPECT_EQ(call.kind, ScriptedPrompts::CallKind::Message);
    // The report is the fixed prefix, the path and two carriage returns, followed by the reason.
    EXPECT_TRUE(call.message.startsWith(QStringLiteral("Couldn't load from file: ") + bad + "\r\r"));
    EXPECT_EQ(readFileBytes(bad), Bytes().i32(4).raw("junk").bytes());
    // A following save asks for a name.
    prompts.pickFile(QString());
    form->ModifiedYap();
    run("Save1");
    EXPECT_EQ(prompts.calls().last().kind, ScriptedPrompts::CallKind::SaveFile);
}

// A damaged document is explained by the reader of its own layout; the legacy reader is
// only the fallback and would blame the wrong thing.
TEST_F(FileLifecycle, ADamagedDocumentIsExplainedByTheCurrentLayoutsReader)
{
    // Saving the file is what makes the later .bak exist in the tests below; here it only provides
    // a loaded document.
    startOnDocument();
    const QString bad = data.filePath(QStringLiteral("cut.bwn"));
    // One record whose title claims 1000 characters; the file ends long before.
    ASSERT_TRUE(writeFileBytes(bad, Bytes().i32(1).i32(1000).raw("short").bytes()));
    prompts.pickFile(bad);
    run("Load1");
    // The message has to blame the title length. The legacy reader, which would explain the same
    // bytes differently, must not be the one speaking.
    const QString message = prompts.calls().last().message;
    EXPECT_TRUE(message.contains(QStringLiteral("the title length 1000 is larger than"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("legacy"))) << message.toStdString();
}

// Answering Yes restores the document from its backup and sets the damaged bytes aside. Because a
// .corrupt file already exists, they go to "notes.bwn (2).corrupt" instead of replacing it.
TEST_F(FileLifecycle, RecoveryFromTheBackupKeepsTheDamagedFileAside)
{
    startOnDocument();
    run("Save1"); // makes notes.bwn.bak
    const QByteArray good = readFileBytes(doc);
    const QByteArray damaged = Bytes().i32(9).raw("damaged").bytes();
    ASSERT_TRUE(writeFileBytes(doc, damaged));
    ASSERT_TRUE(writeFileBytes(doc + ".corrupt", "an older casualty"));

    // Yes accepts the offer to recover from the backup.
    prompts.answer(ResultYes);
    form->fileCommands->OpenDocument(doc);
    EXPECT_EQ(readFileBytes(data.filePath(QStringLiteral("notes.bwn (2).corrupt"))), damaged);
    EXPECT_EQ(readFileBytes(doc + ".corrupt"), QByteArray("an older casualty"));
    EXPECT_EQ(readFileBytes(doc), good);
    EXPECT_EQ(form->CurrentFileName, doc);
    EXPECT_EQ(form->outline.count(), 2);
    EXPECT_EQ(prompts.calls().last().caption, QStringLiteral("Warning"));
}

// The backup is damaged too. The first Yes tries it, the repeated offer is answered No, and the
// recovery stops with no file bound. The damaged document still ends up in .corrupt.
TEST_F(FileLifecycle, DamagedBackupIsOfferedAgainAndNoStopsTheRecovery)
{
    startOnDocument();
    const QByteArray damaged = Bytes().i32(9).raw("damaged").bytes();
    ASSERT_TRUE(writeFileBytes(doc, damaged));
    ASSERT_TRUE(writeFileBytes(doc + ".bak", Bytes().i32(7).raw("also bad").bytes()));
    prompts.answer(ResultYes).answer(ResultNo);
    form->fileCommands->OpenDocument(doc);
    // Both scripted answers must be used, which shows the offer was made twice.
    EXPECT_EQ(prompts.unusedAnswers(), 0);
    EXPECT_EQ(readFileBytes(doc + ".corrupt"), damaged);
    EXPECT_EQ(form->CurrentFileName, QString());
}

// After a Save As that could not create its file, the document still belongs to the file
// it had: the caption, the next Save, the change monitor and the session all agree.
TEST_F(FileLifecycle, FailedSaveAsKeepsTheDocumentBoundToItsFile)
{
    startOnDocument();
    typeIntoFirstEntry(QStringLiteral("kept "));
    const QString target = data.filePath(QStringLiteral("missing/notes.bwn"));
    prompts.pickFile(target);
    // Ctrl+Shift+S runs Save As from the editor.
    QTest::keyClick(form->RichEdit1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(prompts.calls().last().kind, ScriptedPrompts::CallKind::Message);
    EXPECT_EQ(prompts.calls().last().caption, QStringLiteral("ERROR"));
    EXPECT_TRUE(prompts.calls().last().message.startsWith(QStringLiteral("Cannot create the file ") + target))
        << prompts.calls().last().message.toStdString();
    EXPECT_TRUE(prompts.calls().last().message.contains(QStringLiteral("No such file or directory")))
        << prompts.calls().last().message.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(form->IsModified);
    // File name and caption stay on the original document, so a later plain Ctrl+S writes there
    // without asking.
    EXPECT_EQ(form->CurrentFileName, doc);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("notes.bwn - KELMARO - Branchwise"));

    // The monitor keeps watching the real file: a second passes without a question.
    const qsizetype asked = prompts.calls().size();
    QTest::qWait(1300);
    EXPECT_EQ(prompts.calls().size(), asked);

    // Ctrl+S writes where the document lives.
    QTest::keyClick(form->RichEdit1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(form->IsModified);
    EXPECT_EQ(prompts.calls().size(), asked);
    Outline saved;
    ASSERT_TRUE(loadDocument(doc, saved, 1252).ok);
    EXPECT_TRUE(RtfToText::convert(saved.entryAt(0)->contentText().toLatin1()).contains("kept"));
}

// With an automatic save on, closing saves instead of asking; when that save fails the
// window stays open with the changes, and nothing is thrown away.
TEST_F(FileLifecycle, ClosingWithAutoSaveWhoseSaveFailsKeepsTheWindowAndTheChanges)
{
    // Both automatic-save settings are tried, each on a freshly reset form and prompt script.
    for (const char *option : {"AutoSave", "AutoSaveOnExit"}) {
        SCOPED_TRACE(option);
        form.reset();
        prompts = ScriptedPrompts();
        QDir(data.path()).mkpath(QStringLiteral("docs"));
        const QString path = data.filePath(QStringLiteral("docs/notes.bwn"));
        Outline outline;
        ASSERT_TRUE(saveDocumentFile(twoEntries(outline), path));
        // The monitor is turned off so that deleting the folder does not trigger its missing-file
        // question during the close.
        writeSettings(QStringLiteral("[Settings]\r\n%1=True\r\nMonitorExternallyModifiedFile=False\r\n")
                          .arg(QString::fromLatin1(option))
                          .toUtf8());
        startForm({path});
        typeIntoFirstEntry(QStringLiteral("precious "));
        // Removing the folder after typing makes the save done on close fail.
        ASSERT_TRUE(QDir(data.filePath(QStringLiteral("docs"))).removeRecursively());

        // close() returning false means the close was refused, so the window and the edits
        // survive.
        EXPECT_FALSE(form->close());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->IsModified);
        ASSERT_FALSE(prompts.calls().isEmpty());
        EXPECT_EQ(prompts.calls().last().caption, QStringLiteral("ERROR"));

        // Once the folder is back, the next close saves and goes.
        QDir(data.path()).mkpath(QStringLiteral("docs"));
        EXPECT_TRUE(form->close());
        Outline saved;
        ASSERT_TRUE(loadDocument(path, saved, 1252).ok);
        EXPECT_TRUE(RtfToText::convert(saved.entryAt(0)->contentText().toLatin1()).contains("precious"));
    }
}

// A picture or any other file whose first four bytes read as a count of zero or less
// is not an empty document: it is reported and never becomes the file a save writes.
TEST_F(FileLifecycle, AFileThatIsNotADocumentIsNeverTakenForAnEmptyOne)
{
    // A file that is not a document is reported on loading and never becomes the save target, so a
    // later save asks for a new name.
    startOnDocument();
    const QString picture = data.filePath(QStringLiteral("photo.bwn"));
    const QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffd9");
    ASSERT_TRUE(writeFileBytes(picture, jpeg));
    prompts.pickFile(picture);
    QTest::keyClick(form->TreeView1, Qt::Key_O, Qt::ControlModifier);
    ASSERT_FALSE(prompts.calls().isEmpty());
    const ScriptedPrompts::Call &report = prompts.calls().last();
    EXPECT_EQ(report.kind, ScriptedPrompts::CallKind::Message);
    EXPECT_TRUE(report.message.startsWith(QStringLiteral("Couldn't load from file: ") + picture));
    EXPECT_TRUE(report.message.contains(QStringLiteral("not a Branchwise document")));
    // The status must not claim a successful load.
    EXPECT_NE(form->statusText(3), QStringLiteral("Loaded file"));
    EXPECT_EQ(form->CurrentFileName, QString());

    // Saving asks for a new name; the picture stays as it was.
    prompts.pickFile(QString());
    // Changing the outline after the failed load gives Save something to write, which shows where
    // it would write.
    form->outline.appendEntry(nullptr, QStringLiteral("typed after the failed load"));
    form->ModifiedYap();
    QTest::keyClick(form->TreeView1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(prompts.calls().last().kind, ScriptedPrompts::CallKind::SaveFile);
    EXPECT_EQ(readFileBytes(picture), jpeg);
}

// The save is cut short by a file-size limit. The message gives the program's wording plus the
// system's reason, and the document, its .bak and the modified state all stay as they were.
TEST_F(FileLifecycle, WriteFailingPartWayKeepsTheFileTheBackupAndTheModifiedState)
{
    startOnDocument();
    run("Save1");
    const QByteArray before = readFileBytes(doc);
    const QByteArray backup = readFileBytes(doc + ".bak");
    // 400000 characters are far more than the 64 KiB limit below, so the write hits the limit
    // partway.
    form->outline.entryAt(1)->setContentText(QString(400000, QLatin1Char('x')));
    form->ModifiedYap();
    {
        // Writes past this size fail with EFBIG, which stops root too.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        // Only the soft limit is lowered, to 65536 bytes, so the saved limits can be put back
        // straight after the save.
        limited.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limited);
        run("Save1");
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    // The program's own words, then the file and the system's reason.
    EXPECT_EQ(prompts.calls().last().message,
              QStringLiteral("Stream could not be written!\r") + doc + QStringLiteral(": File too large"));
    EXPECT_TRUE(form->IsModified);
    EXPECT_EQ(readFileBytes(doc), before);
    EXPECT_EQ(readFileBytes(doc + ".bak"), backup);
}

// A disk failing at any step of Ctrl+S before the new file is in place: the message
// names the file and the system's reason, the document stays modified, and the file
// and its backup are as they were.
TEST_F(FileLifecycle, DiskFailingDuringASaveKeepsTheFileTheBackupAndTheModifiedState)
{
    startOnDocument();
    run("Save1");
    struct Case
    {
        WriteStep step;
        int error;
        QString message;
    };
    // The expected reasons come from the same system error text the program shows, so they match
    // whatever the platform says.
    const auto reason = [](int error) { return qt_error_string(error); };
    const std::vector<Case> cases = {
        {WriteStep::Create, ENOSPC,
         QStringLiteral("Cannot create the file ") + doc + "\r\r" + reason(ENOSPC)},
        {WriteStep::Write, EIO, "Stream could not be written!\r" + doc + ": " + reason(EIO)},
        {WriteStep::Sync, EDQUOT, "Stream could not be written!\r" + doc + ": " + reason(EDQUOT)},
        {WriteStep::Rename, ENOSPC, "Stream could not be written!\r" + doc + ": " + reason(ENOSPC)},
    };
    for (const Case &c : cases) {
        // Both files are read again in every case, because each case starts from whatever the
        // previous one left on disk.
        const QByteArray before = readFileBytes(doc);
        const QByteArray backup = readFileBytes(doc + ".bak");
        form->outline.entryAt(1)->setContentText(QStringLiteral("typed before a failing save"));
        form->ModifiedYap();
        // The hook returns the case's error only for the matching step on the document's path.
        // Every other write gets 0 and goes through.
        setWriteFaultHookForTesting([&](WriteStep step, const QString &path) {
            return step == c.step && path == doc ? c.error : 0;
        });
        QTest::keyClick(form->TreeView1, Qt::Key_S, Qt::ControlModifier);
        // Clearing the hook right after the save keeps later writes in this test unaffected.
        setWriteFaultHookForTesting({});
        ASSERT_FALSE(prompts.calls().isEmpty());
        EXPECT_EQ(prompts.calls().last().message, c.message);
        EXPECT_TRUE(form->IsModified) << c.message.toStdString();
        EXPECT_EQ(readFileBytes(doc), before) << c.message.toStdString();
        EXPECT_EQ(readFileBytes(doc + ".bak"), backup) << c.message.toStdString();
    }
}

// The document is saved but its backup cannot be: that is said, naming the backup, and
// the previous backup stays whole.
TEST_F(FileLifecycle, BackupCopyThatFailsIsToldAndKeepsThePreviousBackup)
{
    startOnDocument();
    run("Save1");
    const QByteArray backup = readFileBytes(doc + ".bak");
    form->outline.entryAt(1)->setContentText(QStringLiteral("saved, backup failing"));
    form->ModifiedYap();
    const QString backupPath = doc + ".bak";
    setWriteFaultHookForTesting([&](WriteStep step, const QString &path) {
        return step == WriteStep::Write && path == backupPath ? ENOSPC : 0;
    });
    QTest::keyClick(form->TreeView1, Qt::Key_S, Qt::ControlModifier);
    setWriteFaultHookForTesting({});
    ASSERT_FALSE(prompts.calls().isEmpty());
    EXPECT_EQ(prompts.calls().last().message, QStringLiteral("Cannot create the backup file ") +
                                                  backupPath + "\r\r" + qt_error_string(ENOSPC));
    // The document counts as saved even though its backup failed.
    EXPECT_FALSE(form->IsModified);
    EXPECT_NE(readFileBytes(doc), backup);
    EXPECT_EQ(readFileBytes(backupPath), backup);
}

// A legacy file is read and then saved in the current layout.
TEST_F(FileLifecycle, LegacyDocumentOpensAndIsSavedInTheCurrentLayout)
{
    // A 256-byte title field: a length byte of 3, then "Old", then zero padding.
    QByteArray title(256, '\0');
    title[0] = 3;
    title.replace(1, 3, "Old");
    // Count 1, the fixed title field, then two zero integers.
    ASSERT_TRUE(writeFileBytes(doc, Bytes().i32(1).raw(title).i32(0).i32(0).bytes()));
    startForm({doc});
    EXPECT_EQ(form->statusText(3), QStringLiteral("Loaded legacy file"));
    // Loading an older layout does not by itself mark the document modified.
    EXPECT_FALSE(form->IsModified);
    form->ModifiedYap();
    run("Save1");
    // After saving, the title is written as a current-layout field, and the two integers are kept.
    EXPECT_EQ(readFileBytes(doc), Bytes().i32(1).field("Old").i32(0).i32(0).bytes());
}

// Loading a name that does not exist reports it and leaves the open document as it was.
TEST_F(FileLifecycle, LoadingANameThatDoesNotExistChangesNothing)
{
    startOnDocument();
    const QString missing = data.filePath(QStringLiteral("nope.bwn"));
    prompts.pickFile(missing);
    run("Load1");
    // The dialog lets a name that does not exist through, adds ".bwn" to a typed name and
    // proposes the open document.
    const ScriptedPrompts::Call &dialog = prompts.calls().first();
    EXPECT_FALSE(dialog.mustExist);
    EXPECT_EQ(dialog.defaultSuffix, QStringLiteral("bwn"));
    EXPECT_EQ(dialog.folder, doc);
    EXPECT_EQ(prompts.calls().last().message, QStringLiteral("Error: Cannot find the file: ") + missing);
    // The next Load proposes the name chosen last.
    prompts.pickFile(QString());
    // The cancelled dialog starts at the name entered last, which was the missing file.
    run("Load1");
    EXPECT_EQ(prompts.calls().last().folder, missing);
    EXPECT_EQ(form->CurrentFileName, doc);
    EXPECT_EQ(form->outline.count(), 2);
}

// Each answer to "save first?" is tried against New. Yes with a cancelled Save As and plain Cancel
// both keep the unsaved entry, while No discards it.
TEST_F(FileLifecycle, NewWhileModifiedAnsweredYesWithSaveAsCancelledDoesNotProceed)
{
    startForm();
    run("New1");
    form->outline.appendEntry(nullptr, QStringLiteral("unsaved"));
    form->ModifiedYap();
    // The Yes leads to Save As, and the empty file pick cancels that dialog.
    prompts.answer(ResultYes).pickFile(QString());
    run("New1");
    EXPECT_EQ(form->outline.count(), 1);
    EXPECT_TRUE(form->IsModified);
    prompts.answer(ResultCancel);
    run("New1");
    EXPECT_EQ(form->outline.count(), 1);
    prompts.answer(ResultNo);
    run("New1");
    EXPECT_EQ(form->outline.count(), 0);
}

// ---- The guards: auto-save, the close question, the change monitor ----

TEST_F(FileLifecycle, AutoSaveWritesAModifiedDocumentWithAFile)
{
    startOnDocument();
    typeIntoFirstEntry(QStringLiteral("auto "));
    form->documentGuards->TimerAutoSaveTimer();
    EXPECT_FALSE(form->IsModified);
    EXPECT_EQ(form->statusText(3), QStringLiteral("Auto-Saved"));
    QTest::keyClicks(form->RichEdit1, QStringLiteral("x"));
    EXPECT_EQ(form->statusText(3), QString());
}

// A nameless document is never auto-saved and never prompts for a name on a tick.
TEST_F(FileLifecycle, AutoSaveNeverSavesADocumentWithoutAFile)
{
    startForm();
    run("New1");
    form->outline.appendEntry(nullptr, QStringLiteral("draft"));
    form->ModifiedYap();
    form->documentGuards->TimerAutoSaveTimer();
    EXPECT_TRUE(form->IsModified);
    EXPECT_TRUE(prompts.calls().isEmpty());
}

// The path points into a folder that does not exist, so every tick fails. Only the first failure
// raises a prompt.
TEST_F(FileLifecycle, RepeatedAutoSaveFailuresAreReportedOnce)
{
    startOnDocument();
    // The file monitor would ask about the missing file if a tick came between saves.
    run("MonitorExternallyModifiedFile1");
    form->CurrentFileName = data.filePath(QStringLiteral("gone/notes.bwn"));
    form->ModifiedYap();
    for (int tick = 0; tick < 3; ++tick)
        form->documentGuards->TimerAutoSaveTimer();
    EXPECT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(form->statusText(3), QStringLiteral("Auto-save failed"));
    EXPECT_TRUE(form->documentGuards->autoSaveFailureReported());
    // A successful save at the real path clears the reported flag, so a later failure would be
    // reported again.
    form->CurrentFileName = doc;
    form->documentGuards->TimerAutoSaveTimer();
    EXPECT_EQ(form->statusText(3), QStringLiteral("Auto-Saved"));
    EXPECT_FALSE(form->documentGuards->autoSaveFailureReported());
}

// Cancel refuses the close. No closes without saving.
TEST_F(FileLifecycle, CloseQuestionCancelKeepsTheWindowAndNoDiscards)
{
    startOnDocument();
    typeIntoFirstEntry(QStringLiteral("x"));
    prompts.answer(ResultCancel);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    prompts.answer(ResultNo);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(readFileBytes(doc + ".bak"), QByteArray()); // nothing was saved
}

// With AutoSaveOnExit and no file, cancelling the Save As still lets the window close. When a file
// exists, a failed save keeps the window open instead.
TEST_F(FileLifecycle, AutoSaveOnExitWithoutAFileClosesEvenWhenSaveAsIsCancelled)
{
    writeSettings("[Settings]\r\nAutoSaveOnExit=True\r\n");
    startForm();
    run("New1");
    form->outline.appendEntry(nullptr, QStringLiteral("lost"));
    form->ModifiedYap();
    prompts.pickFile(QString());
    EXPECT_TRUE(form->close());
}

// Moving the file time 5 seconds past the recorded time looks like an outside edit. No keeps the
// document and the monitor keeps running, but the same change is not asked about a second time.
TEST_F(FileLifecycle, OutsideChangeIsAskedOnceAndNoKeepsTheDocument)
{
    startOnDocument();
    QFile file(doc);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(form->LastModifiedTime.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    prompts.answer(ResultNo);
    form->documentGuards->TimerFileMonitorTimer();
    EXPECT_TRUE(prompts.calls().last().message.contains(
        QStringLiteral("This file has been modified by another program.")));
    EXPECT_TRUE(form->TimerFileMonitor->isActive());
    const qsizetype asked = prompts.calls().size();
    form->documentGuards->TimerFileMonitorTimer();
    EXPECT_EQ(prompts.calls().size(), asked);
}

// Reloading throws unsaved edits away: then, and only then, the question warns and its
// default is No.
TEST_F(FileLifecycle, TheReloadQuestionWarnsWhenUnsavedEditsWouldBeLost)
{
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "with unsaved edits" : "without edits");
        form.reset();
        prompts = ScriptedPrompts();
        startOnDocument();
        if (edited)
            typeIntoFirstEntry(QStringLiteral("unsaved "));
        QFile file(doc);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(form->LastModifiedTime.addSecs(9), QFileDevice::FileModificationTime));
        file.close();
        prompts.answer(ResultNo);
        form->documentGuards->TimerFileMonitorTimer();
        ASSERT_FALSE(prompts.calls().isEmpty());
        const ScriptedPrompts::Call &question = prompts.calls().last();
        // The base question is the path, two carriage returns, and the two lines of the question.
        const QString asked = doc + QStringLiteral("\r\rThis file has been modified by another program.\r"
                                                   "Do you want to reload the file?");
        if (edited) {
            EXPECT_EQ(question.message, asked + QStringLiteral("\r\rWARNING: Unsaved changes will be discarded!"));
            EXPECT_EQ(question.type, DialogType::Warning);
            EXPECT_EQ(question.caption, QStringLiteral("Warning"));
            EXPECT_EQ(defaultQuestionButton(question.buttons), ButtonNo);
        } else {
            EXPECT_EQ(question.message, asked);
            EXPECT_EQ(question.type, DialogType::Confirmation);
            EXPECT_EQ(question.caption, QStringLiteral("Confirmation"));
            EXPECT_EQ(defaultQuestionButton(question.buttons), ButtonYes);
        }
        // Both forms of the question offer exactly the buttons Yes and No.
        EXPECT_EQ(question.buttonTexts, (QStringList{"Yes", "No"}));
        // No keeps the edits.
        EXPECT_EQ(form->IsModified, edited);
    }
}

// Answering Yes replaces the outline with the rewritten file and clears the modified state,
// discarding the typed text.
TEST_F(FileLifecycle, OutsideChangeAnsweredYesReloadsAndDiscardsEdits)
{
    startOnDocument();
    typeIntoFirstEntry(QStringLiteral("unsaved "));
    Outline other;
    other.appendEntry(nullptr, QStringLiteral("Rewritten elsewhere"));
    ASSERT_TRUE(saveDocumentFile(other, doc));
    QFile file(doc);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Setting the file time explicitly, 7 seconds past the load, makes the rewrite visible however
    // quickly it followed the load.
    ASSERT_TRUE(file.setFileTime(form->LastModifiedTime.addSecs(7), QFileDevice::FileModificationTime));
    file.close();
    prompts.answer(ResultYes);
    form->documentGuards->TimerFileMonitorTimer();
    ASSERT_EQ(form->outline.count(), 1);
    EXPECT_EQ(form->outline.entryAt(0)->title(), QStringLiteral("Rewritten elsewhere"));
    EXPECT_FALSE(form->IsModified);
}

// When the file is gone, the question is asked. No stops the monitor timer so it does not ask
// again, and the window stays open.
TEST_F(FileLifecycle, DeletedFileIsAskedAboutOnceAndNoStopsMonitoring)
{
    startOnDocument();
    ASSERT_TRUE(QFile::remove(doc));
    prompts.answer(ResultNo);
    form->documentGuards->TimerFileMonitorTimer();
    EXPECT_TRUE(prompts.calls().last().message.contains(QStringLiteral("This file doesn't exist anymore.")));
    EXPECT_FALSE(form->TimerFileMonitor->isActive());
    EXPECT_TRUE(form->isVisible());
}

// ---- Session memory, command line, dropped files ----

TEST_F(FileLifecycle, TheEntrySelectedAtCloseIsSelectedAgainAtTheNextStart)
{
    Outline outline;
    for (const char *title : {"A", "B", "C", "D"})
        outline.appendEntry(nullptr, QString::fromLatin1(title));
    ASSERT_TRUE(saveDocumentFile(outline, doc));
    startForm({doc});
    // Index 2 holds the title "C", so both the index and the title are stored at close.
    form->selectEntry(form->outline.entryAt(2));
    ASSERT_TRUE(form->close());
    form.reset();

    startForm();
    EXPECT_EQ(form->CurrentFileName, doc);
    EXPECT_EQ(form->selectedEntry()->title(), QStringLiteral("C"));
    form->close();
    form.reset();

    // The entry at that place has another title now: the first entry with the title wins.
    Outline changed;
    for (const char *title : {"X", "C", "Y", "C"})
        changed.appendEntry(nullptr, QString::fromLatin1(title));
    ASSERT_TRUE(saveDocumentFile(changed, doc));
    startForm();
    EXPECT_EQ(form->outline.indexOf(form->selectedEntry()), 1);
}

// When session memory is off, the last file still opens but the remembered index and title are
// ignored.
TEST_F(FileLifecycle, WithoutSessionMemoryTheLastDocumentOpensOnItsFirstEntry)
{
    Outline outline;
    for (const char *title : {"A", "B", "C"})
        outline.appendEntry(nullptr, QString::fromLatin1(title));
    ASSERT_TRUE(saveDocumentFile(outline, doc));
    writeSettings(QStringLiteral("[Settings]\r\nLastFilename=%1\r\nLastTreeIndex=2\r\nLastTreeText=C\r\n"
                                 "RememberCurrentSessionForNextLaunch=False\r\n")
                      .arg(doc)
                      .toUtf8());
    startForm();
    EXPECT_EQ(form->CurrentFileName, doc);
    EXPECT_EQ(form->outline.indexOf(form->selectedEntry()), 0);
}

// After New there is neither a selection nor a file name. Closing stores an empty file name but
// keeps the remembered entry index.
TEST_F(FileLifecycle, ClosingWithoutASelectionKeepsTheRememberedEntry)
{
    startOnDocument();
    writeText(form->SettingsIni, keys::LastTreeIndex, QStringLiteral("1"));
    writeText(form->SettingsIni, keys::LastTreeText, QStringLiteral("Second"));
    run("New1");
    ASSERT_TRUE(form->close());
    const SettingsStore stored = SettingsStore::open(settingsPath());
    EXPECT_EQ(stored.value("Settings", "LastTreeIndex"), QStringLiteral("1"));
    EXPECT_EQ(stored.value("Settings", "LastFilename"), QString());
}

// Both at start-up and in a drop, the last path in the list is the one opened.
TEST_F(FileLifecycle, OfSeveralPathsTheLastOneWins)
{
    Outline first;
    first.appendEntry(nullptr, QStringLiteral("first"));
    Outline second;
    second.appendEntry(nullptr, QStringLiteral("second"));
    const QString one = data.filePath(QStringLiteral("one.bwn"));
    const QString two = data.filePath(QStringLiteral("two.bwn"));
    ASSERT_TRUE(saveDocumentFile(first, one));
    ASSERT_TRUE(saveDocumentFile(second, two));
    startForm({one, two});
    EXPECT_EQ(form->CurrentFileName, two);

    form->outline.appendEntry(nullptr, QStringLiteral("edit"));
    form->ModifiedYap();
    // The drop first offers to save the edit. No lets it go on without saving.
    prompts.answer(ResultNo);
    // The list mixes the current file, a file that does not exist and another document, and the
    // last one, one.bwn, must end up open.
    form->sessionMemory->openDroppedFiles({two, data.filePath(QStringLiteral("x")), one});
    EXPECT_EQ(form->CurrentFileName, one);
    EXPECT_EQ(prompts.calls().first().message, QStringLiteral("Do you want to save the current file?"));
}

// A file dropped anywhere on the window opens as the document: the editor, the search
// box and the outline must not take it as text.
TEST_F(FileLifecycle, AFileDroppedOnAnyPartOfTheWindowOpensIt)
{
    const QString other = data.filePath(QStringLiteral("dropped.bwn"));
    Outline dropped;
    dropped.appendEntry(nullptr, QStringLiteral("From the drop"));
    ASSERT_TRUE(saveDocumentFile(dropped, other));
    const struct
    {
        const char *name;
        std::function<QWidget *(TAppForm &)> target;
    } cases[] = {
        {"the editor", [](TAppForm &f) -> QWidget * { return f.RichEdit1->viewport(); }},
        {"the search box", [](TAppForm &f) -> QWidget * { return f.SearchBox1; }},
        {"the outline", [](TAppForm &f) -> QWidget * { return f.TreeView1->viewport(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        startOnDocument();
        form->selectEntry(form->outline.entryAt(0));
        QWidget *target = c.target(*form);
        // The drag events do not own the data, so a stack object that outlives both events is
        // enough here.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(other)});
        const QPointF centre = QRectF(target->rect()).center();
        QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // Each widget must accept the drag of a file for the drop to be delivered.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);

        EXPECT_EQ(form->CurrentFileName, other);
        ASSERT_EQ(form->outline.count(), 1);
        EXPECT_EQ(form->outline.entryAt(0)->title(), QStringLiteral("From the drop"));
        // The search box must not keep the dropped URL as typed text.
        EXPECT_EQ(form->SearchBox1->text(), QString());
        EXPECT_FALSE(form->IsModified);
        // The editor must not have had the URL pasted into it before the document was replaced.
        EXPECT_FALSE(form->RichEdit1->toPlainText().contains(QStringLiteral("file:")));
    }
}

} // namespace
} // namespace bw
