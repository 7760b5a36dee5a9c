#pragma once

#include "ui/editor/editor_background.h"

#include <QObject>

#include <memory>
#include <optional>

namespace bw {

class TAppForm;
struct DefaultFontSettings;

// View > "Change Background..." and the editor's background as the settings give it.
class BackgroundCommands : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundCommands(TAppForm &form);

    void connectCommands();
    // Opens another Background window beside the ones already open.
    void ChangeBackground1Click();

    // Applies a colour (none keeps the current one), the picture at `picturePath` (none
    // when no file is there) and the style named `styleName` (a name that is none of the
    // eight keeps the current style).
    void apply(const std::optional<QColor> &color, const QString &picturePath,
               const QString &styleName, EditorBackground::Report report);
    // The background part of the default font settings; an unreadable picture is said
    // once however often they are applied.
    void applySettings(const DefaultFontSettings &settings);

    EditorBackground &background() { return *editorBackground; }

private:
    TAppForm &form;
    EditorBackground *editorBackground; // owned by the editor
};

} // namespace bw
