/*
 * Reduces a converted document's text and a corpus's expected text to comparable word lists, and
 * reports a mismatch as a single readable failure. Text is split on whitespace and list markers
 * are dropped. A UTF-8 fixture loses its byte-order mark before it is decoded. When the two lists
 * differ, expectSameWords reports where they first part and shows a few words from each side.
 */
#include "support/corpus_words.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace bw::test {

QStringList corpusWords(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("\\s+"));
    // A token is dropped only when it is a marker on its own: one of the four bullet characters,
    // digits followed by a dot such as "12.", or one lowercase letter followed by a dot such as
    // "b.". Tokens such as "12.5" or "etc." are kept.
    static const QRegularExpression marker(QStringLiteral("^([•◦▪–]|\\d+\\.|[a-z]\\.)$"));
    QStringList words;
    for (const QString &word : text.split(separators, Qt::SkipEmptyParts)) {
        if (!marker.match(word).hasMatch())
            words.append(word);
    }
    return words;
}

QString utf8Text(QByteArray bytes)
{
    // These three bytes are the UTF-8 byte-order mark; QString::fromUtf8 would otherwise keep it
    // as a character at the start of the first word.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

void expectSameWords(const QString &file, const QStringList &ours, const QStringList &expected)
{
    if (ours == expected)
        return;
    // The index stops at the first differing word, or at the end of the shorter list when one list
    // is a prefix of the other. In the prefix case the message shows the extra words on one side
    // and nothing on the other.
    qsizetype i = 0;
    while (i < ours.size() && i < expected.size() && ours[i] == expected[i])
        ++i;
    // Six words from each side, starting at the mismatch, give enough context to find the spot in
    // both texts.
    ADD_FAILURE() << file.toStdString() << ": words differ at " << i << ": ours \""
                  << ours.mid(i, 6).join(' ').toStdString() << "\" expected \""
                  << expected.mid(i, 6).join(' ').toStdString() << "\"";
}

} // namespace bw::test
