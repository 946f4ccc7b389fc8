#pragma once
#include <string>

#include "model/message_texts.h"

namespace tavex::model {

struct ModelState;

// The progress window of a load ("KRB_TAVEX - Reading data from LNS"), shown through the UI services.
// Its text shows the LonMark object and the configuration property being read.

// Opens the window with a bar from 0 to maximum; ReloadProgressCount starts at 0. Its title and
// labels come from `texts`.
void OpenReloadProgress(ModelState& m, int maximum, const MessageTexts& texts);
void CloseReloadProgress(ModelState& m);

// lblReloadName(0): the LonMark object being read.
void SetReloadObjectName(ModelState& m, const std::string& name);
// lblReloadName(1): the property being read; an array element shows "name (element - 1)".
void SetReloadPropertyName(ModelState& m, const std::string& name);
void SetReloadPropertyName(ModelState& m, const std::string& name, int elementFromOne);

// One step: ReloadProgressCount + 1; the bar shows ReloadProgressCount - 1.
void StepReloadProgress(ModelState& m);

}  // namespace tavex::model
