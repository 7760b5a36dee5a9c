// HTML import over arbitrary bytes: no crash, no hang, no huge allocation; and what the
// import gives must survive our own HTML export and a second import with the same words.
#include "core/richtext/html_reader.h"
#include "core/richtext/html_writer.h"
#include "core/richtext/rich_text_properties.h"

#include "fuzz_application.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

// The fuzz build instruments this file only, not the core library; compiling the HTML
// code here as well gives libFuzzer the coverage it steers by.
#include "core/richtext/html_reader.cpp"
#include "core/richtext/html_styles.cpp"
#include "core/richtext/html_writer.cpp"

namespace {

// The words of a document's text with each numbered list item's number made "#": a list
// that goes on after a table is written with its start number, which the reader takes
// up as a list of its own counting from one.
QStringList wordsOf(QString text)
{
    static const QRegularExpression itemNumber(QStringLiteral("(^|\\n)([0-9]+|[a-z]+|[A-Z]+)\\.\\t"));
    text.replace(itemNumber, QStringLiteral("\\1#.\t"));
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureFuzzApplication();
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // No base folder: a fuzzed page must not reach the files around it.
    QTextDocument imported;
    bw::HtmlReader().read(bytes, imported);
    const QByteArray exported = bw::HtmlWriter(QStringLiteral("fuzz")).write(imported);
    QTextDocument again;
    bw::HtmlReader().read(exported, again);
    // The export leaves out the control characters HTML cannot carry, and Qt may write an
    // irregular table with its empty cells laid out differently: the words must stay.
    QString expected = bw::richtext::documentPlainText(imported);
    expected.removeIf(bw::isControlHtmlCannotCarry);
    if (wordsOf(bw::richtext::documentPlainText(again)) != wordsOf(expected))
        std::abort();
    return 0;
}
