/*
 * Looks up a fixed type text by SNVT index. The views refer to string literals, so they stay valid
 * for the whole run.
 */
#include "values/nv_type_spec.h"

namespace tavex::values {

std::optional<std::string_view> NvTypeSpecText(int snvtIndex) {
    switch (snvtIndex) {
        case 81:
            return "PID 0:0:0:0:0:0:0:0, Scope 0, Index 81, NVT_CAT_SIGNED_LONG, 2 bytes, A=5, B=-3, C=0";
        case 83:
            return "PID 0:0:0:0:0:0:0:0, Scope 0, Index 83, NVT_CAT_STRUCT, 2 bytes, A=1, B=0, C=0";
        case 95:
            return "PID 0:0:0:0:0:0:0:0, Scope 0, Index 95, NVT_CAT_STRUCT, 2 bytes, A=1, B=0, C=0";
        case 117:
            // This text and the one for 95 are the same as those in SwitchNvTypeSpecText.
            return "PID 0:0:0:0:0:0:0:0, Scope 0, Index 117, NVT_CAT_STRUCT, 4 bytes, A=1, B=0, C=0";
        default:
            return std::nullopt;
    }
}

}  // namespace tavex::values
