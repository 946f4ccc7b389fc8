#pragma once
#include <optional>
#include <string_view>

namespace tavex::values {

// The "SCPTnvType" text of an output network variable's type, by SNVT index: 81 (SNVT_lev_percent),
// 83 (SNVT_state), 95 (SNVT_switch) and 117 (SNVT_setting); nullopt for any other index.
std::optional<std::string_view> NvTypeSpecText(int snvtIndex);

}  // namespace tavex::values
