#pragma once

#include "core/appearance/theme_decision.h"

#include <QPalette>
#include <QString>

#include <functional>

namespace bw {

struct AppFormEnvironment;

// The dark look's colours: every colour role in the active, inactive and disabled
// groups, tooltips, links and highlighted text included, so no control falls back to a
// light colour of the desktop's own palette.
QPalette darkPalette();

// Gives the whole application the dark look (the Fusion style with the dark palette);
// later windows, dialogs and menus take it on as they are created. Called before the
// main window exists, since the look is fixed for the run.
void applyDarkLook();

// The name of the look in use: "Windows10 SlateGray" once the dark look is applied,
// else "Windows" (the desktop's own look).
QString activeStyleName();

// The start-up decision taken before the main window is created: reads "Theme" from the
// settings of the data folder the window will use, asks `isDesktopDark` for the
// automatic setting, and applies the dark look when the decision says so.
ThemeDecision applyStartupTheme(const AppFormEnvironment &environment,
                                const std::function<bool()> &isDesktopDark);

} // namespace bw
