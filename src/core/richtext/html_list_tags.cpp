#include "core/richtext/html_list_tags.h"

#include <vector>

namespace bw {
namespace {

// The tags that matter here, as a page of Qt's names them: lower case.
enum class Tag
{
    Other,
    Cell,
    List,
    Item,
    Body,
};

struct TagToken
{
    Tag tag = Tag::Other;
    bool closing = false;
    QString closer; // for an opening list tag: the tag that closes it
};

TagToken readTag(QStringView tag)
{
    TagToken token;
    qsizetype at = 1;
    if (at < tag.size() && tag[at] == u'/') {
        token.closing = true;
        ++at;
    }
    qsizetype end = at;
    while (end < tag.size() && tag[end].isLetterOrNumber())
        ++end;
    const QStringView name = tag.mid(at, end - at);
    if (name == u"td" || name == u"th")
        token.tag = Tag::Cell;
    else if (name == u"ol" || name == u"ul")
        token.tag = Tag::List;
    else if (name == u"li")
        token.tag = Tag::Item;
    else if (name == u"body")
        token.tag = Tag::Body;
    if (!token.closing && (token.tag == Tag::List || token.tag == Tag::Item))
        token.closer = QStringLiteral("</%1>").arg(name);
    return token;
}

// Where the tag that starts at `open` ends (past its '>'). Quoted attribute values may
// hold a '>'; the text between tags holds no '<', which Qt writes as "&lt;".
qsizetype tagEnd(const QString &html, qsizetype open)
{
    bool quoted = false;
    for (qsizetype i = open + 1; i < html.size(); ++i) {
        if (html[i] == u'"')
            quoted = !quoted;
        else if (html[i] == u'>' && !quoted)
            return i + 1;
    }
    return html.size();
}

class ListTagBalancer
{
public:
    void take(QStringView text, const TagToken &token)
    {
        switch (token.tag) {
        case Tag::Other:
            break;
        case Tag::Cell:
            if (token.closing)
                closeCell();
            else
                m_open.push_back({Tag::Cell, {}});
            break;
        case Tag::List:
        case Tag::Item:
            if (!token.closing) {
                m_open.push_back({token.tag, token.closer});
            } else if (!closeInCell(token.tag, text)) {
                return; // nothing of its kind to close in this cell
            }
            break;
        case Tag::Body:
            if (token.closing)
                closeDownTo(innermostCell() + 1);
            break;
        }
        m_out += text;
    }

    void takeText(QStringView text) { m_out += text; }
    QString take() { return std::move(m_out); }

private:
    struct Open
    {
        Tag tag;
        QString closer;
    };

    qsizetype innermostCell() const
    {
        for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i)
            if (m_open[size_t(i)].tag == Tag::Cell)
                return i;
        return -1;
    }

    void closeDownTo(qsizetype size)
    {
        while (qsizetype(m_open.size()) > size) {
            m_out += m_open.back().closer;
            m_open.pop_back();
        }
    }

    void closeCell()
    {
        const qsizetype cell = innermostCell();
        if (cell < 0)
            return;
        closeDownTo(cell + 1);
        m_open.pop_back();
    }

    // Closes the innermost open tag of the kind in this cell, and what is open inside it.
    bool closeInCell(Tag tag, QStringView closer)
    {
        for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
            const Open &open = m_open[size_t(i)];
            if (open.tag == Tag::Cell)
                return false;
            if (open.tag == tag && open.closer == closer) {
                closeDownTo(i + 1);
                m_open.pop_back();
                return true;
            }
        }
        return false;
    }

    std::vector<Open> m_open;
    QString m_out;
};

} // namespace

void balanceListTagsInCells(QString &html)
{
    ListTagBalancer balancer;
    qsizetype from = 0;
    while (from < html.size()) {
        const qsizetype open = html.indexOf(u'<', from);
        if (open < 0) {
            balancer.takeText(QStringView(html).mid(from));
            break;
        }
        balancer.takeText(QStringView(html).mid(from, open - from));
        const qsizetype end = tagEnd(html, open);
        const QStringView tag = QStringView(html).mid(open, end - open);
        balancer.take(tag, readTag(tag));
        from = end;
    }
    html = balancer.take();
}

} // namespace bw
