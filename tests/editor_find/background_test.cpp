// The Background window and the picture drawn behind the editor's text, looked at in
// the pixels the editor paints.
#include "ui/form_fixture.h"

#include "core/app/settings_keys.h"
#include "ui/editor/background_commands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>

namespace bw {
namespace {

using test::FormTest;

// Colour picked as the background colour; it shows wherever no copy of the picture is drawn.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
// The 40x30 size is the arithmetic base for every sample point in kStyleCases.
const QSize kPicture(40, 30);

// One pixel to check: where it is in the viewport and the colour it must have.
struct Sample
{
    QPoint point;
    QColor color;
};

// style is the exact combo box text, which chooseInWindow looks for.
struct StyleCase
{
    const char *style;
    // Where to look on a viewport of the given size, and what must be there.
    std::function<QList<Sample>(int w, int h)> samples;
};

// Prints a failing case by its style name.
void PrintTo(const StyleCase &c, std::ostream *os) { *os << c.style; }

// The picture: red, with a green square in its top left corner, so that a copy's
// position shows and a stretched copy differs from a tile.
const StyleCase kStyleCases[] = {
    {"Stretched", [](int w, int h) {
         // The 10x10 green square covers a quarter of the width and a third of the height once
         // stretched, so (w/8, h/8) falls inside it, while the centre and the bottom right corner
         // are red.
         return QList<Sample>{{{w / 8, h / 8}, kGreen}, {{w / 2, h / 2}, kRed}, {{w - 3, h - 3}, kRed}};
     }},
    {"Tiled", [](int w, int h) {
         // The last whole tile towards the bottom right follows the same pattern; which
         // point of a tile the corner pixel falls on depends on the window's size.
         const int x = ((w - 1) / 40 - 1) * 40, y = ((h - 1) / 30 - 1) * 30;
         // The tile at (40,30) has green from 40 to 49 and from 30 to 39, so (45,35) is green and
         // (55,45) is red. For w = 200, x = (199/40 - 1) * 40 = 120, a tile that lies wholly
         // inside the viewport.
         return QList<Sample>{{{45, 35}, kGreen}, {{55, 45}, kRed}, {{x + 5, y + 5}, kGreen},
                              {{x + 30, y + 20}, kRed}};
     }},
    {"Tiled and Scrolled", [](int, int) {
         // Unscrolled, the tiles line up with those of Tiled, and (85,65) falls in the green
         // corner of the tile at (80,60).
         return QList<Sample>{{{45, 35}, kGreen}, {{85, 65}, kGreen}, {{55, 45}, kRed}};
     }},
    {"Centered", [](int w, int h) {
         // The picture spans x to x+39, so x-5 and x+45 lie outside it and show the blue colour.
         const int x = (w - 40) / 2, y = (h - 30) / 2;
         return QList<Sample>{{{x + 5, y + 5}, kGreen}, {{x + 30, y + 20}, kRed},
                              {{x - 5, y - 5}, kBlue}, {{x + 45, y + 20}, kBlue}};
     }},
    {"Top Left", [](int, int) {
         // (45,20) lies to the right of the 40x30 picture and (30,35) lies below it, so both show
         // blue.
         return QList<Sample>{{{8, 8}, kGreen}, {{30, 20}, kRed}, {{45, 20}, kBlue}, {{30, 35}, kBlue}};
     }},
    {"Top Right", [](int w, int) {
         // The picture starts at w-40, so its green reaches w-31, which puts w-32 inside it and
         // w-45 to its left.
         return QList<Sample>{{{w - 32, 8}, kGreen}, {{w - 10, 20}, kRed}, {{w - 45, 20}, kBlue}};
     }},
    {"Bottom Left", [](int, int h) {
         // The picture starts at h-30 and its green ends at h-21, so h-22 is green.
         return QList<Sample>{{{8, h - 22}, kGreen}, {{30, h - 10}, kRed}, {{45, h - 10}, kBlue}};
     }},
    {"Bottom Right", [](int w, int h) {
         // h-35 lies above the picture, so that point is blue.
         return QList<Sample>{{{w - 32, h - 22}, kGreen}, {{w - 10, h - 10}, kRed},
                              {{w - 45, h - 10}, kBlue}, {{w - 10, h - 35}, kBlue}};
     }},
};

class BackgroundTest : public FormTest
{
protected:
    // The picture file lives in the fixture's data directory.
    QString picturePath() const { return data.filePath(QStringLiteral("paper.png")); }

    void writePicture() const
    {
        // RGB32 has no alpha, so each sampled pixel is exactly red, green or blue.
        QImage picture(kPicture, QImage::Format_RGB32);
        picture.fill(kRed);
        // The temporary QPainter is destroyed at the end of the statement, which ends painting
        // before the save.
        QPainter(&picture).fillRect(0, 0, 10, 10, kGreen);
        ASSERT_TRUE(picture.save(picturePath()));
    }

    // A one-entry outline with that entry selected, so the editor shows it.
    void startOnAnEntry()
    {
        Outline outline;
        outline.appendEntry(nullptr, QStringLiteral("A"));
        startWithDocument(outline);
        form->selectEntry(form->outline.entryAt(0));
    }

    // View > "Change Background..." and the newest Background window it opened.
    QDialog *openBackgroundWindow()
    {
        // Windows open before the trigger are remembered, so that with several Background windows
        // open the new one is picked. The result is nullptr if no new visible window appeared.
        const QList<QDialog *> before = openWindows();
        form->action(QStringLiteral("ChangeBackground1"))->trigger();
        for (QDialog *window : openWindows())
            if (!before.contains(window))
                return window;
        return nullptr;
    }

    QList<QDialog *> openWindows() const
    {
        QList<QDialog *> windows;
        // Closed windows can remain children of the form, so only visible ones count.
        for (QDialog *window : form->findChildren<QDialog *>(QStringLiteral("FormBackground")))
            if (window->isVisible())
                windows.append(window);
        return windows;
    }

    // Picks blue in the colour picker, types the path, picks the style with the keyboard
    // and presses OK.
    void chooseInWindow(QDialog *window, const QString &path, const QString &style)
    {
        // The colour answer is queued before the click, so the picker returns blue without any
        // user.
        prompts.pickColor(kBlue);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("RVColorCombo1")), Qt::LeftButton);
        auto *pathField = window->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        // The same window can be filled a second time, so any earlier path is removed first.
        pathField->clear();
        QTest::keyClicks(pathField, path);
        auto *styles = window->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        styles->setFocus();
        // Home goes to the first style, then Down steps until the text matches or the last item is
        // reached; the ASSERT stops here if the style is not in the list.
        QTest::keyClick(styles, Qt::Key_Home);
        while (styles->currentText() != style && styles->currentIndex() < styles->count() - 1)
            QTest::keyClick(styles, Qt::Key_Down);
        ASSERT_EQ(styles->currentText(), style);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    }

    // What the viewport shows on the screen, blits of scrolled pixels included.
    QImage shownViewport() const
    {
        // Queued update requests are delivered first, so the viewport is painted before the screen
        // is grabbed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QWidget *viewport = form->RichEdit1->viewport();
        // grabWindow takes coordinates in the window, so the viewport's origin is mapped into the
        // form.
        const QPoint topLeft = viewport->mapTo(form.get(), QPoint(0, 0));
        return form->screen()
            ->grabWindow(form->winId(), topLeft.x(), topLeft.y(), viewport->width(), viewport->height())
            .toImage();
    }

    static void expectSamples(const QImage &image, const QList<Sample> &samples)
    {
        // EXPECT rather than ASSERT, so every wrong pixel is reported with its position.
        for (const Sample &sample : samples)
            EXPECT_EQ(image.pixelColor(sample.point), sample.color)
                << "at " << sample.point.x() << "," << sample.point.y();
    }
};

class BackgroundStyleTest : public BackgroundTest, public testing::WithParamInterface<StyleCase>
{
};

TEST_P(BackgroundStyleTest, PaintsThePictureWhereTheStyleSays)
{
    writePicture();
    startOnAnEntry();
    QDialog *window = openBackgroundWindow();
    ASSERT_NE(window, nullptr);
    chooseInWindow(window, picturePath(), QString::fromLatin1(GetParam().style));

    // grab() renders the viewport afresh at its own size, so the samples are computed from the
    // image's width and height.
    const QImage image = form->RichEdit1->viewport()->grab().toImage();
    expectSamples(image, GetParam().samples(image.width(), image.height()));
}

INSTANTIATE_TEST_SUITE_P(Styles, BackgroundStyleTest, testing::ValuesIn(kStyleCases),
                         [](const testing::TestParamInfo<StyleCase> &info) {
                             // gtest names may not contain spaces, so "Tiled and Scrolled" becomes
                             // "TiledandScrolled".
                             std::string name = info.param.style;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(BackgroundTest, TiledStaysStillWhileTiledAndScrolledMovesWithTheText)
{
    writePicture();
    startOnAnEntry();
    // 300 empty lines make the text taller than the viewport, so the vertical scroll bar has a
    // range.
    form->RichEdit1->setPlainText(QString(300, QLatin1Char('\n')));
    QDialog *window = openBackgroundWindow();
    ASSERT_NE(window, nullptr);
    QScrollBar *bar = form->RichEdit1->verticalScrollBar();
    // The test scrolls by 7, so the bar must reach beyond that.
    ASSERT_GT(bar->maximum(), 7);

    chooseInWindow(window, picturePath(), QStringLiteral("Tiled"));
    // Painting at scroll 0 first means the later screen grab shows what scrolling does to pixels
    // that were already drawn.
    shownViewport();
    bar->setValue(7);
    // Tiled ignores the scroll: the tile starting at y 30 is green from 30 to 39, so (45,36) is
    // green, and (45,25) falls in the red part of the first tile.
    expectSamples(shownViewport(), {{{45, 36}, kGreen}, {{45, 25}, kRed}});

    // Back to the top, so the second style starts from the same painted state.
    bar->setValue(0);
    chooseInWindow(window, picturePath(), QStringLiteral("Tiled and Scrolled"));
    shownViewport();
    bar->setValue(7);
    // The tiles move up 7 pixels, so the second tile's green now spans 23 to 32: (45,25) turns
    // green and (45,36) turns red.
    expectSamples(shownViewport(), {{{45, 36}, kRed}, {{45, 25}, kGreen}});
}

TEST_F(BackgroundTest, OkStoresAndAppliesEachTimeAndTheNextStartShowsTheSame)
{
    writePicture();
    startOnAnEntry();
    QDialog *window = openBackgroundWindow();
    ASSERT_NE(window, nullptr);
    chooseInWindow(window, picturePath(), QStringLiteral("Top Right"));
    EXPECT_TRUE(window->isVisible()) << "OK leaves the window open";
    // The chosen colour becomes the viewport's Base palette colour.
    EXPECT_EQ(form->RichEdit1->palette().color(QPalette::Base), kBlue);
    EXPECT_TRUE(form->backgroundCommands->background().hasPicture());

    // Clearing the path and pressing OK again removes the picture and stores the empty path.
    chooseInWindow(window, QString(), QStringLiteral("Centered"));
    EXPECT_FALSE(form->backgroundCommands->background().hasPicture());
    // Escape reaches only the active window, so the test waits until this window is active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(openWindows().isEmpty());

    // The stored background image line may end in LF or CRLF; both forms are accepted.
    const QString ini = QString::fromUtf8(test::readFileBytes(settingsPath()));
    EXPECT_TRUE(ini.contains(QStringLiteral("BackgroundColor=clBlue"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("BackgroundImage=\n")) || ini.contains(QStringLiteral("BackgroundImage=\r\n")))
        << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("BackgroundStyle=Centered"))) << ini.toStdString();

    // Destroying the form and starting again reads the same settings file, which must restore
    // colour and style.
    form.reset();
    startOnAnEntry();
    EXPECT_EQ(form->RichEdit1->palette().color(QPalette::Base), kBlue);
    EXPECT_EQ(form->backgroundCommands->background().style(), BackgroundStyle::Centered);
}

TEST_F(BackgroundTest, WindowStartsFromTheSettingsAndSeveralCanBeOpen)
{
    // The settings colour must come out in the button as the name clLime.
    writeSettings("[Settings]\nBackgroundColor=$0000FF00\nBackgroundImage=/no/such/paper.bmp\n"
                  "BackgroundStyle=tiled\n");
    startOnAnEntry();
    QDialog *first = openBackgroundWindow();
    // Each trigger opens its own non-modal window.
    QDialog *second = openBackgroundWindow();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Background"));
    EXPECT_EQ(first->findChild<QPushButton *>(QStringLiteral("RVColorCombo1"))->text(), QStringLiteral("clLime"));
    EXPECT_EQ(first->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("/no/such/paper.bmp"));
    // "tiled" is not "Tiled": the first style stays selected.
    EXPECT_EQ(first->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("Stretched"));
    EXPECT_TRUE(prompts.calls().isEmpty()) << "a path naming no file is no error";

    // Close shuts only the window it belongs to.
    QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("Close")), Qt::LeftButton);
    EXPECT_EQ(openWindows(), QList<QDialog *>{second});
}

TEST_F(BackgroundTest, BrowseOffersBitmapsPngAndJpegAndFillsThePath)
{
    startOnAnEntry();
    QDialog *window = openBackgroundWindow();
    ASSERT_NE(window, nullptr);
    // The file answer is queued before Browse is clicked.
    prompts.pickFile(QStringLiteral("/pictures/paper.jpg"));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Browse")), Qt::LeftButton);
    ASSERT_EQ(prompts.calls().size(), 1);
    const ScriptedPrompts::Call &call = prompts.calls()[0];
    EXPECT_EQ(call.kind, ScriptedPrompts::CallKind::OpenFile);
    // The filter string must begin with the Bitmaps entry.
    EXPECT_TRUE(call.filter.startsWith(QStringLiteral("Bitmaps (*.bmp)"))) << call.filter.toStdString();
    EXPECT_TRUE(call.filter.contains(QStringLiteral("*.png")));
    EXPECT_TRUE(call.filter.contains(QStringLiteral("*.jpg")));
    EXPECT_EQ(call.defaultSuffix, QStringLiteral("bmp"));
    EXPECT_EQ(window->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("/pictures/paper.jpg"));
    // Passes whether the settings file is missing or simply lacks the path.
    EXPECT_FALSE(QFile::exists(settingsPath()) && test::readFileBytes(settingsPath()).contains("paper.jpg"))
        << "Browse applies nothing yet";
}

TEST_F(BackgroundTest, AnUnreadablePictureIsSaidOnceAndTheFontsStillApply)
{
    const QString broken = data.filePath(QStringLiteral("broken.png"));
    // A file with text in it, so loading the picture fails.
    ASSERT_TRUE(test::writeFileBytes(broken, "this is no picture"));
    writeSettings(QStringLiteral("[Settings]\nBackgroundColor=clBlue\nBackgroundImage=%1\n"
                                 "BackgroundStyle=Tiled\nFontname=Courier\nFontsize=17\n")
                      .arg(broken)
                      .toUtf8());
    // Starting applies the settings and reports the failure once, naming the file.
    startOnAnEntry();
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].kind, ScriptedPrompts::CallKind::Message);
    EXPECT_EQ(prompts.calls()[0].type, DialogType::Error);
    EXPECT_TRUE(prompts.calls()[0].message.contains(broken)) << prompts.calls()[0].message.toStdString();
    // The fonts and colour from the same section still apply after the picture fails.
    EXPECT_EQ(form->RichEdit1->document()->defaultFont().family(), QStringLiteral("Courier"));
    EXPECT_EQ(form->RichEdit1->document()->defaultFont().pointSize(), 17);
    EXPECT_EQ(form->RichEdit1->palette().color(QPalette::Base), kBlue);
    EXPECT_FALSE(form->backgroundCommands->background().hasPicture());

    // A new entry applies the settings again, silently this time.
    QTest::mouseClick(form->AddBtn, Qt::LeftButton);
    EXPECT_EQ(form->outline.count(), 2);
    EXPECT_EQ(prompts.calls().size(), 1);
}

} // namespace
} // namespace bw
