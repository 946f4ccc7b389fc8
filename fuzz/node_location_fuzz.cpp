// Location and program ID texts from LNS, shown on the node panel.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "editors/nod/node_texts.h"
#include "fuzz_support.h"
#include "text/ascii_case.h"

using namespace tavex::editors::nod;
using namespace tavex::fuzz;

namespace {

bool EvenHex(std::string_view text) {
    if (text.size() % 2 != 0) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    const std::string characters = LocationToCharacters(text);
    // A location of hex pairs comes back as it was (digits in upper case); anything else is kept.
    if (EvenHex(text))
        Expect(tavex::text::ToUpperAscii(LocationToHex(characters)) == tavex::text::ToUpperAscii(text));
    else
        Expect(characters == text);
    (void)LocationToHex(text);
    Expect(FormatProgramId(text).size() >= 5);
    return 0;
}
