#include "ui/outline/outline_title_delegate.h"

#include "ui/app/alt_keys.h"

namespace bw {

// The view makes the delegate the event filter of every field it opens.
bool OutlineTitleDelegate::eventFilter(QObject *editor, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isUnclaimedAltText(*static_cast<QKeyEvent *>(event)))
        return true;
    return QStyledItemDelegate::eventFilter(editor, event);
}

} // namespace bw
