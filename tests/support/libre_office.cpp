/*
 * Runs LibreOffice as a headless converter for tests and reads back what it wrote. findLibreOffice
 * looks up soffice on the search path; convertWithLibreOffice converts the given files into the
 * out folder of a work folder, with a profile kept in that same folder. convertedText then reads
 * one converted file from out, and libreOfficeWords splits its text into words to compare.
 */
#include "support/libre_office.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace bw::test {
namespace {

// Three minutes for one whole conversion run.
constexpr int kConversionTimeoutMs = 180000;

} // namespace

QString findLibreOffice()
{
    // An empty string when soffice is not on the search path.
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

bool convertWithLibreOffice(const QString &soffice, const QString &workFolder, const QString &format,
                            const QStringList &files, QString &errors)
{
    const QDir work(workFolder);
    QProcess process;
    process.setProgram(soffice);
    process.setArguments(QStringList{QStringLiteral("-env:UserInstallation=file://") +
                                         work.filePath(QStringLiteral("profile")),
                                     QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                     format, QStringLiteral("--outdir"),
                                     work.filePath(QStringLiteral("out"))} +
                         files);
    process.start();
    if (!process.waitForStarted()) {
        errors = QStringLiteral("LibreOffice could not be started");
        return false;
    }
    if (!process.waitForFinished(kConversionTimeoutMs)) {
        // After a timeout the process is killed and awaited before returning false.
        process.kill();
        process.waitForFinished();
        errors = QStringLiteral("LibreOffice did not finish within the time allowed");
        return false;
    }
    // True means only that the process finished in time, whatever its exit code; its standard
    // error comes back in errors.
    errors = QString::fromLocal8Bit(process.readAllStandardError());
    return true;
}

QString convertedText(const QString &workFolder, const QString &name, const QString &extension)
{
    // The file is out/<name><extension>, so extension carries its dot: report with .txt reads
    // out/report.txt.
    QFile converted(QDir(workFolder).filePath(QStringLiteral("out/") + name + extension));
    if (!converted.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(converted.readAll());
    // Byte order marks go wherever they occur; a file that cannot be opened gives an empty string,
    // just like an empty file.
    text.remove(QChar(0xFEFF));
    return text;
}

QStringList libreOfficeWords(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s\\x{2028}\\x{FFFC}]+"));
    static const QRegularExpression marker(
        QStringLiteral("^([\\x{2022}\\x{25E6}\\x{25AA}\\x{25CF}\\x{25CB}\\x{25A0}\\-]|\\d+\\.)$"));
    QStringList words;
    // Splits on whitespace, line separators and object replacement characters, then drops words
    // that are only one of the listed marker signs, a hyphen, or digits with a dot, such as 3.; a
    // word like 3.5 stays.
    for (const QString &word : text.split(separators, Qt::SkipEmptyParts)) {
        if (!marker.match(word).hasMatch())
            words.append(word);
    }
    return words;
}

} // namespace bw::test
