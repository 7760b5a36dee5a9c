// Kills the save driver with SIGKILL at random moments, again and again, and checks
// after every kill that the document reads whole as the last saved generation or the
// one being saved, that its backup reads whole, that the settings file parses, and,
// at the end, that a later save is not stopped by anything a kill left behind.
//
//   save_torture DRIVER KILLS
#include "torture_document.h"

#include "core/app/settings_store.h"
#include "core/document/document_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {

struct Counts
{
    int kills = 0;
    int wholeDocuments = 0;
    int atLastReported = 0; // the document held the generation last reported saved
    int oneAhead = 0;       // ...or the next one, killed after its rename
    int backupBehind = 0;   // the backup held an earlier generation than the document
    int failures = 0;
};

bool check(bool condition, const QString &what, Counts &counts)
{
    if (!condition) {
        ++counts.failures;
        std::fprintf(stderr, "kill %d: %s\n", counts.kills, qPrintable(what));
    }
    return condition;
}

// Runs the driver for a random moment, kills it, and returns the last generation it
// reported saved (or `lastSaved` when it reported none).
qint64 runAndKill(const QString &driver, const QString &folder, qint64 lastSaved)
{
    QProcess process;
    process.start(driver, {folder});
    if (!process.waitForStarted())
        return lastSaved;
    QThread::msleep(QRandomGenerator::global()->bounded(20, 600));
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished();
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("saved "))
            lastSaved = std::max(lastSaved, line.mid(6).toLongLong());
    }
    return lastSaved;
}

void checkFolder(const QDir &folder, qint64 lastSaved, Counts &counts)
{
    const QString path = folder.filePath(QStringLiteral("notes.bwn"));
    const std::optional<qint64> document = bw::torture::generationOfFile(path);
    if (!check(document.has_value(), QStringLiteral("the document is not whole"), counts))
        return;
    ++counts.wholeDocuments;
    check(*document == lastSaved || *document == lastSaved + 1,
          QStringLiteral("the document holds generation %1, the last saved was %2")
              .arg(*document)
              .arg(lastSaved),
          counts);
    counts.atLastReported += *document == lastSaved;
    counts.oneAhead += *document == lastSaved + 1;

    // The backup and the settings are written after the document, so a kill can leave
    // them behind it; by more than one generation when kills keep landing between the
    // document and them. Never ahead of it, and never partial.
    const std::optional<qint64> backup = bw::torture::generationOfFile(path + QStringLiteral(".bak"));
    if (check(backup.has_value(), QStringLiteral("the backup is not whole"), counts)) {
        check(*backup <= *document,
              QStringLiteral("the backup holds generation %1 beside %2").arg(*backup).arg(*document),
              counts);
        counts.backupBehind += *backup < *document;
    }

    bw::SettingsStore::OpenOutcome outcome{};
    const bw::SettingsStore settings =
        bw::SettingsStore::open(folder.filePath(QStringLiteral("settings.ini")), &outcome);
    check(outcome == bw::SettingsStore::OpenOutcome::Read, QStringLiteral("settings.ini does not parse"),
          counts);
    bool number = false;
    const qint64 stored =
        settings.value(QStringLiteral("Torture"), QStringLiteral("Generation")).toLongLong(&number);
    check(number && stored <= *document,
          QStringLiteral("settings.ini holds generation %1 beside %2").arg(stored).arg(*document),
          counts);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_torture DRIVER KILLS\n");
        return 2;
    }
    const QString driver = QString::fromLocal8Bit(argv[1]);
    const int kills = QByteArray(argv[2]).toInt();
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    const QString path = folder.filePath(QStringLiteral("notes.bwn"));

    // Generation 0, whole, before the first kill.
    bw::Outline first;
    bw::torture::fillGeneration(first, 0);
    bw::SettingsStore settings(folder.filePath(QStringLiteral("settings.ini")));
    settings.setValue(QStringLiteral("Torture"), QStringLiteral("Generation"), QStringLiteral("0"));
    if (!bw::saveDocumentFile(first, path) || !bw::copyFileAtomically(path, path + ".bak") ||
        !settings.flush()) {
        std::fprintf(stderr, "cannot write the first generation in %s\n", qPrintable(folder.path()));
        return 1;
    }

    Counts counts;
    qint64 lastSaved = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kills; ++i) {
        ++counts.kills;
        lastSaved = runAndKill(driver, folder.path(), lastSaved);
        checkFolder(folder, lastSaved, counts);
        // The driver carries on from whatever it finds, as a restarted program does.
        lastSaved = bw::torture::generationOfFile(path).value_or(lastSaved);
    }

    const QStringList leftOver =
        folder.entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression(QStringLiteral("^\\.")));
    for (const QString &name : leftOver)
        std::fprintf(stderr, "left behind: %s\n", qPrintable(name));
    bw::Outline later;
    bw::torture::fillGeneration(later, lastSaved + 1);
    QString error;
    check(bw::saveDocumentFile(later, path, &error),
          QStringLiteral("a save after the kills failed: ") + error, counts);

    std::printf("kills: %d in %.0f s; document whole after %d, at the last reported "
                "generation %d times and one ahead %d times; backup behind the document %d times; "
                "generations saved: %lld; temporary files left: %lld; failures: %d\n",
                counts.kills, clock.elapsed() / 1000.0, counts.wholeDocuments, counts.atLastReported, counts.oneAhead,
                counts.backupBehind, lastSaved, qlonglong(leftOver.size()), counts.failures);
    return counts.failures == 0 && leftOver.isEmpty() ? 0 : 1;
}
