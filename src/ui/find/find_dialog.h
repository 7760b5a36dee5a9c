#pragma once

#include "core/editor/text_search.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bw {

// The find and replace dialog: one window that shows the replace row only in its
// replace form. It never blocks the main window: the user may go on typing in the
// editor while it is open. It only collects what to look for and says what came of it;
// the searching is done by whoever listens to its requests.
class FindDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode
    {
        Find,
        Replace
    };

    explicit FindDialog(QWidget *parent = nullptr);

    void setMode(Mode mode);
    Mode mode() const { return currentMode; }

    TextSearch search() const;
    QString replacement() const;
    // Puts `text` in the "Find what" field, selected, so typing replaces it.
    void setSearchText(const QString &text);

    // A line under the fields ("Nothing found", how many were replaced); empty clears it.
    void showResult(const QString &text);
    QString result() const;

signals:
    void findNextRequested();
    void replaceRequested();
    void replaceAllRequested();

private:
    void updateButtons();

    Mode currentMode = Mode::Find;
    QLineEdit *findField = nullptr;
    QLabel *replaceLabel = nullptr;
    QLineEdit *replaceField = nullptr;
    QCheckBox *matchCase = nullptr;
    QCheckBox *wholeWord = nullptr;
    QCheckBox *wrapAround = nullptr;
    QRadioButton *up = nullptr;
    QRadioButton *down = nullptr;
    QPushButton *findNextButton = nullptr;
    QPushButton *replaceButton = nullptr;
    QPushButton *replaceAllButton = nullptr;
    QLabel *resultLabel = nullptr;
};

} // namespace bw
