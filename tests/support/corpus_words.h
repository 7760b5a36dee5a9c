#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bw::test {

// The corpus's expected texts and our documents compare as words in order, list markers
// aside: bullets, "1.", "a.", and the dash pandoc uses for a second-level bullet.
QStringList corpusWords(const QString &text);

// A UTF-8 text fixture, without the byte-order mark some writers put first.
QString utf8Text(QByteArray bytes);

// One failure naming the first word that differs and the few after it on both sides:
// whole lists of words bury it.
void expectSameWords(const QString &file, const QStringList &ours, const QStringList &expected);

} // namespace bw::test
