#pragma once

#include <QObject>

#include <functional>

class QDialog;

namespace bw {

class TAppForm;

// Help > "Language...": the language chooser, and the remembered choice it leaves for
// the next start.
class LanguageCommands : public QObject
{
    Q_OBJECT
public:
    explicit LanguageCommands(TAppForm &form);

    void connectCommands();
    void Language1Click();

    // Remembers the chosen language file ("German.lang.txt", or "English" for none) as
    // "Language"; false when the settings could not be written (the failure is shown).
    bool SetLanguageFile(const QString &fileName);

    // ---- Seams; the program keeps their defaults ----
    // Shows a modal window and returns when it closes.
    std::function<void(QDialog &)> runModal;
    // Starts the program again and ends this instance; by default Reset to Defaults' own.
    std::function<void()> restartApplication;

private:
    TAppForm &form;
};

} // namespace bw
