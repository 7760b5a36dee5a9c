#pragma once

#include <QObject>

namespace bw {

class TAppForm;

// Entry > "Date and Time" (F5): the current date and time typed at the editor's caret.
class DateAndTimeCommand : public QObject
{
    Q_OBJECT
public:
    explicit DateAndTimeCommand(TAppForm &form);

    void connectCommand();
    // Inserts the short date, a space and the long time in the user's formats at the
    // caret, replacing the selection, as one edit step. Only while the editor has the
    // focus and shows an entry; otherwise the key is ignored.
    void DateandTime1Click();

private:
    TAppForm &form;
};

} // namespace bw
