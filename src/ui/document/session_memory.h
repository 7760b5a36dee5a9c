#pragma once

#include <QObject>
#include <QString>

namespace bw {

class TAppForm;

// Which document opens at start (the command line, the last one, or the default
// document, created on the first run), the entry selected again, and the session keys
// stored on closing. Dropped files open through here too.
class SessionMemory : public QObject
{
    Q_OBJECT
public:
    explicit SessionMemory(TAppForm &form);

    void TimerParamTimer();
    void TreeViewHatirla(int lastTreeIndex, const QString &lastTreeText);
    void FormClose();
    // Opens the last of the dropped paths, each cut to 255 characters.
    void openDroppedFiles(const QStringList &paths);

private:
    void createDefaultDocument(const QString &path);

    TAppForm &form;
};

} // namespace bw
