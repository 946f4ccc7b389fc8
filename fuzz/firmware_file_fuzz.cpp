// Any text read as a firmware file: every telegram is hex, at most 8 bytes, all inside the flash
// ranges; a list that passes the check has a two-digit hex version that is neither 00 nor FF.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "service/firmware/firmware_file.h"
#include "service/firmware/hex_text.h"

namespace {

bool InRange(std::uint32_t a) {
    using namespace tavex::service::firmware;
    return (a >= kFlashLow && a <= kFlashHigh) || (a >= kVectorsLow && a <= kVectorsHigh);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavex::service::firmware;
    using tavex::fuzz::Expect;
    auto read = ReadHexRecords(tavex::fuzz::AsText(data, size));
    Expect(read.lineErrors <= read.linesRead);
    Expect(!read.image.HexRecords.empty());
    BuildSendList(read.image);
    for (const auto& telegram : read.image.SendList) {
        const std::string text = telegram.Text();
        Expect(text.size() >= 6 && text.size() <= 4 + 2 * kTelegramBytes && text.size() % 2 == 0);
        Expect(IsHexText(text));
        const auto address = *HexValue(text.substr(0, 4));
        Expect(InRange(address) && InRange(address + static_cast<std::uint32_t>(text.size() - 4) / 2 - 1));
    }
    const auto check = CheckSendList(read.image);
    if (check.ok) {
        const auto& version = read.image.FileFirmwareVersion;
        Expect(version.size() == 2 && IsHexText(version) && version != "00" && version != "FF");
        Expect(read.image.VersionRecordIndex >= 0 &&
               static_cast<std::size_t>(read.image.VersionRecordIndex) < read.image.SendList.size());
    } else {
        Expect(!check.text.empty());
    }
    return 0;
}
