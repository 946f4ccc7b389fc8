#pragma once
#include <QString>
#include <functional>
#include <string>
#include <vector>

class fMain;
class QObject;

namespace tavex::mainwindow {

// One caption the language gives a control of the main window's panels: the text of `text`, or of
// `text`, a blank and `joinedText` when that is not 0.
struct CaptionAssignment {
    QString control;  // object name, e.g. "lbltxtDVC(4)" or "fraDVCtest"
    int text = 0;
    int joinedText = 0;
};

// The panel captions in the order the panel setters run them, from the device panel (SetDevPanelTexts)
// to the dimmer panel's second page (SetLmdAdvancedTexts). Each entry names the setter it belongs to.
struct PanelCaptionSetter {
    const char* name;  // e.g. "SetDvcPanelTexts"
    std::vector<CaptionAssignment> captions;
};
const std::vector<PanelCaptionSetter>& PanelCaptionSetters();

// Sets the caption of the named control below `root` from the current language object: the title of a
// group box, the text of a button, check box, option button or label. A control that does not exist
// (its panel has not been built) or has no caption is left alone; false then.
bool ApplyCaption(QObject* root, const QString& control, const QString& caption);

// The menus and toolbar tooltips (SetMenuTexts).
void SetMenuTexts(fMain& window);

// Every caption setter of the main window: the menus, then the panels' tables. Usable as the setCaptions
// callback of InitLanguage and SwitchLanguage:  [&window] { SetMainWindowCaptions(window); }
void SetMainWindowCaptions(fMain& window);

}  // namespace tavex::mainwindow
