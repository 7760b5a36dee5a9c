#include "core/links/link_text.h"

#include <QList>
#include <QLocale>

#include <algorithm>
#include <array>

namespace bw::links {
namespace {

bool isHardDelimiter(QChar ch)
{
    switch (ch.unicode()) {
    case 0x0022: case 0x0027: case 0x002C: case 0x003B: case 0x003C: case 0x003E:
    case 0x005B: case 0x00AB: case 0x00BB: case 0x2018: case 0x2019: case 0x201C:
    case 0x201D: case 0x201E:
        return true;
    default:
        return false;
    }
}

constexpr std::array<QStringView, 11> kUrlPrefixes = {
    u"http://", u"ftp://", u"file://", u"gopher://", u"mailto:", u"https://",
    u"news:",   u"telnet:", u"wais:",  u"www.",      u"ftp."};

// Long enough to hold the longest prefix after lower-casing.
constexpr int kPrefixWindow = 16;

} // namespace

bool IsLinkDelimiter(QChar ch, bool openBrackets, bool closeBrackets, bool dotAndColon)
{
    if (isHardDelimiter(ch))
        return true;
    switch (ch.unicode()) {
    case u'(': case u'{':
        return openBrackets;
    case u')': case u']':
        return closeBrackets;
    case u'.': case u':':
        return dotAndColon;
    default:
        return false;
    }
}

int FindTokenEnd(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u' ' || isHardDelimiter(text[i]))
            return int(i) + 1;
    }
    return 0;
}

namespace {

// The start of `text` lower-cased into `lower` without the locale when that gives the
// same: ASCII without "I", which is the one ASCII letter some languages (Turkish)
// lower-case to something else. False when the locale must do it.
bool asciiLowerStart(QStringView text, std::array<char16_t, kPrefixWindow> &lower, qsizetype &size)
{
    size = std::min<qsizetype>(text.size(), kPrefixWindow);
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t ch = text[i].unicode();
        if (ch >= 0x80 || ch == u'I')
            return false;
        lower[i] = (ch >= u'A' && ch <= u'Z') ? char16_t(ch + 32) : ch;
    }
    return true;
}

// Whether `lowered` starts with `prefix`; both short, so a plain loop beats a call.
bool startsWithPrefix(QStringView lowered, QStringView prefix)
{
    if (lowered.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (lowered[i] != prefix[i])
            return false;
    }
    return true;
}

// Whether `ch` can begin a prefix. Every prefix begins with one of these ASCII letters,
// and no character outside ASCII lower-cases to one of them, so a word that begins with
// anything else is no address whatever the locale.
bool mayStartPrefix(QChar ch)
{
    switch (ch.unicode() | 0x20) {
    case u'f': case u'g': case u'h': case u'm': case u'n': case u't': case u'w':
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsUrlText(QStringView text)
{
    // Most words with a dot in them are the last of a sentence: one look at their
    // first letter passes over them.
    if (text.isEmpty() || !mayStartPrefix(text.front()))
        return false;
    // Only the start is compared, so only the start is lower-cased: a long word costs
    // no more than a short one. Asking the locale costs far more than the rest of the
    // scan, so it is asked only when plain ASCII folding could differ from it.
    std::array<char16_t, kPrefixWindow> buffer{};
    qsizetype size = 0;
    QString localeLowered;
    QStringView start;
    if (asciiLowerStart(text, buffer, size)) {
        start = QStringView(buffer.data(), size);
    } else {
        localeLowered = QLocale().toLower(text.left(kPrefixWindow).toString());
        start = localeLowered;
    }
    for (const QStringView prefix : kUrlPrefixes) {
        if (text.size() > prefix.size() && startsWithPrefix(start, prefix))
            return true;
    }
    return false;
}

bool IsEmailText(QStringView text)
{
    const qsizetype at = text.indexOf(u'@');
    return at >= 0 && text.indexOf(u'.', at + 1) >= 0;
}

bool endsInTrailingPunctuation(QStringView token, bool hardDelimiters)
{
    if (token.isEmpty())
        return false;
    const QChar last = token.back();
    switch (last.unicode()) {
    case u'(': case u'{': case u'.': case u':':
        return true;
    case u')':
        return !token.contains(u'(');
    case u'}':
        return !token.contains(u'{');
    case u']':
        return !token.contains(u'[');
    default:
        return hardDelimiters && isHardDelimiter(last);
    }
}

QString linkTagFor(QStringView text)
{
    if (!IsUrlText(text) && IsEmailText(text))
        return QStringLiteral("mailto:") + text.toString();
    return text.toString();
}

bool isDerivedLinkTag(QStringView tag, QStringView text)
{
    if (tag == text)
        return true;
    constexpr QStringView mailto = u"mailto:";
    return tag.size() == mailto.size() + text.size() && tag.startsWith(mailto)
        && tag.mid(mailto.size()) == text;
}

QUrl urlForLinkTag(const QString &tag)
{
    return QUrl::fromUserInput(tag);
}

QList<FoundLink> findLinks(QStringView text)
{
    // A candidate runs between two spaces or hard delimiters, less the brackets and
    // delimiters it starts with and one punctuation mark it may end with; one without a
    // "." is never an address. So the scan goes from dot to dot, looking only at the
    // candidates around them, and passes over the rest of the text unread.
    // Tabs, line breaks and pictures end a candidate too: an address never runs across
    // them.
    const auto endsCandidate = [](QChar ch) { return ch == u' ' || isHardDelimiter(ch) || breaksTextRun(ch); };
    QList<FoundLink> found;
    const qsizetype size = text.size();
    qsizetype from = 0;
    for (qsizetype dot = text.indexOf(u'.'); dot >= 0; dot = text.indexOf(u'.', from)) {
        qsizetype start = dot;
        while (start > from && !endsCandidate(text[start - 1]))
            --start;
        qsizetype end = dot + 1;
        while (end < size && !endsCandidate(text[end]))
            ++end;
        from = end;
        while (start < end && IsLinkDelimiter(text[start], true, true, false))
            ++start;
        QStringView token = text.mid(start, end - start);
        if (endsInTrailingPunctuation(token))
            token.chop(1);
        if (token.contains(u'.') && (IsUrlText(token) || IsEmailText(token)))
            found.append({int(start), int(token.size())});
    }
    return found;
}

} // namespace bw::links
