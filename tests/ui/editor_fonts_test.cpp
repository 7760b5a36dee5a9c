// The default text font new entries start with, the outline's font, the background
// colour from the settings, and the two font dialogs that store them.
#include "form_fixture.h"

#include "core/document/outline_item_model.h"
#include "ui/editor/editor_options.h"
#include "core/richtext/rtf_reader.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>

namespace bw {
namespace {

using test::FormTest;
using CallKind = ScriptedPrompts::CallKind;

// How a piece of text shows: its character format resolved against the document's
// default font, as the RTF writer resolves it.
struct ShownFormat
{
    QFont font;
    QColor color;
};

class EditorFontsTest : public FormTest
{
protected:
    // An outline with one styled entry and one empty one to stand for a new entry.
    void start(const QByteArray &ini = {})
    {
        if (!ini.isEmpty())
            writeSettings("[Settings]\r\n" + ini);
        Outline outline;
        outline.appendEntry(nullptr, QStringLiteral("Styled"))
            ->setContentText(QStringLiteral(
                "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs30 Styled text\\par}\r\n"));
        outline.appendEntry(nullptr, QStringLiteral("New"));
        startWithDocument(outline);
    }

    void restart(const QByteArray &ini)
    {
        form.reset();
        QFile::remove(settingsPath());
        start(ini);
    }

    Entry *styledEntry() const { return form->outline.entryAt(0); }
    Entry *newEntry() const { return form->outline.entryAt(1); }

    // What a new-entry command does with the editor once the entry is selected: empty it,
    // apply the default font, give it the focus. Then the user types.
    void typeIntoNewEntry(const QString &text)
    {
        form->selectEntry(newEntry());
        form->RichEdit1->clear();
        form->editorOptions->LoadDefaultFontSettings();
        form->RichEdit1->setFocus();
        QTest::keyClicks(form->RichEdit1, text);
    }

    // The format of the character at `position` in the editor.
    ShownFormat shownAt(int position) const
    {
        QTextDocument *document = form->RichEdit1->document();
        QTextCursor cursor(document);
        cursor.setPosition(position + 1); // the format of the character before the cursor
        const QTextCharFormat format = cursor.charFormat();
        ShownFormat shown;
        shown.font = format.font().resolve(document->defaultFont());
        shown.color = format.hasProperty(QTextFormat::ForegroundBrush)
                          ? format.foreground().color()
                          : form->RichEdit1->palette().color(QPalette::Text);
        return shown;
    }

    QString stored(const char *key) const
    {
        return SettingsStore::open(settingsPath()).value("Settings", key);
    }

    int callsOf(CallKind kind) const
    {
        int count = 0;
        for (const auto &call : prompts.calls())
            count += call.kind == kind;
        return count;
    }
};

TEST_F(EditorFontsTest, WithoutSettingsNewTextIsTahoma12AndTheOutlineKeepsItsFont)
{
    const QFont outlineFontBefore = QTreeView().font();
    start();
    typeIntoNewEntry(QStringLiteral("abc"));
    const ShownFormat shown = shownAt(1);
    EXPECT_EQ(shown.font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(shown.font.pointSize(), 12);
    EXPECT_FALSE(shown.font.bold());
    EXPECT_FALSE(shown.font.italic());
    EXPECT_FALSE(shown.font.underline());
    EXPECT_EQ(form->TreeView1->font(), outlineFontBefore);
    EXPECT_EQ(form->RichEdit1->palette().color(QPalette::Base), QColor(255, 255, 128));
    EXPECT_TRUE(prompts.calls().isEmpty());

    // What is stored for the entry carries the font, so it shows the same anywhere.
    form->selectEntry(styledEntry());
    QTextDocument reloaded;
    RtfReader().read(newEntry()->contentText().toLatin1(), reloaded);
    QTextCursor cursor(&reloaded);
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().font().resolve(reloaded.defaultFont()).family(),
              QStringLiteral("Tahoma"));
    EXPECT_EQ(cursor.charFormat().font().resolve(reloaded.defaultFont()).pointSize(), 12);
}

TEST_F(EditorFontsTest, StoredStyleBitsGiveExactlyTheirAttributes)
{
    struct Case
    {
        const char *style;
        bool bold, underline, italic;
    };
    const Case cases[] = {
        {"6", false, true, true},   // underline + italic, not bold
        {"8", false, false, false}, // no bit of ours: no attribute
        {"1", true, false, false},  {"7", true, true, true}, {"0", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        restart(QByteArray("Fontstyle=") + c.style + "\r\n");
        typeIntoNewEntry(QStringLiteral("abc"));
        const QFont font = shownAt(0).font;
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.underline(), c.underline);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_FALSE(font.strikeOut());
    }
}

TEST_F(EditorFontsTest, StoredFontColourAndBackgroundReachNewTextOnly)
{
    start("Fontname=Courier New\r\nFontsize=20\r\nTextcolor=clRed\r\n"
          "BackgroundColor=$00FF0000\r\n");
    EXPECT_EQ(form->RichEdit1->palette().color(QPalette::Base), QColor(0, 0, 255));

    typeIntoNewEntry(QStringLiteral("abc"));
    const ShownFormat shown = shownAt(2);
    EXPECT_EQ(shown.font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(shown.font.pointSize(), 20);
    EXPECT_EQ(shown.color, QColor(Qt::red));
    EXPECT_EQ(form->RVFontSizeComboBox1->currentText(), QStringLiteral("20"));

    // An entry with formatting of its own keeps it: the default colour is not laid over it.
    form->selectEntry(styledEntry());
    EXPECT_EQ(shownAt(0).font.pointSize(), 15);
    EXPECT_NE(shownAt(0).color, QColor(Qt::red));
}

TEST_F(EditorFontsTest, EveryEntryLoadedLaterInheritsTheDefaultFont)
{
    start("Fontname=Courier New\r\nFontsize=20\r\n");
    // Start-up applied the font before any entry was loaded; the empty entry's
    // document is made afterwards and must still give typed text that font.
    form->selectEntry(styledEntry());
    form->selectEntry(newEntry());
    form->RichEdit1->setFocus();
    QTest::keyClicks(form->RichEdit1, QStringLiteral("abc"));
    EXPECT_EQ(shownAt(1).font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(shownAt(1).font.pointSize(), 20);
}

// The stored colour is part of the default text style: text typed into an existing
// entry without text takes it, as in a new one.
TEST_F(EditorFontsTest, TheStoredColourReachesAnExistingEmptyEntry)
{
    start("Fontname=Courier New\r\nTextcolor=clRed\r\n");
    form->selectEntry(styledEntry());
    form->selectEntry(newEntry());
    form->activateWindow();
    form->RichEdit1->setFocus();
    QTest::keyClicks(form->RichEdit1, QStringLiteral("abc"));
    EXPECT_EQ(shownAt(1).color, QColor(Qt::red));
    EXPECT_EQ(shownAt(1).font.family(), QStringLiteral("Courier New"));
    EXPECT_FALSE(prompts.calls().size() > 0);
}

TEST_F(EditorFontsTest, SizesThatAreNotWholeNumbersGiveTwelve)
{
    start("Fontsize=large\r\nTreeFontsize=9.5\r\n");
    typeIntoNewEntry(QStringLiteral("x"));
    EXPECT_EQ(shownAt(0).font.pointSize(), 12);
    EXPECT_EQ(form->TreeView1->font().pointSize(), 12);
    EXPECT_TRUE(prompts.calls().isEmpty());
}

TEST_F(EditorFontsTest, TheFontPickersShowTheDefaultFont)
{
    // A family the machine has, so the name picker can show it.
    const QString family = QFontDatabase::families().value(0);
    ASSERT_FALSE(family.isEmpty());
    start("Fontname=" + family.toUtf8() + "\r\nFontsize=18\r\n");
    typeIntoNewEntry(QString());
    EXPECT_EQ(form->RVFontComboBox1->currentFont().family(), family);
    EXPECT_EQ(form->RVFontSizeComboBox1->currentText(), QStringLiteral("18"));
}

TEST_F(EditorFontsTest, StoredOutlineFontIsApplied)
{
    start("TreeFontname=Courier New\r\nTreeFontsize=15\r\nTreeFontstyle=3\r\n"
          "TreeTextcolor=clBlue\r\n");
    const QFont font = form->TreeView1->font();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.pointSize(), 15);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.italic());
    EXPECT_EQ(form->TreeView1->palette().color(QPalette::Text), QColor(Qt::blue));
}

// A value that cannot be converted stops reading there: what came before is applied,
// the rest is not, start-up goes on and says what is wrong.
TEST_F(EditorFontsTest, AnUnconvertibleValueIsReportedAndStartUpGoesOn)
{
    struct Case
    {
        const char *ini;
        const char *key;
        const char *value;
        bool fontApplied; // Fontname and Fontsize come before Fontstyle and the tree keys
    };
    const Case cases[] = {
        {"Textcolor=notacolour\r\nFontname=Courier New\r\nFontsize=20\r\nTreeFontsize=15\r\n",
         "Textcolor", "notacolour", false},
        {"BackgroundColor=pink!\r\nFontname=Courier New\r\nFontsize=20\r\nTreeFontsize=15\r\n",
         "BackgroundColor", "pink!", false},
        {"Fontname=Courier New\r\nFontsize=20\r\nFontstyle=bold\r\nTreeFontsize=15\r\n",
         "Fontstyle", "bold", true},
        {"Fontname=Courier New\r\nFontsize=20\r\nTreeTextcolor=$GG\r\nTreeFontsize=15\r\n",
         "TreeTextcolor", "$GG", true},
    };
    const QFont outlineFontBefore = QTreeView().font();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        restart(c.ini);
        ASSERT_EQ(prompts.calls().size(), 1);
        const ScriptedPrompts::Call &call = prompts.calls().first();
        EXPECT_EQ(call.kind, CallKind::Message);
        EXPECT_EQ(call.type, DialogType::Error);
        EXPECT_EQ(call.caption, QStringLiteral("ERROR"));
        EXPECT_TRUE(call.message.contains(QString::fromLatin1(c.key)))
            << call.message.toStdString();
        EXPECT_TRUE(call.message.contains(QString::fromLatin1(c.value)));

        EXPECT_EQ(form->RichEdit1->document()->defaultFont().pointSize() == 20, c.fontApplied);
        EXPECT_EQ(form->TreeView1->font(), outlineFontBefore);
        EXPECT_EQ(form->RichEdit1->palette().color(QPalette::Base), QColor(255, 255, 128));

        // The window is usable and edits count as edits.
        EXPECT_FALSE(form->IsModified);
        form->selectEntry(styledEntry());
        form->RichEdit1->setFocus();
        QTest::keyClicks(form->RichEdit1, QStringLiteral("x"));
        EXPECT_TRUE(form->IsModified);
        EXPECT_EQ(form->statusText(0), QStringLiteral("Modified"));
        prompts = ScriptedPrompts();
        prompts.onUnexpected([](const QString &why) { ADD_FAILURE() << why.toStdString(); });
    }
}

TEST_F(EditorFontsTest, ApplyingTheDefaultFontToANewEntryIsNoEdit)
{
    start();
    form->selectEntry(newEntry());
    form->RichEdit1->clear();
    form->clearModified();
    form->editorOptions->LoadDefaultFontSettings();
    EXPECT_FALSE(form->IsModified);
    EXPECT_FALSE(form->RichEdit1->document()->isUndoAvailable());
}

TEST_F(EditorFontsTest, TheFontCommandsAreAvailable)
{
    start();
    EXPECT_TRUE(form->action(QStringLiteral("ChangeDefaultFontSettings1"))->isEnabled());
    EXPECT_TRUE(form->action(QStringLiteral("ChangeTreeFont1"))->isEnabled());
}

TEST_F(EditorFontsTest, ChangingTheDefaultFontStoresItAndReachesTheNextNewEntry)
{
    start();
    QFont chosen(QStringLiteral("Courier New"), 16);
    chosen.setBold(true);
    chosen.setItalic(true);
    chosen.setStrikeOut(true);
    prompts.pickFont(chosen).pickColor(QColor(Qt::red));
    form->action(QStringLiteral("ChangeDefaultFontSettings1"))->trigger();

    ASSERT_EQ(prompts.calls().size(), 2);
    // Both dialogs start from the default text font as it is.
    EXPECT_EQ(prompts.calls()[0].font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(prompts.calls()[0].font.pointSize(), 12);
    EXPECT_EQ(prompts.calls()[1].kind, CallKind::Color);
    EXPECT_EQ(stored("Textcolor"), QStringLiteral("clRed"));
    EXPECT_EQ(stored("Fontname"), QStringLiteral("Courier New"));
    EXPECT_EQ(stored("Fontsize"), QStringLiteral("16"));
    EXPECT_EQ(stored("Fontstyle"), QStringLiteral("5")); // no bit for strikeout

    // The editor's normal text is not changed until the next new entry.
    EXPECT_EQ(form->RichEdit1->document()->defaultFont().family(), QStringLiteral("Tahoma"));
    typeIntoNewEntry(QStringLiteral("abc"));
    const ShownFormat shown = shownAt(1);
    EXPECT_EQ(shown.font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(shown.font.pointSize(), 16);
    EXPECT_TRUE(shown.font.bold());
    EXPECT_TRUE(shown.font.italic());
    EXPECT_FALSE(shown.font.strikeOut()); // gone, as it was never stored
    EXPECT_EQ(shown.color, QColor(Qt::red));
}

TEST_F(EditorFontsTest, CancellingTheColourKeepsTheCurrentColour)
{
    start("Textcolor=clGreen\r\n");
    prompts.pickFont(QFont(QStringLiteral("Courier New"), 14)).pickColor(std::nullopt);
    form->action(QStringLiteral("ChangeDefaultFontSettings1"))->trigger();
    EXPECT_EQ(prompts.calls().value(1).color, QColor(0, 128, 0));
    EXPECT_EQ(stored("Textcolor"), QStringLiteral("clGreen"));
    EXPECT_EQ(stored("Fontname"), QStringLiteral("Courier New"));
    EXPECT_EQ(stored("Fontsize"), QStringLiteral("14"));
}

TEST_F(EditorFontsTest, CancellingTheFontWritesNothing)
{
    start();
    for (const char *command : {"ChangeDefaultFontSettings1", "ChangeTreeFont1"}) {
        SCOPED_TRACE(command);
        prompts.pickFont(std::nullopt);
        form->action(QString::fromLatin1(command))->trigger();
    }
    EXPECT_EQ(callsOf(CallKind::Color), 0);
    for (const char *key : {"Textcolor", "Fontname", "Fontsize", "Fontstyle", "TreeTextcolor",
                            "TreeFontname", "TreeFontsize", "TreeFontstyle"})
        EXPECT_EQ(stored(key), QString()) << key;
}

TEST_F(EditorFontsTest, ChangingTheTreeFontAppliesAtOnceAndIsStored)
{
    start();
    QFont chosen(QStringLiteral("Courier New"), 15);
    chosen.setUnderline(true);
    const QFont fontBefore = form->TreeView1->font();
    prompts.pickFont(chosen).pickColor(QColor(Qt::blue));
    form->action(QStringLiteral("ChangeTreeFont1"))->trigger();

    EXPECT_EQ(prompts.calls().value(0).font, fontBefore);
    EXPECT_EQ(form->TreeView1->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(form->TreeView1->font().pointSize(), 15);
    EXPECT_TRUE(form->TreeView1->font().underline());
    EXPECT_EQ(form->TreeView1->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(stored("TreeTextcolor"), QStringLiteral("clBlue"));
    EXPECT_EQ(stored("TreeFontname"), QStringLiteral("Courier New"));
    EXPECT_EQ(stored("TreeFontsize"), QStringLiteral("15"));
    EXPECT_EQ(stored("TreeFontstyle"), QStringLiteral("2"));
    // The default text font is a separate matter.
    EXPECT_EQ(stored("Fontname"), QString());

    // The next start shows the same outline.
    form.reset();
    start();
    EXPECT_EQ(form->TreeView1->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(form->TreeView1->font().pointSize(), 15);
    EXPECT_EQ(form->TreeView1->palette().color(QPalette::Text), QColor(Qt::blue));
}

} // namespace
} // namespace bw
