#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <ostream>

// GoogleTest shows QStrings as text instead of as lists of code units.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace bw::test {

// The bytes of a file, or an empty array when it cannot be read.
QByteArray readFileBytes(const QString &path);
bool writeFileBytes(const QString &path, const QByteArray &bytes);

// Builds binary little-endian fixtures byte by byte.
class Bytes
{
public:
    Bytes &i32(qint32 value);
    Bytes &utf16(const QString &text);      // code units only
    Bytes &field(const QString &text);      // length, then code units
    Bytes &raw(const QByteArray &bytes);
    Bytes &hex(const char *hexDigits);      // "02 00 00 00"
    const QByteArray &bytes() const { return data; }

private:
    QByteArray data;
};

// Result of running a program to its end.
struct ProcessResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
ProcessResult runProcess(const QString &program, const QStringList &args);

#ifdef BRANCHWISE_CLI
// Runs the branchwise-cli built with the tests.
inline ProcessResult runCli(const QStringList &args)
{
    return runProcess(QStringLiteral(BRANCHWISE_CLI), args);
}
#endif

} // namespace bw::test
