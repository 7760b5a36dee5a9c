// HTML import over arbitrary bytes: no crash, no hang, no huge allocation; and what the
// import gives must survive our own HTML export and a second import with the same words.
#include "core/richtext/html_page_document.h"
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
#include "core/richtext/html_list_tags.cpp"
#include "core/richtext/html_page_document.cpp"
#include "core/richtext/html_reader.cpp"
#include "core/richtext/html_writer.cpp"

namespace {

QStringList wordsOf(const QString &text)
{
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
    // The page is written of the document as HTML can carry it: without the control
    // characters HTML has no place for, and with a list that goes on through table cells
    // split at them. The split renumbers nothing on the page (start numbers do), but Qt's
    // reader numbers each part from 1 again: past the list markers, the text stays.
    const bw::HtmlPageDocument page(imported);
    QString text = imported.toPlainText();
    text.removeIf(bw::isControlHtmlCannotCarry);
    if (wordsOf(page.document().toPlainText()) != wordsOf(text))
        std::abort();
    // Qt may write an irregular table with its empty cells laid out differently: the
    // words must stay, list markers included.
    if (wordsOf(bw::richtext::documentPlainText(again)) !=
        wordsOf(bw::richtext::documentPlainText(page.document())))
        std::abort();
    return 0;
}
