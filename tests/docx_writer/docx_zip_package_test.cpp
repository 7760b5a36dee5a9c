// The zip container of DOCX packages, read back with libzip, which checks that every
// local header agrees with the central directory.
#include "core/richtext/docx_zip_package.h"
#include "docx_writer/docx_test_package.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <zip.h>

namespace bw {
namespace {

using docx::ZipPackage;

QByteArray repetitiveXml(int paragraphs)
{
    QByteArray xml = "<w:body>";
    for (int i = 0; i < paragraphs; ++i)
        xml += "<w:p><w:r><w:t>paragraph " + QByteArray::number(i) + "</w:t></w:r></w:p>";
    return xml + "</w:body>";
}

QByteArray noise(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

struct Part
{
    QString name;
    QByteArray data;
    ZipPackage::Compression compression;
    int expectedMethod;
};

// Large XML is deflated; small parts, pictures and what does not shrink are stored.
TEST(DocxZipPackage, EveryPartComesBackWholeInItsOrder)
{
    const QList<Part> parts{
        {"[Content_Types].xml", "<Types/>", ZipPackage::Compression::Deflate, ZIP_CM_STORE},
        {"word/document.xml", repetitiveXml(2000), ZipPackage::Compression::Deflate, ZIP_CM_DEFLATE},
        {"word/empty.xml", QByteArray(), ZipPackage::Compression::Deflate, ZIP_CM_STORE},
        {"word/noise.bin", noise(50000, 7), ZipPackage::Compression::Deflate, ZIP_CM_STORE},
        {"word/media/image1.png", repetitiveXml(500), ZipPackage::Compression::Store, ZIP_CM_STORE},
        {QString::fromUtf8("word/media/bild-\xC3\xBC\xE2\x82\xAC.png"), "bytes",
         ZipPackage::Compression::Store, ZIP_CM_STORE},
    };
    ZipPackage package;
    for (const Part &part : parts)
        package.add(part.name, part.data, part.compression);
    QString error;
    const QByteArray zip = package.build(&error);
    ASSERT_FALSE(zip.isEmpty()) << error.toStdString();

    const test::ZipEntries read = test::readZip(zip);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.names.size(), parts.size());
    for (qsizetype i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i].name.toStdString());
        EXPECT_EQ(read.names[i], parts[i].name); // the non-ASCII one only if marked UTF-8
        EXPECT_EQ(read.data[i], parts[i].data);
        EXPECT_EQ(read.methods[i], parts[i].expectedMethod);
    }
}

// Packages built one after another share a compressor; each must still give the same
// bytes as when it is built alone.
TEST(DocxZipPackage, ThePartsAloneDecideTheBytes)
{
    const auto build = [](const QByteArray &xml) {
        ZipPackage package;
        package.add(QStringLiteral("word/document.xml"), xml);
        package.add(QStringLiteral("docProps/app.xml"), "<Properties/>");
        return package.build();
    };
    const QByteArray first = build(repetitiveXml(300));
    const QByteArray other = build(repetitiveXml(3000) + noise(9000, 3));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(other.isEmpty());
    EXPECT_NE(first, other);
    EXPECT_EQ(build(repetitiveXml(300)), first);
    EXPECT_EQ(test::readZip(other).value(QStringLiteral("word/document.xml")),
              repetitiveXml(3000) + noise(9000, 3));
}

} // namespace
} // namespace bw
