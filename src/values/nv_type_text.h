#pragma once
#include <optional>
#include <string_view>

namespace tavex::codecs {

// The "SCPTnvType" text of a push-button or radio input output: SNVT index 95 (SNVT_switch) or 117
// (SNVT_setting); nullopt for any other index.
std::optional<std::string_view> SwitchNvTypeSpecText(int snvtIndex);

}  // namespace tavex::codecs
