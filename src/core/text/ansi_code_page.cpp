/*
 * Chooses a Windows ANSI code page for a locale from its language. For languages written in more
 * than one script it also checks the script, and for Chinese it checks the territory too.
 * systemAnsiCodePage works this out once for the system locale and keeps the result.
 */
#include "core/text/ansi_code_page.h"

namespace bw {
namespace {

bool usesCyrillicScript(const QLocale &locale)
{
    return locale.script() == QLocale::CyrillicScript;
}

bool isTraditionalChinese(const QLocale &locale)
{
    // A named Han script decides first. Only when neither Han script is named do Taiwan, Hong Kong
    // and Macao count as traditional (950); every other territory gets 936.
    if (locale.script() == QLocale::TraditionalHanScript)
        return true;
    if (locale.script() == QLocale::SimplifiedHanScript)
        return false;
    const auto territory = locale.territory();
    return territory == QLocale::Taiwan || territory == QLocale::HongKong ||
           territory == QLocale::Macao;
}

} // namespace

int ansiCodePageForLocale(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Albanian:
    case QLocale::Croatian:
    case QLocale::Czech:
    case QLocale::Hungarian:
    case QLocale::Polish:
    case QLocale::Romanian:
    case QLocale::Slovak:
    case QLocale::Slovenian:
    case QLocale::Turkmen:
        return 1250;
    case QLocale::Serbian:
    case QLocale::Bosnian:
        // For example, Serbian in Cyrillic script gives 1251 and Serbian in Latin script gives
        // 1250.
        return usesCyrillicScript(locale) ? 1251 : 1250;
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Belarusian:
    case QLocale::Bulgarian:
    case QLocale::Macedonian:
    case QLocale::Kazakh:
    case QLocale::Kyrgyz:
    case QLocale::Mongolian:
    case QLocale::Tatar:
    case QLocale::Bashkir:
    case QLocale::Sakha:
    case QLocale::Tajik:
        return 1251;
    case QLocale::Greek:
        return 1253;
    case QLocale::Turkish:
        return 1254;
    case QLocale::Azerbaijani:
    case QLocale::Uzbek:
        return usesCyrillicScript(locale) ? 1251 : 1254;
    case QLocale::Hebrew:
        return 1255;
    case QLocale::Arabic:
    case QLocale::Persian:
    case QLocale::Urdu:
    case QLocale::Uyghur:
    case QLocale::CentralKurdish:
        return 1256;
    case QLocale::Estonian:
    case QLocale::Latvian:
    case QLocale::Lithuanian:
        return 1257;
    case QLocale::Vietnamese:
        return 1258;
    case QLocale::Thai:
        return 874;
    case QLocale::Japanese:
        return 932;
    case QLocale::Korean:
        return 949;
    case QLocale::Chinese:
        return isTraditionalChinese(locale) ? 950 : 936;
    default:
        // Every language not listed, AnyLanguage and C included, ends here.
        return 1252;
    }
}

int systemAnsiCodePage()
{
    // A function-local static, so it is initialised only once, even when first calls run at the
    // same time; later changes to the system locale are not seen.
    static const int codePage = ansiCodePageForLocale(QLocale::system());
    return codePage;
}

} // namespace bw
