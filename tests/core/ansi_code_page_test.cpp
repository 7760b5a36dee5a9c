/*
 * Checks ansiCodePageForLocale against a table of locale names, each paired with the Windows ANSI
 * code page number it is expected to give, with one parameterized test per row. The table includes
 * the C locale, Serbian in Latin and in Cyrillic script (which expect different pages), and hi_IN,
 * which is expected to give 1252.
 */
#include "core/text/ansi_code_page.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

struct LocaleCase
{
    const char *locale;
    int codePage;
};

class AnsiCodePage : public testing::TestWithParam<LocaleCase>
{};

TEST_P(AnsiCodePage, FollowsTheLanguageAsWindowsWould)
{
    const LocaleCase &c = GetParam();
    // The locale name is streamed into the failure message so that a mismatch names its row.
    EXPECT_EQ(ansiCodePageForLocale(QLocale(QString::fromLatin1(c.locale))), c.codePage)
        << c.locale;
}

// Underscores are stripped from each generated test name, so sr_Latn_RS runs as srLatnRS and the
// name stays alphanumeric for googletest.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiCodePage,
    testing::Values(LocaleCase{"C", 1252}, LocaleCase{"en_US", 1252}, LocaleCase{"de_DE", 1252},
                    LocaleCase{"pl_PL", 1250}, LocaleCase{"cs_CZ", 1250},
                    LocaleCase{"sr_Latn_RS", 1250}, LocaleCase{"sr_Cyrl_RS", 1251},
                    LocaleCase{"ru_RU", 1251}, LocaleCase{"uk_UA", 1251},
                    LocaleCase{"el_GR", 1253}, LocaleCase{"tr_TR", 1254},
                    LocaleCase{"az_Latn_AZ", 1254}, LocaleCase{"he_IL", 1255},
                    LocaleCase{"ar_EG", 1256}, LocaleCase{"fa_IR", 1256},
                    LocaleCase{"lt_LT", 1257}, LocaleCase{"vi_VN", 1258},
                    LocaleCase{"th_TH", 874}, LocaleCase{"ja_JP", 932},
                    LocaleCase{"zh_CN", 936}, LocaleCase{"zh_TW", 950},
                    LocaleCase{"zh_HK", 950}, LocaleCase{"ko_KR", 949},
                    LocaleCase{"hi_IN", 1252}),
    [](const auto &info) { return QString::fromLatin1(info.param.locale).remove('_').toStdString(); });

} // namespace
} // namespace bw
