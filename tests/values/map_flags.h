#pragma once
#include "values/map_input.h"

namespace tavex::values::test {

// Flags from the letters assigned to each command, e.g. Flags("AC", "D").
inline MapInputFlags Flags(const char* first, const char* second) {
    MapInputFlags flags;
    for (const char* p = first; *p; ++p) flags.First[*p - 'A'] = true;
    for (const char* p = second; *p; ++p) flags.Second[*p - 'A'] = true;
    return flags;
}

}  // namespace tavex::values::test
