/*
 * Builds the editor toolbar's commands and keeps their checks and pickers in step with the text at
 * the caret. createCommands adds every command to the toolbar and to the note panel. It wires the
 * edit commands to a FocusedTextCommands and makes the alignment, style, list, colour and picture
 * commands act on RichEdit1. Character formatting goes through applyCharFormat, which merges into
 * the current format and gives the editor the focus back. The editor's signals drive the reverse
 * path, followCharFormat and followAlignment. FontComboBoxDuzelt reads the laid-out positions of
 * the toolbar's buttons to place the font pickers after the last one.
 */
#include "ui/editor/editing_commands.h"

#include "ui/app/app_form.h"
#include "ui/editor/focused_text_commands.h"
#include "ui/editor/toolbar_icons.h"
#include "core/app/user_prompts.h"
#include "core/richtext/rich_text_properties.h"

#include <QAction>
#include <QActionGroup>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QImageReader>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>

#include <cmath>

namespace bw {
namespace {

richtext::PictureType pictureTypeOf(const QByteArray &format)
{
    // Only "jpeg" and "jpg" count as JPEG; every other format, such as bmp or gif, is marked PNG
    // and is re-encoded by insertPictureFile.
    return format == "jpeg" || format == "jpg" ? richtext::PictureType::Jpeg
                                               : richtext::PictureType::Png;
}

} // namespace

EditingCommands::EditingCommands(TAppForm &owner) : QObject(&owner), form(owner) {}

// Unlike the menu commands, toolbar commands do not commit a title being typed in place
// in the outline first: that would close the title field before Cut, Copy, Paste, Delete
// or Undo could reach it.
QAction *EditingCommands::addToolbarCommand(const QString &name, const QString &hint,
                                            const QString &iconName, const QString &shortcut)
{
    auto *command = new QAction(toolbarIcon(iconName), hint, &form);
    // The object name is what form.action finds the command by later, as with actBold in
    // followCharFormat.
    command->setObjectName(name);
    command->setToolTip(hint);
    if (!shortcut.isEmpty()) {
        command->setShortcut(QKeySequence(shortcut));
        // The editor's shortcuts act while the editor has the focus.
        command->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    form.ActionToolBar2->addAction(command);
    // Adding the command to PanelNote as well is what lets its widget-with-children shortcut fire
    // while the focus is inside the note panel.
    form.PanelNote->addAction(command);
    return command;
}

void EditingCommands::createCommands()
{
    QTextEdit *editor = form.RichEdit1;
    // Connects a command's triggered signal to a slot or lambda, with this as the context object.
    auto on = [this](QAction *command, auto slot) { connect(command, &QAction::triggered, this, slot); };

    FocusedTextCommands::Commands edits;
    edits.cut = addToolbarCommand(QStringLiteral("EditCut1"), QStringLiteral("Cut"),
                                  QStringLiteral("edit-cut"), QStringLiteral("Ctrl+X"));
    edits.copy = addToolbarCommand(QStringLiteral("EditCopy1"), QStringLiteral("Copy"),
                                   QStringLiteral("edit-copy"), QStringLiteral("Ctrl+C"));
    edits.paste = addToolbarCommand(QStringLiteral("EditPaste1"), QStringLiteral("Paste"),
                                    QStringLiteral("edit-paste"), QStringLiteral("Ctrl+V"));
    edits.remove = addToolbarCommand(QStringLiteral("EditDelete1"), QStringLiteral("Delete"),
                                     QStringLiteral("edit-delete"));
    edits.undo = addToolbarCommand(QStringLiteral("EditUndo1"), QStringLiteral("Undo"),
                                   QStringLiteral("edit-undo"), QStringLiteral("Ctrl+Z"));
    // The five commands are handed over together with their handlers; Delete has no shortcut.
    auto *focused = new FocusedTextCommands(form, edits, this);
    on(edits.cut, [focused] { focused->cut(); });
    on(edits.copy, [focused] { focused->copy(); });
    on(edits.paste, [focused] { focused->paste(); });
    on(edits.remove, [focused] { focused->deleteSelection(); });
    on(edits.undo, [focused] { focused->undo(); });

    // A QActionGroup is exclusive by default, so checking one alignment unchecks the other two.
    auto *alignments = new QActionGroup(this);
    // Left and right add AlignAbsolute so they are not mirrored in right-to-left text; centre
    // needs no such flag.
    const std::tuple<const char *, const char *, const char *, Qt::Alignment> aligns[] = {
        {"actAlignLeft", "Align Left", "format-justify-left", Qt::AlignLeft | Qt::AlignAbsolute},
        {"actAlignCenter", "Align Center", "format-justify-center", Qt::AlignHCenter},
        {"actAlignRight", "Align Right", "format-justify-right", Qt::AlignRight | Qt::AlignAbsolute}};
    for (const auto &[name, hint, iconName, alignment] : aligns) {
        QAction *command = addToolbarCommand(QString::fromLatin1(name), QString::fromLatin1(hint),
                                             QString::fromLatin1(iconName));
        command->setCheckable(true);
        alignments->addAction(command);
        // The binding is copied into a plain variable so that the lambda can capture it by value.
        const Qt::Alignment align = alignment;
        on(command, [editor, align] { editor->setAlignment(align); });
    }

    const std::tuple<const char *, const char *, const char *, const char *> styles[] = {
        {"actBold", "Bold", "format-text-bold", "Ctrl+B"},
        {"actItalic", "Italic", "format-text-italic", "Ctrl+I"},
        {"actUnderline", "Underline", "format-text-underline", "Ctrl+U"},
        {"actStrikeOut", "Strike out", "format-text-strikethrough", ""}};
    for (const auto &[name, hint, iconName, keys] : styles) {
        QAction *command = addToolbarCommand(QString::fromLatin1(name), QString::fromLatin1(hint),
                                             QString::fromLatin1(iconName), QString::fromLatin1(keys));
        command->setCheckable(true);
        const QString which = QString::fromLatin1(name);
        // The checked state after the click decides on or off. Only that one property is set, so
        // the merge leaves the rest of the format alone. Example: checking Underline merges
        // underline on and nothing else.
        on(command, [this, which](bool checked) {
            QTextCharFormat format;
            if (which == QLatin1String("actBold"))
                format.setFontWeight(checked ? QFont::Bold : QFont::Normal);
            else if (which == QLatin1String("actItalic"))
                format.setFontItalic(checked);
            else if (which == QLatin1String("actUnderline"))
                format.setFontUnderline(checked);
            else
                format.setFontStrikeOut(checked);
            applyCharFormat(format);
        });
    }

    on(addToolbarCommand(QStringLiteral("actBullets"), QStringLiteral("Bullets"), QStringLiteral("format-list-unordered")),
       [this] { toggleList(false); });
    on(addToolbarCommand(QStringLiteral("actNumbering"), QStringLiteral("Numbering"), QStringLiteral("format-list-ordered")),
       [this] { toggleList(true); });
    on(addToolbarCommand(QStringLiteral("actTextColor"), QStringLiteral("Text Color"), QStringLiteral("format-text-color")),
       [this] { chooseTextColor(); });
    on(addToolbarCommand(QStringLiteral("actTextBackColor"), QStringLiteral("Text Background Color"), QStringLiteral("format-fill-color")),
       [this] { chooseTextBackgroundColor(); });
    on(addToolbarCommand(QStringLiteral("actInsertPicture"), QStringLiteral("Insert Picture"), QStringLiteral("insert-image")),
       [this] { insertPicture(); });

    // The size list offers the font database's standard sizes; the editor's actual size is shown
    // through the edit text instead, see followCharFormat.
    for (const int size : QFontDatabase::standardSizes())
        form.RVFontSizeComboBox1->addItem(QString::number(size));
    connect(form.RVFontComboBox1, &QFontComboBox::textActivated, this, [this](const QString &family) {
        QTextCharFormat format;
        format.setFontFamilies({family});
        applyCharFormat(format);
    });
    connect(form.RVFontSizeComboBox1, &QComboBox::textActivated, this, [this](const QString &text) {
        bool ok = false;
        const double size = text.toDouble(&ok);
        // Text that is not a number, or a size of zero or less, is ignored. Example: "12" sets 12
        // points, while "abc" leaves the format as it was.
        if (ok && size > 0) {
            QTextCharFormat format;
            format.setFontPointSize(size);
            applyCharFormat(format);
        }
    });
    // These two signals keep the buttons and pickers showing the format at the caret as it moves.
    connect(editor, &QTextEdit::currentCharFormatChanged, this, &EditingCommands::followCharFormat);
    connect(editor, &QTextEdit::cursorPositionChanged, this, &EditingCommands::followAlignment);
}

void EditingCommands::applyCharFormat(const QTextCharFormat &format)
{
    // Only the properties set in the format are merged, so a format that sets just the size keeps
    // the family, weight and colours.
    form.RichEdit1->mergeCurrentCharFormat(format);
    // A toolbar click or picker takes the focus, so it goes back to the editor for typing.
    form.RichEdit1->setFocus();
}

void EditingCommands::followCharFormat(const QTextCharFormat &format)
{
    // The check uses at least Bold, so heavier weights such as Black also check Bold.
    form.action(QStringLiteral("actBold"))->setChecked(format.fontWeight() >= QFont::Bold);
    form.action(QStringLiteral("actItalic"))->setChecked(format.fontItalic());
    form.action(QStringLiteral("actUnderline"))->setChecked(format.fontUnderline());
    form.action(QStringLiteral("actStrikeOut"))->setChecked(format.fontStrikeOut());
    const QFont font = format.font();
    form.RVFontComboBox1->setCurrentFont(font);
    // Setting the edit text instead of an item shows sizes that are not in the list, such as 10.5.
    form.RVFontSizeComboBox1->setEditText(QString::number(font.pointSizeF()));
}

void EditingCommands::followAlignment()
{
    const Qt::Alignment alignment = form.RichEdit1->alignment();
    // Any alignment other than centre or right, such as justified, shows as left.
    if (alignment & Qt::AlignHCenter)
        form.action(QStringLiteral("actAlignCenter"))->setChecked(true);
    else if (alignment & Qt::AlignRight)
        form.action(QStringLiteral("actAlignRight"))->setChecked(true);
    else
        form.action(QStringLiteral("actAlignLeft"))->setChecked(true);
}

void EditingCommands::toggleList(bool numbered)
{
    QTextCursor cursor = form.RichEdit1->textCursor();
    const QTextListFormat::Style style =
        numbered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    // One edit block makes the whole change a single undo step.
    cursor.beginEditBlock();
    // Pressing the button inside a list of the other style falls to the else branch, which builds
    // a new list over the selection. Example: in a bullet list, Numbering gives a numbered list.
    if (QTextList *list = cursor.currentList(); list && list->format().style() == style) {
        // Pressing the button in a list of its own kind takes the paragraphs out of it.
        const QTextBlock first = form.RichEdit1->document()->findBlock(cursor.selectionStart());
        const QTextBlock last = form.RichEdit1->document()->findBlock(cursor.selectionEnd());
        // Walks from the first selected paragraph to the last one inclusive; isValid ends the walk
        // at the end of the document.
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            // A paragraph in the selection may belong to another list or to none, so each one is
            // taken out of its own list.
            if (QTextList *owner = block.textList())
                owner->remove(block);
            QTextBlockFormat plain = block.blockFormat();
            // Clearing the block indent returns the paragraph to the margin after it leaves the
            // list.
            plain.setIndent(0);
            QTextCursor(block).setBlockFormat(plain);
            if (block == last)
                break;
        }
    } else {
        QTextListFormat format;
        format.setStyle(style);
        format.setIndent(1);
        cursor.createList(format);
    }
    cursor.endEditBlock();
    form.RichEdit1->setFocus();
}

void EditingCommands::chooseTextColor()
{
    // A cancelled picker gives no colour, and the text colour stays as it is.
    const auto color = form.prompts.chooseColor(form.RichEdit1->textColor(), QStringLiteral("Text Color"));
    if (color)
        form.RichEdit1->setTextColor(*color);
}

void EditingCommands::chooseTextBackgroundColor()
{
    const auto color = form.prompts.chooseColor(form.RichEdit1->textBackgroundColor(),
                                                QStringLiteral("Text Background Color"));
    if (color)
        form.RichEdit1->setTextBackgroundColor(*color);
}

void EditingCommands::insertPicture()
{
    const QString path = form.prompts.openFileName(
        QStringLiteral("Insert Picture"), QString(),
        QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif);;All files (*)"));
    // An empty path means the dialog was cancelled, so no message is shown.
    if (!path.isEmpty() && !insertPictureFile(path))
        form.prompts.showMessage(QStringLiteral("Cannot read the picture ") + path,
                                 DialogType::Error, QStringLiteral("ERROR"));
}

bool EditingCommands::insertPictureFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The whole file is read into memory, and the reader finds the format from the bytes, not from
    // the file name.
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    // A file Qt cannot decode returns false, and insertPicture then shows the error.
    if (image.isNull())
        return false;
    richtext::Picture picture;
    picture.type = pictureTypeOf(format);
    // PNG and JPEG bytes are kept exactly as read. Example: a .bmp gives the format "bmp", is
    // marked PNG and is re-encoded from the decoded image.
    if (format == "png" || picture.type == richtext::PictureType::Jpeg) {
        picture.data = bytes;
    } else {
        // Other formats are kept as PNG, which every reader of our files understands.
        picture.data = richtext::encodePng(image);
    }
    // The picture is shown at its pixel size.
    picture.displaySize = image.size();
    QTextCursor cursor = form.RichEdit1->textCursor();
    cursor.insertImage(richtext::addPicture(*form.RichEdit1->document(), picture));
    return true;
}

int EditingCommands::ScaleDimension(int x) const
{
    const QScreen *screen = form.screen();
    const double screenDpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // Scales x from the form's logical DPI to the screen's, using 96 when there is no screen.
    // Example: x = 300 with the screen at 144 and the form at 96 gives 450.
    return int(std::lround(x * screenDpi / form.logicalDpiX()));
}

void EditingCommands::FontComboBoxDuzelt()
{
    QToolBar *toolbar = form.ActionToolBar2;
    const QList<QAction *> commands = toolbar->actions();
    if (commands.isEmpty())
        return;
    QWidget *first = toolbar->widgetForAction(commands.first());
    QWidget *last = toolbar->widgetForAction(commands.last());
    QComboBox *sizes = form.RVFontSizeComboBox1;
    QFontComboBox *names = form.RVFontComboBox1;
    // The pickers are centred vertically on the toolbar before the visibility check, so a hidden
    // picker also keeps the right height.
    const int top = toolbar->y() + (toolbar->height() - sizes->height()) / 2;
    sizes->move(sizes->x(), top);
    names->move(names->x(), top);
    // A toolbar too narrow for its buttons moves the last ones out of the row.
    if (!first || !last || !last->isVisible() || last->y() != first->y()) {
        sizes->hide();
        names->hide();
        return;
    }
    // The last button's right edge is mapped into PanelNote's coordinates, and the pickers are
    // placed 10 pixels apart after it.
    const QPoint lastRight = last->mapTo(form.PanelNote, QPoint(last->width(), 0));
    sizes->move(lastRight.x() + 10, top);
    names->move(sizes->x() + sizes->width() + 10, top);
    // The name picker gets the room left up to the toolbar's right content edge, capped at 300
    // scaled pixels. Example: the toolbar at x 0 with 900 wide contents and the picker at 700
    // gives 200, below the cap of 300 at equal DPI.
    names->resize(std::min(toolbar->contentsRect().width() + toolbar->x() - names->x(),
                           ScaleDimension(300)),
                  names->height());
    sizes->show();
    names->show();
    // Raising keeps the pickers drawn above the toolbar they overlap.
    sizes->raise();
    names->raise();
}

} // namespace bw
