// A language file and a language list over arbitrary bytes: every text the program
// translates gets a translation without a line break in it, or the English text itself,
// and the list gives file names without blanks at their ends.
#include "core/i18n/language_codes.h"
#include "core/i18n/language_file.h"
#include "core/i18n/text_lines.h"
#include "core/i18n/translated_texts.h"
#include "core/i18n/ui_translation.h"

#include <cstdint>
#include <cstdlib>

// The fuzz build instruments this file only, not the core library; compiling the
// language code here as well gives libFuzzer the coverage it steers by.
#include "core/i18n/language_codes.cpp"
#include "core/i18n/language_file.cpp"
#include "core/i18n/text_lines.cpp"

namespace {

void checkTranslations(const QByteArray &bytes)
{
    bw::LanguageState state;
    state.LanguageFilePath = QStringLiteral("Fuzz.lang.txt");
    state.LanguageLines = bw::decodeLanguageFileLines(bytes);
    for (const QString &english : bw::translatedTexts()) {
        const QString shown = bw::translate(state, english);
        if (shown.isEmpty() || shown.contains(QLatin1Char('\n')) || shown.contains(QLatin1Char('\r')))
            std::abort();
    }
}

void checkLanguageList(const QByteArray &bytes)
{
    const QStringList lines = bw::decodeLanguageCodesLines(bytes);
    for (const quint16 id : {quint16(0), quint16(1031), quint16(1033), quint16(65535)}) {
        const std::optional<QString> file = bw::languageFileForId(lines, id);
        if (file && *file != bw::trimBlanksAndControls(*file))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkTranslations(bytes);
    checkLanguageList(bytes);
    return 0;
}
