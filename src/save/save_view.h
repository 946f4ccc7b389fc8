#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "model/change_count.h"

namespace tavex::save {

// Fill colours of the write indicator.
enum class IndicatorColour { Yellow, Red };

// What the save and the change counter show on the main window. The main window implements it and
// installs it with InstallSaveView (save_state.h); until then nothing is shown.
class SaveView : public model::ChangeCountView {
  public:
    virtual ~SaveView() = default;

    // The modeless wait window (dlgReloadWait) with its caption and tip text.
    virtual void OpenWaitWindow(const std::string& caption, const std::string& tip) = 0;
    virtual void CloseWaitWindow() = 0;

    // The write indicator shpUnsavedChanges(0); hiding it hides lblChangeCount(0) too.
    virtual void ShowWriteIndicator(bool visible, IndicatorColour fill) = 0;

    // lblChangeCount(1) shows the count; the marker shpUnsavedChanges(1) is red while it is above 0
    // and button face otherwise.
    void ShowChangeCount(std::int32_t count) override = 0;

    // Fills the shown panel anew from the model by clicking the remembered tree node again, when a
    // node has been clicked since the tree was built (NodeSelected); otherwise nothing. The panel's
    // show routine marks its controls from the entries' Changed flags, so the save names no control.
    virtual void RefillShownPanel() = 0;
};

// Shows nothing.
class NullSaveView : public SaveView {
  public:
    void OpenWaitWindow(const std::string&, const std::string&) override {}
    void CloseWaitWindow() override {}
    void ShowWriteIndicator(bool, IndicatorColour) override {}
    void ShowChangeCount(std::int32_t) override {}
    void RefillShownPanel() override {}
};

}  // namespace tavex::save
