#pragma once

#include <QGuiApplication>

// Pictures become image resources, and images want a GUI application: the targets that
// read rich text make one on their first input, on the offscreen platform unless told
// otherwise.
inline void ensureFuzzApplication()
{
    static int argc = 1;
    static char name[] = "fuzzer";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
}
