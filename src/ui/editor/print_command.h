#pragma once

#include <QObject>

namespace bw {

class TAppForm;

// Entry > "Print..." (Ctrl+P): the print dialog, then the entry shown in the editor
// printed with its page numbers as headers.
class PrintCommand : public QObject
{
    Q_OBJECT
public:
    explicit PrintCommand(TAppForm &form);

    void connectCommands();
    void RVAPrint1Execute();

private:
    TAppForm &form;
};

} // namespace bw
