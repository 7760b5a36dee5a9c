#pragma once

#include "core/appearance/theme_decision.h"

#include <QObject>

#include <functional>

namespace bw {

class TAppForm;

// View > Theme: the three radio items, the start-up checks, and ChangeTheme, which
// stores a setting at once when the look in use already fits it and otherwise asks to
// restart into the other look.
class ThemeCommands : public QObject
{
    Q_OBJECT
public:
    explicit ThemeCommands(TAppForm &form);

    void connectCommands();
    // Checks the item of the start-up decision (the look itself was applied before the
    // window was created).
    void showDecision(const ThemeDecision &decision);
    // The decision main() took and applied, or, for a window created without one, the
    // decision from the settings the window opened.
    ThemeDecision startupDecision() const;

    void Automatic1Click();
    void Dark1Click();
    void Light1Click();
    void ChangeTheme(const QString &clickedItem, const QString &themeName);

    // ---- Seams; the program keeps their defaults ----
    // The desktop's "is dark?" answer; by default the environment's, else light.
    std::function<bool()> isDesktopDark;
    // The name of the look in use.
    std::function<QString()> activeStyleName;

private:
    void check(ThemeSetting setting);

    TAppForm &form;
    ThemeSetting checkedSetting = ThemeSetting::Auto;
};

} // namespace bw
