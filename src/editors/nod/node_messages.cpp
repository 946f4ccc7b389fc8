#include "editors/nod/node_messages.h"

#include "language/ui_text.h"

namespace tavex::editors::nod {

NodeStepMessage MakeNodeStepMessage(const std::string& deviceName, std::uint32_t number,
                                    const std::string& description) {
    using language::UiText;
    constexpr std::uint32_t kDeviceNotReachable = 1026;
    if ((number & 0xFFFFu) == kDeviceNotReachable)
        return {
            "(NOD) " + UiText(3726) + UiText(3741) + "'" + deviceName + UiText(3756) + "\r\n" + UiText(3725),
            UiText(2001) + " '" + deviceName + UiText(3757)};
    // The number as the signed 32-bit value the host reports.
    const auto signedNumber = static_cast<std::int32_t>(number);
    return {UiText(2001) + " '" + deviceName + "'" + UiText(3759) + std::to_string(signedNumber) + " / " +
                description,
            UiText(2001) + " '" + deviceName + "'"};
}

}  // namespace tavex::editors::nod
