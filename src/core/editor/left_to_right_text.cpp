#include "core/editor/left_to_right_text.h"

#include <QObject>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace bw {
namespace {

// Every character below U+0590 (Hebrew's first) reads left to right or is neutral.
constexpr char16_t firstRightToLeftCodeUnit = 0x0590;

bool startsRightToLeft(char32_t codePoint)
{
    switch (QChar::direction(codePoint)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
        return true;
    default:
        return false;
    }
}

void setDirection(QTextDocument &document, Qt::LayoutDirection direction)
{
    QTextOption option = document.defaultTextOption();
    if (option.textDirection() == direction)
        return;
    option.setTextDirection(direction);
    document.setDefaultTextOption(option);
}

// Watches what is typed or pasted into a document that was told it reads left to right,
// and gives each paragraph its own direction back once right-to-left text arrives.
class RightToLeftWatch : public QObject
{
public:
    static constexpr QLatin1StringView name{"RightToLeftWatch"};

    explicit RightToLeftWatch(QTextDocument &document) : QObject(&document), document(document)
    {
        setObjectName(name);
        connect(&document, &QTextDocument::contentsChange, this, &RightToLeftWatch::contentsChange);
    }

private:
    void contentsChange(int from, int, int added)
    {
        if (added <= 0)
            return;
        // The last position is the document's closing paragraph mark, never text.
        const int end = std::min(from + added, document.characterCount() - 1);
        if (end <= from)
            return;
        QTextCursor inserted(&document);
        inserted.setPosition(from);
        inserted.setPosition(end, QTextCursor::KeepAnchor);
        if (!holdsRightToLeftText(inserted.selectedText()))
            return;
        disconnect(&document, nullptr, this, nullptr);
        setDirection(document, Qt::LayoutDirectionAuto);
        // Gone from the document's children at once, so that telling it again starts
        // a new watch; freed once this signal is over.
        setParent(nullptr);
        deleteLater();
    }

    QTextDocument &document;
};

} // namespace

bool holdsRightToLeftText(QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text[i];
        if (unit.unicode() < firstRightToLeftCodeUnit)
            continue;
        char32_t codePoint = unit.unicode();
        if (unit.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(unit, text[++i]);
        if (startsRightToLeft(codePoint))
            return true;
    }
    return false;
}

void readLeftToRightUntilRightToLeftText(QTextDocument &document)
{
    if (holdsRightToLeftText(document.toRawText())) {
        setDirection(document, Qt::LayoutDirectionAuto);
        return;
    }
    setDirection(document, Qt::LeftToRight);
    // Found by name: without a meta-object of its own, any child would pass for it.
    if (!document.findChild<QObject *>(RightToLeftWatch::name, Qt::FindDirectChildrenOnly))
        new RightToLeftWatch(document); // the document's child
}

} // namespace bw
