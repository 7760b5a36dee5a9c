// The real file dialogs that the import and export commands open: their titles, filters,
// modes and proposals as the user sees them.
#include "app_prompts/modal_driver.h"
#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "support/test_support.h"
#include "ui/app/app_form.h"
#include "ui/app/dialog_prompts.h"
#include "ui/exchange/export_commands.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace bw {
namespace {

// What the test reads off an open file dialog before cancelling it.
struct SeenDialog
{
    QString title;
    QStringList filters;
    QString suffix;
    QString directory;
    QStringList proposed;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
    bool confirmsOverwrite = false;
    QString acceptLabel;
};

class ExchangeDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A saved one-entry document is opened by the form as a startup argument. Program and data
        // folders point into the temporary folder, so no real settings are touched.
        ASSERT_TRUE(data.isValid());
        Outline outline;
        outline.appendEntry(nullptr, QStringLiteral("Holiday plans"));
        const QString path = data.filePath(QStringLiteral("notes.bwn"));
        ASSERT_TRUE(saveDocumentFile(outline, path));
        AppFormEnvironment environment;
        environment.programFolder = data.path();
        environment.dataFolderOverride = data.path();
        environment.arguments = {path};
        form = std::make_unique<TAppForm>(prompts, environment);
        prompts.setParentWidget(form.get());
        form->show();
        // The entry is only there after events have run, so the test waits for it. It is then
        // selected so the per-entry commands have a target.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->outline.count() == 1; }));
        form->selectEntry(form->outline.entryAt(0));
    }

    // Triggers `action` and looks at the file dialog it opens, which is then cancelled.
    SeenDialog look(const char *action)
    {
        SeenDialog seen;
        // The driver hands over the modal dialog that the action opens. Anything other than a file
        // dialog is closed, so the test fails instead of hanging.
        test::ModalDriver driver([&](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (!files) {
                ADD_FAILURE() << "not a file dialog";
                dialog->close();
                return;
            }
            seen.title = files->windowTitle();
            seen.filters = files->nameFilters();
            seen.suffix = files->defaultSuffix();
            seen.directory = files->directory().absolutePath();
            seen.proposed = files->selectedFiles();
            seen.mode = files->fileMode();
            seen.accept = files->acceptMode();
            // The field is the inverse of DontConfirmOverwrite.
            seen.confirmsOverwrite = !files->testOption(QFileDialog::DontConfirmOverwrite);
            seen.acceptLabel = files->labelText(QFileDialog::Accept);
            // Rejecting the dialog means nothing is written, and the command sees a cancel.
            files->reject();
        });
        form->action(QString::fromLatin1(action))->trigger();
        // If the driver never ran, the action opened no modal dialog at all.
        EXPECT_TRUE(driver.ran()) << action;
        return seen;
    }

    QTemporaryDir data;
    DialogPrompts prompts;
    std::unique_ptr<TAppForm> form;
};

TEST_F(ExchangeDialogsTest, ExportSaveDialogsProposeTheTitleWithTheFormatsFilter)
{
    const struct
    {
        const char *action;
        const char *filter;
        const char *suffix;
    } cases[] = {
        {"ExporttoDOCX3", "Word 2007 File (*.docx)", "docx"},
        {"ExporttoHTML2", "HTML File (*.html)", "html"},
        {"ExporttoRTF2", "Rich Text File (*.rtf)", "rtf"},
        {"ExporttoTXT3", "Text File (*.txt)", "txt"},
        {"ExporttoHTML3", "HTML File (*.html)", "html"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        const SeenDialog seen = look(c.action);
        EXPECT_EQ(seen.filters, QStringList{QString::fromLatin1(c.filter)});
        EXPECT_EQ(seen.suffix, QString::fromLatin1(c.suffix));
        EXPECT_EQ(seen.accept, QFileDialog::AcceptSave);
        EXPECT_TRUE(seen.confirmsOverwrite);
        ASSERT_EQ(seen.proposed.size(), 1);
        // completeBaseName drops the suffix, leaving the proposed name equal to the entry's title.
        EXPECT_EQ(QFileInfo(seen.proposed.first()).completeBaseName(), QStringLiteral("Holiday plans"));
    }
}

TEST_F(ExchangeDialogsTest, ExportAllPicksAnExistingFolderStartingAtTheLastOne)
{
    QTemporaryDir last;
    // An existing folder is set as the last one, and the folder chooser must open there.
    form->exportCommands->LastExportFolder = last.path();
    const SeenDialog seen = look("ExporttoRTF1");
    EXPECT_EQ(seen.title, QStringLiteral("Select folder:"));
    EXPECT_EQ(seen.mode, QFileDialog::Directory);
    EXPECT_EQ(seen.acceptLabel, QStringLiteral("Select"));
    EXPECT_EQ(seen.directory, QDir(last.path()).absolutePath());
}

TEST_F(ExchangeDialogsTest, ImportDialogsOpenOneOrSeveralFilesWithTheirFilters)
{
    // Import1 opens one file and offers no HTML filter. Import2 opens several files and adds
    // "*.htm*". Both default to the "txt" suffix.
    const SeenDialog one = look("Import1");
    EXPECT_EQ(one.mode, QFileDialog::ExistingFile);
    EXPECT_EQ(one.filters, (QStringList{"Supported Files (*.txt *.rtf *.docx)", "Text File (*.txt)",
                                        "Rich Text File (*.rtf)", "Word 2007 File (*.docx)", "Any File (*)"}));
    EXPECT_EQ(one.suffix, QStringLiteral("txt"));
    const SeenDialog several = look("Import2");
    EXPECT_EQ(several.mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(several.filters,
              (QStringList{"Supported Files (*.txt *.rtf *.docx *.htm*)", "Text File (*.txt)",
                           "Rich Text File (*.rtf)", "Word 2007 File (*.docx)", "HTML File (*.htm*)",
                           "Any File (*)"}));
}

} // namespace
} // namespace bw
