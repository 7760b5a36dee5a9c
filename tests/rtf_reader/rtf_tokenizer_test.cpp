/*
 * Checks the RTF tokenizer by pulling tokens with next() until End and turning them into a short
 * string that is compared with an expected one, for each case of a parameterized table. Two more
 * tests cover skipGroup, which is called only after next() has already consumed the opening brace
 * and then moves past the matching closing brace.
 */
#include "core/richtext/rtf_tokenizer.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

// A compact picture of the token stream: G{ G} W(name,param) S(x) T(text) H(hh) B(bytes)
std::string describe(QByteArrayView rtf)
{
    RtfTokenizer tokenizer(rtf);
    std::string out;
    using Type = RtfTokenizer::TokenType;
    // The guard caps the loop at 10000 tokens, so a tokenizer that never yields End fails the test
    // instead of hanging it.
    for (int guard = 0; guard < 10000; ++guard) {
        const RtfTokenizer::Token token = tokenizer.next();
        switch (token.type) {
        case Type::End:
            return out;
        case Type::GroupStart:
            out += "{ ";
            break;
        case Type::GroupEnd:
            out += "} ";
            break;
        case Type::ControlWord:
            out += "W(" + token.text.toByteArray().toStdString();
            if (token.hasParameter)
                out += "," + std::to_string(token.parameter);
            out += ") ";
            break;
        case Type::ControlSymbol:
            out += std::string("S(") + token.symbol + ") ";
            break;
        case Type::Text:
            out += "T(" + token.text.toByteArray().toStdString() + ") ";
            break;
        case Type::HexByte:
            // Hex bytes print in decimal: \'e9 gives H(233), because 0xe9 is 233.
            out += "H(" + std::to_string(token.byte) + ") ";
            break;
        case Type::Binary:
            out += "B(" + token.text.toByteArray().toStdString() + ") ";
            break;
        }
    }
    ADD_FAILURE() << "tokenizer did not reach the end";
    return out;
}

struct TokenCase
{
    const char *rtf;
    const char *tokens;
};

class RtfTokenizerTest : public testing::TestWithParam<TokenCase>
{
};

TEST_P(RtfTokenizerTest, YieldsTokens)
{
    EXPECT_EQ(describe(QByteArrayView(GetParam().rtf)), GetParam().tokens);
}

// In the \bin cases, \bin3 takes the three raw bytes after its delimiter space, so "{}x" is data
// and not groups. \bin999 with only two bytes left takes what remains. A bare \bin with no count
// stays an ordinary word. Parameters too large for the range clamp to ±2000000000.
INSTANTIATE_TEST_SUITE_P(
    Syntax, RtfTokenizerTest,
    testing::Values(TokenCase{"{\\b bold}", "{ W(b) T(bold) } "},
                    TokenCase{"\\fs24\\b0 x", "W(fs,24) W(b,0) T(x) "},
                    TokenCase{"\\li-360 a", "W(li,-360) T(a) "},
                    // Only one space after a word is its delimiter; the next one is text.
                    TokenCase{"\\par  two", "W(par) T( two) "}, TokenCase{"a\r\nb", "T(a) T(b) "},
                    TokenCase{"\\'e9\\'4", "H(233) H(4) "}, TokenCase{"\\'zz", "S(') T(zz) "},
                    TokenCase{"\\\\\\{\\}", "T(\\) T({) T(}) "},
                    TokenCase{"\\~\\-\\_\\*", "S(~) S(-) S(_) S(*) "},
                    TokenCase{"\\bin3 {}xy", "B({}x) T(y) "}, TokenCase{"\\bin999 ab", "B(ab) "},
                    TokenCase{"\\bin", "W(bin) "}, TokenCase{"\\u-4064?", "W(u,-4064) T(?) "},
                    TokenCase{"\\fs99999999999999999999 x", "W(fs,2000000000) T(x) "},
                    TokenCase{"\\fs-99999999999999999999 x", "W(fs,-2000000000) T(x) "},
                    TokenCase{"\\word-x", "W(word) T(-x) "}, TokenCase{"\\", ""},
                    TokenCase{"\\'", "S(') "}, TokenCase{"\\\nnext", "S(\n) T(next) "}));

TEST(RtfTokenizerSkip, SkipsToTheMatchingBraceHonouringEscapesAndBinaryData)
{
    // In the first group, {b\}c} is balanced, \{ is escaped and does not count, and \bin2 hides
    // two closing braces, so only the third brace after it ends the group. The second group's four
    // binary bytes hold a backslash and braces that must not count either.
    const QByteArray rtf = "{\\*\\x a{b\\}c}\\{ \\bin2 }}} {\\bin4 \\}}}}\\b after";
    RtfTokenizer tokenizer(rtf);
    EXPECT_EQ(tokenizer.next().type, RtfTokenizer::TokenType::GroupStart);
    // Leaves the tokenizer just past the matching brace, so the next token is the single space
    // between the groups.
    tokenizer.skipGroup();
    const RtfTokenizer::Token space = tokenizer.next();
    EXPECT_EQ(space.type, RtfTokenizer::TokenType::Text);
    EXPECT_EQ(space.text, " ");
    EXPECT_EQ(tokenizer.next().type, RtfTokenizer::TokenType::GroupStart);
    tokenizer.skipGroup();
    const RtfTokenizer::Token word = tokenizer.next();
    EXPECT_EQ(word.type, RtfTokenizer::TokenType::ControlWord);
    EXPECT_EQ(word.text, "b");
}

TEST(RtfTokenizerSkip, StopsAtTheEndOfTruncatedInput)
{
    // \bin99999 asks for more bytes than remain, and three groups never close, so skipGroup must
    // stop at the end of input rather than read past it.
    RtfTokenizer tokenizer("{{{\\bin99999 abc");
    tokenizer.next();
    tokenizer.skipGroup();
    EXPECT_TRUE(tokenizer.atEnd());
    EXPECT_EQ(tokenizer.next().type, RtfTokenizer::TokenType::End);
}

} // namespace
} // namespace bw
