// The toolbar's icons: the desktop theme's where it has one, our own drawings otherwise,
// drawn afresh at every size rather than blown up from a small picture.
#include "form_fixture.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QToolBar>

#include <set>

namespace bw {
namespace {

bool hasVisiblePixels(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

// Puts the icon theme under the test's control and gives the previous one back.
class ToolbarIconsTest : public test::FormTest
{
protected:
    QTemporaryDir themes;
    const QStringList savedSearchPaths = QIcon::themeSearchPaths();
    const QStringList savedFallbackPaths = QIcon::fallbackSearchPaths();
    const QString savedTheme = QIcon::themeName();

    void TearDown() override
    {
        QIcon::setThemeSearchPaths(savedSearchPaths);
        QIcon::setFallbackSearchPaths(savedFallbackPaths);
        QIcon::setThemeName(savedTheme);
    }

    // Only our folder is searched, so no icon of the machine's own themes is found.
    void useTheme(const QString &name)
    {
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(name);
    }

    // A theme that draws one icon, at 16 pixels, as a plain red square.
    void writeThemeWithIcon(const QString &theme, const QString &iconName)
    {
        QDir root(themes.path());
        ASSERT_TRUE(root.mkpath(theme + QStringLiteral("/16x16/actions")));
        QFile index(root.filePath(theme + QStringLiteral("/index.theme")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=" + theme.toUtf8() +
                    "\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
        index.close();
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(root.filePath(theme + QStringLiteral("/16x16/actions/") + iconName +
                                           QStringLiteral(".png"))));
    }

    QList<QAction *> toolbarCommands() const { return form->ActionToolBar2->actions(); }
};

TEST_F(ToolbarIconsTest, WithoutAThemeEveryButtonHasItsOwnDrawingAtEachSize)
{
    useTheme(QStringLiteral("no-such-theme"));
    startForm();
    ASSERT_FALSE(toolbarCommands().isEmpty());
    std::set<QByteArray> drawings;
    for (QAction *command : toolbarCommands()) {
        SCOPED_TRACE(command->objectName().toStdString());
        ASSERT_FALSE(command->icon().isNull());
        for (const int size : {16, 32}) {
            const QPixmap pixmap = command->icon().pixmap(QSize(size, size), 1.0);
            // A picture made for 16 pixels comes back at 16 when 32 are asked for.
            EXPECT_EQ(pixmap.size(), QSize(size, size)) << size;
            EXPECT_TRUE(hasVisiblePixels(pixmap.toImage())) << size;
        }
        const QImage small = command->icon().pixmap(QSize(16, 16), 1.0).toImage();
        drawings.insert(QByteArray(reinterpret_cast<const char *>(small.constBits()),
                                   small.sizeInBytes()));
    }
    EXPECT_EQ(drawings.size(), std::size_t(toolbarCommands().size()))
        << "two buttons show the same drawing";
}

TEST_F(ToolbarIconsTest, TheThemesIconIsPreferredWhereItHasOne)
{
    writeThemeWithIcon(QStringLiteral("test-theme"), QStringLiteral("edit-paste"));
    useTheme(QStringLiteral("test-theme"));
    startForm();
    const QImage paste =
        form->action(QStringLiteral("EditPaste1"))->icon().pixmap(QSize(16, 16), 1.0).toImage();
    EXPECT_EQ(paste.pixelColor(8, 8), QColor(Qt::red));
    const QImage cut =
        form->action(QStringLiteral("EditCut1"))->icon().pixmap(QSize(16, 16), 1.0).toImage();
    EXPECT_NE(cut.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_TRUE(hasVisiblePixels(cut));
}

} // namespace
} // namespace bw
