// Raw command bytes from LNS, and value texts typed into the command boxes: decoding never fails on
// content, and every value that the encoder accepts decodes to the code it was encoded from.
#include <cstdint>
#include <span>
#include <string_view>

#include "fuzz_support.h"
#include "values/command_value.h"
#include "values/rotation_byte.h"

using namespace tavex::values;
using namespace tavex::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> raw(data, size);
    auto code = DecodeRawCommand(raw);
    Expect(code.has_value() == (size >= 4));
    if (code) Expect(*code >= 0 && *code <= 10);
    if (auto setting = GetCommandSetting(raw)) Expect(*setting >= 0 && *setting <= 128);
    if (auto rotation = GetCommandRotation(raw)) Expect(*rotation >= -655 && *rotation <= 655);

    // The rest of the input as "setting|rotation" texts for a value command.
    if (size < 5) return 0;
    CommandValue device{data[0], data[1], data[2], data[3]};
    const auto [setting, rotation] = SplitAt(AsText(data + 4, size - 4), '|');
    for (char separator : {'.', ','}) {
        if (auto bytes = EncodeCommand(kCommandValue, setting, rotation, separator, device)) {
            Expect(DecodeCommand(*bytes) == kCommandValue);
        }
        (void)RotationByte(rotation, setting, separator);
    }
    Expect(EncodeCommand(kCommandUserDefined, setting, rotation, '.', device) == device);
    return 0;
}
