#pragma once
#include <string>

#include "model/message_texts.h"
#include "model/model_state.h"
#include "service/service_state.h"

namespace tavex::service {

// The tag of the module-info button once a detection has ended normally.
inline constexpr const char* kModuleInfoDoneTag = "aktualisieren";
inline constexpr const char* kBaseModuleCaption = "tavex LON QZ-CPU";

// Hardware-module detection of the opened device: opens a channel, reads the firmware versions, the
// plugged modules and the module order, closes the channel, and shows the result on the device
// panel (s.Panel); `m` is the device context whose opened device is asked, `texts` the message texts.
// Failures are reported in message boxes. Refused (nothing done, false) while another service
// procedure runs.
bool ReadModuleInfo(ServiceState& s, model::ModelState& m, const model::MessageTexts& texts);

// Writes detected modules into the device panel's labels and colours them: a label turns red where
// the module plugged at a position differs from the configured module the order assigns to it; the
// base module is amber while the order is not the delivery order. order "FFFF" (any case) becomes
// "0123". The configured modules are those of the device opened in `m`. Throws std::invalid_argument for
// codes or an order that cannot be read, before any label is coloured.
void ShowModuleTypes(const ServiceState& s, const model::ModelState& m, const model::MessageTexts& texts,
                     const std::string& codes, std::string& order);

// Whether the device panel shows a detection that ended normally (the node panel starts one
// otherwise).
bool ModuleInfoDone(const ServiceState& s);

}  // namespace tavex::service
