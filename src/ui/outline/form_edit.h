#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace bw {

// The rename dialog of Edit...: one line for the entry's name, OK and Cancel. It does
// not block the main window, so the selection may change while it is open; OK renames
// whichever entry is selected at that moment.
class TFormEdit : public QDialog
{
    Q_OBJECT
public:
    // `rename` receives the text exactly as typed when OK is clicked.
    TFormEdit(const QString &title, std::function<void(const QString &)> rename,
              QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void Button1Click();
    void Button2Click();
    void Esc1Execute();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const QString &)> renameSelected;
};

} // namespace bw
