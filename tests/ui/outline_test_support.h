#pragma once

#include "ui/app/app_form.h"
#include "core/document/outline.h"
#include "core/document/outline_item_model.h"

#include <QString>
#include <QTreeView>

namespace bw::test {

// Builds an outline from a compact picture: "A(A1,A2),B,C" is A with children A1 and
// A2, then B and C at the top level. Titles may not contain ( ) or commas.
inline void buildOutline(Outline &outline, const QString &picture)
{
    Entry *parent = nullptr;
    Entry *last = nullptr;
    QString title;
    auto flush = [&] {
        if (!title.isEmpty())
            last = outline.appendEntry(parent, title);
        title.clear();
    };
    for (const QChar c : picture) {
        if (c == QLatin1Char('(')) {
            flush();
            parent = last;
        } else if (c == QLatin1Char(')')) {
            flush();
            last = parent;
            parent = parent->parent();
        } else if (c == QLatin1Char(',')) {
            flush();
        } else {
            title += c;
        }
    }
    flush();
}

// The outline drawn the same way.
inline QString drawOutline(const Outline &outline, const Entry *parent = nullptr)
{
    QStringList parts;
    for (int row = 0; row < outline.childCount(parent); ++row) {
        const Entry *entry = outline.childAt(parent, row);
        QString part = entry->title();
        if (outline.childCount(entry) > 0)
            part += QLatin1Char('(') + drawOutline(outline, entry) + QLatin1Char(')');
        parts << part;
    }
    return parts.join(QLatin1Char(','));
}

// The first entry in outline order with this title, or null.
inline Entry *findEntry(const Outline &outline, const QString &title)
{
    for (Entry *entry = outline.entryAt(0); entry; entry = outline.next(entry)) {
        if (entry->title() == title)
            return entry;
    }
    return nullptr;
}

inline QString selectedTitle(const TAppForm &form)
{
    const Entry *entry = form.selectedEntry();
    return entry ? entry->title() : QStringLiteral("<none>");
}

} // namespace bw::test
