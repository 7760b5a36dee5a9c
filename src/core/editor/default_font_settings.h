#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include <optional>

namespace bw {

class SettingsStore;

// Changes to one font read from the settings; an unset field leaves that attribute as it is.
struct FontChange
{
    std::optional<QString> family;
    std::optional<int> pointSize;
    std::optional<int> styleBits; // 1 bold + 2 underline + 4 italic
    std::optional<QColor> color;

    // Sets the family, size and style of `font`. A size below 1 point is not applied, as
    // a font cannot have one. The colour is left to the caller: a QFont carries none (it
    // belongs in a palette or a character format).
    void applyTo(QFont &font) const;
};

// A stored value that could not be converted.
struct SettingConversionError
{
    enum class Expected
    {
        Colour,
        Integer
    };
    QString key;
    QString value;
    Expected expected = Expected::Colour;

    // An English sentence naming the key and the value, for the message box.
    QString message() const;
};

// What applying the default fonts does, in the order it is done:
//   1. "Textcolor"                                     -> text.color
//   2. "BackgroundColor", "BackgroundImage", "BackgroundStyle"
//   3.-5. "Fontname", "Fontsize", "Fontstyle"          -> text.family, pointSize, styleBits
//   (then the toolbar's font pickers are refreshed by the window)
//   6. "TreeTextcolor", "TreeFontname", "TreeFontsize", "TreeFontstyle" -> tree
// Reading stops at the first value that cannot be converted, as applying always has:
// `error` names it and every later step stays unset, so applying what was read and then
// showing the error leaves the editor as the program always left it.
struct DefaultFontSettings
{
    FontChange text; // the default text font, also the editor's normal text style
    std::optional<QColor> backgroundColor;
    // The stored path and style name, unchecked: a path naming no file removes the
    // picture, a style that is not one of the eight names leaves the style alone. Unset
    // only when an earlier step failed.
    std::optional<QString> backgroundImage;
    std::optional<QString> backgroundStyle;
    FontChange tree; // the outline's font
    std::optional<SettingConversionError> error;
};

// Reads the default-font, background and outline-font keys. A missing "Fontname" means
// "Tahoma" (an empty one is passed on empty), a missing or non-integer "Fontsize" 12;
// the other keys count only when present and not empty, and a non-integer
// "TreeFontsize" means 12. System colour names take their value from `systemColors`.
DefaultFontSettings readDefaultFontSettings(const SettingsStore &store,
                                            const QPalette &systemColors = QPalette());

// Stores a font chosen in the font dialog as "Textcolor", "Fontname", "Fontsize" and
// "Fontstyle" (or the "Tree" keys), without flushing. Strikeout is not stored.
void writeDefaultFont(SettingsStore &store, const QFont &font, const QColor &color);
void writeTreeFont(SettingsStore &store, const QFont &font, const QColor &color);

} // namespace bw
