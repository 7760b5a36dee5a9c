// A picture the writer cannot find is never dropped without a word: it is reported,
// and the rest of the body is still written so that a save goes through.
#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_picture_writer.h"
#include "core/richtext/rtf_writer.h"
#include "rtf_writer/rtf_test_scanner.h"
#include "support/logged_messages.h"
#include "support/test_support.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(RtfPictureWriter, APictureWithNothingToWriteIsReported)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before"));
    // What a paste from another document used to leave: a name this document lacks.
    cursor.insertImage(QStringLiteral("bwpicture:from-another-entry"));
    richtext::Picture kept;
    kept.data = test::readFileBytes(QStringLiteral(BRANCHWISE_FIXTURES "/rtf/pic1.png"));
    cursor.insertImage(richtext::addPicture(document, kept));
    cursor.insertText(QStringLiteral("after"));

    const test::LoggedMessages warnings(lcRtfPictures().categoryName());
    const QByteArray rtf = RtfWriter(1252).write(document);

    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages().first().contains(QStringLiteral("bwpicture:from-another-entry")));
    EXPECT_TRUE(test::isWellFormedRtf(rtf));
    EXPECT_EQ(rtf.count("{\\pict"), 1);
    EXPECT_EQ(test::pictureBytes(rtf), kept.data);
    EXPECT_EQ(test::visibleText(rtf, 1252), QStringLiteral("beforeafter"));
}

} // namespace
} // namespace bw
