/*
 * Builds the main window's widgets, gives them their start state and switches between the editor
 * panels that share the area beside the tree. The constructor creates the controls with design
 * captions; Load then runs the editors' and the language's steps at fixed points and ends with the
 * layout. Panels are held in an array indexed by PanelId, and showing one means hiding the others.
 * Positions are designed in twips and converted to pixels with the window's own resolution. Tree
 * nodes carry a key, by which they are found again.
 */
#include "mainwindow/fmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>

#include "language/ui_text.h"
#include "mainwindow/device_panel.h"
#include "mainwindow/panel_frame.h"
#include "mainwindow/panel_layout.h"
#include "mainwindow/start_state.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/tree_keys.h"
#include "mainwindow/window_state.h"
#include "widgets/control_names.h"
#include "widgets/up_down_setup.h"
#include "widgets/wheel_to_page.h"

using tavex::widgets::ControlName;
using namespace tavex::mainwindow;

namespace {

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr int kToolbarImageSize = 30;
// In twips, converted in ArrangePanels: at 96 dpi 350 / 15 gives 23 pixels.
constexpr int kTreeIndentTwips = 350;

// The object name is what findChild goes by, so it has to stay the same when the caption is
// translated.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// A module label in bold or normal weight, still whole in its column.
void SetBold(QLabel* label, bool bold) {
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    FitModuleLabel(label);
}

}  // namespace

fMain::fMain(const WindowContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), state_(std::make_unique<WindowState>()) {
    setObjectName(QStringLiteral("fMain"));
    // The order matters: the toolbar is a child of the central widget that BuildClientArea sets,
    // and its buttons are connected to actions that BuildMenus creates.
    BuildMenus();
    BuildClientArea();
    BuildToolbar();
    MyStatusBar = new QStatusBar(this);
    MyStatusBar->setObjectName(QStringLiteral("MyStatusBar"));
    statusPanel_ = new QLabel(MyStatusBar);
    statusPanel_->setObjectName(QStringLiteral("MyStatusBarPanel1"));
    // With Qt's default format a text that looks like HTML would be rendered as markup instead of
    // being shown as it is.
    statusPanel_->setTextFormat(Qt::PlainText);  // shows device state texts
    MyStatusBar->addWidget(statusPanel_, 1);
    setStatusBar(MyStatusBar);
    resize(kWindowWidth, kWindowHeight);
    // The lock reaches EnableLockedControls through this pointer.
    invalidLock_.Controls = this;
}

// Has to be defined here, where WindowState is a complete type: the header only declares it, and
// the unique_ptr member needs the full type to delete it.
fMain::~fMain() {
    // Closing the window takes the focus from its box, and the box's digit filter asks the panel for
    // the language's decimal mark: that must happen while this window, the panels' host, still lives.
    hide();
}

const std::string& fMain::UiText(int number) const {
    return tavex::language::UiText(context_.Language, number);
}

QString fMain::Text(int number) const {
    return QString::fromStdString(UiText(number));
}

// Disabling the action also stops its Ctrl+S shortcut. The toolbar button needs its own call
// because it is connected to the action only by a signal and does not follow its enabled state.
// Loading stays available, so the user can still discard an invalid value by reading again.
void fMain::EnableLockedControls(bool enabled) {
    TreeView1->setEnabled(enabled);
    mnuDataCpWrite->setEnabled(enabled);
    imgToolbarLNSsave->setEnabled(enabled);
}

// Design captions; the language replaces them at the load.
void fMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuDataCpWrite = AddItem(mnuFile, "mnuDataCpWrite", QStringLiteral("&Save to LNS"));
    mnuDataCpWrite->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFile->addSeparator();
    mnuDataCpRead = AddItem(mnuFile, "mnuDataCpRead", QStringLiteral("&Load from LNS"));
    mnuDataCpRead->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuFile->addSeparator();
    mnuExit = AddItem(mnuFile, "mnuExit", QStringLiteral("E&xit"));

    mnuSprache = bar->addMenu(QStringLiteral("&Sprache"));
    mnuSprache->setObjectName(QStringLiteral("mnuSprache"));
    for (int i = 0; i < static_cast<int>(mnuDeutschEnglisch.size()); ++i) {
        // Entries 0 and 1 have real names; the other eight get placeholders, from Sprache_3 for
        // index 2 to Sprache_10 for index 9.
        const QString caption = i == 0   ? QStringLiteral("&Deutsch")
                                : i == 1 ? QStringLiteral("&English")
                                         : QStringLiteral("Sprache_%1").arg(i + 1);
        mnuDeutschEnglisch[i] = mnuSprache->addAction(caption);
        mnuDeutschEnglisch[i]->setObjectName(ControlName("mnuDeutschEnglisch", i));
        mnuDeutschEnglisch[i]->setCheckable(true);
    }

    mnuExtras = bar->addMenu(QStringLiteral("&Extras"));
    mnuExtras->setObjectName(QStringLiteral("mnuExtras"));
    mnuExtrasExplMsg[0] = mnuExtras->addAction(QStringLiteral("&Service functions"));
    mnuExtrasExplMsg[1] = mnuExtras->addAction(QStringLiteral("Explicit messages"));
    for (int i = 0; i < 2; ++i) mnuExtrasExplMsg[i]->setObjectName(ControlName("mnuExtrasExplMsg", i));

    mnuHilfe = bar->addMenu(QStringLiteral("&Help  "));
    mnuHilfe->setObjectName(QStringLiteral("mnuHilfe"));
    mnuHilfeHandbuch = AddItem(mnuHilfe, "mnuHilfeHandbuch", QStringLiteral("Manual tavex LON QZ-CPU"));
    mnuHilfe->addSeparator();
    mnuHilfeAbout = AddItem(mnuHilfe, "mnuHilfeAbout", QStringLiteral("&About"));
}

void fMain::BuildToolbar() {
    // The toolbar lies in the client area above the tree, so the tree keeps its designed place.
    picToolbar = new QToolBar(centralWidget());
    picToolbar->setObjectName(QStringLiteral("picToolbar"));
    picToolbar->setMovable(false);
    picToolbar->setFloatable(false);
    picToolbar->setIconSize(QSize(kToolbarImageSize, kToolbarImageSize));
    // Takes an existing action, so both save and load have one command behind menu item, shortcut
    // and button.
    auto makeImage = [this](const char* name, QAction* command) {
        auto* button = new QToolButton(picToolbar);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoRaise(true);
        button->setFixedSize(kToolbarImageSize + 4, kToolbarImageSize + 4);
        button->setIconSize(QSize(kToolbarImageSize, kToolbarImageSize));
        picToolbar->addWidget(button);
        // A click runs the same command as the menu item; a disabled image reacts to nothing.
        connect(button, &QToolButton::clicked, command, &QAction::trigger);
        return button;
    };
    imgToolbarLNSsave = makeImage("imgToolbarLNSsave", mnuDataCpWrite);
    imgToolbarLNSload = makeImage("imgToolbarLNSload", mnuDataCpRead);
    // A first width only; ArrangePanels stretches the toolbar to the window's actual width and
    // keeps this height.
    picToolbar->setGeometry(0, 0, kWindowWidth, kToolbarImageSize + 8);
}

void fMain::BuildClientArea() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("fMainClient"));
    setCentralWidget(client);

    // 30 + 12 = 42, four pixels below the toolbar, which is 30 + 8 = 38 high.
    const int rowTop = kToolbarImageSize + 12;
    lblPlugInPath = new QLabel(client);
    lblPlugInPath->setObjectName(QStringLiteral("lblPlugInPath"));
    lblPlugInPath->setTextFormat(Qt::PlainText);  // shows network and block names
    lblPlugInPath->setGeometry(4, rowTop, 560, 18);

    for (int i = 0; i < 2; ++i) {
        lblChangeCount[i] = new QLabel(client);
        lblChangeCount[i]->setObjectName(ControlName("lblChangeCount", i));
        lblChangeCount[i]->setTextFormat(Qt::PlainText);
        shpUnsavedChanges[i] = new QFrame(client);
        shpUnsavedChanges[i]->setObjectName(ControlName("shpUnsavedChanges", i));
        shpUnsavedChanges[i]->setFrameShape(QFrame::Box);
        shpUnsavedChanges[i]->setAutoFillBackground(true);
    }
    lblChangeCount[0]->setGeometry(600, rowTop, 120, 18);
    lblChangeCount[1]->setGeometry(724, rowTop, 40, 18);
    lblChangeCount[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shpUnsavedChanges[0]->setGeometry(770, rowTop + 3, 12, 12);
    shpUnsavedChanges[1]->setGeometry(784, rowTop + 3, 12, 12);

    lblDeviceTemplate = new QLabel(client);
    lblDeviceTemplate->setObjectName(QStringLiteral("lblDeviceTemplate"));
    lblDeviceTemplate->setTextFormat(Qt::PlainText);  // a device template name
    lblDeviceTemplate->setGeometry(100, 8, 480, 18);

    lblTreeView = new QLabel(client);
    lblTreeView->setObjectName(QStringLiteral("lblTreeView"));
    lblTreeView->setTextFormat(Qt::PlainText);

    TreeView1 = new QTreeWidget(client);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setRootIsDecorated(true);

    // Later loops use every entry of panels_ without a null check, so PanelSpecs has to cover
    // every PanelId.
    for (const PanelSpec& spec : PanelSpecs())
        panels_[static_cast<int>(spec.id)] = new PanelFrame(spec, client);
    // Needs the DEV panel's first page, so it can only follow the loop that creates the panels.
    BuildDevicePanel(PanelPage(PanelId::DEV, 0));

    // A click on a node, and a node reached with the keyboard, select it; setting the first current
    // node when the tree takes the focus does not.
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    // Three tests keep this to keyboard moves. A missing previous node means the first current
    // node was set. A pressed mouse button means itemClicked will handle the node, which would
    // otherwise be run twice. Without the focus the change came from code, such as a rebuild of
    // the tree.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                if (current && previous && QGuiApplication::mouseButtons() == Qt::NoButton &&
                    TreeView1->hasFocus())
                    TreeView1_NodeClick(current);
            });
}

// --- load

void fMain::Load(const LoadSteps& steps) {
    // The editors' controls have to exist before the passes below, which work on the controls
    // present in the window at that moment; one added later would miss its colours, ranges and
    // wheel handling. The language follows directly, since InitStatusBar already reads a text from
    // it.
    if (steps.fillPanels) steps.fillPanels(*this);
    if (steps.initLanguage) steps.initLanguage(*this);
    lblChangeCount[0]->clear();
    LoadToolbarPictures();
    ResetTabFrameColors();
    ResetFrameColors();
    HideDebugControls();
    // The controls the set-up leaves alone keep the ranges they are created with.
    tavex::widgets::ApplyUpDownCreationRanges(this);
    tavex::widgets::InitUpDownControls(this);
    for (PanelFrame* panel : panels_)
        for (int tab = 0; tab < panel->PageCount(); ++tab)
            tavex::widgets::GiveWheelToScrollingPage(panel->Page(tab));
    if (steps.createLanguageResource) steps.createLanguageResource(*this);
    lblDeviceTemplate->hide();
    InitStatusBar();
    // QFrame draws a plain box outline in the WindowText colour, so giving that role the Button
    // colour lets the outline take the shade of a button face.
    for (QFrame* marker : shpUnsavedChanges) {
        QPalette palette = marker->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Button));
        marker->setPalette(palette);
    }
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    setWindowTitle(QStringLiteral("KRB_TAVEX"));
    HideModuleInfoControls(this);
    // The size is set before the two calls that follow: centring uses width and height, and the
    // panel layout uses the width.
    resize(kWindowWidth, kWindowHeight);
    CentreOnScreen();
    ArrangePanels();
}

void fMain::LoadToolbarPictures() {
    imgToolbarLNSsave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    imgToolbarLNSload->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
}

void fMain::ResetFrameColors() {
    for (PanelFrame* panel : panels_) panel->ResetFrameColor();
}

void fMain::ResetTabFrameColors() {
    for (PanelFrame* panel : panels_) panel->ResetPageColors();
}

void fMain::HideDebugControls() {
    mnuExtrasExplMsg[1]->setVisible(false);
    mnuExtrasExplMsg[0]->setEnabled(false);  // enabled for an online device
    // Qualified because the member has the same name and would hide the free function, which goes
    // through the controls of the window.
    tavex::mainwindow::HideDebugControls(this);
}

// Centres on the full screen area, not only the part free of task bars. On a 1920 x 1080 screen
// the 800 x 600 window goes to 560, 240; adding the area's left and top keeps this right on a
// second monitor. Without a screen the window stays where it is.
void fMain::CentreOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

// Text 2001 is fetched once here, so a later language change does not alter the line by itself.
void fMain::InitStatusBar() {
    statusPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusPanel_->setText(Text(2001) + QStringLiteral(" Info"));
}

void fMain::SetStatusText(const QString& text) {
    statusPanel_->setText(text);
}
QString fMain::StatusText() const {
    return statusPanel_->text();
}

// --- layout

double fMain::TwipsPerPixelX() const {
    const int dpi = logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double fMain::TwipsPerPixelY() const {
    const int dpi = logicalDpiY();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// Can be called again after a resize, but it also resets the view: only the device panel is
// visible afterwards and the first NOD option is selected.
void fMain::ArrangePanels() {
    const double tx = TwipsPerPixelX();
    const double ty = TwipsPerPixelY();
    auto toPx = [](int twips, double factor) { return static_cast<int>(std::lround(twips / factor)); };
    // The tree's place is a constant, so it does not grow with the window; only the toolbar and
    // the panel layout take the current width into account.
    const TwipsRect tree = kTreeView1Twips;
    TreeView1->setGeometry(toPx(tree.left, tx), toPx(tree.top, ty), toPx(tree.width, tx),
                           toPx(tree.height, ty));
    TreeView1->setIndentation(toPx(kTreeIndentTwips, tx));
    picToolbar->setGeometry(0, 0, width(), picToolbar->height());

    // The panel layout is calculated in twips, so the pixel width is converted back: 800 pixels at
    // 15 twips each give 12000.
    LayoutInput input{tree, static_cast<int>(std::lround(width() * tx)), tx, ty};
    const auto geometry = tavex::mainwindow::ArrangePanels(input);
    for (PanelFrame* panel : panels_) {
        panel->ApplyGeometry(geometry[static_cast<int>(panel->Id())], tx, ty);
        panel->setVisible(panel->Id() == PanelId::DEV);
        if (panel->Id() == PanelId::NOD) {
            // Selected without running the option's click handling, which acts only when enabled.
            if (auto* hex = findChild<QRadioButton*>(ControlName("optNODhexAscii", 0))) {
                hex->setEnabled(false);
                hex->setChecked(true);
                hex->setEnabled(true);
            }
        }
    }
}

// --- panels

PanelFrame* fMain::Panel(PanelId id) const {
    // No range check: the id must be a real panel, not a count or an invalid value.
    return panels_[static_cast<int>(id)];
}
TabStrip* fMain::PanelTabs(PanelId id) const {
    return Panel(id)->Strip();
}
QWidget* fMain::PanelPage(PanelId id, int tab) const {
    return Panel(id)->Page(tab);
}

void fMain::HideOtherFrames(PanelId shown) {
    for (PanelFrame* panel : panels_)
        if (panel != Panel(shown)) panel->setVisible(false);
}

void fMain::ShowPanel(const QString& kind, int module) {
    // The kind is the node kind as text. The module number matters only for "Mod"; the other kinds
    // ignore it.
    const PanelId id = PanelForKind(kind);
    // A panel shown again (the refill after a save) is not hidden first: that would take the focus
    // and the selection from the box the user is typing in.
    HideOtherFrames(id);
    if (kind == QLatin1String("Mod")) {
        HighlightModuleLabels(module);
    } else if (kind == QLatin1String("DEV")) {
        HighlightModuleLabels(0);
    } else if (kind == QLatin1String("LMA")) {
        // Looked up by name and skipped if it does not exist. Made visible at every show, so an
        // earlier hiding does not carry over to the next LMA block.
        if (auto* invert = findChild<QWidget*>(ControlName("fraLMAinvert", 0))) invert->setVisible(true);
    }
    Panel(id)->setVisible(true);
}

// Clears the whole set first and then marks the wanted labels, so the caller need not know what
// was bold before. Labels that do not exist are skipped. A module outside 0 to 4 leaves nothing
// bold and the module information button as it was.
void fMain::HighlightModuleLabels(int module) {
    auto label = [this](int index) { return findChild<QLabel*>(ControlName("lblDEV", index)); };
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 21})
        if (QLabel* l = label(i)) SetBold(l, false);
    auto* modInfo = findChild<QWidget*>(QStringLiteral("cmdDEVmodInfo"));
    if (module == 0) {
        // Only the order number of the base module is marked.
        if (QLabel* l = label(21)) SetBold(l, true);
        if (modInfo) modInfo->setVisible(true);
    } else if (module >= 1 && module <= 4) {
        // Each slot owns two neighbouring labels: module 1 has 1 and 2, module 3 has 5 and 6,
        // module 4 has 7 and 8.
        for (int i : {2 * module - 1, 2 * module})
            if (QLabel* l = label(i)) SetBold(l, true);
        if (modInfo) modInfo->setVisible(false);
    }
}

// --- tree

QTreeWidgetItem* fMain::AddTreeNode(QTreeWidgetItem* parent, const QString& key, const QString& text) {
    // The constructor appends the item to its parent or to the tree, which then owns it; the
    // returned pointer becomes invalid when the tree is cleared.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
    item->setText(0, text);
    item->setData(0, kNodeKeyRole, key);
    return item;
}

// Goes through the whole tree from the top, parents before their children, and returns the first
// match. Keys should therefore be unique: a second node with the same key would never be found. An
// empty tree gives nullptr.
QTreeWidgetItem* fMain::FindTreeNode(const QString& key) const {
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if (NodeKey(*it) == key) return *it;
    return nullptr;
}

// --- screenshot

bool fMain::SaveScreenshot(const QString& path) {
    // Applies the style and fonts first, so the picture is right even if the window has never been
    // shown.
    ensurePolished();
    const QPixmap picture = grab();
    return !picture.isNull() && picture.save(path);
}
