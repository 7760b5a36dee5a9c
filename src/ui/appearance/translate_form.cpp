/*
 * Builds and runs the Language dialog. createControls makes the widgets, lays them out and
 * connects their signals; FormCreate then fills in the translated texts, shows the contribute link
 * only when the maker's host is set, lists the languages with their flags, selects the current one
 * and shows its credits. Button1Click compares the chosen item with ChooserStartLanguage: the same
 * one just closes the dialog, while another one is stored and the program restarts after the user
 * agrees.
 */
#include "ui/appearance/translate_form.h"

#include "core/appearance/language_choice.h"
#include "ui/app/app_form.h"
#include "ui/app/yes_no_question.h"
#include "ui/appearance/language_commands.h"
#include "ui/maker/maker_commands.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace bw {
namespace {

// Maps an image name to its flag in the resources, e.g. "de" gives ":/branchwise/flags/de.svg".
QString flagResource(const QString &imageName)
{
    return QStringLiteral(":/branchwise/flags/%1.svg").arg(imageName);
}

} // namespace

QIcon TTranslateForm::flagFor(const QString &itemText)
{
    // The image name comes from flagIndexFor and flagImageName; a name with no matching resource
    // falls back to the "xx" image, which the header calls the neutral flag.
    QString path = flagResource(flagImageName(flagIndexFor(itemText)));
    if (!QFile::exists(path))
        path = flagResource(QStringLiteral("xx"));
    return QIcon(path);
}

TTranslateForm::TTranslateForm(TAppForm &owner, QWidget *parent) : QDialog(parent), form(owner)
{
    setObjectName(QStringLiteral("TranslateForm"));
    // createControls must run first, because FormCreate sets texts on the widgets it creates and
    // would otherwise dereference null pointers.
    createControls();
    FormCreate();
}

void TTranslateForm::createControls()
{
    // Title, system menu and close button only: no minimize or maximize hints, which suits the
    // fixed size set below.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(622, 227);
    QFont labelFont = font();
    labelFont.setPixelSize(16);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(labelFont);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setIconSize(QSize(16, 16));
    ComboBox1->setMinimumContentsLength(24);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(labelFont);

    // A read-only, unwrapped credits box with both scroll bars always shown; its Base brush is
    // replaced by the Button brush so the text area has the button-face colour instead of an edit
    // field's.
    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setBackgroundRole(QPalette::Button);
    QPalette buttonFace = RichEdit1->palette();
    buttonFace.setBrush(QPalette::Base, buttonFace.brush(QPalette::Button));
    RichEdit1->setPalette(buttonFace);
    Copy1 = new QAction(this);
    Copy1->setObjectName(QStringLiteral("Copy1"));
    SelectAll1 = new QAction(this);
    SelectAll1->setObjectName(QStringLiteral("SelectAll1"));
    // With ActionsContextMenu, a right click shows exactly the actions added to RichEdit1, here
    // Copy1 and then SelectAll1.
    RichEdit1->setContextMenuPolicy(Qt::ActionsContextMenu);
    RichEdit1->addAction(Copy1);
    RichEdit1->addAction(SelectAll1);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    // Rich text is needed for the anchor FormCreate puts here; clicking it emits linkActivated,
    // which reaches Label3Click.
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->setTextFormat(Qt::RichText);
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Button1->setDefault(true);

    // Labels sit in column 0 and their controls in column 1, which takes all extra width; the
    // bottom row spans both columns, with the link on the left and OK pushed to the right by the
    // stretch.
    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Label2, 1, 0, Qt::AlignTop);
    grid->addWidget(RichEdit1, 1, 1);
    auto *bottom = new QHBoxLayout();
    bottom->addWidget(Label3);
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    grid->addLayout(bottom, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // FormCreate blocks this signal while it fills the list, so the first credits come from its
    // direct call to ComboBox1Change.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TTranslateForm::ComboBox1Change);
    connect(Button1, &QPushButton::clicked, this, &TTranslateForm::Button1Click);
    connect(Label3, &QLabel::linkActivated, this, &TTranslateForm::Label3Click);
    connect(Copy1, &QAction::triggered, this, &TTranslateForm::Copy1Click);
    connect(SelectAll1, &QAction::triggered, this, &TTranslateForm::SelectAll1Click);
}

void TTranslateForm::FormCreate()
{
    setWindowTitle(form.translate(QStringLiteral("Language")));
    Label1->setText(form.translate(QStringLiteral("User Interface Language:")));
    Label2->setText(form.translate(QStringLiteral("Translated by:")));
    Button1->setText(form.translate(QStringLiteral("OK")));
    Copy1->setText(form.translate(QStringLiteral("Copy")));
    SelectAll1->setText(form.translate(QStringLiteral("Select All")));

    // Without the maker's host there is no page to send translators to.
    const MakerHost &host = form.makerCommands->links.host;
    // When no host is set the link stays hidden and keeps no text.
    Label3->setVisible(host.isSet());
    if (host.isSet()) {
        const QString address = host.translationPage();
        // The palette's link colour goes into an inline style so the anchor takes the look's
        // colour; both the address and the caption are HTML-escaped before being inserted.
        const QString link = palette().color(QPalette::Link).name();
        Label3->setText(QStringLiteral("<a href=\"%1\" style=\"color:%2\">%3</a>")
                            .arg(address.toHtmlEscaped(), link,
                                 form.translate(QStringLiteral("Contribute to Translation")).toHtmlEscaped()));
        Label3->setToolTip(address);
    }

    // The blocker lasts until FormCreate returns, so addItem and setCurrentIndex do not call
    // ComboBox1Change once per item.
    const QSignalBlocker quiet(ComboBox1);
    for (const QString &name : chooserLanguageNames(form.language.AvailableLanguageFiles))
        ComboBox1->addItem(flagFor(name), name);
    // The match is exact and case-sensitive. An empty or unlisted language name falls back to
    // English; if English is not listed either, the index is -1, nothing is selected and
    // currentText is empty.
    int selected = ComboBox1->findText(form.language.LanguageName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (form.language.LanguageName.isEmpty() || selected < 0)
        selected = ComboBox1->findText(QString(kEnglishLanguage), Qt::MatchExactly | Qt::MatchCaseSensitive);
    ComboBox1->setCurrentIndex(selected);
    ComboBox1Change();
    // Taken after the selection is settled, so Button1Click can tell whether the user picked
    // another language.
    ChooserStartLanguage = ComboBox1->currentText();
}

void TTranslateForm::ComboBox1Change()
{
    // One credit per line in the read-only box.
    RichEdit1->setPlainText(
        translatorCredits(ComboBox1->currentText(), form.language.LanguagesFolder).join(QLatin1Char('\n')));
}

void TTranslateForm::Button1Click()
{
    const QString chosen = ComboBox1->currentText();
    // Choosing the language already in use needs no restart, so the dialog just closes.
    if (chosen == ChooserStartLanguage) {
        accept();
        return;
    }
    // Answering No leaves the dialog open so the user can choose again.
    if (!askYesNo(form, form.translate(QStringLiteral("Restart Application?"))))
        return;
    // Without the stored choice the new instance would detect the old language again.
    if (!form.languageCommands->SetLanguageFile(storedLanguageFor(chosen)))
        return;
    QCoreApplication::processEvents();
    form.languageCommands->restartApplication();
}

void TTranslateForm::Label3Click()
{
    // The page is read again from the host instead of taking the link's href.
    form.makerCommands->links.open(QUrl(form.makerCommands->links.host.translationPage()));
}

void TTranslateForm::Copy1Click() { RichEdit1->copy(); }

void TTranslateForm::SelectAll1Click() { RichEdit1->selectAll(); }

} // namespace bw
