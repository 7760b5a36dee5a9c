// The outline model: pre-order indexing, levels, neighbours, moving and removing
// subtrees, and the view model that follows it.
#include "core/document/outline.h"
#include "core/document/outline_item_model.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace bw {
namespace {

// A
//   B
//     C
//   D
// E
struct Fixture
{
    Outline outline;
    Entry *a = outline.appendEntry(nullptr, QStringLiteral("A"));
    Entry *b = outline.appendEntry(a, QStringLiteral("B"));
    Entry *c = outline.appendEntry(b, QStringLiteral("C"));
    Entry *d = outline.appendEntry(a, QStringLiteral("D"));
    Entry *e = outline.appendEntry(nullptr, QStringLiteral("E"));
};

QString titles(const Outline &outline)
{
    QString text;
    for (int i = 0; i < outline.count(); ++i) {
        const Entry *entry = outline.entryAt(i);
        text += QString(outline.levelOf(entry), QLatin1Char('.')) + entry->title() + ' ';
    }
    return text.trimmed();
}

TEST(Outline, IndexesLevelsAndNeighboursFollowPreOrder)
{
    Fixture f;
    EXPECT_EQ(f.outline.count(), 5);
    EXPECT_EQ(titles(f.outline), QStringLiteral("A .B ..C .D E"));
    const std::vector<Entry *> order{f.a, f.b, f.c, f.d, f.e};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.outline.entryAt(i), order[size_t(i)]);
        EXPECT_EQ(f.outline.indexOf(order[size_t(i)]), i);
    }
    EXPECT_EQ(f.outline.entryAt(5), nullptr);
    EXPECT_EQ(f.outline.entryAt(-1), nullptr);
    EXPECT_EQ(f.outline.next(f.c), f.d);
    EXPECT_EQ(f.outline.previous(f.d), f.c);
    EXPECT_EQ(f.outline.previous(f.a), nullptr);
    EXPECT_EQ(f.outline.next(f.e), nullptr);
    EXPECT_EQ(f.outline.subtreeSize(f.a), 4);
    EXPECT_TRUE(f.outline.isAncestorOf(f.a, f.c));
    EXPECT_FALSE(f.outline.isAncestorOf(f.c, f.a));
    EXPECT_EQ(f.d->row(), 1);
}

TEST(Outline, RemovingAnEntryRemovesItsDescendantsAndRenumbers)
{
    Fixture f;
    f.outline.removeEntry(f.b);
    EXPECT_EQ(titles(f.outline), QStringLiteral("A .D E"));
    EXPECT_EQ(f.outline.count(), 3);
    EXPECT_EQ(f.d->row(), 0);
    f.outline.removeEntry(f.a);
    EXPECT_EQ(titles(f.outline), QStringLiteral("E"));
    EXPECT_EQ(f.e->row(), 0);
}

TEST(Outline, MovingCarriesTheSubtreeAndRefusesItsOwnDescendants)
{
    Fixture f;
    EXPECT_TRUE(f.outline.moveEntry(f.b, f.e, -1));
    EXPECT_EQ(titles(f.outline), QStringLiteral("A .D E .B ..C"));
    EXPECT_TRUE(f.outline.moveEntry(f.e, nullptr, 0));
    EXPECT_EQ(titles(f.outline), QStringLiteral("E .B ..C A .D"));
    EXPECT_FALSE(f.outline.moveEntry(f.e, f.c, 0));
    EXPECT_FALSE(f.outline.moveEntry(f.e, f.e, 0));
    EXPECT_EQ(titles(f.outline), QStringLiteral("E .B ..C A .D"));
    // Within the same parent the row is counted after the entry is taken out.
    EXPECT_TRUE(f.outline.moveEntry(f.e, nullptr, 1));
    EXPECT_EQ(titles(f.outline), QStringLiteral("A .D E .B ..C"));
    EXPECT_EQ(f.outline.count(), 5);
}

TEST(Outline, EntriesWithTheSameTitleKeepSeparateContent)
{
    Outline outline;
    Entry *first = outline.appendEntry(nullptr, QStringLiteral("Same"));
    Entry *second = outline.appendEntry(nullptr, QStringLiteral("Same"));
    first->setContentText(QStringLiteral("one"));
    second->setContentText(QStringLiteral("two"));
    EXPECT_EQ(first->contentLines(), QStringList{"one"});
    EXPECT_EQ(second->contentLines(), QStringList{"two"});
}

TEST(OutlineItemModel, FollowsEveryKindOfChangeConsistently)
{
    Fixture f;
    OutlineItemModel model(f.outline);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(model.rowCount(), 2);
    const QModelIndex a = model.index(0, 0);
    EXPECT_EQ(model.data(a).toString(), QStringLiteral("A"));
    EXPECT_EQ(model.rowCount(a), 2);
    EXPECT_EQ(model.entryFor(model.index(1, 0, a)), f.d);
    EXPECT_EQ(model.parent(model.indexFor(f.c)), model.indexFor(f.b));

    f.outline.insertEntry(f.a, 1, QStringLiteral("new"));
    f.outline.moveEntry(f.e, f.a, 0);
    f.outline.moveEntry(f.d, f.a, 0);
    f.outline.moveEntry(f.d, f.a, -1);
    f.outline.removeEntry(f.b);
    EXPECT_TRUE(model.setData(model.indexFor(f.e), QStringLiteral("E2")));
    EXPECT_EQ(f.e->title(), QStringLiteral("E2"));
    f.d->setTitle(QStringLiteral("D2"));
    EXPECT_EQ(model.data(model.indexFor(f.d)).toString(), QStringLiteral("D2"));
    EXPECT_EQ(titles(f.outline), QStringLiteral("A .E2 .new .D2"));
    f.outline.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

// The tree lays out and expands past rows that say they never have children without
// asking more; the answer follows the entry as it gains and loses children.
TEST(OutlineItemModel, OnlyEntriesWithoutChildrenSayTheyNeverHaveAny)
{
    Fixture f;
    OutlineItemModel model(f.outline);
    const auto isLeaf = [&](const Entry *entry) {
        return model.flags(model.indexFor(entry)).testFlag(Qt::ItemNeverHasChildren);
    };
    EXPECT_FALSE(isLeaf(f.a));
    EXPECT_FALSE(isLeaf(f.b));
    EXPECT_TRUE(isLeaf(f.c));
    EXPECT_TRUE(isLeaf(f.e));

    Entry *child = f.outline.appendEntry(f.e, QStringLiteral("child of E"));
    EXPECT_FALSE(isLeaf(f.e));
    ASSERT_TRUE(f.outline.moveEntry(child, f.d, 0));
    EXPECT_TRUE(isLeaf(f.e));
    EXPECT_FALSE(isLeaf(f.d));
    f.outline.removeEntry(f.c);
    EXPECT_TRUE(isLeaf(f.b));
}

TEST(OutlineItemModel, DisabledEntriesLoseOnlyTheEnabledFlagUntilTheOutlineIsReset)
{
    Fixture f;
    OutlineItemModel model(f.outline);
    // Whether an entry can have children is another matter (see below).
    const auto shown = [&](const Entry *entry) {
        return model.flags(model.indexFor(entry)) & ~Qt::ItemNeverHasChildren;
    };
    const Qt::ItemFlags normal = shown(f.c);
    ASSERT_TRUE(normal.testFlag(Qt::ItemIsEnabled));

    model.setDisabledEntries({f.b, f.e});
    EXPECT_EQ(shown(f.b), normal & ~Qt::ItemIsEnabled);
    EXPECT_EQ(shown(f.e), normal & ~Qt::ItemIsEnabled);
    // A child of a disabled entry keeps its own state.
    EXPECT_EQ(shown(f.c), normal);

    model.setDisabledEntries({});
    EXPECT_EQ(shown(f.b), normal);

    // The entries of a cleared outline are forgotten, so a later entry that happens to
    // get the same address starts enabled. Only the address is compared here.
    const Entry *gone = f.a;
    model.setDisabledEntries({gone});
    f.outline.clear();
    EXPECT_FALSE(model.isEntryDisabled(gone));
}

} // namespace
} // namespace bw
