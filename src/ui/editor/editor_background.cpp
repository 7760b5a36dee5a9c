#include "ui/editor/editor_background.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>

namespace bw {

EditorBackground::EditorBackground(QTextEdit &owner,
                                   std::function<void(const QString &)> report)
    : QObject(&owner), editor(owner), viewport(owner.viewport()),
      reportUnreadable(std::move(report))
{
    viewport->installEventFilter(this);
    // Scrolling moves the pixels already drawn; every placement but "Tiled and Scrolled"
    // must stay where it is, so those are drawn again after each scroll.
    for (QScrollBar *bar : {editor.horizontalScrollBar(), editor.verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &EditorBackground::repaintIfStill);
}

void EditorBackground::setColor(const QColor &color)
{
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base, color);
    editor.setPalette(palette);
}

QColor EditorBackground::color() const { return editor.palette().color(QPalette::Base); }

bool EditorBackground::setPicture(const QString &path, Report report)
{
    picture = QPixmap();
    editor.viewport()->update();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return true;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (!image.isNull()) {
        picture = QPixmap::fromImage(image);
        return true;
    }
    if (report == Report::Always || path != lastUnreadablePath) {
        lastUnreadablePath = path;
        reportUnreadable(QStringLiteral("The background picture %1 cannot be read (%2). "
                                        "The editor is shown without it.")
                             .arg(QDir::toNativeSeparators(path), reader.errorString()));
    }
    return false;
}

void EditorBackground::setStyle(BackgroundStyle style)
{
    placement = style;
    editor.viewport()->update();
}

bool EditorBackground::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport has filled itself with the background colour by now; the text is
    // drawn over the picture once this returns.
    // Compared with the viewport kept at the start: the filter still sees events while
    // the editor is being destroyed, when it may no longer be asked for its viewport.
    if (watched == viewport && event->type() == QEvent::Paint && !picture.isNull())
        paintPicture(event);
    return false;
}

void EditorBackground::paintPicture(QEvent *event)
{
    QWidget *viewport = editor.viewport();
    QPainter painter(viewport);
    painter.setClipRegion(static_cast<QPaintEvent *>(event)->region());
    const QPoint scrolled(editor.horizontalScrollBar()->value(), editor.verticalScrollBar()->value());
    const QSize pictureSize = picture.deviceIndependentSize().toSize();
    for (const QRect &target :
         backgroundPictureRects(placement, viewport->size(), pictureSize, scrolled))
        painter.drawPixmap(target, picture);
}

void EditorBackground::repaintIfStill()
{
    if (!picture.isNull() && placement != BackgroundStyle::TiledAndScrolled)
        editor.viewport()->update();
}

} // namespace bw
