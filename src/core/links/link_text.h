#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

// What counts as a web or e-mail address in an entry's text, and where a candidate
// word ends. Pure text rules: the routines that turn addresses into links over a
// document build on them.
namespace bw::links {

// The characters that end an address. Quotation marks, comma, semicolon, angle
// brackets and "[" always do; "(" and "{" with `openBrackets`, ")" and "]" with
// `closeBrackets`, "." and ":" with `dotAndColon`. The space is left to the callers.
bool IsLinkDelimiter(QChar ch, bool openBrackets, bool closeBrackets, bool dotAndColon);

// The 1-based position of the first space or always-ending delimiter in `text`, or 0
// when there is none.
int FindTokenEnd(QStringView text);

// Starts (ignoring case in the user's language) with a web, mail, news or file prefix
// ("http://", "www.", "ftp.", "mailto:", ...) and has more after it.
bool IsUrlText(QStringView text);
// Has an "@" with a "." somewhere after the first one.
bool IsEmailText(QStringView text);

// Whether an address candidate's last character is punctuation around it rather than
// part of it: "(", "{", "." or ":", or a closing bracket the candidate never opened.
// With `hardDelimiters` the always-ending delimiters count too (a word typed before
// the caret may end in one).
bool endsInTrailingPunctuation(QStringView token, bool hardDelimiters = false);

// The target a link made from `text` gets: the text itself, or "mailto:" and the text
// for an e-mail address without a prefix.
QString linkTagFor(QStringView text);

// A link's target was made from its own text (as linkTagFor makes it), so renewing the
// links of the text may take the link away and make it again.
bool isDerivedLinkTag(QStringView tag, QStringView text);

// The address the desktop opens for a link's target: "www.example.com" and
// "ftp.example.com" name no scheme of their own and get the one they imply.
QUrl urlForLinkTag(const QString &tag);

// Characters that stand for something other than text inside a fragment (tabs, line
// breaks, pictures): each of them ends a text run.
inline bool breaksTextRun(QChar ch)
{
    return ch == u'\t' || ch == QChar::LineSeparator || ch == QChar::ObjectReplacementCharacter;
}

// One address found in a run of text: its start and length within the run.
struct FoundLink
{
    int start = 0;
    int length = 0;
};

// The addresses in one run of text of a single format, as the document is scanned when
// an entry is shown: each candidate needs a "." and passes IsUrlText or IsEmailText;
// brackets and punctuation around it stay outside.
QList<FoundLink> findLinks(QStringView text);

} // namespace bw::links
