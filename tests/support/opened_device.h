#pragma once
#include <memory>
#include <string>

#include "model/load_device_model.h"
#include "model/model_state.h"
#include "platform/lns/lns.h"
#include "platform/lns/sim/device_generator.h"
#include "platform/lns/sim/device_layout.h"

namespace tavex::test {

// Generates the device of the program ID in `system` and makes it the current device of the context
// the way the host's device command does: template prefix, a known online state, the data-point path
// and the variant flags. It is not loaded.
inline std::shared_ptr<lns::AppDevice> OpenDeviceOfProgram(model::ModelState& m, lns::System& system,
                                                           const std::string& programId,
                                                           const std::string& name = "Room",
                                                           const lns::sim::DeviceOptions& options = {},
                                                           bool dataPoints = true) {
    auto device = lns::sim::GenerateDevice(system, "Floor", name, programId, options);
    m.CurrentAppDevice = device;
    m.DeviceTemplatePrefix = lns::sim::TemplatePrefix(device->DeviceTemplate()->Name());
    m.DeviceStateText = "Configured/Online";
    m.UseDataPoints = dataPoints;
    model::SetDeviceVariantFlags(m);
    return device;
}

// The same for the device of the module digits ("2345").
inline std::shared_ptr<lns::AppDevice> OpenDevice(model::ModelState& m, lns::System& system,
                                                  const std::string& digits, const std::string& name = "Room",
                                                  const lns::sim::DeviceOptions& options = {},
                                                  bool dataPoints = true) {
    return OpenDeviceOfProgram(m, system, "9FFB72" + digits + "860400", name, options, dataPoints);
}

}  // namespace tavex::test
