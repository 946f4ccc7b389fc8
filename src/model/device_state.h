#pragma once
#include <memory>
#include <string>

#include "model/message_texts.h"
#include "platform/lns/lns.h"

namespace tavex::model {

struct ModelState;

// Whether the device may be switched for a write: its system runs (State 4, MgmtMode not 1), its state
// is known (DeviceStateText not "?"), it has a Neuron ID and is commissioned, and it is configured
// online, or soft offline and the user agrees to switch it online. Changes nothing; LNS errors go to
// the caller. The name and the commissioned flag are CurrentAppDevice's.
bool CheckDeviceOnline(const ModelState& m, lns::AppDevice& device, const MessageTexts& texts);

// "SOFTOFFLINE" writes state 12, "ONLINE" state 4, any other text nothing; then waits 500 ms and
// returns true. A device that cannot be reached is offered Retry and Cancel (Cancel writes state 6
// and returns false); any other error is shown and gives false.
bool SetDeviceState(const ModelState& m, lns::AppDevice& device, const std::string& state,
                    const MessageTexts& texts);

}  // namespace tavex::model
