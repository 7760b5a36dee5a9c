#pragma once

#include <QObject>

class QAction;
class QTextCharFormat;

namespace bw {

class TAppForm;

// The editor toolbar: cut, copy, paste, delete and undo of the focused text field, the three alignments, bold,
// italic, underline, strike out, bullets, numbering, text and background colour and
// insert picture, followed by the font-size and font-name pickers.
class EditingCommands : public QObject
{
    Q_OBJECT
public:
    explicit EditingCommands(TAppForm &form);

    void createCommands();

    // Places the font pickers after the toolbar's last button, or hides them when the
    // toolbar has no room for its buttons on one row.
    void FontComboBoxDuzelt();
    int ScaleDimension(int x) const;

    void toggleList(bool numbered);
    void chooseTextColor();
    void chooseTextBackgroundColor();
    void insertPicture();
    // Inserts a picture file at the caret; false when it is not a picture Qt can read.
    bool insertPictureFile(const QString &path);

private:
    QAction *addToolbarCommand(const QString &name, const QString &hint, const QString &iconName,
                               const QString &shortcut = {});
    void followCharFormat(const QTextCharFormat &format);
    void followAlignment();
    void applyCharFormat(const QTextCharFormat &format);

    TAppForm &form;
};

} // namespace bw
