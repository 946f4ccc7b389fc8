// The registry file parser on any bytes: never crashes; what it reads survives a round trip.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/registry/reg_file.h"

using namespace tavex::registry;

namespace {

bool SameTree(const RegKey& a, const RegKey& b) {
    if (a.Values() != b.Values() || a.subkeys.size() != b.subkeys.size()) return false;
    for (const auto& [name, sub] : a.subkeys) {
        const RegKey* other = b.Find(sub->name);
        if (!other || other->name != sub->name || !SameTree(*sub, *other)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RegFileParse parse = ParseRegFile(text, Root::LocalMachine);
    // The well-formed part, written out and read again, is the same tree without problems.
    std::string again = FormatRegFile(parse.tree, Root::LocalMachine);
    RegFileParse second = ParseRegFile(again, Root::LocalMachine);
    if (!second.problems.empty() || !SameTree(parse.tree, second.tree)) std::abort();
    return 0;
}
