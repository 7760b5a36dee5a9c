#pragma once

#include "core/editor/background_layout.h"

#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>

class QTextEdit;
class QWidget;

namespace bw {

// The editor's background: its colour, and a picture drawn behind the text in one of
// the eight placements. It belongs to the editor, not to an entry: every entry is shown
// on it. The picture is painted on the editor's viewport just before the text is.
class EditorBackground : public QObject
{
    Q_OBJECT
public:
    // How a picture that cannot be read is reported: each time (the user has just chosen
    // it), or once for each path however often the settings are applied again.
    enum class Report
    {
        Always,
        OncePerPath,
    };

    // `reportUnreadable` shows the sentence that says a picture could not be read.
    EditorBackground(QTextEdit &editor, std::function<void(const QString &)> reportUnreadable);

    void setColor(const QColor &color);
    QColor color() const;

    // Shows the picture at `path` as the background. A path that names no file removes
    // the picture without a word; a file that is not a picture Qt can read removes it
    // too and is reported as `report` says. False only for that unreadable file.
    bool setPicture(const QString &path, Report report);
    bool hasPicture() const { return !picture.isNull(); }

    void setStyle(BackgroundStyle style);
    BackgroundStyle style() const { return placement; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintPicture(QEvent *event);
    void repaintIfStill();

    QTextEdit &editor;
    QWidget *viewport; // the editor's, which owns it
    std::function<void(const QString &)> reportUnreadable;
    QPixmap picture;
    BackgroundStyle placement = BackgroundStyle::Stretched;
    QString lastUnreadablePath;
};

} // namespace bw
