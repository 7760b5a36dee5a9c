/*
 * Reads the text-font, background and outline-font settings into a DefaultFontSettings, and stores
 * a font chosen in the dialog. The reader and the read helpers share one state, the result's error
 * field. The first value that cannot be converted sets it and every later read is skipped, so the
 * helpers must run in the order readDefaultFontSettings calls them. FontChange::applyTo then puts
 * the read family, size and style on a QFont.
 */
#include "core/editor/default_font_settings.h"

#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"
#include "core/editor/color_text.h"
#include "core/editor/font_style_bits.h"
#include "core/editor/stored_integer.h"

#include <cmath>

namespace bw {
namespace {

// Used for "Fontsize", and for a present "TreeFontsize", when the text is not an integer.
constexpr int kFallbackPointSize = 12;

// Walks the keys in order and remembers the first value it could not convert; once that
// has happened every later read is skipped.
class FontSettingsReader
{
public:
    FontSettingsReader(const SettingsStore &store, const QPalette &systemColors,
                       DefaultFontSettings &result)
        : store(store), systemColors(systemColors), result(result)
    {
    }

    // Failure is the result's own error field, so the caller sees exactly what stopped the reader.
    bool failed() const { return result.error.has_value(); }

    QString text(const SettingKey &key) const { return readText(store, key); }

    // Colour of a "when not empty" key.
    void readColor(const SettingKey &key, std::optional<QColor> &target)
    {
        const QString value = text(key);
        // An empty value counts as not set and leaves `target` unset.
        if (failed() || value.isEmpty())
            return;
        if (auto color = colorFromText(value, systemColors))
            target = color;
        else
            fail(key, value, SettingConversionError::Expected::Colour);
    }

    // Style bits of a "when not empty" key; a value that is no integer is an error.
    void readStyle(const SettingKey &key, std::optional<int> &target)
    {
        const QString value = text(key);
        if (failed() || value.isEmpty())
            return;
        if (auto bits = parseStoredInteger(value))
            target = *bits;
        else
            fail(key, value, SettingConversionError::Expected::Integer);
    }

    // A size is never an error: a value that is no integer means 12 points.
    int size(const SettingKey &key) const
    {
        // "abc" gives 12. "0" is kept here and then skipped by applyTo, which takes only sizes
        // above 0.
        return parseStoredInteger(text(key)).value_or(kFallbackPointSize);
    }

private:
    void fail(const SettingKey &key, const QString &value, SettingConversionError::Expected what)
    {
        result.error = SettingConversionError{QString::fromLatin1(key.name), value, what};
    }

    // Held by reference, so the store, palette and result must outlive the reader.
    const SettingsStore &store;
    const QPalette &systemColors;
    DefaultFontSettings &result;
};

void readBackground(FontSettingsReader &reader, DefaultFontSettings &result)
{
    reader.readColor(keys::BackgroundColor, result.backgroundColor);
    // A bad colour stops here, so the image and style stay unset.
    if (reader.failed())
        return;
    result.backgroundImage = reader.text(keys::BackgroundImage);
    result.backgroundStyle = reader.text(keys::BackgroundStyle);
}

void readTextFont(FontSettingsReader &reader, FontChange &text)
{
    // Checked first, because unlike the other steps this one begins with no colour read that would
    // test it.
    if (reader.failed())
        return;
    // Present but empty is passed on: the editor then falls back to its own family.
    text.family = reader.text(keys::Fontname);
    // Always set, so the text font always gets a size, 12 when the stored one is not an integer.
    text.pointSize = reader.size(keys::Fontsize);
    reader.readStyle(keys::Fontstyle, text.styleBits);
}

void readTreeFont(FontSettingsReader &reader, FontChange &tree)
{
    reader.readColor(keys::TreeTextcolor, tree.color);
    if (reader.failed())
        return;
    // Unlike the text font, an empty outline family leaves the family alone.
    if (const QString family = reader.text(keys::TreeFontname); !family.isEmpty())
        tree.family = family;
    // Tested first so that an absent size leaves it unset instead of becoming 12.
    if (!reader.text(keys::TreeFontsize).isEmpty())
        tree.pointSize = reader.size(keys::TreeFontsize);
    reader.readStyle(keys::TreeFontstyle, tree.styleBits);
}

void writeFont(SettingsStore &store, const QFont &font, const QColor &color,
               const SettingKey &colorKey, const SettingKey &nameKey, const SettingKey &sizeKey,
               const SettingKey &styleKey)
{
    writeText(store, colorKey, colorToText(color));
    writeText(store, nameKey, font.family());
    // Stored as a whole number of points, rounded, so 10.5 becomes 11.
    writeInt(store, sizeKey, int(std::lround(font.pointSizeF())));
    writeInt(store, styleKey, fontStyleBits(font));
}

} // namespace

void FontChange::applyTo(QFont &font) const
{
    if (family)
        font.setFamily(*family);
    if (pointSize && *pointSize > 0)
        font.setPointSize(*pointSize);
    if (styleBits)
        applyFontStyleBits(font, *styleBits);
}

QString SettingConversionError::message() const
{
    const QString what = expected == Expected::Colour ? QStringLiteral("a colour")
                                                      : QStringLiteral("a whole number");
    return QStringLiteral("The setting \"%1\" in settings.ini holds \"%2\", which is not %3. "
                          "It was not applied, nor were the font settings after it.")
        .arg(key, value, what);
}

DefaultFontSettings readDefaultFontSettings(const SettingsStore &store,
                                            const QPalette &systemColors)
{
    DefaultFontSettings result;
    FontSettingsReader reader(store, systemColors, result);
    // Each later step tests the shared error, so this order is the order in which settings are
    // applied and in which a failure cuts them off.
    reader.readColor(keys::Textcolor, result.text.color);
    readBackground(reader, result);
    readTextFont(reader, result.text);
    readTreeFont(reader, result.tree);
    return result;
}

void writeDefaultFont(SettingsStore &store, const QFont &font, const QColor &color)
{
    writeFont(store, font, color, keys::Textcolor, keys::Fontname, keys::Fontsize, keys::Fontstyle);
}

void writeTreeFont(SettingsStore &store, const QFont &font, const QColor &color)
{
    writeFont(store, font, color, keys::TreeTextcolor, keys::TreeFontname, keys::TreeFontsize,
              keys::TreeFontstyle);
}

} // namespace bw
