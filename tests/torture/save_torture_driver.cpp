// Saves one document again and again the way the window does (the document, then its
// backup copy, then the settings), each time as the next generation, until killed.
// Prints "saved N" once generation N's document, backup and settings are all written.
#include "torture_document.h"

#include "core/app/settings_store.h"
#include "core/document/document_file.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_torture_driver FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString path = folder.filePath(QStringLiteral("notes.bwn"));
    bw::SettingsStore settings = bw::SettingsStore::open(folder.filePath(QStringLiteral("settings.ini")));
    qint64 generation = bw::torture::generationOfFile(path).value_or(0);
    for (;;) {
        ++generation;
        bw::Outline outline;
        bw::torture::fillGeneration(outline, generation);
        QString error;
        if (!bw::saveDocumentFile(outline, path, &error) ||
            !bw::copyFileAtomically(path, path + QStringLiteral(".bak"), &error)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
            return 1;
        }
        settings.setValue(QStringLiteral("Torture"), QStringLiteral("Generation"),
                          QString::number(generation));
        if (!settings.flush(&error)) {
            std::fprintf(stderr, "settings failed: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("saved %lld\n", generation);
        std::fflush(stdout);
    }
}
