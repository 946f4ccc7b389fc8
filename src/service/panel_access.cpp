/*
 * Gives service procedures access to the device panel whether or not a window shows one. The
 * helpers go through Panel, which falls back to a view that ignores what it is told, so they need
 * no null test.
 */
#include "service/panel_access.h"

#include "service/service_state.h"

namespace tavex::service {

namespace {

class NoPanel : public DevicePanelView {
  public:
    void ShowDetectedModules() override {}
    void SetDetectedEnabled(int, bool) override {}
    void SetDetectedCaption(int, const std::string&) override {}
    void SetDetectedColour(int, LabelColour) override {}
    void MarkBaseModule(bool) override {}
    void SetModuleInfoButton(const std::string&, const std::string&) override {}
    std::string ModuleInfoTag() const override { return ""; }
};

}  // namespace

DevicePanelView& Panel(const ServiceState& s) {
    // One instance serves the whole process, so the returned reference stays valid.
    static NoPanel none;
    const auto& panel = s.Panel;
    return panel ? *panel : none;
}

void MarkMissingMainFirmware(const ServiceState& state) {
    // An empty version, as before any reading, does not mark the module.
    Panel(state).MarkBaseModule(state.MainFirmwareVersion == "00");
}

void ClearDetectedModuleLabels(const ServiceState& s) {
    for (int i = 9; i <= 12; ++i) {
        Panel(s).SetDetectedCaption(i, "");
        Panel(s).SetDetectedColour(i, LabelColour::ButtonFace);
    }
}

void ClearDetectedRow(const ServiceState& s) {
    // Label 13 is the base module's, which the clearing above leaves alone.
    for (int i = 9; i <= 13; ++i) {
        Panel(s).SetDetectedEnabled(i, true);
        Panel(s).SetDetectedCaption(i, "");
        Panel(s).SetDetectedColour(i, LabelColour::ButtonFace);
    }
}

}  // namespace tavex::service
