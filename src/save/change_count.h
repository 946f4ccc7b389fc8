#pragma once
// The change counter lives with the model; the save and the editors reach it through here as well.
#include "model/change_count.h"

namespace tavex::save {

using model::CountChangedEntries;
using model::HasChangedEntries;
using model::UpdateChangeCount;

}  // namespace tavex::save
