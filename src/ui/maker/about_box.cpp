/*
 * Builds the about box in code on a fixed 446×374 client area. A black central panel holds the
 * logo, program icon, name and version, an optional home-page link and OK and Info buttons; it
 * lies over a hidden picture panel, and both lie over a backing image on which LetterRain draws
 * falling letters every 50 ms. Double-clicks and link clicks arrive through eventFilter, and
 * TimerEgg slides the panel right to uncover the picture. msecsNow and popupMenu can be replaced,
 * so the Info menu's re-open guard works without a real clock or a real menu.
 */
#include "ui/maker/about_box.h"

#include "core/app/app_info.h"
#include "core/app/program_files.h"
#include "core/app/user_prompts.h"
#include "core/i18n/ui_translation.h"
#include "ui/maker/maker_pictures.h"
#include "ui/maker/window_dragger.h"

#include <QGuiApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <chrono>

namespace bw {
namespace {

// The dialog's fixed client size, and the central panel's size, which is centred in it.
constexpr int kClientWidth = 446;
constexpr int kClientHeight = 374;
constexpr int kPanelWidth = 350;
constexpr int kPanelHeight = 291;
// The window after the Info menu returns during which a click on the Info button is taken as the
// press that closed the menu.
constexpr int kMenuGuardMs = 100;

// Draws the falling letters on the window's backing picture.
class PainterRainCanvas : public RainCanvas
{
public:
    // Lives only for one tick and paints with the caller's painter, which must outlive it.
    explicit PainterRainCanvas(QPainter &target) : painter(target) {}
    // Erasing to black matches the black field the letters fall on.
    void eraseCell(const QRect &cell) override { painter.fillRect(cell, Qt::black); }
    void drawLetter(const QPoint &topLeft, QChar letter, const QColor &colour) override
    {
        painter.setPen(colour);
        // Each letter is centred in its kCharWidth by kCharHeight cell, whose top-left corner
        // LetterRain gives.
        painter.drawText(QRect(topLeft, QSize(LetterRain::kCharWidth, LetterRain::kCharHeight)),
                         Qt::AlignCenter, QString(letter));
    }

private:
    QPainter &painter;
};

void makeBlack(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
    // Without autoFillBackground a child widget does not paint its palette's Window colour, and
    // the panel would not be black.
    widget->setAutoFillBackground(true);
}

// The Info button's arrow, drawn rather than shipped: it follows the button's size.
QIcon downArrow()
{
    // A 10×10 transparent pixmap with a triangle from (1,3) and (9,3) down to (5,8).
    QPixmap arrow(10, 10);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(9, 3), QPointF(5, 8)}));
    return QIcon(arrow);
}

} // namespace

// A tool window whose title bar shows only the title and the close button.
TAboutBox::TAboutBox(MakerLinks makerLinks, QString folder, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      links(std::move(makerLinks)), programFolder(std::move(folder))
{
    setObjectName(QStringLiteral("AboutBox"));
    // The dialog deletes itself when closed, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kClientWidth, kClientHeight);
    // A steady clock, so changing the wall clock cannot trip or defeat the menu guard.
    msecsNow = [] {
        using namespace std::chrono;
        return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
    // QMenu::exec blocks until the menu closes, which is why BitBtn2Click takes the time after
    // this call.
    popupMenu = [](QMenu &menu, const QPoint &at) { menu.exec(at); };
    createControls();
    createMenu();

    // FormCreate's steps, in their order.
    startAnimation();
    const AppInfo app = appInfo();
    setWindowTitle(translate(QStringLiteral("About %s")).replace(QStringLiteral("%s"), app.AppProductName));
    Label2->setText(app.AppProductName + QLatin1Char(' ') + app.AppVersion);
    BitBtn1->setText(translate(QStringLiteral("OK")));
    BitBtn2->setText(translate(QStringLiteral("Info")));
    // The pictures are rendered after createControls has sized their labels, because each one
    // takes its label's size.
    HighDPIImageYukle();
    // Centres the picture panel: (446 − 324) / 2 = 61 across and (374 − 220) / 2 = 77 down.
    PanelEgg->move((width() - PanelEgg->width()) / 2, (height() - PanelEgg->height()) / 2);

    // Centred in the primary screen's available area; with no screen, the dialog keeps its place.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAboutBox::createControls()
{
    // The picture lies under the panel, so sliding the panel away uncovers it.
    PanelEgg = new QWidget(this);
    PanelEgg->setObjectName(QStringLiteral("PanelEgg"));
    PanelEgg->setFixedSize(324, 220);
    makeBlack(PanelEgg);
    PanelEgg->hide();
    ImageEgg = new QLabel(PanelEgg);
    ImageEgg->setObjectName(QStringLiteral("ImageEgg"));
    // The 320×214 picture sits in the 324×220 panel with black margins of 2 pixels at the sides
    // and 3 at the top and bottom.
    ImageEgg->setGeometry(2, 3, 320, 214);

    // Created after PanelEgg, so as the later sibling it is drawn above it.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Centred: (446 − 350) / 2 = 48 across and (374 − 291) / 2 = 41 down.
    Panel1->setGeometry((kClientWidth - kPanelWidth) / 2, (kClientHeight - kPanelHeight) / 2, kPanelWidth,
                        kPanelHeight);
    makeBlack(Panel1);

    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    // 344 wide leaves 3 pixels on each side of the 350-pixel panel.
    Image2->setGeometry(3, 3, 344, 105);

    auto *bevel = new QFrame(Panel1);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::Box);
    bevel->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #606060; }"));
    // The 36×36 box frames the 32×32 program icon placed 2 pixels inside it.
    bevel->setGeometry(10, 118, 36, 36);
    VirtualImage1 = new QLabel(Panel1);
    VirtualImage1->setObjectName(QStringLiteral("VirtualImage1"));
    VirtualImage1->setGeometry(12, 120, 32, 32);

    Label2 = new QLabel(Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(56, 116, 284, 60);
    Label2->setWordWrap(true);
    Label2->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 16px; }"));

    Label5 = new QLabel(Panel1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(3, 200, 344, 22);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setStyleSheet(QStringLiteral("QLabel { color: lime; text-decoration: underline; }"));
    Label5->setCursor(Qt::PointingHandCursor);
    Label5->setText(links.host.homePage());
    Label5->setToolTip(links.host.homePage());
    // A build without the maker's address shows no web link at all.
    Label5->setVisible(links.host.isSet());

    BitBtn1 = new QPushButton(Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(88, 248, 80, 28);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(182, 248, 80, 28);
    BitBtn2->setIcon(downArrow());
    BitBtn2->setLayoutDirection(Qt::RightToLeft); // the arrow at the button's right

    // OK closes the dialog as accepted.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &TAboutBox::BitBtn2Click);

    // The icon and the picture are watched for double-clicks, and the link for left clicks.
    for (QWidget *part : {static_cast<QWidget *>(VirtualImage1), static_cast<QWidget *>(ImageEgg),
                          static_cast<QWidget *>(Label5)})
        part->installEventFilter(this);
    dragger = new WindowDragger(*this);
    for (QWidget *part : {Panel1, static_cast<QWidget *>(ImageEgg), static_cast<QWidget *>(Image2),
                          static_cast<QWidget *>(VirtualImage1), static_cast<QWidget *>(Label2)})
        dragger->watch(part);

    // Both timers are only made here; startAnimation starts tmTimer, and Image1DblClick starts
    // TimerEgg.
    tmTimer = new QTimer(this);
    tmTimer->setObjectName(QStringLiteral("tmTimer"));
    connect(tmTimer, &QTimer::timeout, this, &TAboutBox::tmTimerTimer);
    TimerEgg = new QTimer(this);
    TimerEgg->setObjectName(QStringLiteral("TimerEgg"));
    connect(TimerEgg, &QTimer::timeout, this, &TAboutBox::TimerEggTimer);
}

void TAboutBox::createMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Every caption is translated; a hidden item keeps its action and connection but cannot be
    // chosen.
    auto add = [this](const char *caption, const char *name, auto handler, bool visible) {
        QAction *item = PopupMenu1->addAction(translate(QString::fromLatin1(caption)));
        item->setObjectName(QString::fromLatin1(name));
        item->setVisible(visible);
        connect(item, &QAction::triggered, this, handler);
    };
    // The first two are pages of the maker's site; without its address they are left out.
    const bool web = links.host.isSet();
    add("Acknowledgements...", "Credits1", [this] { links.open(QUrl(links.host.creditsPage())); }, web);
    add("How to uninstall...", "Howtouninstall1", [this] { links.open(QUrl(links.host.uninstallPage())); }, web);
    // The license item is always shown, since it opens a file that ships with the program.
    add("License...", "LicensePrivacyPolicy1", [this] { LicensePrivacyPolicy1Click(); }, true);
}

void TAboutBox::HighDPIImageYukle()
{
    // The pictures are rendered at the window's device pixel ratio, so they stay sharp on dense
    // screens.
    const qreal ratio = devicePixelRatioF();
    Image2->setPixmap(makerLogoPicture(Image2->size(), ratio));
    ImageEgg->setPixmap(catPicture(ImageEgg->size(), ratio));
    VirtualImage1->setPixmap(programIconPicture(32, ratio));
}

void TAboutBox::startAnimation()
{
    // The outer frame's size, window frame included, becomes the size of the letter grid.
    const QSize outer = frameGeometry().size();
    bitmapWidth = outer.width();
    bitmapHeight = outer.height();
    resetField();
    // Every 50 ms, so 20 ticks a second.
    tmTimer->start(50);
}

void TAboutBox::resetField()
{
    // The backing picture always covers the window; the cell grid keeps the size taken
    // when the animation started.
    outCanvas = QImage(size().expandedTo(QSize(bitmapWidth, bitmapHeight)), QImage::Format_RGB32);
    outCanvas.fill(Qt::black);
    letterRain.reset(bitmapWidth, bitmapHeight);
}

void TAboutBox::tmTimerTimer()
{
    // The font's pixel size equals the cell height, so each letter fills its cell.
    QPainter painter(&outCanvas);
    QFont font = painter.font();
    font.setPixelSize(LetterRain::kCharHeight);
    painter.setFont(font);
    PainterRainCanvas target(painter);
    letterRain.tick(target);
    // Painting on the image ends before the repaint is scheduled.
    painter.end();
    update();
}

void TAboutBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Black first, so any part of the window the image does not cover stays black.
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, outCanvas);
}

void TAboutBox::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A new size needs a new backing image, and the rain starts over on it.
    resetField();
}

void TAboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Moved to a screen of another pixel density: the animation starts over at the new
    // size and the pictures are rendered anew.
    if (!screenWatched && windowHandle()) {
        screenWatched = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] {
            startAnimation();
            HighDPIImageYukle();
        });
    }
}

void TAboutBox::Image1DblClick()
{
    // Ignored while the panel is still sliding.
    if (TimerEgg->isActive())
        return;
    PanelEgg->show();
    const QScreen *screen = this->screen();
    const qreal windowDpi = logicalDpiX();
    const qreal screenDpi = screen ? screen->logicalDotsPerInchX() : windowDpi;
    // The step interval scales with the screen's DPI over the window's: 96 and 96 give 5 ms, 144
    // over 96 gives qRound(7.5) = 8 ms, a window DPI of 0 falls back to 5 ms, and the result is
    // never below 1 ms.
    TimerEgg->start(std::max(1, qRound(screenDpi * 5 / (windowDpi > 0 ? windowDpi : screenDpi))));
}

void TAboutBox::TimerEggTimer()
{
    // Moves 5 pixels a step: starting from x = 48 in the 446-wide window, it stops after 80 steps
    // at x = 448, fully out of view.
    Panel1->move(Panel1->x() + 5, Panel1->y());
    if (Panel1->x() > width())
        TimerEgg->stop();
}

void TAboutBox::ImageEggDblClick()
{
    // While the panel is sliding, a double-click does nothing, so the slide is never cut short
    // halfway.
    if (TimerEgg->isActive())
        return;
    PanelEgg->hide();
    // Back to the centre: (446 − 350) / 2 = 48; the height is never changed, so y stays as it was.
    Panel1->move((width() - Panel1->width()) / 2, Panel1->y());
}

void TAboutBox::BitBtn2Click()
{
    // The press that closed the menu arrives at the button as a click right after the
    // menu returns; it must not open the menu again.
    if (menuRemembered && msecsNow() - menuReturnedAt < kMenuGuardMs) {
        menuRemembered = false;
        return;
    }
    // The menu opens under the button, at its bottom-left corner.
    popupMenu(*PopupMenu1, BitBtn2->mapToGlobal(BitBtn2->rect().bottomLeft()));
    // Taken after popupMenu returns, that is, when the menu has closed.
    menuReturnedAt = msecsNow();
    menuRemembered = true;
}

void TAboutBox::LicensePrivacyPolicy1Click()
{
    const QString license = findProgramFile(programFolder, QStringLiteral("license.txt"));
    // An empty path means the file was not found; without prompts the miss passes silently.
    if (license.isEmpty()) {
        if (links.prompts)
            links.prompts->showMessage(translate(QStringLiteral("File not found!")), DialogType::Error,
                                       translate(QStringLiteral("License")));
        return;
    }
    links.open(QUrl::fromLocalFile(license));
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    // Double-clicks are dispatched by the widget they happened on; the event is not consumed, so
    // the widgets still receive it.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == VirtualImage1)
            Image1DblClick();
        else if (watched == ImageEgg)
            ImageEggDblClick();
    }
    // Only a left-button release on the visible link opens the home page.
    if (watched == Label5 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        links.open(QUrl(links.host.homePage()));
    return QDialog::eventFilter(watched, event);
}

} // namespace bw
