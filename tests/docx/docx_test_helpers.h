#pragma once

#include "rtf_reader/rtf_test_helpers.h"

#include "core/richtext/docx_reader.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <memory>

namespace bw::test {

// Reads a package that must read without complaint.
inline std::unique_ptr<QTextDocument> readDocx(const QByteArray &docx)
{
    auto document = std::make_unique<QTextDocument>();
    DocxReader reader;
    EXPECT_TRUE(reader.read(docx, *document)) << reader.errorString().toStdString();
    return document;
}

// Every table of the frame and of the frames inside it, outermost first.
inline QList<QTextTable *> tablesIn(QTextFrame *frame)
{
    QList<QTextTable *> tables;
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        tables.append(tablesIn(child));
    }
    return tables;
}

} // namespace bw::test
