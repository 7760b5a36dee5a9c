/*
 * Backs the language chooser: builds its item list, maps items to flag pictures and translator
 * credits, and turns a chosen item into the stored setting and back. Flags go through two tables:
 * the language name gives a flag index, and the index gives a picture name.
 * initLanguageWithStoredChoice checks a remembered choice before handing it to initLanguage, and
 * detection from the system is the fallback.
 */
#include "core/appearance/language_choice.h"

#include "core/app/settings_keys.h"
#include "core/i18n/language_file.h"
#include "core/i18n/text_lines.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace bw {
namespace {

struct FlagOfLanguage
{
    const char *language;
    int flagIndex;
};

// Languages without a flag of their own (Arabic, Catalan, ...) draw the neutral one.
constexpr std::array kFlagsOfLanguages{
    FlagOfLanguage{"English", 1},   FlagOfLanguage{"German", 2},
    FlagOfLanguage{"French", 3},    FlagOfLanguage{"Turkish", 4},
    FlagOfLanguage{"Albanian", 5},  FlagOfLanguage{"Bulgarian", 7},
    FlagOfLanguage{"ChineseSimplified", 8}, FlagOfLanguage{"Czech", 10},
    FlagOfLanguage{"Dutch", 11},    FlagOfLanguage{"Finnish", 12},
    FlagOfLanguage{"Greek", 13},    FlagOfLanguage{"Hebrew", 14},
    FlagOfLanguage{"Hungarian", 15}, FlagOfLanguage{"Italian", 16},
    FlagOfLanguage{"Japanese", 17}, FlagOfLanguage{"Korean", 18},
    FlagOfLanguage{"Persian", 19},  FlagOfLanguage{"Polish", 20},
    FlagOfLanguage{"PortugueseBrazil", 21}, FlagOfLanguage{"PortuguesePortugal", 22},
    FlagOfLanguage{"Romanian", 23}, FlagOfLanguage{"Russian", 24},
    FlagOfLanguage{"Slovenian", 25}, FlagOfLanguage{"Spanish", 26},
    FlagOfLanguage{"Swedish", 27},  FlagOfLanguage{"Ukrainian", 28},
    FlagOfLanguage{"Vietnamese", 29}, FlagOfLanguage{"Slovak", 30},
    FlagOfLanguage{"Norwegian", 36}, FlagOfLanguage{"Hindi", 38},
};

struct FlagPicture
{
    int index;
    const char *name;
};

// Index 0 has a row here, so flagIndexFor's fallback always resolves to a picture.
constexpr std::array kFlagPictures{
    FlagPicture{0, "xx"},  FlagPicture{1, "english"}, FlagPicture{2, "de"},  FlagPicture{3, "fr"},
    FlagPicture{4, "tr"},  FlagPicture{5, "al"},      FlagPicture{7, "bg"},  FlagPicture{8, "cn"},
    FlagPicture{10, "cz"}, FlagPicture{11, "nl"},     FlagPicture{12, "fi"}, FlagPicture{13, "gr"},
    FlagPicture{14, "il"}, FlagPicture{15, "hu"},     FlagPicture{16, "it"}, FlagPicture{17, "jp"},
    FlagPicture{18, "kr"}, FlagPicture{19, "ir"},     FlagPicture{20, "pl"}, FlagPicture{21, "br"},
    FlagPicture{22, "pt"}, FlagPicture{23, "ro"},     FlagPicture{24, "ru"}, FlagPicture{25, "si"},
    FlagPicture{26, "es"}, FlagPicture{27, "se"},     FlagPicture{28, "ua"}, FlagPicture{29, "vi"},
    FlagPicture{30, "sk"}, FlagPicture{36, "no"},     FlagPicture{38, "in"},
};

bool sortedListLess(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    // Names that differ only in case are ordered by their exact text, so "English" comes before
    // "english"; otherwise case is ignored.
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

QStringList chooserLanguageNames(const QStringList &availableLanguageFiles)
{
    // "English" is always in the list because it needs no file; duplicates from the files are not
    // removed.
    QStringList names{QString(kEnglishLanguage)};
    for (const QString &file : availableLanguageFiles)
        names << languageNameOf(file);
    // stable_sort keeps the original order of names that compare equal, though the exact-text
    // tie-break leaves only identical names equal.
    std::stable_sort(names.begin(), names.end(), sortedListLess);
    return names;
}

int flagIndexFor(const QString &itemText)
{
    for (const FlagOfLanguage &entry : kFlagsOfLanguages) {
        // The match is exact and case-sensitive, so "german" gets the neutral flag 0.
        if (itemText == QLatin1String(entry.language))
            return entry.flagIndex;
    }
    return 0;
}

QString flagImageName(int flagIndex)
{
    for (const FlagPicture &picture : kFlagPictures) {
        if (picture.index == flagIndex)
            return QString::fromLatin1(picture.name);
    }
    // An index with no row here gets the same picture name as index 0.
    return QStringLiteral("xx");
}

QStringList translatorCredits(const QString &itemText, const QString &languagesFolder)
{
    QString credit = kEnglishTranslator;
    if (itemText != kEnglishLanguage) {
        const QString path = QDir(languagesFolder).filePath(itemText + kLanguageFileSuffix);
        // A file that cannot be read is looked up as an empty list of lines.
        credit = lookupTranslation(kTranslatedByKey, readLanguageFileLines(path).value_or(QStringList()));
    }
    QStringList lines;
    // Splitting keeps empty pieces, so "A,,B" gives three lines with an empty one in the middle.
    for (const QString &piece : credit.split(QLatin1Char(',')))
        lines << trimBlanksAndControls(piece);
    return lines;
}

QString storedLanguageFor(const QString &itemText)
{
    // Example: "German" becomes "German" plus the language file suffix, while "English" is stored
    // as it is.
    return itemText == kEnglishLanguage ? itemText : itemText + kLanguageFileSuffix;
}

LanguageState initLanguageWithStoredChoice(LanguageEnvironment environment, const QString &stored)
{
    // The stored text is trimmed of blanks and control characters first, so a trailing CR or space
    // still matches.
    const QString choice = trimBlanksAndControls(stored);
    if (choice == kEnglishLanguage) {
        // Detection would find the system's language again; the user chose English.
        environment.userLanguageId.reset();
        return initLanguage(environment, QString());
    }
    // A name containing '/' is rejected, so only a file directly inside the Languages folder can
    // be loaded; a name that is missing or is not a regular file falls through to detection.
    if (!choice.isEmpty() && !choice.contains(QLatin1Char('/')) &&
        QFileInfo(QDir(environment.languagesFolder).filePath(choice)).isFile())
        return initLanguage(environment, choice);
    return initLanguage(environment, QString());
}

QString storedLanguage(const SettingsStore &settings)
{
    // An absent key reads as empty, which initLanguageWithStoredChoice treats as no choice.
    return readText(settings, keys::Language);
}

} // namespace bw
