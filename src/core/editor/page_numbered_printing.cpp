/*
 * Prints a text document with a centred page number above each page. A clone is laid out for the
 * device at a page height shortened by the header. Each page then gets its number and the matching
 * slice of the clone, shifted to sit below the header.
 */
#include "core/editor/page_numbered_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace bw {
namespace {

constexpr double kHeaderScreenPixels = 13.0;
constexpr double kScreenDpi = 96.0;

QFont headerFont(const QPaintDevice &device)
{
    QFont font(QStringLiteral("Arial"));
    // Scaled from a 96-dpi screen: at 600 dpi, 13 × 600 / 96 = 81.25, drawn at 81 pixels.
    font.setPixelSize(int(std::lround(kHeaderScreenPixels * device.logicalDpiY() / kScreenDpi)));
    return font;
}

QString pageHeader(int pageNumber)
{
    return QStringLiteral("- %1 -").arg(pageNumber);
}

} // namespace

bool printWithPageNumbers(const QTextDocument &document, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QFont font = headerFont(device);
    const QFontMetricsF metrics(font, &device);
    // The header's line and as much again of space below it.
    const double headerHeight = std::ceil(metrics.height() * 2);
    const QSizeF body(device.width(), device.height() - headerHeight);

    // A copy laid out for the device's resolution and page, so the editor keeps its own
    // layout while the pages are made.
    const std::unique_ptr<QTextDocument> pages(document.clone());
    pages->documentLayout()->setPaintDevice(&device);
    pages->setPageSize(body);

    const int pageCount = pages->pageCount();
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0 && !device.newPage())
            return false;
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, 0, body.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         pageHeader(page + 1));
        // Saved so the next header is drawn without the shift.
        painter.save();
        const double top = page * body.height();
        // Moves the clone's y = top to just below the header. With a body 1000 high and a header
        // of 161, page two draws y 1000 at 161.
        painter.translate(0, headerHeight - top);
        pages->drawContents(&painter, QRectF(QPointF(0, top), body));
        painter.restore();
    }
    return painter.end();
}

} // namespace bw
