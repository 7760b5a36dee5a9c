// The main window reopening where it was left, and the tray, on the offscreen platform
// with a real settings file.
#include "appearance_form_fixture.h"

#include "ui/appearance/system_tray.h"
#include "ui/appearance/window_placement_keeper.h"

#include <QAction>
#include <QScreen>
#include <QSplitter>
#include <QSplitterHandle>
#include <QPushButton>

namespace bw {
namespace {

using test::AppearanceFormTest;

// Geometry of the primary screen, the reference these tests measure size, centring and on-screen
// position against.
QRect primaryScreen() { return QGuiApplication::primaryScreen()->geometry(); }

TEST_F(AppearanceFormTest, FirstStartIsTwoThirdsOfTheScreenCentredAndWritesNothing)
{
    startForm();
    const QRect screen = primaryScreen();
    // The integer division comes first, so a 1024 by 768 screen gives 341 * 2 = 682 by 256 * 2 =
    // 512, not a rounded two thirds.
    EXPECT_EQ(form->size(), QSize(screen.width() / 3 * 2, screen.height() / 3 * 2));
    // Centred: the window's corner as far from the screen's edges on either side.
    EXPECT_LE(qAbs(form->pos().x() - (screen.width() - form->width()) / 2), 1);
    // The one-pixel slack allows for halving an odd gap between the screen size and the window
    // size.
    EXPECT_LE(qAbs(form->pos().y() - (screen.height() - form->height()) / 2), 1);
    // The pause lets any queued save run, so a missing file proves that opening with defaults
    // stores nothing.
    QTest::qWait(50);
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST_F(AppearanceFormTest, StoredPositionWithoutSizeKeepsTheDesignSizeAndRestoringWritesNothing)
{
    writeSettings("Left=100\r\nTop=80\r\n");
    // A byte snapshot taken before the form starts: restoring must not rewrite the file, not even
    // with the same values.
    const QByteArray before = test::readFileBytes(settingsPath());
    startForm();
    EXPECT_EQ(form->pos(), QPoint(100, 80));
    // With no Width key the form keeps the width it is designed with, which is 922 here.
    EXPECT_EQ(form->width(), 922);
    QTest::qWait(50);
    EXPECT_EQ(test::readFileBytes(settingsPath()), before);
}

TEST_F(AppearanceFormTest, StoredRectangleComesBackAndOneOffScreenIsBroughtOn)
{
    writeSettings("Left=60\r\nTop=40\r\nWidth=500\r\nHeight=350\r\n");
    startForm();
    EXPECT_EQ(QRect(form->pos(), form->size()), QRect(60, 40, 500, 350));
    // Destroying the form lets the next startForm build a new one that reads the rewritten
    // settings.
    form.reset();

    writeSettings("Left=9000\r\nTop=7000\r\nWidth=500\r\nHeight=350\r\n");
    startForm();
    EXPECT_EQ(form->size(), QSize(500, 350));
    // Only the size must survive; the position just has to land somewhere that overlaps the
    // primary screen.
    EXPECT_TRUE(primaryScreen().intersects(QRect(form->pos(), form->size())));
}

TEST_F(AppearanceFormTest, OnlyTheExactWordMaximizesAfterTheWindowIsShown)
{
    writeSettings("Left=60\r\nTop=40\r\nWidth=500\r\nHeight=350\r\nWindowState=Maximized\r\n");
    startForm();
    // Maximizing is applied on top of the restored rectangle, which is why the normal geometry can
    // still be checked.
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    // The normal rectangle stays the stored one.
    EXPECT_EQ(form->normalGeometry().size(), QSize(500, 350));
    form.reset();

    // The lower-case spelling must not maximize, because only the exact word counts.
    writeSettings("Left=60\r\nTop=40\r\nWidth=500\r\nHeight=350\r\nWindowState=maximized\r\n");
    startForm();
    EXPECT_FALSE(form->windowState() & Qt::WindowMaximized);
}

TEST_F(AppearanceFormTest, MovesResizesAndMaximizingWriteTheirKeysToDisk)
{
    writeSettings("Left=60\r\nTop=40\r\nWidth=500\r\nHeight=350\r\n");
    startForm();
    form->move(120, 90);
    // Saving can lag behind the move, so the key is polled rather than read once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return stored(keys::Left) == QStringLiteral("120"); }));
    EXPECT_EQ(stored(keys::Top), QStringLiteral("90"));

    form->resize(640, 420);
    ASSERT_TRUE(QTest::qWaitFor([this] { return stored(keys::Width) == QStringLiteral("640"); }));
    EXPECT_EQ(stored(keys::Height), QStringLiteral("420"));
    // A resize while the window is normal also records the Normal state.
    EXPECT_EQ(stored(keys::WindowState), QStringLiteral("Normal"));

    form->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return stored(keys::WindowState) == QStringLiteral("Maximized"); }));
    // The normal size is kept for the next start.
    EXPECT_EQ(stored(keys::Width), QStringLiteral("640"));
    EXPECT_EQ(stored(keys::Height), QStringLiteral("420"));
}

TEST_F(AppearanceFormTest, SplitterIsAppliedAfterShowingAndADragStoresThePaneWidth)
{
    writeSettings("Left=20\r\nTop=20\r\nWidth=700\r\nHeight=450\r\nSplitter=300\r\n");
    startForm();
    // The stored Splitter value becomes Panel1's width once the form is shown.
    EXPECT_EQ(form->Panel1->width(), 300);

    // Drag the handle 40 pixels to the left, as the user does.
    QSplitterHandle *handle = form->Splitter1->handle(1);
    // handle(1) is the handle between the splitter's first and second widgets, since QSplitter
    // keeps handle(0) hidden; its centre is used as the grip point.
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip - QPoint(40, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(40, 0));
    // Only a smaller width is awaited, not exactly 260; the stored key must then equal whatever
    // width the pane actually got.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Panel1->width() < 300; }));
    EXPECT_EQ(stored(keys::Splitter), QString::number(form->Panel1->width()));

    // The entry buttons share their row half and half.
    EXPECT_LE(qAbs(form->AddBtn->width() - form->DelBtn->width()), 1);
}

TEST_F(AppearanceFormTest, NonPositiveSplitterLeavesTheDesignWidth)
{
    writeSettings("Left=20\r\nTop=20\r\nWidth=700\r\nHeight=450\r\nSplitter=-5\r\n");
    startForm();
    // A negative Splitter value is ignored, which leaves Panel1 at the 201 pixels it has without
    // the key.
    EXPECT_EQ(form->Panel1->width(), 201);
}

TEST_F(AppearanceFormTest, ResetToDefaultsStopsPlacementSaving)
{
    writeSettings("Left=60\r\nTop=40\r\n");
    startForm();
    // A Yes answer is queued before the action runs, for any prompt the action raises.
    prompts.answer(ResultYes);
    form->action(QStringLiteral("ResettoDefaults1"))->trigger();
    // restarts counts the restart requests the form makes; the reset makes exactly one.
    ASSERT_EQ(restarts, 1);
    form->move(200, 200);
    form->resize(600, 400);
    QTest::qWait(50);
    // The file written at the start is gone after the reset, and later moves and resizes do not
    // bring it back.
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST_F(AppearanceFormTest, WithoutATrayTheOptionIsDisabledAndMinimizingIsOrdinary)
{
    writeSettings("MinimizeToSystemTray=True\r\n");
    startForm();
    // The availability check is replaced with one that reports no tray and is then applied again,
    // because the form already evaluated it while starting.
    form->systemTray->trayAvailable = [] { return false; };
    form->systemTray->applyAvailability();
    QAction *option = form->action(QStringLiteral("MinimizetoSystemTray1"));
    EXPECT_FALSE(option->isEnabled());
    form->showMinimized();
    QTest::qWait(50);
    // Although MinimizeToSystemTray=True is stored, the window is only minimized, not hidden, and
    // no icon appears.
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->systemTray->TrayIcon1->isVisible());
}

TEST_F(AppearanceFormTest, WithATrayMinimizingHidesToTheIconAndAClickBringsTheWindowBackNormal)
{
    startForm();
    form->systemTray->trayAvailable = [] { return true; };
    form->systemTray->applyAvailability();
    QAction *option = form->action(QStringLiteral("MinimizetoSystemTray1"));
    ASSERT_TRUE(option->isEnabled());

    // Off: an ordinary minimize.
    form->showMinimized();
    QTest::qWait(50);
    EXPECT_TRUE(form->isVisible());
    // The window is restored first, so the next minimize starts from a normal window.
    form->showNormal();

    // Triggering turns the option on, and its key is written at once, with no wait needed.
    option->trigger();
    EXPECT_EQ(stored(keys::MinimizeToSystemTray), QStringLiteral("True"));
    // Maximizing before minimizing checks that the later click brings the window back normal
    // rather than maximized.
    form->showMaximized();
    form->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }));
    QSystemTrayIcon *icon = form->systemTray->TrayIcon1;
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->toolTip(), form->app.AppTitle);

    // The signal is emitted by hand, standing in for a click on the icon.
    emit icon->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(icon->isVisible());
    // Neither the minimized flag nor the maximized flag may remain after the click.
    EXPECT_EQ(form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowStates());
}

} // namespace
} // namespace bw
