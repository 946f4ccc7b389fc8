// The main window as the host of the editor panels.
#include <QTabBar>
#include <QTreeWidget>

#include "mainwindow/fmain.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/window_globals.h"
#include "service/module_detection.h"

using tavex::mainwindow::PanelForKind;

QWidget* fMain::HostWindow() {
    return this;
}

// The length is passed along because a string_view need not end in a null character.
QWidget* fMain::PanelPageOf(std::string_view panel, int tab) const {
    return PanelPage(PanelForKind(QString::fromLatin1(panel.data(), static_cast<qsizetype>(panel.size()))),
                     tab);
}

// The name must lead to a panel with a tab strip, since the strip is used directly.
QWidget* fMain::PanelTabBarOf(std::string_view panel) const {
    return PanelTabs(PanelForKind(QString::fromLatin1(panel.data(), static_cast<qsizetype>(panel.size()))))
        ->Tabs();
}

QWidget* fMain::DeviceTree() const {
    return TreeView1;
}

bool fMain::ModuleInfoDone() const {
    return tavex::service::ModuleInfoDone(Context().Service);
}

// Does nothing while no module detection object is set.
void fMain::ReadModuleInfo() {
    if (moduleInfo_) moduleInfo_->ReadModuleInfo();
}

// Hands out the window's own model, not a copy, so a panel's changes take effect in place; the
// language below is read-only.
tavex::model::ModelState& fMain::DeviceContext() {
    return context_.Model;
}

const tavex::language::LanguageState& fMain::LanguageOf() const {
    return context_.Language;
}

tavex::network::NetworkState& fMain::NetworkOf() {
    return context_.Network;
}
