#pragma once
#include <string>

namespace tavex::service {

enum class LabelColour { ButtonFace, Red, Amber };

// The device panel's controls that module detection and module exchange write, implemented by the
// main window. Index 9 to 12 is the detected module at physical position 0 to 3, 13 the detected
// base module.
class DevicePanelView {
  public:
    virtual ~DevicePanelView() = default;
    // Shows the frame of the modules detected by hardware.
    virtual void ShowDetectedModules() = 0;
    virtual void SetDetectedEnabled(int index, bool enabled) = 0;
    virtual void SetDetectedCaption(int index, const std::string& caption) = 0;
    virtual void SetDetectedColour(int index, LabelColour colour) = 0;
    // The base module's model label of the configured modules: red and bold while changed (the
    // device has no main firmware).
    virtual void MarkBaseModule(bool changed) = 0;
    // Sets the module-info button's caption and its tag ("aktualisieren" once a detection ended
    // normally).
    virtual void SetModuleInfoButton(const std::string& caption, const std::string& tag) = 0;
    virtual std::string ModuleInfoTag() const = 0;
};

}  // namespace tavex::service
