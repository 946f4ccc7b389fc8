#pragma once
#include "platform/lns/lns.h"

namespace tavex::save {

// Removes the stored display format of one network variable: the device extension whose key is
// "ECHELON#FORMATTYPESPECIFIER#NV#" followed by the variable's index in the device interface
// (counted from 0), letter case ignored. The formats of the device's other variables stay. Without
// such an extension nothing changes. LNS errors go to the caller.
void RemoveNvFormatTypeExtension(lns::AppDevice& device, int variableIndex);

}  // namespace tavex::save
