#pragma once

#include <QObject>

#include <functional>

namespace bw {

class TAppForm;

// The Settings menu: the option items, each showing its state as a check mark and
// storing it at once, and Reset to Defaults.
class SettingsMenu : public QObject
{
    Q_OBJECT
public:
    explicit SettingsMenu(TAppForm &form);

    void connectCommands();
    // Sets the check marks (and the auto-save timer, the editor's tab handling) from
    // the stored settings, as start-up does.
    void applyStoredStates();

    void ResettoDefaults1Click();

    // Starts a new instance of the program and ends this one at once; tests replace it.
    std::function<void()> restartApplication;

private:
    void storeOption(const char *actionName);

    TAppForm &form;
};

} // namespace bw
