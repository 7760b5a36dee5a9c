#pragma once

#include <QObject>

namespace bw {

class Entry;
class Outline;
class OutlineCommands;
class TAppForm;
struct MoveResult;

// Move to Top, Move One Up, Move One Down, Move to Bottom, Outdent and Indent: the
// selected entry moves with its subtree and stays selected, and the editor keeps
// showing it, since the entry itself is what moves.
class RearrangeCommands : public QObject
{
    Q_OBJECT
public:
    RearrangeCommands(TAppForm &form, OutlineCommands &commands);

    void connectCommands();

    void MovetoTop1Click();
    void MoveUp1Click();
    void MoveDown1Click();
    void MovetoBottom1Click();
    void Outdent1Click();
    void Indent1Click();

    // Shows the outcome of a move: the new parent expanded, the document modified when
    // the command counts as a change.
    static void showMove(TAppForm &form, const MoveResult &result);

private:
    using Move = MoveResult (*)(Outline &, Entry *);
    // The four moves that need no more than a selected entry and say nothing without one.
    void runQuietMove(Move move);
    // Indent and Outdent, which insist on a selection and return the focus to the outline.
    void runLevelChange(Move move);

    TAppForm &form;
    OutlineCommands &commands;
};

} // namespace bw
