/*
 * Builds the main window. It has a splitter with the outline pane (search box, tree, buttons) and
 * the note pane (toolbar, editor), a four-panel status bar, timers and menus. The constructor
 * keeps a fixed order: controls and the helper objects (each given the form), then timers, then
 * menus, which the helpers connect to, and last FormCreate, which chooses the data folder, opens
 * settings.ini and applies the stored settings. Each command made by addCommand first commits any
 * title being typed in the tree. The window's close, drop, show and resize events go to the
 * helpers.
 */
#include "ui/app/app_form.h"

#include "core/app/data_folder.h"
#include "ui/app/file_drops.h"
#include "core/app/settings_keys.h"
#include "ui/app/settings_menu.h"
#include "core/document/document_file.h"
#include "ui/document/document_guards.h"
#include "ui/document/file_commands.h"
#include "ui/document/session_memory.h"
#include "core/document/outline_item_model.h"
#include "ui/editor/date_and_time_command.h"
#include "ui/editor/background_commands.h"
#include "ui/editor/editing_commands.h"
#include "ui/editor/editor_popup_menu.h"
#include "ui/editor/editor_options.h"
#include "ui/editor/entry_selection.h"
#include "ui/editor/note_editor.h"
#include "ui/editor/print_command.h"
#include "ui/find/find_commands.h"
#include "ui/exchange/export_commands.h"
#include "ui/exchange/import_commands.h"
#include "ui/maker/maker_commands.h"
#include "core/appearance/language_choice.h"
#include "ui/appearance/language_commands.h"
#include "ui/appearance/system_tray.h"
#include "ui/appearance/theme_commands.h"
#include "ui/appearance/window_placement_keeper.h"
#include "ui/outline/outline_commands.h"
#include "ui/outline/outline_title_delegate.h"
#include "ui/outline/search_mode.h"
#include "core/spelling/enchant_spell_checker.h"
#include "ui/spelling/spelling_commands.h"
#include "core/text/ansi_code_page.h"
#include "core/app/user_prompts.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFileInfo>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace bw {
namespace {

// The editor's background until the background settings replace it: 8454143, that is
// $0080FFFF in blue-green-red order.
const QColor kPaleYellow(255, 255, 128);

// Timers are parented to the form, so Qt deletes them with it; none is started here.
QTimer *makeTimer(QObject *parent, const QString &name, int interval, bool singleShot)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(interval);
    timer->setSingleShot(singleShot);
    return timer;
}

// The picture every entry shows: a small sheet of paper with a folded corner.
QIcon noteIcon()
{
    // A fresh 16-by-16 pixmap on a transparent ground; createControls calls this once and gives
    // the icon to the outline model.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The sheet's outline with its top-right corner cut from (10,1.5) to (13,4.5); the two lines
    // drawn next mark the fold inside that corner.
    const QPolygonF sheet({QPointF(3, 1.5), QPointF(10, 1.5), QPointF(13, 4.5), QPointF(13, 14.5),
                           QPointF(3, 14.5)});
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.setBrush(QColor(0xFF, 0xF8, 0xD0));
    painter.drawPolygon(sheet);
    painter.drawLine(QPointF(10, 1.5), QPointF(10, 4.5));
    painter.drawLine(QPointF(10, 4.5), QPointF(13, 4.5));
    painter.setPen(QColor(0x90, 0x90, 0x90));
    // Three ruled lines, at y 7, 9 and 11, since 13 is past the limit.
    for (int y = 7; y <= 12; y += 2)
        painter.drawLine(QPointF(5, y), QPointF(11, y));
    return QIcon(pixmap);
}

} // namespace

// createTimers and createMenus connect to helpers that createControls makes, and FormCreate starts
// the timers and triggers actions made by createMenus, so these calls must keep this order.
TAppForm::TAppForm(UserPrompts &userPrompts, AppFormEnvironment env, QWidget *parent)
    : QMainWindow(parent), prompts(userPrompts), environment(std::move(env))
{
    createControls();
    createTimers();
    createMenus();
    FormCreate();
}

TAppForm::~TAppForm()
{
    // The controls outlive the members: QWidget's destructor hides the window after the
    // outline and its entries are gone, and that focus change would commit a title still
    // being typed in place into a freed entry. Detaching the view first closes its title
    // field without committing it, so nothing reaches the model from here on.
    TreeView1->setModel(nullptr);
}

// The start-up steps, in their order. Steps whose subsystems do not exist yet are
// left out; each lands here when its subsystem does.
void TAppForm::FormCreate()
{
    app = appInfo();
    setWindowTitle(app.AppTitle);
    setAcceptDrops(true);

    // The environment's override folder goes to chooseDataFolder along with the detected inputs.
    // The folder is chosen before anything reads settings, because settings.ini is opened inside
    // it.
    DataFolderInputs inputs = currentDataFolderInputs(environment.programFolder);
    inputs.overrideFolder = environment.dataFolderOverride;
    DataFolder = chooseDataFolder(inputs);
    // The folder is joined to the file name with no separator in between, so the chosen folder
    // must already end with one.
    SettingsIni = SettingsStore::open(DataFolder + QStringLiteral("settings.ini"));

    // These steps read SettingsIni, so they come after it is opened.
    spellingCommands->SetUpSpellingMenus();
    spellingCommands->applyStoredLanguage();
    applyBooleanSettings();
    systemTray->applyAvailability();
    themeCommands->showDecision(themeCommands->startupDecision());

    // Dialog texts follow the language chosen in the language chooser, else the user's
    // language when a language file is shipped for it.
    language = initLanguageWithStoredChoice(currentLanguageEnvironment(environment.programFolder),
                                            storedLanguage(SettingsIni));

    // The pale-yellow background and the default font apply while the editor's change
    // notification is detached, so nothing marks the document modified.
    entrySelection->withChangeNotificationDetached([this] {
        QPalette palette = RichEdit1->palette();
        palette.setColor(QPalette::Base, kPaleYellow);
        // The editor keeps its own colours under the dark look too: dark text on pale yellow.
        palette.setColor(QPalette::Text, Qt::black);
        RichEdit1->setPalette(palette);
        editorOptions->LoadDefaultFontSettings();
        windowPlacement->PozisyonHatirla();
    });

    // TimerParam (1 ms) and TimerFix (10 ms) are single-shot and fire from the event loop, so
    // their work runs once control returns there, not inside this constructor.
    TimerParam->start();
    TimerFix->start();
    // The update check starts on the timer's first tick, a second after the window.
    TimerChecker->start();
    fileCommands->updateCaption();
}

// Triggering an action, rather than only setting its check, runs its handlers, so the editor
// follows the stored value.
void TAppForm::applyBooleanSettings()
{
    // DisplaySpecialChars1 starts unchecked, so it is triggered, and so checked, only when the
    // stored value is true.
    if (readBool(SettingsIni, keys::DisplaySpecialChars))
        action(QStringLiteral("DisplaySpecialChars1"))->trigger();
    // WordWrap1 starts checked (see createMenus), so it is triggered, and so unchecked, only when
    // the stored value is false.
    if (!readBool(SettingsIni, keys::WordWrap))
        action(QStringLiteral("WordWrap1"))->trigger();
    settingsMenu->applyStoredStates();
}

void TAppForm::createControls()
{
    // The outline pane is index 0 and the note pane index 1; a stretch factor of 1 on index 1
    // gives any extra width to the note pane, and neither pane can be collapsed to nothing.
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(4);
    Splitter1->setOpaqueResize(true);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(createOutlinePane());
    Splitter1->addWidget(createNotePane());
    Splitter1->setStretchFactor(1, 1);
    // The starting sizes 201 and 721 add up to the width of 922 set just below.
    Splitter1->setSizes({201, 721});
    setCentralWidget(Splitter1);
    createStatusBar();
    // The client area is 922 by 481, with the menu bar's and the status bar's hinted heights added
    // on top.
    resize(922, 481 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());

    // The model is parented to the form and attached to the tree as soon as the tree exists; the
    // destructor detaches it again.
    outlineModel = new OutlineItemModel(outline, this);
    outlineModel->setEntryIcon(noteIcon());
    TreeView1->setModel(outlineModel);
    // Each helper gets the form and is owned by it through a unique_ptr. All of them exist before
    // createTimers and createMenus connect to them.
    entrySelection = std::make_unique<EntrySelection>(*this);
    editingCommands = std::make_unique<EditingCommands>(*this);
    editorPopupMenu = std::make_unique<EditorPopupMenu>(*this);
    dateAndTimeCommand = std::make_unique<DateAndTimeCommand>(*this);
    editorOptions = std::make_unique<EditorOptions>(*this);
    settingsMenu = std::make_unique<SettingsMenu>(*this);
    fileCommands = std::make_unique<FileCommands>(*this);
    documentGuards = std::make_unique<DocumentGuards>(*this);
    sessionMemory = std::make_unique<SessionMemory>(*this);
    searchMode = std::make_unique<SearchMode>(*this);
    outlineCommands = std::make_unique<OutlineCommands>(*this);
    makerCommands = std::make_unique<MakerCommands>(*this);
    findCommands = std::make_unique<FindCommands>(*this);
    printCommand = std::make_unique<PrintCommand>(*this);
    backgroundCommands = std::make_unique<BackgroundCommands>(*this);
    importCommands = std::make_unique<ImportCommands>(*this);
    exportCommands = std::make_unique<ExportCommands>(*this);
    themeCommands = std::make_unique<ThemeCommands>(*this);
    windowPlacement = std::make_unique<WindowPlacementKeeper>(*this);
    systemTray = std::make_unique<SystemTray>(*this);
    languageCommands = std::make_unique<LanguageCommands>(*this);
    // A caller can supply a spell checker through environment.makeSpellChecker; without one, an
    // EnchantSpellChecker is made.
    spellingCommands = std::make_unique<SpellingCommands>(
        *this, environment.makeSpellChecker ? environment.makeSpellChecker()
                                            : std::make_unique<EnchantSpellChecker>());
}

QWidget *TAppForm::createOutlinePane()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(2, 3, 0, 0);
    layout->setSpacing(2);

    SearchBox1 = new QLineEdit(Panel1);
    SearchBox1->setObjectName(QStringLiteral("SearchBox1"));
    SearchBox1->setPlaceholderText(QStringLiteral("Search"));
    SearchBox1->setClearButtonEnabled(true);
    // The event filter is parented to the search box, so it is deleted with it.
    SearchBox1->installEventFilter(new FileDropsPassThrough(SearchBox1));
    layout->addWidget(SearchBox1);

    TreeView1 = new OutlineTreeView(Panel1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    TreeView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Titles enter edit mode only through the platform's edit key, not by double click; the Edit1
    // popup command also carries F2.
    TreeView1->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // With CustomContextMenu the tree emits customContextMenuRequested, which createOutlinePopup
    // connects to PopupMenu1.
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    TreeView1->setUniformRowHeights(true);
    // commitTitleEdit reaches this delegate through itemDelegate() to push a title being typed
    // into the model.
    TreeView1->setItemDelegate(new OutlineTitleDelegate(TreeView1));
    layout->addWidget(TreeView1, 1);

    auto *buttons = new QWidget(Panel1);
    auto *buttonRows = new QVBoxLayout(buttons);
    buttonRows->setContentsMargins(0, 0, 0, 0);
    auto *addDelete = new QHBoxLayout();
    // The ampersands give the buttons Alt+A and Alt+D mnemonics; the popup's Add1 and Delete1
    // carry the same keys, but only while the tree has the focus.
    AddBtn = new QPushButton(QStringLiteral("&Add"), buttons);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    DelBtn = new QPushButton(QStringLiteral("&Delete"), buttons);
    DelBtn->setObjectName(QStringLiteral("DelBtn"));
    addDelete->addWidget(AddBtn, 1);
    addDelete->addWidget(DelBtn, 1);
    buttonRows->addLayout(addDelete);

    auto *arrows = new QHBoxLayout();
    // Makes a fixed 24-by-24 arrow button on the buttons widget, with its object name and tooltip.
    auto makeArrow = [&](const QString &name, const QString &hint, Qt::ArrowType arrow) {
        auto *button = new QToolButton(buttons);
        button->setObjectName(name);
        button->setToolTip(hint);
        button->setArrowType(arrow);
        button->setFixedSize(24, 24);
        return button;
    };
    ButtonUp = makeArrow(QStringLiteral("ButtonUp"), QStringLiteral("Up"), Qt::UpArrow);
    ButtonDown = makeArrow(QStringLiteral("ButtonDown"), QStringLiteral("Down"), Qt::DownArrow);
    ButtonLeft = makeArrow(QStringLiteral("ButtonLeft"), QStringLiteral("Outdent"), Qt::LeftArrow);
    ButtonRight =
        makeArrow(QStringLiteral("ButtonRight"), QStringLiteral("Indent"), Qt::RightArrow);
    // Up and Down sit at the left, and the stretch pushes Outdent and Indent to the right.
    arrows->addWidget(ButtonUp);
    arrows->addWidget(ButtonDown);
    arrows->addStretch(1);
    arrows->addWidget(ButtonLeft);
    arrows->addWidget(ButtonRight);
    buttonRows->addLayout(arrows);
    layout->addWidget(buttons);

    return Panel1;
}

QWidget *TAppForm::createNotePane()
{
    PanelNote = new QWidget(this);
    PanelNote->setObjectName(QStringLiteral("PanelNote"));
    auto *layout = new QVBoxLayout(PanelNote);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The toolbar sits above the editor. The two font combo boxes below are parented to the note
    // pane but are not put in its layout here.
    ActionToolBar2 = new QToolBar(PanelNote);
    ActionToolBar2->setObjectName(QStringLiteral("ActionToolBar2"));
    ActionToolBar2->setIconSize(QSize(16, 16));
    layout->addWidget(ActionToolBar2);

    RVFontSizeComboBox1 = new QComboBox(PanelNote);
    RVFontSizeComboBox1->setObjectName(QStringLiteral("RVFontSizeComboBox1"));
    // An editable combo box lets the user type a size that is not in its list.
    RVFontSizeComboBox1->setEditable(true);
    RVFontComboBox1 = new QFontComboBox(PanelNote);
    RVFontComboBox1->setObjectName(QStringLiteral("RVFontComboBox1"));

    RichEdit1 = new NoteEditor(PanelNote);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(RichEdit1, 1);

    // Disabling the pane also disables its children, so the toolbar and the editor start inert.
    PanelNote->setEnabled(false);
    return PanelNote;
}

void TAppForm::createStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(true);
    // Panels 0 to 2 have a fixed width of 95. Panel 3 is at least 100 wide and gets stretch 1, so
    // it takes the rest of the bar.
    const int widths[4] = {95, 95, 95, 100};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(statusBar());
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setAlignment(i < 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        label->setFrameShape(QFrame::StyledPanel);
        if (i < 3)
            label->setFixedWidth(widths[i]);
        else
            label->setMinimumWidth(widths[i]);
        statusBar()->addWidget(label, i == 3 ? 1 : 0);
        // setStatusText and statusText index this array, so their panel argument must be 0 to 3.
        statusPanels[i] = label;
    }
}

void TAppForm::createTimers()
{
    // Intervals are in milliseconds. TimerParam, TimerFix and TimerStatCounter fire once per
    // start; TimerChecker and TimerFileMonitor (1000) and TimerAutoSave (10000) repeat.
    TimerParam = makeTimer(this, QStringLiteral("TimerParam"), 1, true);
    TimerFix = makeTimer(this, QStringLiteral("TimerFix"), 10, true);
    TimerChecker = makeTimer(this, QStringLiteral("TimerChecker"), 1000, false);
    TimerFileMonitor = makeTimer(this, QStringLiteral("TimerFileMonitor"), 1000, false);
    TimerAutoSave = makeTimer(this, QStringLiteral("TimerAutoSave"), 10000, false);
    TimerStatCounter = makeTimer(this, QStringLiteral("TimerStatCounter"), 500, true);
    // Only TimerParam and TimerStatCounter get handlers in this file.
    connect(TimerParam, &QTimer::timeout, this, [this] { sessionMemory->TimerParamTimer(); });
    // Starting a single-shot timer while it is running restarts it, so each start schedules one
    // call 500 ms after the latest start.
    connect(TimerStatCounter, &QTimer::timeout, this,
            [this] { entrySelection->TimerStatCounterTimer(); });
}

// Every command is parented to the form as a direct child, which is where action() looks for it.
QAction *TAppForm::addCommand(QMenu *menu, const QString &caption, const QString &name,
                              const QKeySequence &shortcut, bool enabled)
{
    auto *command = new QAction(caption, this);
    command->setObjectName(name);
    command->setShortcut(shortcut);
    command->setEnabled(enabled);
    menu->addAction(command);
    // Connected before any handler, so every command sees a title typed in place.
    connect(command, &QAction::triggered, this, &TAppForm::commitTitleEdit);
    return command;
}

QAction *TAppForm::action(const QString &name) const
{
    // Only the form's direct children are searched, and findChild returns null for an unknown
    // name, so a misspelled name gives null.
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

void TAppForm::createMenus()
{
    // Commands whose subsystems come later are listed now, disabled, so the menus have
    // their final shape.
    constexpr bool later = false;
    // action() looks commands up by these object names and takes the first match, so each name
    // must stay unique among the form's children.
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    addCommand(file, QStringLiteral("New"), QStringLiteral("New1"), QKeySequence(QStringLiteral("Ctrl+N")), later);
    file->addSeparator();
    addCommand(file, QStringLiteral("Load..."), QStringLiteral("Load1"), QKeySequence(QStringLiteral("Ctrl+O")), later);
    addCommand(file, QStringLiteral("Save"), QStringLiteral("Save1"), QKeySequence(QStringLiteral("Ctrl+S")), later);
    addCommand(file, QStringLiteral("Save As..."), QStringLiteral("SaveAs1"), QKeySequence(QStringLiteral("Ctrl+Shift+S")), later);
    file->addSeparator();
    addCommand(file, QStringLiteral("Import..."), QStringLiteral("Import2"), {}, later);
    QMenu *exportAll = file->addMenu(QStringLiteral("Export All"));
    addCommand(exportAll, QStringLiteral("Export to DOCX..."), QStringLiteral("ExporttoDOCX2"), {}, later);
    addCommand(exportAll, QStringLiteral("Export to HTML..."), QStringLiteral("ExporttoHTML1"), {}, later);
    addCommand(exportAll, QStringLiteral("Export to RTF..."), QStringLiteral("ExporttoRTF1"), {}, later);
    addCommand(exportAll, QStringLiteral("Export to TXT..."), QStringLiteral("ExporttoTXT1"), {}, later);
    file->addSeparator();
    // Exit is wired to QWidget::close, so it goes through closeEvent and the FormCloseQuery check
    // like any other way of closing.
    QAction *exit = addCommand(file, QStringLiteral("Exit"), QStringLiteral("Exit1"), QKeySequence(QStringLiteral("Alt+F4")));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *entry = menuBar()->addMenu(QStringLiteral("&Entry"));
    addCommand(entry, QStringLiteral("Add"), QStringLiteral("Add2"), {}, later);
    addCommand(entry, QStringLiteral("Import..."), QStringLiteral("Import1"), {}, later);
    QMenu *exportOne = entry->addMenu(QStringLiteral("Export"));
    addCommand(exportOne, QStringLiteral("Export to DOCX..."), QStringLiteral("ExporttoDOCX1"), {}, later);
    addCommand(exportOne, QStringLiteral("Export to HTML..."), QStringLiteral("ExporttoHTML3"), {}, later);
    addCommand(exportOne, QStringLiteral("Export to RTF..."), QStringLiteral("Export1"), {}, later);
    addCommand(exportOne, QStringLiteral("Export to TXT..."), QStringLiteral("ExporttoTXT2"), {}, later);
    entry->addSeparator();
    addCommand(entry, QStringLiteral("&Print..."), QStringLiteral("RVAPrint1"), QKeySequence(QStringLiteral("Ctrl+P")), later);
    addCommand(entry, QStringLiteral("&Find..."), QStringLiteral("RVAFind1"), QKeySequence(QStringLiteral("Ctrl+F")), later);
    addCommand(entry, QStringLiteral("Find &Next"), QStringLiteral("RVAFindNext1"), QKeySequence(QStringLiteral("F3")), later);
    addCommand(entry, QStringLiteral("&Replace..."), QStringLiteral("RVAReplace1"), QKeySequence(QStringLiteral("Ctrl+H")), later);
    addCommand(entry, QStringLiteral("Date and Time"), QStringLiteral("DateandTime1"), QKeySequence(QStringLiteral("F5")), later);

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    QMenu *theme = view->addMenu(QStringLiteral("Theme"));
    // A QActionGroup is exclusive by default, so checking one theme unchecks the other two.
    auto *themes = new QActionGroup(this);
    for (const auto &[caption, name] : {std::pair{"Automatic", "Automatic1"}, std::pair{"Dark", "Dark1"},
                                        std::pair{"Light", "Light1"}}) {
        // The theme items are checkable and start disabled, like the other commands whose
        // subsystems come later.
        QAction *item = addCommand(theme, QString::fromLatin1(caption), QString::fromLatin1(name), {}, later);
        item->setCheckable(true);
        themes->addAction(item);
    }
    addCommand(view, QStringLiteral("Change Background..."), QStringLiteral("ChangeBackground1"), {}, later);
    QMenu *fonts = view->addMenu(QStringLiteral("Font Settings"));
    addCommand(fonts, QStringLiteral("Change Default Text Font..."), QStringLiteral("ChangeDefaultFontSettings1"), {}, later);
    addCommand(fonts, QStringLiteral("Change Tree Font..."), QStringLiteral("ChangeTreeFont1"), {}, later);
    view->addSeparator();
    for (const auto &[caption, name] : {std::pair{"Allow Tab Characters", "AllowTabCharacters1"},
                                        std::pair{"Display Special Chars", "DisplaySpecialChars1"},
                                        std::pair{"Word Wrap", "WordWrap1"}})
        addCommand(view, QString::fromLatin1(caption), QString::fromLatin1(name))->setCheckable(true);
    // WordWrap1 starts checked; applyBooleanSettings relies on this when it triggers it for a
    // stored false.
    action(QStringLiteral("WordWrap1"))->setChecked(true);

    Settings1 = menuBar()->addMenu(QStringLiteral("&Settings"));
    Settings1->setObjectName(QStringLiteral("Settings1"));
    for (const auto &[caption, name] :
         {std::pair{"Auto-Save (Periodic)", "AutoSave1"}, std::pair{"Auto-Save on Exit", "AutoSaveonExit1"},
          std::pair{"", ""}, std::pair{"Automatically Create Backup File", "AutomaticallyCreateBackupFile1"},
          std::pair{"Minimize to System Tray", "MinimizetoSystemTray1"},
          std::pair{"Monitor External File Modification", "MonitorExternallyModifiedFile1"},
          std::pair{"Remember Current Session for Next Launch", "RememberCurrentSessionforNextLaunch1"}}) {
        // The pair with an empty caption puts a separator between the auto-save items and the
        // rest.
        if (*caption == '\0')
            Settings1->addSeparator();
        else
            addCommand(Settings1, QString::fromLatin1(caption), QString::fromLatin1(name))->setCheckable(true);
    }
    Settings1->addSeparator();
    addCommand(Settings1, QStringLiteral("Reset to Defaults..."), QStringLiteral("ResettoDefaults1"));

    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    addCommand(tools, QStringLiteral("Spelling Check"), QStringLiteral("actSpellingCheck"), QKeySequence(QStringLiteral("F7")), later);
    tools->addMenu(QStringLiteral("Dictionary"))->setObjectName(QStringLiteral("mitSpellingCheckLanguage"));

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    addCommand(help, QStringLiteral("Online Help"), QStringLiteral("Help2"), QKeySequence(QStringLiteral("F1")), later);
    addCommand(help, QStringLiteral("Update Notifications"), QStringLiteral("UpdateNotifications1"), {}, later)->setCheckable(true);
    addCommand(help, QStringLiteral("Language..."), QStringLiteral("Language1"), {}, later)->setVisible(false);
    addCommand(help, QStringLiteral("Send &Feedback..."), QStringLiteral("SendFeedback1"), {}, later);
    addCommand(help, QStringLiteral("&About..."), QStringLiteral("About1"), {}, later);

    // The popup is built after TreeView1 exists, since its commands are added to the tree. The
    // helpers are connected only after the commands above have been created; editingCommands and
    // editorPopupMenu build their own commands first.
    createOutlinePopup();
    editingCommands->createCommands();
    editorPopupMenu->createMenu();
    dateAndTimeCommand->connectCommand();
    settingsMenu->connectCommands();
    fileCommands->connectCommands();
    documentGuards->connectCommands();
    editorOptions->connectCommands();
    searchMode->connectCommands();
    outlineCommands->connectCommands();
    makerCommands->connectCommands();
    findCommands->connectCommands();
    printCommand->connectCommands();
    backgroundCommands->connectCommands();
    importCommands->connectCommands();
    exportCommands->connectCommands();
    themeCommands->connectCommands();
    languageCommands->connectCommands();
    windowPlacement->connectEvents();
    systemTray->connectEvents();

    // Esc anywhere in the window leaves search mode.
    auto *esc = new QAction(this);
    esc->setObjectName(QStringLiteral("Esc1"));
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    // As a WindowShortcut, Esc works from any widget in the window, unlike the popup's shortcuts,
    // which work only in the tree.
    esc->setShortcutContext(Qt::WindowShortcut);
    addAction(esc);
    connect(esc, &QAction::triggered, this, &TAppForm::Esc1Execute);
}

void TAppForm::createOutlinePopup()
{
    // The outline's context menu; its shortcuts act only while the outline has the focus.
    constexpr bool later = false;
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each command is also added to the tree, because a WidgetShortcut fires only for an action
    // added to the widget that has the focus.
    auto outlineCommand = [&](QMenu *menu, const char *caption, const char *name, const char *keys) {
        QAction *command = addCommand(menu, QString::fromLatin1(caption), QString::fromLatin1(name),
                                      QKeySequence(QString::fromLatin1(keys)), later);
        command->setShortcutContext(Qt::WidgetShortcut);
        TreeView1->addAction(command);
        return command;
    };
    outlineCommand(PopupMenu1, "Add", "Add1", "Alt+A");
    outlineCommand(PopupMenu1, "Add Child", "AddChild1", "Alt+C");
    outlineCommand(PopupMenu1, "Insert", "Insert1", "Alt+I");
    outlineCommand(PopupMenu1, "Delete", "Delete1", "Alt+D");
    outlineCommand(PopupMenu1, "Delete All", "DeleteAll1", "Ctrl+Alt+D");
    outlineCommand(PopupMenu1, "Edit...", "Edit1", "F2");
    QMenu *exportMenu = PopupMenu1->addMenu(QStringLiteral("Export"));
    outlineCommand(exportMenu, "Export to DOCX...", "ExporttoDOCX3", "");
    outlineCommand(exportMenu, "Export to HTML...", "ExporttoHTML2", "");
    outlineCommand(exportMenu, "Export to RTF...", "ExporttoRTF2", "");
    outlineCommand(exportMenu, "Export to TXT...", "ExporttoTXT3", "");
    QMenu *rearrange = PopupMenu1->addMenu(QStringLiteral("Rearrange"));
    outlineCommand(rearrange, "Move to Top", "MovetoTop1", "Alt+Home");
    outlineCommand(rearrange, "Move One Up", "MoveUp1", "Alt+Up");
    outlineCommand(rearrange, "Move One Down", "MoveDown1", "Alt+Down");
    outlineCommand(rearrange, "Move to Bottom", "MovetoBottom1", "Alt+End");
    rearrange->addSeparator();
    outlineCommand(rearrange, "Outdent", "Outdent1", "Alt+Left");
    outlineCommand(rearrange, "Indent", "Indent1", "Alt+Right");
    QMenu *sort = PopupMenu1->addMenu(QStringLiteral("Sort Alphabetically"));
    outlineCommand(sort, "Sort Selected Level", "Sortthislevel1", "");
    outlineCommand(sort, "Sort Selected Level and Below", "Sortthislevelandbelow1", "");
    outlineCommand(sort, "Sort the Top Level", "Sortthetoplevel1", "");
    outlineCommand(sort, "Sort All Levels", "Sortalllevels1", "");
    QMenu *expand = PopupMenu1->addMenu(QStringLiteral("Expand"));
    outlineCommand(expand, "Expand Selected Level", "ExpandThisLevel1", "");
    outlineCommand(expand, "Expand Selected Level and Below", "ExpandThisLevelandBelow1", "");
    outlineCommand(expand, "Expand All", "ExpandAll1", "F7");
    QMenu *collapse = PopupMenu1->addMenu(QStringLiteral("Collapse"));
    outlineCommand(collapse, "Collapse Selected Level", "CollapseThisLevel1", "");
    outlineCommand(collapse, "Collapse Selected Level and Below", "CollapseThisLevelandBelow1", "");
    outlineCommand(collapse, "Collapse All", "CollapseAll1", "F8");
    // The tree reports pos in its viewport's coordinates, so the menu is placed by mapping through
    // viewport().
    connect(TreeView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(pos)); });
}

// Panel 0 holds the modified mark, which clearModified empties again; a change also clears any
// text in panel 3.
void TAppForm::ModifiedYap()
{
    IsModified = true;
    setStatusText(0, QStringLiteral("Modified"));
    setStatusText(3, QString());
}

void TAppForm::clearModified()
{
    IsModified = false;
    setStatusText(0, QString());
}

Entry *TAppForm::selectedEntry() const
{
    return outlineModel->entryFor(TreeView1->currentIndex());
}

void TAppForm::selectEntry(Entry *entry)
{
    const QModelIndex index = outlineModel->indexFor(entry);
    TreeView1->setCurrentIndex(index);
    TreeView1->scrollTo(index);
}

void TAppForm::commitTitleEdit()
{
    // An open title editor is found as the index widget of the current row. With none open there,
    // there is nothing to commit and every command proceeds at once.
    QWidget *field = TreeView1->indexWidget(TreeView1->currentIndex());
    if (!field)
        return;
    QAbstractItemDelegate *delegate = TreeView1->itemDelegate();
    // commitData has to come before closeEditor; closing first would drop the typed title, and
    // this follows the same path as pressing Enter.
    emit delegate->commitData(field);
    emit delegate->closeEditor(field, QAbstractItemDelegate::NoHint);
}

bool TAppForm::flushSettings()
{
    QString error;
    // On failure the user sees the settings path and the error, and the caller gets false.
    if (SettingsIni.flush(&error))
        return true;
    prompts.showMessage(QStringLiteral("Cannot write the settings file %1").arg(SettingsIni.path()) +
                            QStringLiteral("\r\r") + error,
                        DialogType::Error, translate(QStringLiteral("ERROR")));
    return false;
}

void TAppForm::setStatusText(int panel, const QString &text) { statusPanels[panel]->setText(text); }

QString TAppForm::statusText(int panel) const { return statusPanels[panel]->text(); }

void TAppForm::Esc1Execute() { searchMode->SearchModeIptal(); }

void TAppForm::closeEvent(QCloseEvent *event)
{
    // When the document guards refuse, the event is ignored: the window stays open and
    // sessionMemory->FormClose does not run.
    if (!documentGuards->FormCloseQuery()) {
        event->ignore();
        return;
    }
    sessionMemory->FormClose();
    event->accept();
}

void TAppForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags carrying local files are accepted, so other drags show as not droppable over the
    // window.
    if (carriesLocalFiles(event->mimeData()))
        event->acceptProposedAction();
}

void TAppForm::dropEvent(QDropEvent *event)
{
    QStringList paths;
    // Non-local URLs are skipped. The drop is accepted even when none remain, and openDroppedFiles
    // then gets an empty list.
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    event->acceptProposedAction();
    sessionMemory->openDroppedFiles(paths);
}

void TAppForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Runs after the base handler, once per show and per resize, so it sees the window's new
    // state.
    editingCommands->FontComboBoxDuzelt();
}

void TAppForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    editingCommands->FontComboBoxDuzelt();
}

} // namespace bw
