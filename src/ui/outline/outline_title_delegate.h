#pragma once

#include <QStyledItemDelegate>

namespace bw {

// The outline's delegate: Qt's own, except that its in-place title field types nothing
// for an Alt combination.
class OutlineTitleDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;
};

} // namespace bw
