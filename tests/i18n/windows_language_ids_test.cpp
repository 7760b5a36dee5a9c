// The Windows language identifiers that stand for the user's locale on this platform.
#include "core/i18n/windows_language_ids.h"

#include <QSet>
#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(WindowsLanguageIds, EveryEntryIsALocaleQtKnowsAndIsReachedByIt)
{
    for (const WindowsLanguageId &entry : windowsLanguageIds()) {
        SCOPED_TRACE(entry.tag);
        const QLocale locale(QString::fromLatin1(entry.tag));
        // Qt falls back to another region or language when it lacks the locale; such an
        // entry could never be reached and would stand for the wrong language.
        EXPECT_EQ(locale.language(), entry.language);
        EXPECT_EQ(locale.territory(), entry.territory);
        if (entry.script != QLocale::AnyScript) {
            EXPECT_EQ(locale.script(), entry.script);
        }
        EXPECT_EQ(windowsLanguageIdForLocale(locale), entry.id) << "an earlier entry shadows it";
    }
}

TEST(WindowsLanguageIds, NoIdentifierStandsForTwoLocales)
{
    QSet<quint16> seen;
    for (const WindowsLanguageId &entry : windowsLanguageIds()) {
        EXPECT_FALSE(seen.contains(entry.id)) << entry.tag << " repeats " << entry.id;
        seen.insert(entry.id);
    }
}

TEST(WindowsLanguageIds, EveryIdentifierHasItsLanguagesPrimaryNumber)
{
    // The low ten bits name the language: every region of one language shares them, and
    // languages do not share them, except where Windows files related languages under one
    // number. Persian of Afghanistan has a number of its own (Dari).
    const QSet<quint16> sharedPrimaries{
        0x14, // Norwegian Bokmal and Nynorsk
        0x1A, // Croatian, Serbian and Bosnian
        0x2E, // Upper and Lower Sorbian
        0x3B, // the Sami languages
        0x51, // Tibetan and Dzongkha
    };
    QHash<QLocale::Language, quint16> primaryOf;
    QHash<quint16, QLocale::Language> languageOf;
    for (const WindowsLanguageId &entry : windowsLanguageIds()) {
        SCOPED_TRACE(entry.tag);
        const quint16 primary = entry.id & 0x3FF;
        if (entry.id == 0x048C)
            continue;
        if (primaryOf.contains(entry.language)) {
            EXPECT_EQ(primaryOf.value(entry.language), primary);
        }
        primaryOf.insert(entry.language, primary);
        if (languageOf.contains(primary) && !sharedPrimaries.contains(primary)) {
            EXPECT_EQ(languageOf.value(primary), entry.language);
        }
        languageOf.insert(primary, entry.language);
    }
}

struct UiLanguagesCase
{
    const char *name;
    QStringList uiLanguages;
    std::optional<quint16> expected;
};

void PrintTo(const UiLanguagesCase &c, std::ostream *os)
{
    *os << c.name;
}

class UserLanguageDetection : public testing::TestWithParam<UiLanguagesCase>
{
};

TEST_P(UserLanguageDetection, GivesTheWindowsIdentifier)
{
    EXPECT_EQ(windowsLanguageIdForUiLanguages(GetParam().uiLanguages), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    UiLanguages, UserLanguageDetection,
    testing::Values(
        UiLanguagesCase{"GermanGermany", {"de-DE", "de-Latn-DE", "de"}, 1031},
        UiLanguagesCase{"EnglishUnitedStates", {"en-US"}, 1033},
        UiLanguagesCase{"TurkishTurkey", {"tr-TR"}, 1055},
        UiLanguagesCase{"FrenchFrance", {"fr-FR"}, 1036},
        UiLanguagesCase{"SpainIsTheModernSortIdentifier", {"es-ES"}, 3082},
        UiLanguagesCase{"RegionKeepsItsOwnIdentifier", {"de-AT", "de-Latn-AT"}, 3079},
        UiLanguagesCase{"LatinAmericanSpanish", {"es-419"}, 22538},
        UiLanguagesCase{"BareLanguageMeansItsMainRegion", {"de"}, 1031},
        UiLanguagesCase{"PosixStyleNameIsUnderstood", {"pt_BR"}, 1046},
        UiLanguagesCase{"FirstListedLanguageWins", {"fr-CA", "de-DE"}, 3084},
        UiLanguagesCase{"LanguageWithoutAnIdentifierIsPassedOver", {"eo", "fr-CH"}, 4108},
        UiLanguagesCase{"RegionWithoutAnIdentifierIsPassedOver", {"tr-CY", "tr-TR"}, 1055},
        UiLanguagesCase{"ScriptChoosesTheIdentifier", {"sr-Latn-RS"}, 9242},
        UiLanguagesCase{"DefaultScriptOfTheRegion", {"sr-RS"}, 10266},
        UiLanguagesCase{"TraditionalChineseOfTaiwan", {"zh-TW"}, 1028},
        UiLanguagesCase{"SimplifiedChineseOfChina", {"zh-CN"}, 2052},
        UiLanguagesCase{"ChineseOfHongKong", {"zh-HK"}, 3076},
        UiLanguagesCase{"NorwegianBokmal", {"nb-NO"}, 1044},
        UiLanguagesCase{"CLocaleHasNone", {"C"}, std::nullopt},
        UiLanguagesCase{"OnlyUnknownLanguages", {"eo", "tr-CY"}, std::nullopt},
        UiLanguagesCase{"EmptyList", {}, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace bw
