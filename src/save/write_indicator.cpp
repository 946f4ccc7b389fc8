/*
 * Keeps the indicator's colour and visibility in SaveState and passes them to the view. BlinkCount
 * restarts at 0 on a colour change and is then raised to 1, so calls 1, 4 and 7 change the colour.
 */
#include "save/write_indicator.h"

namespace tavex::save {

void BlinkWriteIndicator(SaveState& s) {
    if (s.BlinkCount % 3 == 0) {
        s.IndicatorFill =
            s.IndicatorFill == IndicatorColour::Yellow ? IndicatorColour::Red : IndicatorColour::Yellow;
        s.BlinkCount = 0;
        s.View->ShowWriteIndicator(s.IndicatorVisible, s.IndicatorFill);
    }
    ++s.BlinkCount;
}

void ShowWriteIndicator(SaveState& s, std::string_view mode) {
    if (mode == "ON") {
        s.IndicatorVisible = true;
        s.IndicatorFill = IndicatorColour::Yellow;
    } else if (mode == "OFF") {
        s.IndicatorVisible = false;
    } else {
        return;
    }
    s.View->ShowWriteIndicator(s.IndicatorVisible, s.IndicatorFill);
}

}  // namespace tavex::save
