#pragma once

#include <QObject>

#include <memory>
#include <vector>

namespace bw {

class Entry;
class SearchIndex;
class TAppForm;

// The search box above the outline. A search keeps every entry in the outline, fully
// expanded, greys out those that do not match, selects the first match and counts the
// matches in the status bar. There is no flag besides the box: while it holds text, the
// outline is in search mode.
class SearchMode : public QObject
{
    Q_OBJECT
public:
    explicit SearchMode(TAppForm &form);
    ~SearchMode() override;

    void connectCommands();

    // Enter in the box, or its search button.
    void SearchBox1InvokeSearch();
    // Every change of the box's text; a blank text goes back to normal display, any other
    // text waits for Enter.
    void SearchBox1Change();
    // Ends search mode before a command changes the outline, and on Esc.
    void SearchModeIptal();
    // Every entry enabled, dragging on, the status panel free again.
    void TreeViewNormaleDon();

    // Forgets the plain texts kept from earlier searches.
    void forgetIndexedBodies();

private:
    void showMatches(const std::vector<Entry *> &matches);

    TAppForm &form;
    std::unique_ptr<SearchIndex> index;
};

} // namespace bw
