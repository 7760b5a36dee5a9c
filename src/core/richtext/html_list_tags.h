#pragma once

#include <QString>

namespace bw {

// Qt's HTML export keeps one account of the open lists for the whole page, table cells
// or not: it can close, inside a cell, a list it opened before the table, and leave
// one open that it opened in a cell. A page has to close in each cell what the cell
// opened. This balances the list tags (<ol>, <ul>, <li>) of a page Qt wrote, cell by
// cell: what a cell leaves open is closed at its end, a closing tag with nothing of
// its kind open in the cell goes, and what is open at the end of the body is closed
// there. Other markup and the text stay as they are.
void balanceListTagsInCells(QString &html);

} // namespace bw
