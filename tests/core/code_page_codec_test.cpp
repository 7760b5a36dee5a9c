/*
 * Checks that CodePageCodec turns bytes of a Windows code page into text and back. Each listed
 * single-byte and double-byte page must round-trip its sample exactly. The tests also cover how
 * bytes the page leaves undefined are decoded and how a lead byte cut off at the end is handled.
 * They check that encodeChar reports characters the page lacks, and that encode of whole text
 * matches encoding it character by character. An unknown page number is invalid yet still decodes.
 */
#include "core/text/code_page_codec.h"

#include <QList>

#include <gtest/gtest.h>

namespace bw {
namespace {

// Each case must hold the page's own bytes for the text, since the test requires the encoded text
// to give back exactly these bytes.
struct DecodeCase
{
    int codePage;
    QByteArray bytes;
    QString text;
};

class CodePageDecoding : public testing::TestWithParam<DecodeCase>
{};

TEST_P(CodePageDecoding, DecodesAndEncodesBack)
{
    const DecodeCase &c = GetParam();
    const CodePageCodec codec(c.codePage);
    // Validity is asserted first because an unknown page still decodes through its fallback, so
    // the round-trip checks alone could pass for a page that was never found.
    ASSERT_TRUE(codec.isValid());
    EXPECT_EQ(codec.decode(c.bytes), c.text);
    EXPECT_EQ(codec.encode(c.text), c.bytes);
}

// The generated names, such as CodePage1252, must differ between cases for gtest to accept them,
// so each code page appears only once here.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageDecoding,
    testing::Values(DecodeCase{1252, "Caf\xE9 \x80 \x93q\x94", QStringLiteral("Café € “q”")},
                    DecodeCase{1250, "\x8A\xE8", QStringLiteral("Šč")},
                    DecodeCase{1251, "\xCF\xF0\xE8\xE2\xE5\xF2", QStringLiteral("Привет")},
                    DecodeCase{1253, "\xC1\xE2", QStringLiteral("Αβ")},
                    DecodeCase{1254, "\xD0\xFE", QStringLiteral("Ğş")},
                    DecodeCase{874, "\xA1", QStringLiteral("ก")},
                    DecodeCase{932, "a\x93\xfa\x96\x7b", QStringLiteral("a日本")},
                    DecodeCase{936, "\xd6\xd0\xce\xc4", QStringLiteral("中文")},
                    DecodeCase{949, "\xc7\xd1\xb1\xdb", QStringLiteral("한글")},
                    DecodeCase{950, "\xa4\xa4\xa4\xe5", QStringLiteral("中文")}),
    [](const auto &info) { return "CodePage" + std::to_string(info.param.codePage); });

TEST(CodePageCodec, UndefinedSingleBytesBecomeTheirC1Control)
{
    // Windows maps 0x81 of code page 1252 to U+0081 rather than failing.
    EXPECT_EQ(CodePageCodec(1252).decode("\x81"), QString(QChar(0x81)));
}

TEST(CodePageCodec, BrokenDoubleByteInputNeverLosesTheRest)
{
    // The lone lead byte is the last byte, so the test shows that decoding keeps the characters
    // before it rather than dropping the input.
    const CodePageCodec codec(932);
    EXPECT_TRUE(codec.isLeadByte(0x93));
    EXPECT_FALSE(codec.isLeadByte('a'));
    // A lone lead byte at the end becomes a replacement character.
    EXPECT_EQ(codec.decode("ab\x93"), QStringLiteral("ab") + QChar(0xFFFD));
}

TEST(CodePageCodec, CharactersOutsideTheCodePageAreReported)
{
    const CodePageCodec codec(1252);
    // An empty result means the code page lacks the character. This holds for characters beyond
    // the 16-bit range too.
    EXPECT_TRUE(codec.encodeChar(U'日').isEmpty());
    EXPECT_TRUE(codec.encodeChar(U'😀').isEmpty());
    EXPECT_EQ(codec.encodeChar(U'€'), QByteArray("\x80"));
    // By default encode writes '?' for each such character and keeps the others.
    EXPECT_EQ(codec.encode(QStringLiteral("a日")), QByteArray("a?"));
}

// Text as a whole encodes as its characters one by one would, '?' standing for each
// one the code page lacks: a surrogate pair is one character, a lone surrogate none.
TEST(CodePageCodec, TextEncodesAsItsCharactersOneByOne)
{
    // The samples cover plain ASCII, accented and typographic Western text, Cyrillic, CJK, Greek,
    // and characters beyond the 16-bit range. They also include unpaired surrogates at the start,
    // middle and end, plus U+FFFD, U+0081 and U+00A0.
    const QString texts[] = {
        QStringLiteral("plain ASCII, tabs\tand\nlines"),
        QStringLiteral("Café “quoted” — €5 ÿ"),
        QStringLiteral("Привет, мир"),
        QStringLiteral("日本語のテキストと、かな"),
        QStringLiteral("中文 한글 Ελληνικά"),
        QStringLiteral("emoji 😀 and 𝄞 clef"),
        QString(QChar(0xD83D)) + QStringLiteral("lone high, lone low") + QChar(0xDE00),
        QStringLiteral("high surrogate at the end ") + QChar(0xD83D),
        QString(QChar(0xFFFD)) + QChar(0x0081) + QChar(0x00A0),
    };
    for (const int codePage : {1252, 1251, 1250, 932, 936, 949, 950}) {
        const CodePageCodec codec(codePage);
        for (const QString &text : texts) {
            SCOPED_TRACE(std::to_string(codePage) + " " + text.toStdString());
            QByteArray oneByOne;
            // The expected bytes come from encodeChar on each code point, with '?' wherever it
            // returns nothing.
            for (const char32_t codePoint : text.toUcs4()) {
                const QByteArray bytes = codec.encodeChar(codePoint);
                oneByOne += bytes.isEmpty() ? QByteArray("?") : bytes;
            }
            EXPECT_EQ(codec.encode(text), oneByOne);
        }
    }
    // The surrogate pair is one character, so it yields a single '?' and not two.
    EXPECT_EQ(CodePageCodec(1252).encode(QStringLiteral("a😀b")), QByteArray("a?b"));
    EXPECT_EQ(CodePageCodec(1252).encode(QStringLiteral("a日b"), '_'), QByteArray("a_b"));
}

TEST(CodePageCodec, UnknownCodePageIsInvalidAndFallsBackToWestern)
{
    const CodePageCodec codec(12345);
    EXPECT_FALSE(codec.isValid());
    // Because decoding still succeeds, callers must check isValid to learn that the page number
    // was not recognised.
    EXPECT_EQ(codec.decode("\xE9"), QStringLiteral("é"));
}

} // namespace
} // namespace bw
