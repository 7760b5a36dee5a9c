/*
 * Drives DialogPrompts' pickers through test::ModalDriver. A driver is given a callback that
 * receives the dialog once it opens; ran() confirms it did. Each callback types or clicks as a
 * user would, then the test checks what the prompt returned. The fixture provides a temporary
 * folder for real files and a shown window as the dialogs' parent. Drivers live only as long as
 * their scope, so each one answers only the dialogs opened while it exists.
 */
#include "ui/app/dialog_prompts.h"
#include "app_prompts/modal_driver.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace bw {
namespace {

// Types a name into the file dialog's name box, as the user would. (selectFile() leaves
// the box alone while it has the focus.)
void typeFileName(QFileDialog *files, const QString &name)
{
    // The test relies on the name box having this object name and fails at once if it is not
    // found.
    auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    // Selecting first makes the typed text replace the proposed name rather than being appended to
    // it.
    edit->selectAll();
    QTest::keyClicks(edit, name);
}

class DialogPickersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        window.show();
    }

    QString pathOf(const QString &name) const { return QDir(folder.path()).filePath(name); }

    QTemporaryDir folder;
    QWidget window;
    DialogPrompts prompts{&window};
};

TEST_F(DialogPickersTest, SaveAddsTheDefaultSuffixToATypedName)
{
    QString title;
    test::ModalDriver driver([&](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(files, nullptr);
        title = files->windowTitle();
        typeFileName(files, QStringLiteral("notes"));
        // Called through QDialog, the call still reaches QFileDialog's override, which adds the
        // default suffix and runs the overwrite check.
        static_cast<QDialog *>(files)->accept(); // accept() is protected in QFileDialog
    });
    // The suffix is given here with a leading dot and elsewhere without; both must give one dot,
    // so "notes" becomes notes.bwn.
    const QString chosen =
        prompts.saveFileName(QStringLiteral("Save As"), pathOf(QStringLiteral("Untitled.bwn")),
                             QStringLiteral("Branchwise File (*.bwn)"), QStringLiteral(".bwn"));

    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(title, QString("Save As"));
    EXPECT_EQ(chosen, pathOf(QStringLiteral("notes.bwn")));
}

TEST_F(DialogPickersTest, SaveAsksBeforeOverwritingAnExistingFile)
{
    QFile existing(pathOf(QStringLiteral("old.bwn")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    bool asked = false;
    std::unique_ptr<test::ModalDriver> confirm;
    test::ModalDriver driver([&](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(files, nullptr);
        // The overwrite question opens inside accept(); a second driver answers it.
        confirm = std::make_unique<test::ModalDriver>([&](QWidget *question) {
            auto *box = qobject_cast<QMessageBox *>(question);
            // Only a message box counts as the question; clicking Yes lets the file dialog's
            // accept() finish with the existing name.
            asked = box != nullptr;
            if (box)
                box->button(QMessageBox::Yes)->click();
        });
        typeFileName(files, QStringLiteral("old.bwn"));
        static_cast<QDialog *>(files)->accept(); // accept() is protected in QFileDialog
    });
    const QString chosen =
        prompts.saveFileName(QStringLiteral("Save As"), folder.path(),
                             QStringLiteral("Branchwise File (*.bwn)"), QStringLiteral("bwn"));

    EXPECT_TRUE(asked) << "no overwrite question";
    EXPECT_EQ(chosen, pathOf(QStringLiteral("old.bwn")));
}

// The Load dialog: it opens in the last file's folder with that file proposed, adds
// ".bwn" to a typed name, and lets a name that does not exist through for the program to
// report in its own words.
TEST_F(DialogPickersTest, OpenProposesTheLastFileAddsTheSuffixAndLetsAnyNameThrough)
{
    QFile existing(pathOf(QStringLiteral("notes.bwn")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Traced: no typing accepts the proposed notes.bwn; "notes" gains the suffix; "missing" is let
    // through although no such file exists; "other.txt" already has a suffix and keeps it.
    const struct
    {
        const char *typed; // null: accept what the dialog proposes
        const char *chosen;
    } cases[] = {
        {nullptr, "notes.bwn"},
        {"notes", "notes.bwn"},
        {"missing", "missing.bwn"},
        {"other.txt", "other.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(proposed)");
        QString directory;
        QStringList proposed;
        QString suffix;
        QFileDialog::FileMode mode = QFileDialog::ExistingFile;
        test::ModalDriver driver([&](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            ASSERT_NE(files, nullptr);
            directory = files->directory().absolutePath();
            proposed = files->selectedFiles();
            suffix = files->defaultSuffix();
            mode = files->fileMode();
            if (c.typed)
                typeFileName(files, QString::fromLatin1(c.typed));
            static_cast<QDialog *>(files)->accept();
        });
        const QString chosen = prompts.openFileName(QStringLiteral("Load"), pathOf(QStringLiteral("notes.bwn")),
                                                    QStringLiteral("Branchwise File (*.bwn)"),
                                                    QStringLiteral("bwn"), /*mustExist=*/false);
        EXPECT_TRUE(driver.ran());
        EXPECT_EQ(directory, QDir(folder.path()).absolutePath());
        EXPECT_EQ(proposed, QStringList{pathOf(QStringLiteral("notes.bwn"))});
        EXPECT_EQ(suffix, QStringLiteral("bwn"));
        // With mustExist false, even Load uses AnyFile mode, so the dialog itself rejects no name.
        EXPECT_EQ(mode, QFileDialog::AnyFile);
        EXPECT_EQ(chosen, pathOf(QString::fromLatin1(c.chosen)));
    }
}

// A caller that asks about an existing file in its own words gets no second question.
TEST_F(DialogPickersTest, SaveWithoutTheDialogsOverwriteQuestionAsksNothing)
{
    QFile existing(pathOf(QStringLiteral("old.bwn")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // It starts true, so only the option read in the callback can make it false.
    bool confirms = true;
    test::ModalDriver driver([&](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(files, nullptr);
        // The option being set means the dialog asks nothing before overwriting.
        confirms = !files->testOption(QFileDialog::DontConfirmOverwrite);
        typeFileName(files, QStringLiteral("old"));
        static_cast<QDialog *>(files)->accept();
    });
    const QString chosen = prompts.saveFileName(QStringLiteral("Save As"), folder.path(),
                                                QStringLiteral("Branchwise File (*.bwn)"),
                                                QStringLiteral("bwn"), /*confirmOverwrite=*/false);
    EXPECT_TRUE(driver.ran());
    // Per its message, wasted() being true marks a question that opened over the file dialog.
    EXPECT_FALSE(driver.wasted()) << "a question opened over the dialog";
    EXPECT_FALSE(confirms);
    EXPECT_EQ(chosen, pathOf(QStringLiteral("old.bwn")));
}

TEST_F(DialogPickersTest, CancelledPickersGiveEmptyResults)
{
    // Closing a dialog rejects it; each picker must then return an empty string or no value.
    auto cancel = [](QWidget *dialog) { dialog->close(); };
    {
        test::ModalDriver driver(cancel);
        EXPECT_EQ(prompts.openFileName(QStringLiteral("Open"), folder.path(), QString()),
                  QString());
        EXPECT_TRUE(driver.ran());
    }
    {
        test::ModalDriver driver(cancel);
        EXPECT_EQ(prompts.folderName(QStringLiteral("Folder"), folder.path()), QString());
        EXPECT_TRUE(driver.ran());
    }
    {
        test::ModalDriver driver(cancel);
        EXPECT_EQ(prompts.chooseFont(QFont(), QStringLiteral("Font")), std::nullopt);
        EXPECT_TRUE(driver.ran());
    }
    {
        test::ModalDriver driver(cancel);
        EXPECT_EQ(prompts.chooseColor(QColor(Qt::red), QStringLiteral("Colour")), std::nullopt);
        EXPECT_TRUE(driver.ran());
    }
}

TEST_F(DialogPickersTest, FontAndColourPickersStartFromTheGivenValue)
{
    // Only the size and italic are compared below, not the family.
    QFont initial(QStringLiteral("Tahoma"), 17);
    initial.setItalic(true);
    QString title;
    test::ModalDriver fontDriver([&](QWidget *dialog) {
        title = dialog->windowTitle();
        qobject_cast<QDialog *>(dialog)->accept();
    });
    const std::optional<QFont> font = prompts.chooseFont(initial, QStringLiteral("Tree Font"));
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(title, QString("Tree Font"));
    EXPECT_EQ(font->pointSize(), 17);
    EXPECT_TRUE(font->italic());

    test::ModalDriver colorDriver([](QWidget *dialog) {
        auto *colors = qobject_cast<QColorDialog *>(dialog);
        ASSERT_NE(colors, nullptr);
        // The colour dialog must open on the colour it was given.
        EXPECT_EQ(colors->currentColor(), QColor(0xFF, 0xFF, 0x80));
        colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
        colors->accept();
    });
    EXPECT_EQ(prompts.chooseColor(QColor(0xFF, 0xFF, 0x80), QStringLiteral("Background")),
              QColor(0x12, 0x34, 0x56));
}

TEST_F(DialogPickersTest, AChoiceListsItsItemsAndGivesTheOnePickedByKeysOrNothingOnEscape)
{
    QStringList listed;
    test::ModalDriver pick([&](QWidget *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("ChoiceList"));
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        // The first row starts current; two Down keys move to row 2, "Plain text", which Return
        // accepts.
        EXPECT_EQ(list->currentRow(), 0);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    const QStringList items{"Formatted text (RTF)", "HTML", "Plain text"};
    EXPECT_EQ(prompts.chooseItem(QStringLiteral("Paste Special"), QStringLiteral("Paste as:"), items), 2);
    EXPECT_EQ(listed, items);

    // Escape rejects the choice, which gives no value rather than a row.
    test::ModalDriver cancel([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(prompts.chooseItem(QStringLiteral("Paste Special"), QStringLiteral("Paste as:"), items),
              std::nullopt);
}

} // namespace
} // namespace bw
