/*
 * Search mode for the outline: the search box runs a search through a SearchIndex, greys out every
 * entry that does not match and selects the first match. Clearing or blanking the box brings the
 * outline back. Dragging is off while matches are shown; TreeViewNormaleDon clears the disabled
 * set, turns dragging on again and empties status panel 3. The index is cleared whenever the
 * outline model resets.
 */
#include "ui/outline/search_mode.h"

#include "ui/app/app_form.h"
#include "core/document/outline_item_model.h"
#include "core/outline/search_index.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTreeView>

#include <unordered_set>

namespace bw {

SearchMode::SearchMode(TAppForm &owner)
    : QObject(&owner), form(owner), index(std::make_unique<SearchIndex>())
{
}

SearchMode::~SearchMode() = default;

void SearchMode::connectCommands()
{
    QLineEdit *box = form.SearchBox1;
    QAction *searchButton = box->addAction(
        box->style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    searchButton->setObjectName(QStringLiteral("SearchButton1"));
    searchButton->setToolTip(QStringLiteral("Search"));
    connect(searchButton, &QAction::triggered, this, &SearchMode::SearchBox1InvokeSearch);
    connect(box, &QLineEdit::returnPressed, this, &SearchMode::SearchBox1InvokeSearch);
    connect(box, &QLineEdit::textChanged, this, &SearchMode::SearchBox1Change);
    // The index keeps plain texts per entry; another document brings other entries.
    connect(form.outlineModel, &QAbstractItemModel::modelReset, this,
            &SearchMode::forgetIndexedBodies);
}

void SearchMode::SearchBox1InvokeSearch()
{
    // The text is searched whole: a text of spaces submitted with Enter looks for spaces.
    const QString text = form.SearchBox1->text();
    const SearchResult result = index->search(form.outline, text);
    // An empty text dims nothing, and when nothing matches, the normal view is restored below.
    if (!text.isEmpty()) {
        form.TreeView1->setDragEnabled(false);
        showMatches(result.matches);
    }
    if (Entry *first = result.firstMatch()) {
        // Everything is expanded so the first match is visible. After it is selected, the focus
        // goes back to the box, whose text is then selected for the next search.
        form.TreeView1->expandAll();
        form.TreeView1->setFocus();
        form.selectEntry(first);
        form.SearchBox1->setFocus();
    }
    form.SearchBox1->selectAll();
    if (result.count() == 0)
        TreeViewNormaleDon();
    form.setStatusText(3, result.statusText());
    QApplication::beep();
}

void SearchMode::showMatches(const std::vector<Entry *> &matches)
{
    // The matches come in outline order, so one walk beside them finds the others
    // without looking every entry up in a set.
    std::unordered_set<const Entry *> others;
    // With matches B and D in an outline A, B, C, D, the walk steps past B and D and collects A
    // and C; a match out of outline order would be counted among the others.
    auto nextMatch = matches.begin();
    for (Entry *entry = form.outline.entryAt(0); entry; entry = form.outline.next(entry)) {
        if (nextMatch != matches.end() && *nextMatch == entry)
            ++nextMatch;
        else
            others.insert(entry);
    }
    form.outlineModel->setDisabledEntries(std::move(others));
    form.TreeView1->viewport()->update();
}

void SearchMode::SearchBox1Change()
{
    if (isBlankSearchText(form.SearchBox1->text()))
        TreeViewNormaleDon();
}

void SearchMode::SearchModeIptal()
{
    if (form.SearchBox1->text().isEmpty())
        return;
    form.SearchBox1->clear();
    TreeViewNormaleDon();
}

void SearchMode::TreeViewNormaleDon()
{
    form.outlineModel->setDisabledEntries({});
    form.TreeView1->viewport()->update();
    form.TreeView1->setDragEnabled(true);
    form.setStatusText(3, QString());
}

void SearchMode::forgetIndexedBodies()
{
    index->clear();
}

} // namespace bw
