// A long working session in the main window: entry after entry is selected, its body
// retyped, the document saved and the entry exported, 2,000 times. Whatever a step allocates must be given
// back by the next ones, or a day of work would slowly eat the machine.
#include "ui/form_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTextEdit>
#include <QTreeView>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace bw {
namespace {

constexpr int kSteps = 2000;
constexpr int kEntries = 12;
// The level is taken once the first steps have warmed every cache a step fills (the
// editor's fonts and layouts, the document writer's buffers, Qt's style data).
constexpr int kWarmSteps = 100;
constexpr int kSamples = 5;
constexpr int kSampleEvery = 10;

// Resident memory in bytes, after handing back to the system what the allocator keeps
// free: without the trim, memory freed long ago would still count as in use.
long residentBytes()
{
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

long median(std::vector<long> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class LongSessionTest : public test::FormTest
{
protected:
    // Saving fsyncs the document and its backup at every step; on a memory-backed folder
    // that costs nothing, so the test measures the program rather than the disk.
    std::unique_ptr<QTemporaryDir> documents;

    void SetUp() override
    {
        if (QDir(QStringLiteral("/dev/shm")).exists())
            documents = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/bwsoak-XXXXXX"));
        else
            documents = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(documents->isValid());
        // Top-level entries with two children each.
        Outline outline;
        Entry *top = nullptr;
        for (int i = 0; i < kEntries; ++i) {
            Entry *entry = outline.appendEntry(i % 3 == 0 ? nullptr : top, QStringLiteral("Entry %1").arg(i));
            entry->setContentText(QStringLiteral("{\\rtf1\\ansi Body %1\\par}\r\n").arg(i));
            if (i % 3 == 0)
                top = entry;
        }
        const QString path = documents->filePath(QStringLiteral("session.bwn"));
        ASSERT_TRUE(saveDocumentFile(outline, path));
        startForm({path});
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->outline.count() == kEntries; }));
        // Shortcuts such as Ctrl+S reach only the active window.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->selectEntry(form->outline.entryAt(0));
    }

    // One step: the next entry in the outline (back to the first after the last), its
    // body replaced by typing, Ctrl+S, and the entry exported from the outline's menu in
    // the next of the four formats. The document stays the same size, so memory has no
    // reason to grow.
    void step(int number)
    {
        if (form->outline.indexOf(form->selectedEntry()) == kEntries - 1)
            QTest::keyClick(form->TreeView1, Qt::Key_Home);
        else
            QTest::keyClick(form->TreeView1, Qt::Key_Down);
        QTest::keyClick(form->RichEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form->RichEdit1, QStringLiteral("Step %1").arg(number % 10000, 4, 10, QLatin1Char('0')));
        QTest::keyClick(form->RichEdit1, Qt::Key_S, Qt::ControlModifier);
        exportSelected(number);
    }

    void exportSelected(int number)
    {
        static const struct
        {
            const char *action;
            const char *suffix;
        } formats[] = {{"ExporttoDOCX3", ".docx"}, {"ExporttoHTML2", ".html"},
                       {"ExporttoRTF2", ".rtf"}, {"ExporttoTXT3", ".txt"}};
        const auto &format = formats[number % 4];
        const QString path = documents->filePath(QStringLiteral("export") + QLatin1String(format.suffix));
        prompts.pickFile(path);
        form->action(QString::fromLatin1(format.action))->trigger();
        ASSERT_TRUE(QFile::exists(path)) << "the export at step " << number << " wrote nothing";
        QFile::remove(path);
        prompts.forgetCalls();
    }
};

// The samples are taken at several steps and compared by their medians: one sample can
// catch a step's own allocations in flight or an allocator that has not yet given a page
// back. Memory may end within a tenth of its level after the warm-up steps; the steps
// themselves leave it within a fraction of a percent, and a leak of a few kilobytes per
// step exceeds the tenth over 2,000 steps.
TEST_F(LongSessionTest, MemoryReturnsToItsLevelAfterThousandsOfEditsAndSaves)
{
    std::vector<long> early;
    std::vector<long> late;
    for (int number = 1; number <= kSteps; ++number) {
        step(number);
        if (HasFatalFailure())
            return;
        const bool earlySample = number > kWarmSteps - kSamples * kSampleEvery && number <= kWarmSteps;
        const bool lateSample = number > kSteps - kSamples * kSampleEvery;
        if ((earlySample || lateSample) && number % kSampleEvery == 0)
            (earlySample ? early : late).push_back(residentBytes());
        ASSERT_FALSE(form->IsModified) << "the save at step " << number << " did not happen";
    }
    // The steps did what they say: the last typed body is in the saved file.
    Outline saved;
    ASSERT_TRUE(loadDocument(form->CurrentFileName, saved, 1252).ok);
    EXPECT_TRUE(saved.entryAt(form->outline.indexOf(form->selectedEntry()))
                    ->contentText()
                    .contains(QStringLiteral("Step %1").arg(kSteps % 10000, 4, 10, QLatin1Char('0'))));

    const long level = median(early);
    const long final = median(late);
    EXPECT_LE(final, level + level / 10)
        << "resident memory went from " << level / 1024 << " KB after " << kWarmSteps
        << " steps to " << final / 1024 << " KB after " << kSteps;
}

} // namespace
} // namespace bw
