/*
 * Test helpers for reading and writing whole files, building little-endian binary fixtures, and
 * running a child program with a time limit. Each Bytes method appends to one array and returns
 * the builder, so a fixture reads as a chain of calls.
 */
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QtEndian>

namespace bw::test {

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

Bytes &Bytes::i32(qint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    data.append(buffer, 4);
    return *this;
}

// Each code unit is written low byte first, so "A" becomes 41 00.
Bytes &Bytes::utf16(const QString &text)
{
    for (const QChar c : text) {
        data.append(char(c.unicode() & 0xFF));
        data.append(char(c.unicode() >> 8));
    }
    return *this;
}

// field("ab") writes 02 00 00 00 61 00 62 00; the length counts code units, not bytes.
Bytes &Bytes::field(const QString &text) { return i32(qint32(text.size())).utf16(text); }

Bytes &Bytes::raw(const QByteArray &bytes)
{
    data.append(bytes);
    return *this;
}

Bytes &Bytes::hex(const char *hexDigits)
{
    // Spaces are stripped before decoding.
    data.append(QByteArray::fromHex(QByteArray(hexDigits).replace(' ', "")));
    return *this;
}

ProcessResult runProcess(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    ProcessResult result;
    // After 60 seconds the process is killed and the default result is returned: exit code -1 and
    // no output.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A crash also gives -1, but it keeps its captured output.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace bw::test
