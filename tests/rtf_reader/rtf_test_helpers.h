#pragma once

#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_reader.h"
#include "core/richtext/rtf_to_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace bw::test {

// Reads a body and, on the way, checks that RtfToText gives the document's plain text:
// every fixture of these tests is also a case for that equality.
inline std::unique_ptr<QTextDocument> readRtf(const QByteArray &rtf)
{
    auto document = std::make_unique<QTextDocument>();
    RtfReader reader;
    reader.read(rtf, *document);
    EXPECT_EQ(RtfToText::convert(rtf).toStdString(),
              richtext::documentPlainText(*document).toStdString())
        << "RtfToText differs for: " << rtf.left(300).toStdString();
    return document;
}

// The character format of the first character of the first occurrence of `text`.
inline QTextCharFormat formatOf(const QTextDocument &document, const QString &text)
{
    const QTextCursor found = document.find(text);
    if (found.isNull()) {
        ADD_FAILURE() << "text not found: " << text.toStdString();
        return {};
    }
    QTextCursor cursor(found);
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

inline QTextBlock blockOf(const QTextDocument &document, const QString &text)
{
    const QTextCursor found = document.find(text);
    if (found.isNull())
        ADD_FAILURE() << "text not found: " << text.toStdString();
    return found.block();
}

// Every image format of the document, in order.
inline std::vector<QTextImageFormat> imagesOf(const QTextDocument &document)
{
    std::vector<QTextImageFormat> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                images.push_back(format.toImageFormat());
        }
    }
    return images;
}

// A test name from a case's description: gtest allows letters, digits and '_'.
inline std::string caseName(const char *description)
{
    std::string name(description);
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// The plain text the reader's document gives must equal RtfToText's.
inline void expectTextMatchesDocument(const QByteArray &rtf)
{
    const auto document = readRtf(rtf);
    EXPECT_EQ(RtfToText::convert(rtf).toStdString(),
              richtext::documentPlainText(*document).toStdString())
        << "for RTF: " << rtf.left(300).toStdString();
}

} // namespace bw::test
