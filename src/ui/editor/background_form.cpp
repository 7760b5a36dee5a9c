/*
 * Builds the Background window: a colour button that shows a swatch and the colour's text, a
 * picture path with Browse, a style list, and OK and Close. The constructor lays out the widgets,
 * and FormCreate then fills them from the settings file, so each window starts with the last
 * stored choice. The chosen colour is held in `color` and changed only through the colour picker.
 * OK writes the three values to the settings, flushes them and passes them to
 * BackgroundCommands::apply with every error reported. Each window deletes itself when it closes.
 */
#include "ui/editor/background_form.h"

#include "core/app/settings_keys.h"
#include "core/app/user_prompts.h"
#include "core/editor/background_layout.h"
#include "core/editor/color_text.h"
#include "ui/app/app_form.h"
#include "ui/editor/background_commands.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace bw {
namespace {

// The colour the picker shows until a stored one replaces it: the editor's own pale
// yellow.
const QColor kDesignColor(255, 255, 128);

QIcon colorSwatch(const QColor &color)
{
    // The swatch is 32 by 14 pixels, the same icon size that showColor sets on the button.
    QPixmap swatch(32, 14);
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    // Shrinking the rectangle by one pixel keeps the outline's right and bottom edges inside the
    // pixmap.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

} // namespace

TFormBackground::TFormBackground(TAppForm &owner)
    : QDialog(&owner, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      form(owner), color(kDesignColor)
{
    setObjectName(QStringLiteral("FormBackground"));
    // Every use of the command creates a new window, so each one frees itself on closing rather
    // than piling up under the form.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Background"));

    RVColorCombo1 = new QPushButton(this);
    RVColorCombo1->setObjectName(QStringLiteral("RVColorCombo1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto *browse = new QPushButton(QStringLiteral("Browse..."), this);
    browse->setObjectName(QStringLiteral("Browse"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->addItems(backgroundStyleNames());
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    // With no auto-default button, Enter in the path field does not press OK or Browse.
    for (QPushButton *button : {RVColorCombo1, browse, ok, close})
        button->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Background Color:"), this), 0, 0);
    grid->addWidget(RVColorCombo1, 0, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Background Image:"), this), 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(browse, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Background Style:"), this), 2, 0);
    grid->addWidget(ComboBox1, 2, 1, Qt::AlignLeft);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    grid->addLayout(buttons, 2, 2);
    grid->setColumnStretch(1, 1);

    connect(RVColorCombo1, &QPushButton::clicked, this, &TFormBackground::RVColorCombo1Click);
    connect(browse, &QPushButton::clicked, this, &TFormBackground::BrowseClick);
    connect(ok, &QPushButton::clicked, this, &TFormBackground::OKClick);
    // Close is the window's Cancel: Esc does the same.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
    // The window is at least 555 by 130 and grows to the layout's size hint when that is larger;
    // the user cannot resize it.
    setFixedSize(QSize(555, 130).expandedTo(sizeHint()));
    // Centres the window on the primary screen's free area; without a screen it stays where Qt
    // puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormBackground::FormCreate()
{
    // A missing, empty or unreadable colour keeps the design colour.
    if (const auto stored = colorFromText(readText(form.SettingsIni, keys::BackgroundColor)))
        color = *stored;
    // Called even when nothing is stored, so the button shows the design colour from the start.
    showColor();
    Edit1->setText(readText(form.SettingsIni, keys::BackgroundImage));
    // Only an exact name selects a style; otherwise the first stays selected.
    const int stored = ComboBox1->findText(readText(form.SettingsIni, keys::BackgroundStyle),
                                           Qt::MatchExactly | Qt::MatchCaseSensitive);
    // findText gives -1 when no item matches, which selects the first style.
    ComboBox1->setCurrentIndex(stored >= 0 ? stored : 0);
}

void TFormBackground::showColor()
{
    RVColorCombo1->setIcon(colorSwatch(color));
    RVColorCombo1->setIconSize(QSize(32, 14));
    // The button shows the same text that OK stores for the colour.
    RVColorCombo1->setText(colorToText(color));
}

void TFormBackground::RVColorCombo1Click()
{
    // A cancelled picker gives no colour, and both the colour and the button stay unchanged.
    if (const auto chosen = form.prompts.chooseColor(color, QStringLiteral("Background Color"))) {
        color = *chosen;
        showColor();
    }
}

void TFormBackground::BrowseClick()
{
    const QString path = form.prompts.openFileName(
        QStringLiteral("Background Image"), Edit1->text(),
        QStringLiteral("Bitmaps (*.bmp);;PNG Pictures (*.png);;JPEG Pictures (*.jpg *.jpeg)"),
        QStringLiteral("bmp"));
    // An empty path means the dialog was cancelled, and the field keeps its text.
    if (!path.isEmpty())
        Edit1->setText(path);
}

void TFormBackground::OKClick()
{
    // The choice is stored and flushed before it is applied, so it survives even if applying the
    // picture fails. The window stays open after OK.
    writeText(form.SettingsIni, keys::BackgroundColor, colorToText(color));
    writeText(form.SettingsIni, keys::BackgroundImage, Edit1->text());
    writeText(form.SettingsIni, keys::BackgroundStyle, ComboBox1->currentText());
    form.flushSettings();
    form.backgroundCommands->apply(color, Edit1->text(), ComboBox1->currentText(),
                                   EditorBackground::Report::Always);
}

} // namespace bw
