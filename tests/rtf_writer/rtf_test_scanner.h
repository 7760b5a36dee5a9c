#pragma once

// Looks into written RTF without our reader, so that the writer's tests stand on their
// own: the text a plain reader would see, the pictures' bytes, the colour table, and
// whether the bytes keep the rules every entry's RTF must keep.

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QString>

#include <gtest/gtest.h>

namespace bw::test {

// 7-bit bytes, CR LF line ends only, lines of at most 200 characters, balanced braces,
// "{\rtf1" first and "}" CR LF last, and after every \uN exactly as many \'hh bytes as
// the \uc in force says (never a literal fallback character).
testing::AssertionResult isWellFormedRtf(const QByteArray &rtf);

// The text a simple reader shows: \uN taken, their fallbacks skipped, \'hh decoded in
// `codePage`, \par, \cell, \row and \nestcell as '\n', \tab as '\t', \line as U+2028;
// the header tables, pictures, field instructions and ignorable groups left out, and
// no paragraph after the last \par.
QString visibleText(const QByteArray &rtf, int codePage);

// The bytes of the n-th \pict group's hexadecimal data.
QByteArray pictureBytes(const QByteArray &rtf, int n = 0);

// The entries of \colortbl (entry 0, the default colour, left out).
QList<QRgb> colorTable(const QByteArray &rtf);

} // namespace bw::test
