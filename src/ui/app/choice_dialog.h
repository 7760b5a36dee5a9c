#pragma once

#include <QDialog>

class QListWidget;

namespace bw {

// A modal choice of one item from a list: a label, the list with its first item
// chosen, OK and Cancel. A double-click on an item chooses it at once.
class ChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    ChoiceDialog(const QString &caption, const QString &label, const QStringList &items,
                 QWidget *parent = nullptr);

    // The row chosen, or -1 when none is.
    int chosenIndex() const;

private:
    QListWidget *list = nullptr;
};

} // namespace bw
