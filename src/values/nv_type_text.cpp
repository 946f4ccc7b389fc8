/*
 * Looks up the type text for two SNVT indexes only. The returned views refer to string literals
 * and never expire, so callers may keep them.
 */
#include "values/nv_type_text.h"

namespace tavex::codecs {

std::optional<std::string_view> SwitchNvTypeSpecText(int snvtIndex) {
    switch (snvtIndex) {
        case 95:
            return "PID 0:0:0:0:0:0:0:0, Scope 0, Index 95, NVT_CAT_STRUCT, 2 bytes, A=1, B=0, C=0";
        case 117:
            return "PID 0:0:0:0:0:0:0:0, Scope 0, Index 117, NVT_CAT_STRUCT, 4 bytes, A=1, B=0, C=0";
        default:
            return std::nullopt;
    }
}

}  // namespace tavex::codecs
