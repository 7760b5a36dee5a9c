/*
 * Builds and runs the feedback dialog: two clickable mood panels above a message box, then an
 * address line with a Send button. Each panel is a frame. Mouse presses on the frame, its picture
 * or its caption arrive through eventFilter, which hands them to pressMood. The MoodToggles state
 * decides which moods are on, and showMood repaints both panels from it. Send checks the message
 * and the address, composes the text from the mood state and the panels' captions, and posts it
 * through sendFeedback. On success the dialog closes and frees itself; on any failure it stays
 * open with its contents.
 */
#include "ui/maker/feedback_form.h"

#include "core/app/app_info.h"
#include "core/app/user_prompts.h"
#include "core/i18n/ui_translation.h"
#include "core/maker/email_address.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace bw {
namespace {

// Character caps: limitLength enforces the message cap after each edit, and
// QLineEdit::setMaxLength enforces the address cap.
constexpr int kMaxMessageLength = 10000;
constexpr int kMaxAddressLength = 100;

// The toggles' faces: a smiling and a frowning round face, drawn for this window.
QPixmap moodFace(bool smiling)
{
    QPixmap face(32, 32);
    // Starts transparent, so only the 28-pixel circle, inset 2 pixels, shows on the panel's
    // background.
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    painter.setBrush(smiling ? QColor(0xff, 0xd4, 0x3b) : QColor(0x9a, 0xb8, 0xd8));
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    painter.setBrush(QColor(0x40, 0x40, 0x40));
    // The eyes are two 3-by-4 ellipses set symmetrically on the 32-pixel face: the left one spans
    // 10 to 13 and the right one 19 to 22, leaving 10 pixels to each edge.
    painter.drawEllipse(QRectF(10, 10, 3, 4));
    painter.drawEllipse(QRectF(19, 10, 3, 4));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2, Qt::SolidLine, Qt::RoundCap));
    // Qt arc angles are in sixteenths of a degree, counted anticlockwise from three o'clock. The
    // smile runs from 200° to 340°, the lower part of its box. The frown runs from 20° to 160°,
    // the upper part of a box set lower on the face.
    if (smiling)
        painter.drawArc(QRectF(9, 12, 14, 11), 200 * 16, 140 * 16);
    else
        painter.drawArc(QRectF(9, 19, 14, 9), 20 * 16, 140 * 16);
    return face;
}

// Removes what goes beyond the limit, as a length-limited memo would refuse it.
void limitLength(QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    if (text.size() <= kMaxMessageLength)
        return;
    // Replacing the text fires textChanged again; that second call finds the text within the limit
    // and returns, so the handler does not loop. Example: pasting 15 characters into a
    // 9,990-character message gives 10,005, and the first 10,000 are kept.
    memo->setPlainText(text.left(kMaxMessageLength));
    // Puts the cursor back at the end of the kept text, where the user was typing.
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    memo->setTextCursor(cursor);
}

} // namespace

TFeedbackForm::TFeedbackForm(MakerLinks makerLinks, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      links(std::move(makerLinks))
{
    setObjectName(QStringLiteral("FeedbackForm"));
    // Each window frees itself on close, so callers create it with new and do not keep it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(525, 326);
    // The default sound for an empty message; tests may replace or clear this member after
    // construction.
    beep = [] { QApplication::beep(); };

    Panel4 = createToggle(translate(QStringLiteral("I like it!")), QStringLiteral("Panel4"), moodFace(true));
    Panel5 = createToggle(translate(QStringLiteral("I dislike it!")), QStringLiteral("Panel5"), moodFace(false));
    Label1 = new QLabel(translate(QStringLiteral("We would really appreciate your feedback.")), this);
    Label1->setStyleSheet(QStringLiteral("QLabel { font-size: 16px; }"));
    Label2 = new QLabel(translate(QStringLiteral("What did you like or dislike?")), this);
    Label2->setStyleSheet(QStringLiteral("QLabel { font-size: 13px; font-weight: bold; }"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Runs after every change, typed or pasted, since QPlainTextEdit has no length limit of its
    // own.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { limitLength(Memo1); });
    Label3 = new QLabel(translate(QStringLiteral("Include my e-mail:")), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(kMaxAddressLength);
    BitBtn1 = new QPushButton(translate(QStringLiteral("Send")), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    connect(BitBtn1, &QPushButton::clicked, this, &TFeedbackForm::BitBtn1Click);

    auto *moods = new QHBoxLayout;
    moods->addWidget(Panel4);
    moods->addWidget(Panel5);
    auto *address = new QHBoxLayout;
    address->addWidget(Label3);
    // The address field takes the row's spare width; the label and the button keep their natural
    // size.
    address->addWidget(Edit1, 1);
    address->addWidget(BitBtn1);
    auto *column = new QVBoxLayout(this);
    column->addLayout(moods);
    column->addWidget(Label1);
    column->addWidget(Label2);
    // The memo takes all vertical space that the fixed 525-by-326 window leaves over.
    column->addWidget(Memo1, 1);
    column->addLayout(address);

    setWindowTitle(appInfo().AppProductName + QLatin1Char(' ') + translate(QStringLiteral("feedback")));
    // Centres on the primary screen's work area. The earlier setFixedSize has already set the size
    // that rect() reports. With no screen, the window stays where Qt puts it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Builds one mood panel: a frame holding the picture and the caption, each named after the frame
// so that toggleCaption can find the caption again.
QFrame *TFeedbackForm::createToggle(const QString &caption, const QString &name, const QPixmap &picture)
{
    auto *toggle = new QFrame(this);
    toggle->setObjectName(name);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setAutoFillBackground(true);
    toggle->setLineWidth(2);
    auto *image = new QLabel(toggle);
    image->setObjectName(name + QStringLiteral("Image"));
    image->setPixmap(picture);
    auto *text = new QLabel(caption, toggle);
    text->setObjectName(name + QStringLiteral("Caption"));
    text->setStyleSheet(QStringLiteral("QLabel { font-size: 16px; }"));
    auto *row = new QHBoxLayout(toggle);
    row->addWidget(image);
    row->addWidget(text, 1);
    // The filter goes on the frame and on both labels, since a press on a label reaches the label
    // rather than the frame; eventFilter maps either back to the panel.
    toggle->installEventFilter(this);
    image->installEventFilter(this);
    text->installEventFilter(this);
    showMood(toggle, false);
    return toggle;
}

QString TFeedbackForm::toggleCaption(QFrame *toggle) const
{
    // Relies on the "<name>Caption" label made in createToggle, so it returns the translated
    // caption the panel shows.
    return toggle->findChild<QLabel *>(toggle->objectName() + QStringLiteral("Caption"))->text();
}

void TFeedbackForm::showMood(QFrame *toggle, bool on)
{
    QPalette palette = toggle->palette();
    const QPalette standard = QApplication::palette();
    // On draws the panel in the application's highlight colours and sunken; off draws it in button
    // colours and raised. Both are taken from QApplication::palette, so earlier changes to this
    // frame do not carry over.
    palette.setColor(QPalette::Window, on ? standard.color(QPalette::Highlight) : standard.color(QPalette::Button));
    palette.setColor(QPalette::WindowText,
                     on ? standard.color(QPalette::HighlightedText) : standard.color(QPalette::WindowText));
    toggle->setPalette(palette);
    toggle->setFrameStyle(QFrame::Panel | (on ? QFrame::Sunken : QFrame::Raised));
}

void TFeedbackForm::pressMood(Mood mood)
{
    // The toggle state decides the outcome, and both panels are redrawn from it, so a press on one
    // may also change how the other looks.
    moodState.press(mood);
    showMood(Panel4, moodState.isOn(Mood::Like));
    showMood(Panel5, moodState.isOn(Mood::Dislike));
}

bool TFeedbackForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only left presses count, and a matching press is consumed so the labels do nothing else with
    // it.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // The parent test catches the panel's picture and caption labels, whose parent is the
        // frame.
        if (widget && (widget == Panel4 || widget->parentWidget() == Panel4)) {
            pressMood(Mood::Like);
            return true;
        }
        if (widget && (widget == Panel5 || widget->parentWidget() == Panel5)) {
            pressMood(Mood::Dislike);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFeedbackForm::BitBtn1Click()
{
    // trimmedMessage decides what counts as empty; the posted text below is still built from the
    // memo's full, untrimmed text.
    const QString message = trimmedMessage(Memo1->toPlainText());
    if (message.isEmpty()) {
        Memo1->setFocus();
        // A test may clear beep, hence the check.
        if (beep)
            beep();
        return;
    }
    const QString address = Edit1->text().trimmed();
    // An empty address is allowed and sends no reply address; only a non-empty one must pass
    // IsValidEmail.
    if (!address.isEmpty() && !IsValidEmail(address)) {
        Edit1->setFocus();
        links.prompts->showMessage(translate(QStringLiteral("Invalid e-mail address!")), DialogType::Error,
                                   translate(QStringLiteral("Failure")));
        return;
    }

    const AppInfo app = appInfo();
    const QString feedback = composeFeedback(moodState, toggleCaption(Panel4), toggleCaption(Panel5),
                                             Memo1->toPlainText());
    // The HTTPS and HTTP addresses of the same script go to sendFeedback, together with the form
    // fields and this window's time-out.
    FeedbackRequest request{links.host.httpsAddress(QStringLiteral("/php/feedback.php")),
                            links.host.httpAddress(QStringLiteral("/php/feedback.php")),
                            feedbackFields(app.AppTitle, app.AppVersion, feedback, address), timeoutMs};
    // With no host set, links.host.isSet() short-circuits, so sendFeedback is never called and the
    // failure message is shown. The busy cursor is restored either way.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The wait runs a local event loop that leaves out input: the window repaints but
    // a second click on Send cannot start a second request.
    const bool delivered = links.host.isSet() && sendFeedback(request);
    QApplication::restoreOverrideCursor();

    if (delivered) {
        links.prompts->showMessage(translate(QStringLiteral("Your feedback is received.")) +
                                       QStringLiteral("\r\r") + translate(QStringLiteral("Thank you!")),
                                   DialogType::Information, translate(QStringLiteral("Success")));
        // close() destroys the window through WA_DeleteOnClose, so no member may be used after
        // this call.
        close();
        return;
    }
    // The dialog stays open with the message, moods and address as they were, so the user can
    // press Send again.
    links.prompts->showMessage(
        translate(QStringLiteral("Something went wrong. Your feedback could not be delivered.")) +
            QStringLiteral("\r\r") + translate(QStringLiteral("Please try again later.")),
        DialogType::Error, translate(QStringLiteral("Failure")));
}

} // namespace bw
