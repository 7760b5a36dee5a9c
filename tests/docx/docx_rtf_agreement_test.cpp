// The same source saved as RTF and as DOCX by the same word processor must give the
// same document structure through our two readers: the conventions are shared.
#include "docx_test_helpers.h"

#include "core/richtext/rtf_document_tables.h"
#include "support/test_support.h"

#include <QTextList>

namespace bw::test {
namespace {

// One line per non-empty block: its text, its list level and kind, its table depth;
// then every link and picture.
QStringList structureOf(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().simplified();
        if (text.isEmpty() && !block.textList())
            continue;
        QString line = text;
        if (const QTextList *list = block.textList())
            line += QStringLiteral(" [list %1 %2]")
                        .arg(list->format().indent())
                        .arg(RtfDocumentTables::isBulletStyle(list->format().style()) ? "bullet" : "number");
        int depth = 0;
        for (QTextFrame *frame = QTextCursor(block).currentFrame(); frame && frame->parentFrame();
             frame = frame->parentFrame())
            depth += qobject_cast<QTextTable *>(frame) ? 1 : 0;
        if (depth > 0)
            line += QStringLiteral(" [table %1]").arg(depth);
        lines.append(line);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor())
                lines.append("link " + it.fragment().text() + " -> " + format.anchorHref());
            if (format.isImageFormat()) {
                const richtext::Picture picture = richtext::pictureFromFormat(format.toImageFormat());
                lines.append(QStringLiteral("picture %1x%2")
                                 .arg(qRound(picture.displaySize.width()))
                                 .arg(qRound(picture.displaySize.height())));
            }
        }
    }
    return lines;
}

class DocxRtfAgreement : public testing::TestWithParam<const char *>
{
};

TEST_P(DocxRtfAgreement, LibreOfficeFilesGiveTheSameStructure)
{
    const QString stem = QString::fromLatin1(GetParam());
    QTextDocument fromRtf;
    RtfReader().read(readFileBytes(QStringLiteral(BRANCHWISE_FIXTURES "/rtf/%1.libreoffice.rtf").arg(stem)),
                     fromRtf);
    const auto fromDocx =
        readDocx(readFileBytes(QStringLiteral(BRANCHWISE_FIXTURES "/docx/%1.libreoffice.docx").arg(stem)));
    EXPECT_EQ(structureOf(*fromDocx), structureOf(fromRtf));
}

INSTANTIATE_TEST_SUITE_P(Sources, DocxRtfAgreement,
                         testing::Values("formatting", "lists", "tables", "images", "links", "unicode"));

} // namespace
} // namespace bw::test
