#include "save/write_indicator.h"

#include "save/save_state.h"

namespace tavex::save {

void BlinkWriteIndicator() {
    SaveState& s = State();
    if (s.BlinkCount % 3 == 0) {
        s.IndicatorFill =
            s.IndicatorFill == IndicatorColour::Yellow ? IndicatorColour::Red : IndicatorColour::Yellow;
        s.BlinkCount = 0;
        View().ShowWriteIndicator(s.IndicatorVisible, s.IndicatorFill);
    }
    ++s.BlinkCount;
}

void ShowWriteIndicator(std::string_view mode) {
    SaveState& s = State();
    if (mode == "ON") {
        s.IndicatorVisible = true;
        s.IndicatorFill = IndicatorColour::Yellow;
    } else if (mode == "OFF") {
        s.IndicatorVisible = false;
    } else {
        return;
    }
    View().ShowWriteIndicator(s.IndicatorVisible, s.IndicatorFill);
}

}  // namespace tavex::save
