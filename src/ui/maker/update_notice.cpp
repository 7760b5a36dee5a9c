/*
 * Shows the new-version notice: a frameless, always-on-top tool window with the program icon, a
 * heading, a clickable link line and a close button. The constructor builds the controls, places
 * the window at the primary screen's top right and starts three timers. TimerStart shows and
 * unfolds it once control returns to the event loop. TimerClose counts NoticeSecondsLeft down once
 * a second and folds the window away at zero. TimerLink recolours the link while the cursor is
 * over it. A left click released on the link opens the download target and closes the window.
 */
#include "ui/maker/update_notice.h"

#include "core/app/app_info.h"
#include "core/i18n/ui_translation.h"
#include "core/maker/notice_link.h"
#include "ui/maker/maker_pictures.h"
#include "ui/maker/window_dragger.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace bw {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 68;
constexpr int kMargin = 5;
constexpr int kAnimationMs = 100;

QIcon crossPicture()
{
    QPixmap cross(12, 12);
    cross.fill(Qt::transparent);
    QPainter painter(&cross);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2, 2), QPointF(10, 10));
    painter.drawLine(QPointF(10, 2), QPointF(2, 10));
    return QIcon(cross);
}

QTimer *makeTimer(QObject *parent, const QString &name, int interval)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}

} // namespace

// With no parent widget the notice is its own top-level window, so whoever creates it must delete
// it.
TNewVer::TNewVer(MakerLinks makerLinks, QString latestVersion, QString url, QWidget *main)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      links(std::move(makerLinks)), latestVersionUrl(std::move(url)), mainWindow(main)
{
    setObjectName(QStringLiteral("NewVer"));
    // A notice must not take the focus from the document being typed in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Not a fixed size: the opening and closing animations change the height.
    resize(kWidth, kHeight);
    setAutoFillBackground(true);
    // The controls come first. The window is then moved so that its right edge sits 5 pixels
    // inside the primary screen's full width: x = 1920 − 320 − 5 = 1595 on a 1920-pixel-wide
    // screen.
    createControls();

    // FormCreate: the top right corner of the primary screen.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().width() - kWidth - kMargin, kMargin);
    Label1->setText(translate(QStringLiteral("UPDATE AVAILABLE")));
    Label2->setText(translate(QStringLiteral("Click to download")) + QLatin1Char(' ') +
                    appInfo().AppProductName + QLatin1Char(' ') + latestVersion);

    // A 1 ms single shot, so the window is shown from the event loop after construction rather
    // than during it.
    TimerStart->setSingleShot(true);
    TimerStart->start();
}

void TNewVer::createControls()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(4, 4, 60, 60);
    Image1->setPixmap(programIconPicture(60, devicePixelRatioF()));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(68, 4, 220, 20);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("QLabel { font-size: 13px; font-weight: bold; }"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(68, 26, 220, 38);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Label2->setCursor(Qt::PointingHandCursor);
    QFont underlined = Label2->font();
    underlined.setUnderline(true);
    Label2->setFont(underlined);
    Label2->installEventFilter(this);
    Button1 = new QToolButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // The close button sits 4 pixels in from the right edge, at x = 320 − 22 − 4 = 294.
    Button1->setGeometry(kWidth - 22 - 4, 4, 22, 22);
    Button1->setIcon(crossPicture());
    Button1->setAutoRaise(true);
    // Closing only hides the window, since it has no delete-on-close attribute, and this path
    // skips the fold animation.
    connect(Button1, &QToolButton::clicked, this, &QWidget::close);

    // The dragger is parented to this window and also watches the window itself. The icon and the
    // heading start drags too; the link and the close button do not.
    auto *dragger = new WindowDragger(*this);
    dragger->watch(Image1);
    dragger->watch(Label1);

    TimerStart = makeTimer(this, QStringLiteral("TimerStart"), 1);
    TimerClose = makeTimer(this, QStringLiteral("TimerClose"), 1000);
    TimerLink = makeTimer(this, QStringLiteral("TimerLink"), 100);
    connect(TimerStart, &QTimer::timeout, this, &TNewVer::TimerStartTimer);
    connect(TimerClose, &QTimer::timeout, this, &TNewVer::TimerCloseTimer);
    connect(TimerLink, &QTimer::timeout, this, &TNewVer::TimerLinkTimer);
    // TimerClose starts counting here, before the window appears 1 ms later. TimerLinkTimer runs
    // once now to set the link's colour, while the hidden window counts as unhovered.
    TimerClose->start();
    TimerLink->start();
    TimerLinkTimer();
}

void TNewVer::TimerStartTimer()
{
    TimerStart->stop();
    show();
    unfold();
    // Showing the notice must not leave the main window inactive, so activation is handed back to
    // it.
    if (mainWindow)
        mainWindow->activateWindow();
}

void TNewVer::unfold()
{
    const QRect full = geometry();
    opening = new QPropertyAnimation(this, "geometry", this);
    opening->setDuration(kAnimationMs);
    // Starts as a 1-pixel-high strip on the full rectangle's vertical centre and grows to full
    // height. DeleteWhenStopped frees the animation, after which the QPointer `opening` reads
    // null.
    opening->setStartValue(QRect(full.x(), full.center().y(), full.width(), 1));
    opening->setEndValue(full);
    opening->start(QAbstractAnimation::DeleteWhenStopped);
}

void TNewVer::fold()
{
    // A notice closed while still opening folds from its full size.
    if (opening) {
        // Jumping to the unfolding's end rectangle makes the fold start from the full 320-by-68
        // size rather than from a half-open height.
        const QRect end = opening->endValue().toRect();
        opening->stop();
        setGeometry(end);
    }
    const QRect full = geometry();
    auto *closing = new QPropertyAnimation(this, "geometry", this);
    closing->setDuration(kAnimationMs);
    closing->setStartValue(full);
    closing->setEndValue(QRect(full.x(), full.center().y(), full.width(), 1));
    // The window is hidden only after the fold has finished.
    connect(closing, &QPropertyAnimation::finished, this, &QWidget::close);
    closing->start(QAbstractAnimation::DeleteWhenStopped);
}

void TNewVer::TimerCloseTimer()
{
    // Starting from 11, the eleventh tick, about 11 seconds after creation, reaches 0 and starts
    // the fold.
    --NoticeSecondsLeft;
    if (NoticeSecondsLeft > 0)
        return;
    TimerClose->stop();
    fold();
}

void TNewVer::TimerLinkTimer()
{
    // Polled every 100 ms instead of using hover events; a hidden window never counts as hovered.
    const bool hovered = Label2->rect().contains(Label2->mapFromGlobal(QCursor::pos())) && isVisible();
    QPalette palette = Label2->palette();
    const QPalette look = QApplication::palette();
    palette.setColor(QPalette::WindowText,
                     hovered ? look.color(QPalette::Highlight) : look.color(QPalette::WindowText));
    Label2->setPalette(palette);
}

void TNewVer::Label2Click()
{
    // noticeLinkTarget derives the address from the latest version's URL and the host; a page that
    // fails to open is not reported.
    links.open(noticeLinkTarget(latestVersionUrl, links.host));
    close();
}

bool TNewVer::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on release, not on press, and only for the left button; the event is consumed.
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Label2Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace bw
