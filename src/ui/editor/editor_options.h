#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

#include <optional>
#include <utility>

class QTextCharFormat;

namespace bw {

class TAppForm;
struct FontChange;
struct DefaultFontSettings;

// How the editor and the outline look and behave: the default text font that new
// entries start with, the outline's font, and the View switches (tab characters,
// special characters, word wrap). Every change is stored at once.
class EditorOptions : public QObject
{
    Q_OBJECT
public:
    explicit EditorOptions(TAppForm &form);

    void connectCommands();

    // Applies the stored default text font to the editor's normal text (the document's
    // default font and the format typing starts with in an empty editor), the stored
    // background (colour, picture, placement) and the outline's font, and lets the
    // toolbar's font pickers show the result. Runs at start-up and for every new entry, right after its editor was
    // emptied; text already in the editor keeps its own formatting. A stored value that
    // cannot be converted is reported in a message box; what was read before it stays
    // applied and nothing marks the document modified.
    void LoadDefaultFontSettings();

    void ChangeDefaultFontSettings1Click();
    void ChangeTreeFont1Click();

    void AllowTabCharacters1Click();
    void DisplaySpecialChars1Click();
    void WordWrap1Click();

    // Applies the stored "AllowTabCharacters" state (check mark and editor option).
    void applyStoredTabSetting();

    // Gives the editor the default text font and colour; an empty editor also gets them
    // for the first text typed into it, whichever entry it shows.
    void applyNormalTextStyle();

    // The default text font as held in memory: the font dialog changes it, the editor's
    // normal text follows at the next LoadDefaultFontSettings.
    QFont defaultTextFont() const { return textFont; }
    QColor defaultTextColor() const;

private:
    bool isChecked(const char *actionName) const;
    void applyBackground(const DefaultFontSettings &settings);
    QTextCharFormat normalTextFormat() const;
    void showCurrentFontInPickers();
    void applyTreeFont(const FontChange &change);
    void setTreeTextColor(const QColor &color);
    // The font dialog, then the colour dialog: our font dialog has no colour of its own.
    // nullopt when the font was cancelled; a cancelled colour keeps `color`.
    std::optional<std::pair<QFont, QColor>>
    chooseFontAndColor(const QFont &font, const QColor &color, const QString &what);

    TAppForm &form;
    QFont textFont;
    // Unset until a colour is stored or chosen: text then takes the editor's own colour.
    std::optional<QColor> textColor;
};

} // namespace bw
