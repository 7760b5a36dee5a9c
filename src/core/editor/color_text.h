#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <optional>

namespace bw {

// Colours in settings.ini are text: a colour identifier ("clRed", "clWindowText"; letter
// case does not matter), "$" and eight hexadecimal digits 00BBGGRR, or any other integer
// in that blue-green-red layout ("8454143" is pale yellow). System colours, by name or
// by their number (high byte FF, the system index in the low byte), are taken from
// `systemColors`, by default the application's palette, so they follow the theme.
// nullopt means the text is neither an identifier nor a number.
std::optional<QColor> colorFromText(const QString &text, const QPalette &systemColors = QPalette());

// The text the program stores for a colour: the identifier of one of the twenty named
// colours when it is exactly one of them, otherwise "$00BBGGRR" in upper-case digits.
// Alpha is not stored.
QString colorToText(const QColor &color);

} // namespace bw
