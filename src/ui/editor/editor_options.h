#pragma once

#include <QObject>

namespace bw {

class TAppForm;

// The editor's View switches: tab characters, special characters, word wrap. Each is
// a check item whose state is stored at once.
class EditorOptions : public QObject
{
    Q_OBJECT
public:
    explicit EditorOptions(TAppForm &form);

    void connectCommands();

    void AllowTabCharacters1Click();
    void DisplaySpecialChars1Click();
    void WordWrap1Click();

    // Applies the stored "AllowTabCharacters" state (check mark and editor option).
    void applyStoredTabSetting();

private:
    bool isChecked(const char *actionName) const;

    TAppForm &form;
};

} // namespace bw
