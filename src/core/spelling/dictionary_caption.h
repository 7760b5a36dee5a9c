#pragma once

#include <QString>

namespace bw {

// A readable caption for a dictionary's language tag, in English, for the Dictionary
// menu: "en_US" is "English (United States)", "fr" is "French". A tag Qt does not
// know stays as it is, so every dictionary still has a caption.
QString dictionaryCaption(const QString &languageTag);

} // namespace bw
