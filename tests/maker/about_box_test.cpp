// The About box through real events on an offscreen window.
#include "ui/maker/about_box.h"

#include "support/scripted_prompts.h"
#include "support/test_support.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace bw::test {
namespace {

class AboutBoxTest : public testing::Test
{
protected:
    QTemporaryDir programFolder;
    ScriptedPrompts prompts;
    QList<QUrl> opened;
    qint64 clock = 1000;
    QPointer<TAboutBox> box;

    void open(const QString &host = QStringLiteral("example.org"))
    {
        prompts.onUnexpected([](const QString &why) { ADD_FAILURE() << why.toStdString(); });
        MakerLinks links{MakerHost{host}, [this](const QUrl &url) {
                             opened.append(url);
                             return true;
                         },
                         &prompts};
        box = new TAboutBox(links, programFolder.path());
        box->msecsNow = [this] { return clock; };
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    }

    void TearDown() override { delete box.data(); }

    QAction *menuItem(const char *name) const
    {
        return box->PopupMenu1->findChild<QAction *>(QString::fromLatin1(name));
    }
};

TEST_F(AboutBoxTest, ShowsProductVersionAndTheMakersLink)
{
    open();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About Branchwise"));
    EXPECT_TRUE(box->Label2->text().startsWith(QStringLiteral("Branchwise 1.")));
    EXPECT_EQ(box->BitBtn1->text(), QStringLiteral("OK"));
    EXPECT_EQ(box->BitBtn2->text(), QStringLiteral("Info"));
    EXPECT_FALSE(box->Image2->pixmap().isNull());
    EXPECT_FALSE(box->ImageEgg->pixmap().isNull());
    ASSERT_TRUE(box->Label5->isVisible());
    EXPECT_EQ(box->Label5->text(), QStringLiteral("https://example.org/"));

    QTest::mouseClick(box->Label5, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(QStringLiteral("https://example.org/")));

    menuItem("Credits1")->trigger();
    menuItem("Howtouninstall1")->trigger();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened.at(1).path(), QStringLiteral("/blog/credits-and-acknowledgements/"));
    EXPECT_EQ(opened.at(2).path(), QStringLiteral("/blog/how-to-uninstall-kelmaro-software/"));
}

TEST_F(AboutBoxTest, WithoutAHostThereIsNoWebLinkAnywhere)
{
    open(QString());
    EXPECT_FALSE(box->Label5->isVisible());
    EXPECT_FALSE(menuItem("Credits1")->isVisible());
    EXPECT_FALSE(menuItem("Howtouninstall1")->isVisible());
    EXPECT_TRUE(menuItem("LicensePrivacyPolicy1")->isVisible());
}

TEST_F(AboutBoxTest, TheAnimationDrawsOnTheBlackBackground)
{
    open();
    // The grid comes from the outer size taken when the animation started: the client
    // area's 446 pixels, or more once the platform has added a frame.
    EXPECT_GE(box->rain().matrixWidth(), 446 / 8);
    EXPECT_LE(box->rain().matrixWidth(), box->frameGeometry().width() / 8);
    EXPECT_EQ(box->rain().dropCount(), 2 * box->rain().matrixWidth());
    EXPECT_TRUE(box->tmTimer->isActive());
    EXPECT_EQ(box->tmTimer->interval(), 50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->rain().tickCount() >= 2; }, 5000));
    // Some cell outside the central panel now shows a green letter.
    const QImage canvas = box->canvas();
    bool green = false;
    for (int y = 0; y < canvas.height() && !green; ++y)
        for (int x = 0; x < 40 && !green; ++x)
            green = QColor(canvas.pixel(x, y)).green() > 0;
    EXPECT_TRUE(green);
}

TEST_F(AboutBoxTest, IconDoubleClickSlidesThePanelAwayOnceAndThePictureBringsItBack)
{
    open();
    const QPoint home = box->Panel1->pos();
    QTest::mouseDClick(box->VirtualImage1, Qt::LeftButton);
    EXPECT_TRUE(box->PanelEgg->isVisible());
    EXPECT_TRUE(box->TimerEgg->isActive());
    // Wait for the first step only: a fixed wait could see the whole slide end on a
    // loaded machine. The double-clicks below are delivered at once, with no timer
    // between them, so the slide is still under way for both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->Panel1->x() > home.x(); }, 5000));
    const int during = box->Panel1->x();
    ASSERT_TRUE(box->TimerEgg->isActive());
    // A second double-click during the slide does not start it over.
    QTest::mouseDClick(box->VirtualImage1, Qt::LeftButton);
    EXPECT_GE(box->Panel1->x(), during);
    // Nor does a double-click on the picture bring the panel back while it slides.
    QTest::mouseDClick(box->ImageEgg, Qt::LeftButton);
    EXPECT_TRUE(box->PanelEgg->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->TimerEgg->isActive(); }, 10000));
    EXPECT_GT(box->Panel1->x(), box->width());
    QTest::mouseDClick(box->ImageEgg, Qt::LeftButton);
    EXPECT_FALSE(box->PanelEgg->isVisible());
    EXPECT_EQ(box->Panel1->x(), (box->width() - box->Panel1->width()) / 2);
}

TEST_F(AboutBoxTest, TheClickThatClosesTheInfoMenuDoesNotReopenIt)
{
    open();
    int openings = 0;
    QPoint where;
    box->popupMenu = [&](QMenu &, const QPoint &at) {
        ++openings;
        where = at;
        clock += 30; // the menu stays open a moment
    };
    QTest::mouseClick(box->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(where, box->BitBtn2->mapToGlobal(box->BitBtn2->rect().bottomLeft()));
    clock += 40; // the dismissing click arrives within 100 ms of the menu's return
    QTest::mouseClick(box->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(openings, 1);
    QTest::mouseClick(box->BitBtn2, Qt::LeftButton); // the pair was forgotten
    EXPECT_EQ(openings, 2);
    clock += 100; // a deliberate click later opens it again
    QTest::mouseClick(box->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(openings, 3);
}

TEST_F(AboutBoxTest, LicenseOpensTheShippedFileOrSaysItIsMissing)
{
    open();
    menuItem("LicensePrivacyPolicy1")->trigger();
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls().first().message, QStringLiteral("File not found!"));
    EXPECT_EQ(prompts.calls().first().caption, QStringLiteral("License"));
    EXPECT_EQ(prompts.calls().first().type, DialogType::Error);
    EXPECT_TRUE(opened.isEmpty());

    const QString license = programFolder.filePath(QStringLiteral("license.txt"));
    ASSERT_TRUE(writeFileBytes(license, "MIT License\n"));
    menuItem("LicensePrivacyPolicy1")->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(license));
    EXPECT_EQ(prompts.calls().size(), 1);
}

TEST_F(AboutBoxTest, EscOnEitherButtonAndOkCloseAndFreeTheWindow)
{
    for (int button = 0; button < 3; ++button) {
        open();
        if (button == 2) {
            QTest::mouseClick(box->BitBtn1, Qt::LeftButton);
        } else {
            QPushButton *target = button == 0 ? box->BitBtn1 : box->BitBtn2;
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, 2000)) << button;
    }
}

TEST_F(AboutBoxTest, DraggingThePanelMovesTheWindow)
{
    open();
    const QPoint before = box->pos();
    QWidget *grip = box->Label2;
    const QPoint local(5, 5);
    const QPoint global = grip->mapToGlobal(local);
    auto send = [&](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, grip->mapFromGlobal(at), at, button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(grip, &event);
    };
    send(QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, global + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, global + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(box->pos(), before + QPoint(30, 20));
    // The right button does not drag.
    send(QEvent::MouseButtonPress, global, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, global + QPoint(50, 50), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(box->pos(), before + QPoint(30, 20));
}

} // namespace
} // namespace bw::test
