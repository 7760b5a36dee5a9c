#include "core/editor/color_text.h"

#include "core/editor/stored_integer.h"

#include <array>

namespace bw {
namespace {

// Colours are stored as integers in blue-green-red order, red in the lowest byte.
constexpr quint32 kSystemColorFlag = 0xFF000000u;

struct NamedColor
{
    const char *name;
    quint32 bgr;
};

// The named colours, in the order the identifiers are looked up when a colour is written.
constexpr std::array<NamedColor, 20> kNamedColors{{
    {"clBlack", 0x000000}, {"clMaroon", 0x000080},     {"clGreen", 0x008000},
    {"clOlive", 0x008080}, {"clNavy", 0x800000},       {"clPurple", 0x800080},
    {"clTeal", 0x808000},  {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},   {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

struct SystemColor
{
    const char *name;
    quint8 index; // the system's colour index, stored in the low byte
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// System colours have no fixed value; each is taken from the palette role that plays
// the same part, so a stored "clWindow" follows a dark theme.
constexpr QPalette::ColorGroup kActive = QPalette::Active;
constexpr std::array<SystemColor, 30> kSystemColors{{
    {"clScrollBar", 0, kActive, QPalette::Button},
    {"clBackground", 1, kActive, QPalette::Dark},
    {"clActiveCaption", 2, kActive, QPalette::Highlight},
    {"clInactiveCaption", 3, kActive, QPalette::Mid},
    {"clMenu", 4, kActive, QPalette::Window},
    {"clWindow", 5, kActive, QPalette::Base},
    {"clWindowFrame", 6, kActive, QPalette::WindowText},
    {"clMenuText", 7, kActive, QPalette::WindowText},
    {"clWindowText", 8, kActive, QPalette::Text},
    {"clCaptionText", 9, kActive, QPalette::HighlightedText},
    {"clActiveBorder", 10, kActive, QPalette::Window},
    {"clInactiveBorder", 11, kActive, QPalette::Window},
    {"clAppWorkSpace", 12, kActive, QPalette::Mid},
    {"clHighlight", 13, kActive, QPalette::Highlight},
    {"clHighlightText", 14, kActive, QPalette::HighlightedText},
    {"clBtnFace", 15, kActive, QPalette::Button},
    {"clBtnShadow", 16, kActive, QPalette::Dark},
    {"clGrayText", 17, QPalette::Disabled, QPalette::Text},
    {"clBtnText", 18, kActive, QPalette::ButtonText},
    {"clInactiveCaptionText", 19, kActive, QPalette::WindowText},
    {"clBtnHighlight", 20, kActive, QPalette::Light},
    {"cl3DDkShadow", 21, kActive, QPalette::Shadow},
    {"cl3DLight", 22, kActive, QPalette::Midlight},
    {"clInfoText", 23, kActive, QPalette::ToolTipText},
    {"clInfoBk", 24, kActive, QPalette::ToolTipBase},
    {"clHotLight", 26, kActive, QPalette::Link},
    {"clGradientActiveCaption", 27, kActive, QPalette::Highlight},
    {"clGradientInactiveCaption", 28, kActive, QPalette::Midlight},
    {"clMenuHighlight", 29, kActive, QPalette::Highlight},
    {"clMenuBar", 30, kActive, QPalette::Window},
}};

QColor fromBgr(quint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

quint32 toBgr(const QColor &color)
{
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

std::optional<QColor> fromIdentifier(const QString &text, const QPalette &systemColors)
{
    for (const NamedColor &named : kNamedColors) {
        if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return fromBgr(named.bgr);
    }
    for (const SystemColor &system : kSystemColors) {
        if (text.compare(QLatin1String(system.name), Qt::CaseInsensitive) == 0)
            return systemColors.color(system.group, system.role);
    }
    return std::nullopt;
}

QColor fromSystemIndex(quint8 index, const QPalette &systemColors)
{
    for (const SystemColor &system : kSystemColors) {
        if (system.index == index)
            return systemColors.color(system.group, system.role);
    }
    // The system answers black for an index it does not know.
    return QColor(Qt::black);
}

} // namespace

std::optional<QColor> colorFromText(const QString &text, const QPalette &systemColors)
{
    if (auto named = fromIdentifier(text, systemColors))
        return named;
    const std::optional<qint32> number = parseStoredInteger(text);
    if (!number)
        return std::nullopt;
    const quint32 bits = quint32(*number);
    if ((bits & kSystemColorFlag) == kSystemColorFlag)
        return fromSystemIndex(quint8(bits & 0xFF), systemColors);
    // Any other high byte only says how the system should match the colour; the colour
    // itself is in the low three bytes.
    return fromBgr(bits & 0xFFFFFF);
}

QString colorToText(const QColor &color)
{
    const quint32 bgr = toBgr(color.toRgb());
    for (const NamedColor &named : kNamedColors) {
        if (named.bgr == bgr)
            return QLatin1String(named.name);
    }
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace bw
