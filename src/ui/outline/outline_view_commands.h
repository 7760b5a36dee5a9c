#pragma once

#include <QObject>

namespace bw {

class TAppForm;

// Sort Alphabetically, Expand and Collapse. They reorder or show entries only: the
// selected entry stays selected, search mode stays on and the document is not marked
// modified (the next save still writes the new order).
class OutlineViewCommands : public QObject
{
    Q_OBJECT
public:
    explicit OutlineViewCommands(TAppForm &form);

    void connectCommands();

    void Sortthislevel1Click();
    void Sortthislevelandbelow1Click();
    void Sortthetoplevel1Click();
    void Sortalllevels1Click();

    void ExpandThisLevel1Click();
    void ExpandThisLevelandBelow1Click();
    void ExpandAll1Click();
    void CollapseThisLevel1Click();
    void CollapseThisLevelandBelow1Click();
    void CollapseAll1Click();

private:
    void scrollToTopLeft();
    void markModifiedIf(bool orderChanged);

    TAppForm &form;
};

} // namespace bw
