#pragma once
#include <string>
#include <vector>

#include "save/save_view.h"

namespace tavex::save {

// Records what the save shows, for tests and for tools without a window.
class RecordingSaveView : public SaveView {
  public:
    bool waitWindowOpen = false;
    std::string waitCaption;
    std::string waitTip;
    int waitWindowOpened = 0;
    bool indicatorVisible = false;
    IndicatorColour indicatorFill = IndicatorColour::Yellow;
    std::vector<IndicatorColour> indicatorFills;  // every fill shown while visible, in order
    std::vector<std::int32_t> counts;             // every count shown, in order
    int refills = 0;

    void OpenWaitWindow(const std::string& caption, const std::string& tip) override {
        waitWindowOpen = true;
        waitCaption = caption;
        waitTip = tip;
        ++waitWindowOpened;
    }
    void CloseWaitWindow() override { waitWindowOpen = false; }
    void ShowWriteIndicator(bool visible, IndicatorColour fill) override {
        indicatorVisible = visible;
        indicatorFill = fill;
        if (visible) indicatorFills.push_back(fill);
    }
    void ShowChangeCount(std::int32_t count) override { counts.push_back(count); }
    void RefillShownPanel() override { ++refills; }
};

}  // namespace tavex::save
