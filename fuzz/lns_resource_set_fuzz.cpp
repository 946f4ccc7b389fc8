// Functional-profile files of resource-file sets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/catalog/resource_set.h"
using namespace tavex::catalog;
// Hands the whole input to the resource-set parser and drops the result, so only a crash or an
// escaping exception counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)ParseResourceSet(text);
    return 0;
}
