// Test programs that open dialogs and windows need a QApplication; they run on the
// offscreen platform unless the environment names another.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Words a test adds to the spelling dictionary go to a folder of this run, not to
    // the user's personal word list.
    QTemporaryDir spellingConfig;
    qputenv("ENCHANT_CONFIG_DIR", spellingConfig.path().toLocal8Bit());
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
