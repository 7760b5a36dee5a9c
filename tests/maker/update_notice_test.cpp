// The Help menu's maker commands and the update notice, on the main window, against a
// local server.
#include "ui/maker/maker_commands.h"

#include "ui/form_fixture.h"
#include "core/maker/update_store.h"
#include "maker/local_http_server.h"
#include "ui/maker/update_notice.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace bw::test {
namespace {

// A main window whose maker lives on a local server, on a fixed day.
class MakerFormTest : public FormTest
{
protected:
    LocalHttpServer server;
    // Receives every URL the commands would open, in place of a browser. Returning true reports
    // that opening worked.
    QList<QUrl> opened;

    // The swaps follow startForm directly, before the event loop runs again, so no timer can fire
    // with the real host, opener, clock or modal runner in place.
    void start(const QString &host)
    {
        startForm();
        MakerCommands &maker = *form->makerCommands;
        maker.links.host = MakerHost{host};
        maker.links.openUrl = [this](const QUrl &url) {
            opened.append(url);
            return true;
        };
        maker.updateTimeoutMs = 1000;
        maker.feedbackTimeoutMs = 1000;
        maker.today = [] { return QDate(2026, 3, 10); };
        // Showing instead of running modally keeps the dialog from blocking the test while it
        // stays findable as a window.
        maker.runModal = [](QDialog &dialog) { dialog.show(); };
    }

    // Looks the menu action up by its object name.
    QAction *item(const char *name) const { return form->action(QString::fromLatin1(name)); }

    // The check is finished once TimerChecker is no longer active. The wait gives up after 15 s.
    bool waitForCheck() const
    {
        return QTest::qWaitFor([&] { return !form->TimerChecker->isActive(); }, 15000);
    }
};

TEST_F(MakerFormTest, ANewerVersionShowsTheNoticeAtTheTopRight)
{
    server.answer("<version>1.10</version>\r\n<url>https://example.org/download</url>");
    start(server.host());
    // Before the check finishes, the switch shows the stored state but cannot be toggled.
    EXPECT_TRUE(item("UpdateNotifications1")->isChecked());
    EXPECT_FALSE(item("UpdateNotifications1")->isEnabled());
    ASSERT_TRUE(waitForCheck());
    EXPECT_TRUE(item("UpdateNotifications1")->isEnabled());
    EXPECT_TRUE(item("UpdateNotifications1")->isChecked());

    TNewVer *notice = form->makerCommands->notice();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, 2000));
    // It unfolds from its centre line to its full size at the top right corner.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The final rectangle is 320 by 68 with a 5 px margin from the top and right edges; on a
    // screen 1920 wide, for example, it starts at x 1595.
    const QRect corner(screen.width() - 320 - 5, 5, 320, 68);
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice->geometry() == corner; }, 2000))
        << notice->geometry().y() << " " << notice->geometry().height();
    EXPECT_EQ(notice->Label1->text(), QStringLiteral("UPDATE AVAILABLE"));
    EXPECT_EQ(notice->Label2->text(), QStringLiteral("Click to download Branchwise 1.10"));
    EXPECT_EQ(server.httpRequests().size(), 1);
    EXPECT_EQ(server.httpRequests().first().path, "/php/check2.php");

    // A click on the link opens the answer's URL once and hides the notice.
    QTest::mouseClick(notice->Label2, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(QStringLiteral("https://example.org/download")));
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(form->makerCommands->notice(), notice); // hidden, not freed
}

TEST_F(MakerFormTest, ALinkThatIsNotAWebAddressOpensTheHomePage)
{
    server.answer("<version>2.0</version>\r\n<url>file:///etc/passwd</url>");
    start(server.host());
    ASSERT_TRUE(waitForCheck());
    TNewVer *notice = form->makerCommands->notice();
    ASSERT_NE(notice, nullptr);
    notice->Label2Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(QStringLiteral("https://") + server.host() + QStringLiteral("/")));
}

TEST_F(MakerFormTest, TheNoticeClosesItselfAfterItsCountdown)
{
    server.answer("<version>2.0</version>");
    start(server.host());
    ASSERT_TRUE(waitForCheck());
    TNewVer *notice = form->makerCommands->notice();
    ASSERT_NE(notice, nullptr);
    // The test counts the seconds itself; on a busy machine one may have passed already.
    notice->TimerClose->stop();
    EXPECT_EQ(notice->TimerClose->interval(), 1000);
    EXPECT_GE(notice->NoticeSecondsLeft, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, 2000));
    // All but the last of the eleven seconds pass: still open.
    while (notice->NoticeSecondsLeft > 1)
        notice->TimerCloseTimer();
    // Gives pending events a moment so a premature close would be visible.
    QTest::qWait(150);
    EXPECT_TRUE(notice->isVisible());
    notice->TimerCloseTimer();
    // It folds to its centre line before it is hidden.
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notice->isVisible(); }, 2000));
    // A height below the full 68 shows that the notice folded before it was hidden.
    EXPECT_LT(notice->height(), 68);
    EXPECT_EQ(form->makerCommands->notice(), notice);
}

TEST_F(MakerFormTest, TheLinkTakesTheHighlightColourUnderTheMouse)
{
    server.answer("<version>2.0</version>");
    start(server.host());
    ASSERT_TRUE(waitForCheck());
    TNewVer *notice = form->makerCommands->notice();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, 2000));
    // The link colour is re-evaluated on a 100 ms tick from the cursor position, not on hover
    // events.
    EXPECT_EQ(notice->TimerLink->interval(), 100);
    const QPalette look = QApplication::palette();
    auto linkColour = [&] { return notice->Label2->palette().color(QPalette::WindowText); };

    // With the cursor over the link's centre, one tick gives the palette's Highlight colour; moved
    // away, the next tick restores WindowText.
    QCursor::setPos(notice->Label2->mapToGlobal(notice->Label2->rect().center()));
    notice->TimerLinkTimer();
    EXPECT_EQ(linkColour(), look.color(QPalette::Highlight));
    QCursor::setPos(notice->mapToGlobal(QPoint(-50, -50)));
    notice->TimerLinkTimer();
    EXPECT_EQ(linkColour(), look.color(QPalette::WindowText));
}

TEST_F(MakerFormTest, TheCloseButtonHidesTheNotice)
{
    server.answer("<version>2.0</version>");
    start(server.host());
    ASSERT_TRUE(waitForCheck());
    TNewVer *notice = form->makerCommands->notice();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, 2000));
    // The close button hides the notice without opening anything.
    QTest::mouseClick(notice->Button1, Qt::LeftButton);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MakerFormTest, NotificationsSwitchedOffSendNothingAndShowUnchecked)
{
    // The switch is written to the data folder's update.ini before the window starts, so the first
    // check already sees it off.
    ASSERT_TRUE(writeShowUpdate(data.filePath(QStringLiteral("update.ini")), false));
    server.answer("<version>2.0</version>");
    start(server.host());
    ASSERT_TRUE(waitForCheck());
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(item("UpdateNotifications1")->isEnabled());
    EXPECT_FALSE(item("UpdateNotifications1")->isChecked());
    EXPECT_EQ(form->makerCommands->notice(), nullptr);

    // The switch is stored for the next start.
    item("UpdateNotifications1")->trigger();
    EXPECT_TRUE(item("UpdateNotifications1")->isChecked());
    const QString store = form->makerCommands->updateStorePath();
    EXPECT_EQ(store, data.filePath(QStringLiteral("update.ini")));
    EXPECT_EQ(SettingsStore::open(store).value(updatekeys::Section, updatekeys::ShowUpdate), QStringLiteral("1"));
    item("UpdateNotifications1")->trigger();
    EXPECT_EQ(SettingsStore::open(store).value(updatekeys::Section, updatekeys::ShowUpdate), QStringLiteral("0"));
}

TEST_F(MakerFormTest, WithoutAHostNothingIsSentAndTheCommandsSaySo)
{
    server.answer("<version>2.0</version>");
    // An empty host makes the check send nothing, yet the switch still ends up enabled and
    // checked.
    start(QString());
    ASSERT_TRUE(waitForCheck());
    EXPECT_TRUE(item("UpdateNotifications1")->isEnabled());
    EXPECT_TRUE(item("UpdateNotifications1")->isChecked());
    EXPECT_EQ(form->makerCommands->notice(), nullptr);

    // Without a host, online help and feedback each show a prompt instead of opening a page or
    // sending anything.
    item("Help2")->trigger();
    item("SendFeedback1")->trigger();
    ASSERT_EQ(prompts.calls().size(), 2);
    for (const auto &call : prompts.calls())
        EXPECT_TRUE(call.message.contains(QStringLiteral("no address of its maker"))) << call.message.toStdString();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(MakerFormTest, OnlineHelpOpensTheProductsHelpPageOnF1)
{
    start(QStringLiteral("example.org"));
    EXPECT_EQ(item("Help2")->shortcut(), QKeySequence(Qt::Key_F1));
    form->activateWindow();
    // F1 reaches the help action through its shortcut. The page is opened over plain http at a
    // fixed path on the host.
    QTest::keyClick(form.get(), Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(QStringLiteral("http://example.org/help/branchwise/")));
}

TEST_F(MakerFormTest, AboutAndFeedbackOpenTheirWindows)
{
    start(server.host());
    // runModal only shows each dialog, so it remains a child of the window and can be found by its
    // object name.
    item("About1")->trigger();
    EXPECT_NE(form->findChild<QDialog *>(QStringLiteral("AboutBox")), nullptr);
    item("SendFeedback1")->trigger();
    EXPECT_NE(form->findChild<QDialog *>(QStringLiteral("FeedbackForm")), nullptr);
}

} // namespace
} // namespace bw::test
