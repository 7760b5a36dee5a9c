#pragma once

#include <QObject>

class QCloseEvent;

namespace bw {

class TAppForm;

// The three guards that keep the document and its file in step: the periodic
// auto-save, the question (or automatic save) on closing, and the watch on the file.
class DocumentGuards : public QObject
{
    Q_OBJECT
public:
    explicit DocumentGuards(TAppForm &form);

    void connectCommands();

    void TimerAutoSaveTimer();
    void TimerFileMonitorTimer();
    // Whether the window may close now.
    bool FormCloseQuery();

    // True while a streak of failed automatic saves has been reported and not yet
    // ended by a successful save.
    bool autoSaveFailureReported() const { return failureReported; }

private:
    void AutoSave1Click();
    bool askToReload();

    TAppForm &form;
    bool failureReported = false;
};

} // namespace bw
