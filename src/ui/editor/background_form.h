#pragma once

#include <QColor>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace bw {

class TAppForm;

// The "Background" window of View > "Change Background...": the editor's background
// colour, a picture and its placement. It blocks nothing, and every use of the command
// opens another one. OK stores and applies the choice and leaves the window open; Close
// and Esc close it.
class TFormBackground : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBackground(TAppForm &form);

    QColor chosenColor() const { return color; }

private:
    void FormCreate();
    void RVColorCombo1Click();
    void BrowseClick();
    void OKClick();
    void showColor();

    TAppForm &form;
    QColor color;
    QPushButton *RVColorCombo1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
};

} // namespace bw
