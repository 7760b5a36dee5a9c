// Every test program runs inside a QGuiApplication on the offscreen platform, so
// rich-text documents with images and fonts behave as in the program.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // Words a test adds to the spelling dictionary go to a folder of this run, not to
    // the user's personal word list.
    QTemporaryDir spellingConfig;
    qputenv("ENCHANT_CONFIG_DIR", spellingConfig.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
