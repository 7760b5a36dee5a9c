#pragma once

#include <QDialog>
#include <QIcon>

class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace bw {

class TAppForm;

// The "Language" window: the languages of the Languages folder with their flags, who
// translated the selected one, and OK, which restarts the program in another language
// after asking.
class TTranslateForm : public QDialog
{
    Q_OBJECT
public:
    explicit TTranslateForm(TAppForm &form, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *RichEdit1 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *Button1 = nullptr;
    QAction *Copy1 = nullptr;
    QAction *SelectAll1 = nullptr;

    // The item selected when the window finished opening.
    QString ChooserStartLanguage;

    void ComboBox1Change();
    void Button1Click();
    void Label3Click();
    void Copy1Click();
    void SelectAll1Click();

    // The 16 x 16 flag of a language's item; the neutral flag for those without one.
    static QIcon flagFor(const QString &itemText);

private:
    void FormCreate();
    void createControls();

    TAppForm &form;
};

} // namespace bw
