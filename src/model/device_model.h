#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/block_kinds.h"
#include "model/kind_schema.h"
#include "platform/lns/lns.h"

namespace tavex::model {

// One configuration property, or one element of an array property.
struct CpEntry {
    std::shared_ptr<lns::ConfigProperty> Property;  // empty in an entry that is never filled
    std::string Value;                              // working text: what editors change and the save writes
    std::string DeviceValue;                        // text as last read from or written to the device
    std::int32_t RawLength = 0;
    std::vector<std::uint8_t> RawValue;        // working raw bytes
    std::vector<std::uint8_t> DeviceRawValue;  // raw bytes as read
    std::int32_t SecondCount = 0;
    std::int16_t Changed = 0;  // -1: written on the next save
};

inline constexpr int EntryCount(BlockListKind kind) {
    return schema::Facts(kind).entryCount;
}
// SWI, SRC, HEA and LDA end with the fields of their type-changeable network variable.
inline constexpr bool HasNvFields(BlockListKind kind) {
    return schema::Facts(kind).nvVariable != 0;
}

// One LonMark function block.
struct BlockRecord {
    std::shared_ptr<lns::LonMarkObject> LonMarkObject;
    std::vector<CpEntry> Entries;  // k = 0 .. n-1 in the fixed order of the kind
    std::int32_t NvSnvtId = 0;
    std::int32_t NvIndex = 0;  // network variable's Index + 1
    std::int32_t NvHubCount = 0;

    static BlockRecord ForKind(BlockListKind kind) {
        BlockRecord r;
        r.Entries.resize(EntryCount(kind));
        return r;
    }
};

// One I/O module slot.
struct ModuleRecord {
    std::array<std::vector<BlockRecord>, kBlockListCount> Lists;
    std::string Caption;
    std::int32_t ModuleType = 0;
    std::int16_t Unsaved = 0;  // -1 when a value of the module changed since the last load or save

    std::vector<BlockRecord>& List(BlockListKind kind) { return Lists[static_cast<int>(kind)]; }
    const std::vector<BlockRecord>& List(BlockListKind kind) const { return Lists[static_cast<int>(kind)]; }
};

struct DeviceRecord {
    BlockRecord NodeObject;                            // LonMark object 1; its one entry is never filled
    std::shared_ptr<lns::LonMarkObject> DeviceObject;  // LonMark object 2
    std::array<CpEntry, 6> MapToScene;                 // 0..4 used
    CpEntry MaxRndmDly;
    CpEntry MinFbDly;
    CpEntry MaxFbDly;
    std::vector<ModuleRecord> Modules;  // one per slot; a load leaves slots 0 to 3
};

// Module types by the program ID's slot digit.
namespace module_type {
inline constexpr int kNone = 0, kUnknown = 1, kBinaryInput = 2, kRelay = 3, kBlindAc = 4, kDimmer1to10V = 5,
                     kSolidState = 6, kBlindDc = 7, kRadioInput = 8, kUniversalDimmer = 9, kDali = 10;

// The model name of a known module type (2 to 10); "" for every other type.
inline constexpr std::string_view ModelName(int type) {
    constexpr std::string_view kNames[] = {"tavex QZ-BI8",  "tavex QZ-SR4", "tavex QZ-JA2",
                                           "tavex QZ-AV2",  "tavex QZ-SS4", "tavex QZ-JD2",
                                           "tavex QZ-RF16", "tavex QZ-UD2", "tavex QZ-DL2"};
    return type >= kBinaryInput && type <= kDali ? kNames[type - kBinaryInput] : std::string_view{};
}
inline constexpr bool IsBlind(int type) {
    return type == kBlindAc || type == kBlindDc;
}
}  // namespace module_type

}  // namespace tavex::model
