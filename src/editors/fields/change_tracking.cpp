/*
 * Moves an entry's Changed flag between 0 and -1 and calls UpdateChangeCount only on a real flip,
 * so repeating the same result counts nothing twice.
 */
#include "editors/fields/change_tracking.h"

#include "editing/marking.h"

namespace tavex::editors {

std::int16_t TrackDifference(model::CpEntry& entry, bool differs) {
    if (differs && entry.Changed != -1) {
        entry.Changed = -1;
        editing::UpdateChangeCount(0);
    } else if (!differs && entry.Changed != 0) {
        entry.Changed = 0;
        editing::UpdateChangeCount(-1);
    }
    return differs ? editing::kMarked : editing::kUnmarked;
}

}  // namespace tavex::editors
