/*
 * Drives the real question dialog behind DialogPrompts::askWithButtons through ModalDriver. Each
 * test builds a driver with an action, then calls ask. The action inspects and answers the dialog
 * while exec() is still running, and copies what it finds into locals that the expectations read
 * once ask returns. Button order is judged by where each button is drawn, not by the order the
 * buttons were created, so layout direction shows through. The tests cover captions, default
 * focus, the result codes of Escape, the close box and clicks, and how carriage returns break the
 * message.
 */
#include "ui/app/dialog_prompts.h"
#include "ui/app/question_dialog.h"
#include "app_prompts/modal_driver.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace bw {
namespace {

// The dialog's push buttons sorted by where they are drawn, left to right.
QList<QPushButton *> buttonsLeftToRight(QWidget *dialog)
{
    // findChildren gives every descendant push button in no display order, so the list is sorted
    // before use.
    QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    std::sort(buttons.begin(), buttons.end(), [dialog](QPushButton *a, QPushButton *b) {
        // Each button's own origin is mapped into the dialog's coordinates, so buttons inside
        // nested widgets are compared on one axis.
        return a->mapTo(dialog, QPoint(0, 0)).x() < b->mapTo(dialog, QPoint(0, 0)).x();
    });
    return buttons;
}

// Keeps the order of the list it is given, so feeding it buttonsLeftToRight gives the captions as
// drawn.
QStringList textsOf(const QList<QPushButton *> &buttons)
{
    QStringList texts;
    for (QPushButton *button : buttons)
        texts.append(button->text());
    return texts;
}

class QuestionDialogTest : public testing::Test
{
protected:
    // The dialog is meant to be modal over this window, so the window has to be on screen before
    // any question is asked.
    void SetUp() override { window.show(); }

    // Asks through the real prompts, with `action` run on the open dialog.
    int ask(const std::function<void(QWidget *)> &action, int buttons,
            const QStringList &captions = {}, const QString &message = QStringLiteral("Sure?"))
    {
        // The driver must exist before askWithButtons, because that call blocks in exec() until
        // the dialog closes, and the driver's timers fire inside that nested event loop.
        test::ModalDriver driver(action);
        const int result = prompts.askWithButtons(message, DialogType::Confirmation, buttons,
                                                  QStringLiteral("Confirmation"), captions);
        // ran() false means no new modal widget became active. wasted() true means the watchdog
        // had to close the dialog, so the returned code says nothing about what the action did.
        EXPECT_TRUE(driver.ran()) << "no dialog was shown";
        EXPECT_FALSE(driver.wasted()) << "the dialog had to be closed by force";
        return result;
    }

    // Declared before prompts, so it is built first and destroyed last, because prompts holds its
    // address.
    QWidget window;
    DialogPrompts prompts{&window};
};

TEST_F(QuestionDialogTest, TranslatedCaptionsLandOnYesNoCancelInOrderAndEscapeCancels)
{
    QStringList shown;
    QString title;
    // Read inside the action, because the dialog no longer exists once ask returns.
    QWidget *owner = nullptr;
    const int result = ask(
        [&](QWidget *dialog) {
            shown = textsOf(buttonsLeftToRight(dialog));
            title = dialog->windowTitle();
            owner = dialog->parentWidget();
            QTest::keyClick(dialog, Qt::Key_Escape);
        },
        // Listed out of order on purpose: the display order never depends on it.
        ButtonCancel | ButtonNo | ButtonYes,
        {QStringLiteral("Evet"), QStringLiteral("Hayır"), QStringLiteral("İptal")});

    EXPECT_EQ(shown, QStringList({"Evet", "Hayır", "İptal"}));
    EXPECT_EQ(title, QString("Confirmation"));
    EXPECT_EQ(owner, &window) << "the question must be modal over the main window";
    EXPECT_EQ(result, ResultCancel);
}

TEST_F(QuestionDialogTest, AllFourButtonsShowInStandardOrderWithOkFocused)
{
    QStringList shown;
    QString focused;
    const int result = ask(
        [&](QWidget *dialog) {
            shown = textsOf(buttonsLeftToRight(dialog));
            if (auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget()))
                focused = button->text();
            // Return goes to whichever widget has focus. Since that is OK, the result is ResultOk
            // and not Yes, even though Yes is drawn first.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        },
        ButtonOk | ButtonCancel | ButtonNo | ButtonYes);

    // Yes and No carry mnemonic ampersands; OK and Cancel do not.
    EXPECT_EQ(shown, QStringList({"&Yes", "&No", "OK", "Cancel"}));
    EXPECT_EQ(focused, QString("OK"));
    EXPECT_EQ(result, ResultOk);
}

TEST_F(QuestionDialogTest, RightToLeftLayoutMirrorsTheOrder)
{
    // The layout direction is application-wide, so it is set back right after ask and before any
    // expectation, which keeps later tests left to right.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QStringList shown;
    ask(
        [&](QWidget *dialog) {
            shown = textsOf(buttonsLeftToRight(dialog));
            dialog->close();
        },
        ButtonYes | ButtonNo | ButtonCancel);
    QApplication::setLayoutDirection(Qt::LeftToRight);

    // Mirrored, so Cancel is drawn leftmost.
    EXPECT_EQ(shown, QStringList({"Cancel", "&No", "&Yes"}));
}

// Enter on a fresh question answers its default button: Yes, or No for a question whose
// Yes discards work.
TEST_F(QuestionDialogTest, EnterOnAFreshQuestionAnswersItsDefaultButton)
{
    const struct
    {
        int buttons;
        QStringList captions;
        const char *focused;
        int result;
    } cases[] = {
        {ButtonYes | ButtonNo | ButtonCancel, {"Ja", "Nein", "Abbrechen"}, "Ja", ResultYes},
        {ButtonYes | ButtonNo | DefaultToNo, {"Ja", "Nein"}, "Nein", ResultNo},
    };
    for (const auto &c : cases) {
        QString focused;
        const int result = ask(
            [&](QWidget *dialog) {
                QWidget *focus = QApplication::focusWidget();
                // If this assertion fails, it returns only from the lambda and leaves the dialog
                // open. The watchdog then closes it, and ask reports the dialog as wasted.
                ASSERT_TRUE(focus && dialog->isAncestorOf(focus));
                if (auto *button = qobject_cast<QPushButton *>(focus))
                    focused = button->text();
                QTest::keyClick(focus, Qt::Key_Return);
            },
            c.buttons, c.captions);
        EXPECT_EQ(focused, QString::fromLatin1(c.focused));
        EXPECT_EQ(result, c.result);
    }
}

// A two-button question has no Cancel button, yet Escape and the close box give 2.
TEST_F(QuestionDialogTest, EscapeAndCloseBoxGiveCancelWithoutACancelButton)
{
    const int escaped =
        ask([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }, ButtonYes | ButtonNo);
    // close() goes through the dialog's close event, as the close box would, with no button
    // pressed.
    const int closed = ask([](QWidget *dialog) { dialog->close(); }, ButtonYes | ButtonNo);

    EXPECT_EQ(escaped, ResultCancel);
    EXPECT_EQ(closed, ResultCancel);
}

TEST_F(QuestionDialogTest, ClickedButtonGivesItsCode)
{
    const struct
    {
        int buttons;
        // Index into the left-to-right list. value() gives nullptr past the end instead of
        // aborting.
        int position; // in display order
        int expected;
    } cases[] = {
        {ButtonYes | ButtonNo, 0, ResultYes},
        {ButtonYes | ButtonNo, 1, ResultNo},
        {ButtonYes | ButtonNo | ButtonCancel, 2, ResultCancel},
        {ButtonOk | ButtonCancel, 0, ResultOk},
    };
    for (const auto &c : cases) {
        const int result = ask(
            [&](QWidget *dialog) {
                QTest::mouseClick(buttonsLeftToRight(dialog).value(c.position), Qt::LeftButton);
            },
            c.buttons);
        // The streamed text names the failing row, because every row runs in the same test.
        EXPECT_EQ(result, c.expected) << "buttons " << c.buttons << ", position " << c.position;
    }
}

// Captions are matched to buttons in standard order. For example, three buttons with {"Oui"} give
// Oui, &No, Cancel, while a fourth caption for two buttons is dropped.
TEST_F(QuestionDialogTest, SurplusButtonsKeepStandardTextsAndSurplusCaptionsAreIgnored)
{
    const struct
    {
        int buttons;
        QStringList captions;
        QStringList expected;
    } cases[] = {
        {ButtonYes | ButtonNo | ButtonCancel, {"Oui"}, {"Oui", "&No", "Cancel"}},
        {ButtonYes | ButtonNo, {"Sí", "No", "Cancelar", "Extra"}, {"Sí", "No"}},
        {ButtonYes | ButtonNo, {}, {"&Yes", "&No"}},
    };
    for (const auto &c : cases) {
        QStringList shown;
        ask(
            [&](QWidget *dialog) {
                shown = textsOf(buttonsLeftToRight(dialog));
                dialog->close();
            },
            c.buttons, c.captions);
        EXPECT_EQ(shown, c.expected) << c.captions.join(',').toStdString();
    }
}

TEST_F(QuestionDialogTest, CarriageReturnsBreakLines)
{
    QString text;
    int labelHeight = 0;
    int lineSpacing = 0;
    ask(
        [&](QWidget *dialog) {
            // Found by object name, so the dialog must name its message label "questionText".
            auto *label = dialog->findChild<QLabel *>(QStringLiteral("questionText"));
            ASSERT_NE(label, nullptr);
            text = label->text();
            labelHeight = label->height();
            lineSpacing = label->fontMetrics().lineSpacing();
            dialog->close();
        },
        ButtonYes | ButtonNo, {},
        QStringLiteral("Couldn't load from file: a.bwn\rLoad backup file?\r\nThird line"));

    // A lone CR and a CR LF pair each become a single newline.
    EXPECT_EQ(text, QString("Couldn't load from file: a.bwn\nLoad backup file?\nThird line"));
    // Checks the drawn height as well as the stored text, so the line breaks must show on screen.
    EXPECT_GE(labelHeight, 3 * lineSpacing) << "the message must be shown on three lines";
}

} // namespace
} // namespace bw
