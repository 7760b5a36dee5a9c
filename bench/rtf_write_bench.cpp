// Writing a large entry body as RTF against Qt's own HTML export of the same document:
// saving an entry must not cost more than Qt spends on its own rich-text format.
#include "ratio_reporter.h"

#include "rtf/rtf_writer.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <memory>

namespace {

// A body of about 1 MB of RTF, shaped like long notes: paragraphs of mixed formatting
// with accented letters and links, now and then a list or a small table.
std::unique_ptr<QTextDocument> makeLargeBody()
{
    // The document has 1400 paragraphs, each mixing plain, bold, italic in Georgia, coloured and
    // highlighted, and linked runs around two copies of the accented sentence.
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Tahoma"), 12));
    QTextCursor cursor(document.get());
    QTextCharFormat plain, bold, italic, coloured, link;
    bold.setFontWeight(QFont::Bold);
    italic.setFontItalic(true);
    italic.setFontFamilies({QStringLiteral("Georgia")});
    coloured.setForeground(QColor(0x20, 0x60, 0xA0));
    coloured.setBackground(QColor(255, 255, 0));
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/notes"));
    link.setFontUnderline(true);
    const QString words = QString::fromUtf8(
        "Notes on the meeting: the caf\xc3\xa9 opens at nine, the na\xc3\xafve plan needs "
        "work, and the r\xc3\xa9sum\xc3\xa9 goes out on Monday. ");
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    for (int paragraph = 0; paragraph < 1400; ++paragraph) {
        cursor.insertBlock(QTextBlockFormat(), plain);
        cursor.insertText(words, plain);
        cursor.insertText(QStringLiteral("Important"), bold);
        cursor.insertText(QStringLiteral(" remark, "), plain);
        cursor.insertText(QStringLiteral("quoted aside"), italic);
        cursor.insertText(QStringLiteral(" and "), plain);
        cursor.insertText(QStringLiteral("marked text"), coloured);
        cursor.insertText(QStringLiteral(", see "), plain);
        cursor.insertText(QStringLiteral("the page"), link);
        cursor.insertText(QStringLiteral(". ") + words, plain);
        // Paragraphs 0, 20, 40 and so on are each followed by a three-item bulleted list.
        if (paragraph % 20 == 0) {
            cursor.insertBlock(QTextBlockFormat(), plain);
            cursor.createList(bullets);
            for (int item = 0; item < 3; ++item) {
                if (item > 0)
                    cursor.insertBlock();
                cursor.insertText(
                    QStringLiteral("List item %1 of paragraph %2").arg(item).arg(paragraph), plain);
            }
            // A default block format takes the following block out of the list.
            cursor.insertBlock(QTextBlockFormat(), plain);
        }
        // Paragraphs 50, 150, 250 and so on are each followed by a 3 x 3 table.
        if (paragraph % 100 == 50) {
            QTextTable *table = cursor.insertTable(3, 3);
            // Cell n sits at row n / 3 and column n % 3, so cell 5 is row 1, column 2.
            for (int cell = 0; cell < 9; ++cell)
                table->cellAt(cell / 3, cell % 3)
                    .firstCursorPosition()
                    .insertText(QStringLiteral("cell %1").arg(cell), plain);
            // insertTable leaves the cursor in the first cell, so it is moved to the end to
            // continue after the table.
            cursor.movePosition(QTextCursor::End);
        }
    }
    return document;
}

const QTextDocument &largeBody()
{
    // The document is built on the first call, before the first timed loop, and then shared by
    // both benchmarks.
    static const std::unique_ptr<QTextDocument> document = makeLargeBody();
    return *document;
}

void BM_RtfWriter(benchmark::State &state)
{
    const QTextDocument &document = largeBody();
    const bw::RtfWriter writer(1252);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray rtf = writer.write(document);
        // The size of the last iteration feeds the counter and the throughput below.
        size = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    state.counters["rtf_bytes"] = double(size);
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_QtToHtml(benchmark::State &state)
{
    const QTextDocument &document = largeBody();
    qsizetype size = 0;
    for (auto _ : state) {
        const QString html = document.toHtml();
        size = html.size();
        benchmark::DoNotOptimize(html.constData());
    }
    // This counter counts QString characters, not bytes, so it is not directly comparable with
    // rtf_bytes.
    state.counters["html_chars"] = double(size);
}

BENCHMARK(BM_RtfWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtToHtml)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts need the GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The goal is met when the median time of writing RTF is no more than that of toHtml, a ratio
    // of at most 1.0.
    bw::bench::compareAgainst("BM_RtfWriter", "BM_QtToHtml", 1.0);
    return bw::bench::runWithRatios(argc, argv);
}
