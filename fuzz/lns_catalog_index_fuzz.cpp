// The resource catalogue index file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/catalog/catalog_index.h"
using namespace tavex::catalog;
// Parses the bytes as an index, writes it out and parses that again; directories must then match
// in full, the sets in number.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto index = ParseCatalogIndex(text);
    const auto again = ParseCatalogIndex(FormatCatalogIndex(index));
    if (again.directories != index.directories || again.sets.size() != index.sets.size()) std::abort();
    return 0;
}
