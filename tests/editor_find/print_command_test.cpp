// Entry > Print... through the print dialog's seam: the scripted dialog hands out a
// printer that writes a PDF file, whose text pdftotext reads back.
#include "ui/form_fixture.h"

#include <QAction>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextEdit>

namespace bw {
namespace {

using test::FormTest;

class PrintCommandTest : public FormTest
{
protected:
    void SetUp() override
    {
        Outline outline;
        outline.appendEntry(nullptr, QStringLiteral("A"));
        startWithDocument(outline);
        form->selectEntry(form->outline.entryAt(0));
        form->activateWindow();
        form->RichEdit1->setFocus();
    }

    QString pdfPath() const { return data.filePath(QStringLiteral("printed.pdf")); }

    // The words of each page of a PDF, line by line from the top, as pdftotext finds
    // them; an empty list when pdftotext fails. Its plain output joins words that stand
    // closer than its guess of a space, so the words are taken from their boxes.
    QList<QStringList> pageLinesOf(const QString &pdf) const
    {
        const test::ProcessResult result = test::runProcess(
            QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        if (result.exitCode != 0)
            return {};
        static const QRegularExpression word(
            QStringLiteral("<word [^>]*yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        QList<QStringList> pages;
        const QStringList pageTexts = QString::fromUtf8(result.out).split(QStringLiteral("<page "));
        for (qsizetype p = 1; p < pageTexts.size(); ++p) {
            QMap<double, QStringList> lines; // by the top of the line
            for (const QRegularExpressionMatch &m : word.globalMatch(pageTexts[p]))
                lines[m.captured(1).toDouble()].append(m.captured(2));
            QStringList page;
            for (const QStringList &line : std::as_const(lines))
                page.append(line.join(QLatin1Char(' ')));
            pages.append(page);
        }
        return pages;
    }
};

TEST_F(PrintCommandTest, EveryPageIsHeadedByItsNumber)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Paragraph number %1 of the long entry").arg(i);
    form->RichEdit1->setPlainText(lines.join(QLatin1Char('\n')));

    form->clearModified();
    prompts.printToPdf(pdfPath());
    QTest::keyClick(form->RichEdit1, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(prompts.unusedAnswers(), 0) << "Ctrl+P did not ask for a printer";
    EXPECT_EQ(prompts.calls()[0].kind, ScriptedPrompts::CallKind::Printer);

    const QList<QStringList> pages = pageLinesOf(pdfPath());
    ASSERT_GE(pages.size(), 2);
    QStringList body;
    for (int i = 0; i < pages.size(); ++i) {
        ASSERT_FALSE(pages[i].isEmpty()) << "page " << i + 1;
        EXPECT_EQ(pages[i].first(), QStringLiteral("- %1 -").arg(i + 1)) << "page " << i + 1;
        body += pages[i].mid(1);
    }
    // Every line printed once, in order: nothing lost or doubled between the pages.
    EXPECT_EQ(body, lines);
    EXPECT_FALSE(form->IsModified) << "printing changed the entry";
    EXPECT_EQ(form->RichEdit1->toPlainText(), lines.join(QLatin1Char('\n')));
}

TEST_F(PrintCommandTest, CancellingTheDialogPrintsNothing)
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("short"));
    prompts.printToPdf(QString());
    QTest::keyClick(form->RichEdit1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(prompts.unusedAnswers(), 0);
    EXPECT_FALSE(QFile::exists(pdfPath()));
}

TEST_F(PrintCommandTest, AFileThatCannotBeWrittenIsReported)
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("short"));
    const QString unwritable = data.filePath(QStringLiteral("no such folder/printed.pdf"));
    prompts.printToPdf(unwritable);
    QTest::keyClick(form->RichEdit1, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(prompts.calls().size(), 2);
    EXPECT_EQ(prompts.calls()[1].kind, ScriptedPrompts::CallKind::Message);
    EXPECT_EQ(prompts.calls()[1].type, DialogType::Error);
    EXPECT_TRUE(prompts.calls()[1].message.contains(unwritable)) << prompts.calls()[1].message.toStdString();
}

} // namespace
} // namespace bw
