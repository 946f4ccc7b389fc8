#pragma once
#include <functional>

#include "language/language_menu.h"

class fMain;
class QTreeWidgetItem;

namespace tavex::mainwindow {

// What the language switch runs after the new language is in place, when a device is open. Set by
// whoever owns these steps; an unset one is skipped.
struct LanguageSwitchSteps {
    // The device test again (its result is not used); refreshes DeviceStateText.
    std::function<void(fMain&)> InitDevice;
    // The status-bar text of the open device.
    std::function<void(fMain&)> ShowDeviceStatus;
    // A click on the node given, which fills the shown panel in the new language.
    std::function<void(fMain&, QTreeWidgetItem*)> NodeClick;
    // Ends the program when the user declined to go on in German. Unset: the event loop is left.
    std::function<void()> EndProgram;
};

// Shows the language menu as described: captions, visibility, enabled and checked state of the ten
// items mnuDeutschEnglisch.
void RenderLanguageMenu(fMain& window, const language::LanguageMenu& menu);

// The language switch behind item `index` of the language menu: stores and applies the language
// (captions, decimal separator, texts), shows the menu anew and refreshes what shows the device.
void SwitchLanguageFromMenu(fMain& window, int index);

// After a switch: with a device open, the device test, the tree root's text (device name and state),
// the status bar and, when a node has been clicked since the tree was built, that node again. With no
// device open only the status bar's idle text is written anew.
void RefreshAfterLanguageSwitch(fMain& window);

// The language steps of the window's load, for fMain::LoadSteps:
//  initLanguage: the stored code, the object and captions (with the German fallback), the texts and
//  the language menu;
void LoadLanguage(fMain& window);
//  createLanguageResource: the language object again and the two toolbar tooltips.
void CreateLanguageResourceStep(fMain& window);

// Connects the language menu, the manual item and the About item of the window. Once per window.
void InstallLanguageUi(fMain& window);

}  // namespace tavex::mainwindow
