/*
 * Finds the state of the nearest lns::System by climbing the parent chain from the device, and
 * throws an LNS error when the chain ends without one.
 */
#include "service/download/lns_download_device.h"

namespace tavex::service::download {

std::int32_t LnsDownloadDevice::SystemState() const {
    for (auto object = device_->Parent(); object; object = object->Parent()) {
        if (auto system = std::dynamic_pointer_cast<lns::System>(object)) return system->State();
    }
    lns::ThrowLns(lns::err::kItemNotFound, "The device \"" + device_->Name() + "\" belongs to no system.");
}

}  // namespace tavex::service::download
