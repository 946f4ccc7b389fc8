#pragma once
#include <string>

#include "model/message_texts.h"
#include "model/model_state.h"
#include "service/service_state.h"

namespace tavex::service {

// Writes a new module order into the base module of the opened device: opens a channel, reads the
// versions and the plugged modules, starts the exchange, sends the order, checks the device's echo
// and closes; a device that was online is then taken soft-offline and online again so that it
// starts anew, and the device panel's detected row shows the modules and the order the device
// holds (cleared where they are not known). order is the caller's
// variable (four characters, "FFFF" or "0123" as delivered); "0123" becomes "FFFF" there. Every
// outcome is shown in message boxes. The procedure guard is held from start to end; while another
// procedure runs, or for an order that is not the delivery form or four digits "0" to "3", nothing is
// done and false is returned.
// `s` takes the versions, the plugged modules and the order read, then the echoed order; `m` is the device
// context whose opened device is changed; `texts` are the device-state questions.
bool SendModuleChange(ServiceState& s, model::ModelState& m, const model::MessageTexts& texts,
                      std::string& order);

}  // namespace tavex::service
