/*
 * Composes the text and title of the box for a failed fill step, with one wording for a device
 * that cannot be reached and another, with number and description, for the rest.
 */
#include "editors/nod/node_messages.h"

#include "language/ui_text.h"

namespace tavex::editors::nod {

NodeStepMessage MakeNodeStepMessage(const language::LanguageState& language, const std::string& deviceName,
                                    std::uint32_t number, const std::string& description) {
    auto Text = [&language](int number) { return language::UiText(language, number); };
    constexpr std::uint32_t kDeviceNotReachable = 1026;
    // Only the low 16 bits count, so 0x80040402 matches as well: its low word 0x0402 is 1026.
    if ((number & 0xFFFFu) == kDeviceNotReachable)
        return {"(NOD) " + Text(3726) + Text(3741) + "'" + deviceName + Text(3756) + "\r\n" + Text(3725),
                Text(2001) + " '" + deviceName + Text(3757)};
    // The number as the signed 32-bit value the host reports.
    const auto signedNumber = static_cast<std::int32_t>(number);
    // A number with the top bit set prints as negative: 0x80040001 appears as -2147221503.
    return {Text(2001) + " '" + deviceName + "'" + Text(3759) + std::to_string(signedNumber) + " / " +
                description,
            Text(2001) + " '" + deviceName + "'"};
}

}  // namespace tavex::editors::nod
