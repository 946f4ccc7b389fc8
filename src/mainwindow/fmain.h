#pragma once
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "editors/fields/panel_host.h"
#include "mainwindow/panel_table.h"
#include "mainwindow/window_context.h"
#include "platform/lns/lns.h"
#include "plugin/command_record.h"
#include "widgets/marking.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavex::mainwindow {

class DownloadDialogCloser;
class ModuleInfoReader;
class PanelFrame;
class ProcessEnd;
class TabStrip;
struct WindowState;

}  // namespace tavex::mainwindow

// The plug-in's main window: menus, toolbar, path label, change counter, status bar, the device tree
// TreeView1 on the left and the editor panels on top of each other to its right. It is created hidden
// and stays hidden until the host shows it. Each panel's tab pages are empty until the kind's editor
// fills them (PanelPage).
class fMain : public QMainWindow, public tavex::editors::PanelHost, public tavex::widgets::LockedControls {
    Q_OBJECT
  public:
    using PanelId = tavex::mainwindow::PanelId;

    // `context` outlives the window.
    explicit fMain(const tavex::mainwindow::WindowContext& context, QWidget* parent = nullptr);
    ~fMain() override;

    // The program's states the window works on.
    const tavex::mainwindow::WindowContext& Context() const { return context_; }
    // What this window keeps for itself.
    tavex::mainwindow::WindowState& State() { return *state_; }
    const tavex::mainwindow::WindowState& State() const { return *state_; }
    // Message text `number` of the current language, and the same for a control.
    const std::string& UiText(int number) const;
    QString Text(int number) const;

    // The tree and both save commands, held while a value is invalid.
    void EnableLockedControls(bool enabled) override;

    // What ends the process once the window has closed LNS; not owned. Unset: the event loop ends.
    void SetProcessEnd(tavex::mainwindow::ProcessEnd* end) { processEnd_ = end; }
    tavex::mainwindow::ProcessEnd* ProcessEndStep() const { return processEnd_; }
    // What reads the plugged modules of an online device; not owned. Unset: nothing is read.
    void SetModuleInfoReader(tavex::mainwindow::ModuleInfoReader* reader) { moduleInfo_ = reader; }
    // What closes an open download dialog when the plug-in ends; not owned.
    void SetDownloadCloser(tavex::mainwindow::DownloadDialogCloser* closer) { downloadCloser_ = closer; }
    tavex::mainwindow::DownloadDialogCloser* DownloadCloser() const { return downloadCloser_; }

    // The steps of the window's load that belong to others, run at their places in the load.
    struct LoadSteps {
        std::function<void(fMain&)> fillPanels;              // the editors create their controls
        std::function<void(fMain&)> initLanguage;            // language code, captions, texts, language menu
        std::function<void(fMain&)> createLanguageResource;  // the language object
    };
    // The window's set-up, once, before the host shows it: start states, up/down ranges, status bar,
    // caption, size 800 x 600 centred on the screen, panel layout.
    void Load(const LoadSteps& steps = {});

    // --- panels
    tavex::mainwindow::PanelFrame* Panel(PanelId id) const;
    tavex::mainwindow::TabStrip* PanelTabs(PanelId id) const;
    // The page of tab `tab` (from 0) of a panel, for its editor to fill; nullptr for a missing tab.
    QWidget* PanelPage(PanelId id, int tab) const;

    // --- the host of the editor panels, which find their pages by node kind
    QWidget* HostWindow() override;
    QWidget* PanelPageOf(std::string_view panel, int tab) const override;
    QWidget* PanelTabBarOf(std::string_view panel) const override;
    QWidget* DeviceTree() const override;
    bool ModuleInfoDone() const override;
    void ReadModuleInfo() override;
    // What the panels work on: the program's states; the invalid-input lock is the window's own.
    tavex::model::ModelState& DeviceContext() override;
    const tavex::language::LanguageState& LanguageOf() const override;
    tavex::network::NetworkState& NetworkOf() override;
    tavex::widgets::InvalidLockState& InvalidInputLock() override { return invalidLock_; }

    // Shows the panel of a node kind and sets it up; module is the slot + 1 for "Mod", else 0.
    void ShowPanel(const QString& kind, int module);
    // Hides every panel but the one of `shown`.
    void HideOtherFrames(PanelId shown);
    // Bold model name and order number of the base module (0) or of a module slot (1 to 4).
    void HighlightModuleLabels(int module);

    // Places every panel from the tree's position and the window's width.
    void ArrangePanels();
    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;

    // --- opening a device
    // Opens the device the host named: resource check, functional-profile look-up, template label,
    // device test, caption and network path, load, tree, status bar. Takes no user input while it
    // runs; unsaved changes of the open device are offered for saving first. Does not show the
    // window. Errors it does not handle itself go to the caller; an opening that ends early or fails
    // leaves no model and no tree of the previous device behind.
    void ProcessDeviceCommand(const std::shared_ptr<tavex::lns::AppDevice>& device,
                              const tavex::plugin::CommandRecord& command);
    // The device test: state text and code, service controls, module information, online offer.
    // False when the user aborted it.
    bool InitDevice();
    // Status line: device name, state, template prefix and program ID.
    void ShowDeviceStatus();
    // The device this window opened last (its own reference); nullptr before the first.
    const std::shared_ptr<tavex::lns::AppDevice>& OpenedDevice() const { return device_; }
    // Drops the window's references to the opened device and its LNS objects (the end of the
    // plug-in): the device, the model and the tree.
    void ReleaseDeviceReferences();

    // --- tree
    // Adds a node with its NodeKey under parent (nullptr: a root node).
    QTreeWidgetItem* AddTreeNode(QTreeWidgetItem* parent, const QString& key, const QString& text);
    QTreeWidgetItem* FindTreeNode(const QString& key) const;
    // Builds the tree of the opened device from the model, with the pictures and labels of the
    // device panel; no node is selected afterwards.
    void BuildDeviceTree();
    // Empties the tree and forgets the selection; shows no editor any more (ShowNoEditor).
    void ClearDeviceTree();
    // Shows the device panel with the selection cleared, so no block's handler edits anything, and
    // releases boxes held with an unfinished number together with the invalid-input lock.
    void ShowNoEditor();
    // A click on a node: shows its panel, sets the selection state, the path label and the tab
    // captions, and runs the kind's show routine. A two-page panel opens on its first page unless
    // `keepPage` (the same node filled again).
    void TreeView1_NodeClick(QTreeWidgetItem* node, bool keepPage = false);
    // Clicks the remembered node again when one was clicked since the tree was built (after a save
    // or a reload), on the page it shows; false when there was none.
    bool ClickSelectedNode();

    // --- status bar
    void InitStatusBar();
    void SetStatusText(const QString& text);
    QString StatusText() const;

    // Writes a picture of the window to a file (PNG by the extension); false when it cannot.
    bool SaveScreenshot(const QString& path);

    // Menus (captions are set by the language)
    QMenu* mnuFile;
    QAction* mnuDataCpWrite;
    QAction* mnuDataCpRead;
    QAction* mnuExit;
    QMenu* mnuSprache;
    std::array<QAction*, 10> mnuDeutschEnglisch;
    QMenu* mnuExtras;
    std::array<QAction*, 2> mnuExtrasExplMsg;  // 0 service functions, 1 hidden debug item
    QMenu* mnuHilfe;
    QAction* mnuHilfeHandbuch;
    QAction* mnuHilfeAbout;

    // Toolbar
    QToolBar* picToolbar;
    QToolButton* imgToolbarLNSsave;
    QToolButton* imgToolbarLNSload;

    // Window-level labels and markers
    QLabel* lblPlugInPath;
    QLabel* lblDeviceTemplate;
    QLabel* lblTreeView;
    std::array<QLabel*, 2> lblChangeCount;     // 1 shows ChangeCount
    std::array<QFrame*, 2> shpUnsavedChanges;  // 0 write indicator, 1 unsaved-changes marker

    QTreeWidget* TreeView1;
    QStatusBar* MyStatusBar;

  private:
    tavex::mainwindow::WindowContext context_;
    std::unique_ptr<tavex::mainwindow::WindowState> state_;

    bool DrfLookUp();
    bool SetDevTemplateLabel();
    bool ReadInitValues();
    bool ConfirmUnsavedChanges();
    void ForgetOpenedDevice();
    void ClearDevicePanel();
    void ClearInvalidLock();
    void UnmarkInvalidBoxes();
    void SetServiceControlsEnabled(bool enabled);

    void BuildMenus();
    void BuildToolbar();
    void BuildClientArea();
    void LoadToolbarPictures();
    void ResetFrameColors();
    void ResetTabFrameColors();
    void HideDebugControls();
    void CentreOnScreen();

    std::array<tavex::mainwindow::PanelFrame*, tavex::mainwindow::kPanelCount> panels_{};
    QLabel* statusPanel_ = nullptr;
    std::shared_ptr<tavex::lns::AppDevice> device_;
    tavex::mainwindow::ProcessEnd* processEnd_ = nullptr;
    tavex::mainwindow::ModuleInfoReader* moduleInfo_ = nullptr;
    tavex::mainwindow::DownloadDialogCloser* downloadCloser_ = nullptr;
    tavex::widgets::InvalidLockState invalidLock_;
};
