#pragma once

#include <QByteArray>

class QTextDocument;

namespace bw::docx {

// docProps/core.xml: the document's title when it has one. Dates are left out on
// purpose: they would make two writes of the same document differ.
QByteArray corePropertiesXml(const QTextDocument &document);

// docProps/app.xml: the program that wrote the file.
QByteArray appPropertiesXml();

} // namespace bw::docx
