#pragma once
// Follow-ups of the push-button and radio input rows, and of the occupancy flags. Used only by the
// kind sections.
#include <optional>

#include "save/pair_refresh.h"
#include "values/command_value.h"
#include "values/input_function.h"
#include "values/map_input.h"
#include "values/occupancy.h"
#include "values/setting_text.h"

namespace tavex::save::refresh {
using VT = model::ValueTables;
using CodeMember = model::CodePair9 VT::*;
using FlagMember = model::InputFlagPair9 VT::*;

struct SwitchMembers {
    std::array<CodeMember, 11> commands;  // the ten commands, then the default behaviour
    CodeMember inputFunction;
    CodeMember invrtIn;
    FlagMember mapFirst;
    FlagMember mapSecond;
    int blockKind;
};

inline constexpr SwitchMembers kSwi{
    {&VT::SwiStPshCmd, &VT::SwiStDrpCmd, &VT::SwiStHldCmd, &VT::SwiStLngHldCmd, &VT::SwiStLngDrpCmd,
     &VT::SwiNdPshCmd, &VT::SwiNdDrpCmd, &VT::SwiNdHldCmd, &VT::SwiNdLngHldCmd, &VT::SwiNdLngDrpCmd,
     &VT::SwiDefltBhvSet},
    &VT::SwiInputFunction,
    &VT::SwiInvrtIn,
    &VT::SwiMapFirst,
    &VT::SwiMapSecond,
    model::block_kind::SWI};
inline constexpr SwitchMembers kSrc{
    {&VT::SrcStPshCmd, &VT::SrcStDrpCmd, &VT::SrcStHldCmd, &VT::SrcStLngHldCmd, &VT::SrcStLngDrpCmd,
     &VT::SrcNdPshCmd, &VT::SrcNdDrpCmd, &VT::SrcNdHldCmd, &VT::SrcNdLngHldCmd, &VT::SrcNdLngDrpCmd,
     &VT::SrcDefltBhvSet},
    &VT::SrcInputFunction,
    &VT::SrcInvrtIn,
    &VT::SrcMapFirst,
    &VT::SrcMapSecond,
    model::block_kind::SRC};

template <bool Radio>
constexpr const SwitchMembers& Members() {
    return Radio ? kSrc : kSwi;
}

// The occupancy block's input map: flags 0 to 7 from the text; flags 8 to 15, which the editor keeps
// in step with them, go to the device side as the current side holds them.
inline void OccMapInput(const RowContext& c) {
    const SideTexts texts = TextsOf(*c.Entry, true);
    const values::OccupancyFlags device = values::ParseOccMapInput(texts.device);
    const values::OccupancyFlags current = values::ParseOccMapInput(texts.current);
    auto& pair = c.Pairs.OccMapInput;
    for (int i = 0; i < 8; ++i) {
        pair.Current(c.Slot, c.Block, i) = current[i];
        pair.Device(c.Slot, c.Block, i) = device[i];
    }
    for (int i = 8; i < 16; ++i) pair.Device(c.Slot, c.Block, i) = pair.Current(c.Slot, c.Block, i);
}

// The occupancy block's switch/push-button flags 0 to 7; flag 8 is copied as it is.
inline void OccSwiTog(const RowContext& c) {
    const SideTexts texts = TextsOf(*c.Entry, true);
    const values::OccupancyFlags device = values::ParseSwiTog(texts.device);
    const values::OccupancyFlags current = values::ParseSwiTog(texts.current);
    auto& pair = c.Pairs.OccSwiTog;
    for (int i = 0; i < 8; ++i) {
        pair.Current(c.Slot, c.Block, i) = current[i];
        pair.Device(c.Slot, c.Block, i) = device[i];
    }
    pair.Device(c.Slot, c.Block, 8) = pair.Current(c.Slot, c.Block, 8);
}

template <bool Radio>
void MapInput(const RowContext& c) {
    const SideTexts texts = TextsOf(*c.Entry, false);
    const values::MapInputFlags device = values::ParseMapInputText(texts.device);
    const values::MapInputFlags current = values::ParseMapInputText(texts.current);
    auto& first = c.Pairs.*Members<Radio>().mapFirst;
    auto& second = c.Pairs.*Members<Radio>().mapSecond;
    for (int i = 0; i < 8; ++i) {
        first.Device(c.Slot, c.Block, i) = device.First[i];
        second.Device(c.Slot, c.Block, i) = device.Second[i];
        first.Current(c.Slot, c.Block, i) = current.First[i];
        second.Current(c.Slot, c.Block, i) = current.Second[i];
    }
}

// Command `Index` 0 to 9, or 10 for the default behaviour: the device side from the raw value LNS
// now holds (kept when it cannot be read), the current side equal to it, or the working bytes while
// the entry's write failed.
template <bool Radio, int Index>
void Command(const RowContext& c) {
    auto& pair = c.Pairs.*Members<Radio>().commands[Index];
    std::int32_t& device = pair.Device(c.Slot, c.Block);
    try {
        if (c.Entry->Property)
            if (auto code = values::DecodeRawCommand(c.Entry->Property->RawValue())) device = *code;
    } catch (const std::exception&) {
        // LNS could not be read: the device side keeps its code.
    }
    std::optional<values::CommandCode> working;
    if (c.Entry->Changed == -1) working = values::DecodeRawCommand(c.Entry->RawValue);
    pair.Current(c.Slot, c.Block) = working.value_or(device);
}

template <bool Radio>
void InputFunction(const RowContext& c) {
    const SwitchMembers& m = Members<Radio>();
    values::BlockCommandCodes deviceCodes{}, currentCodes{};
    for (std::size_t i = 0; i < deviceCodes.size(); ++i) {
        deviceCodes[i] = (c.Pairs.*m.commands[i]).Device(c.Slot, c.Block);
        currentCodes[i] = (c.Pairs.*m.commands[i]).Current(c.Slot, c.Block);
    }
    values::MapInputFlags deviceFlags, currentFlags;
    for (int i = 0; i < 8; ++i) {
        deviceFlags.First[i] = (c.Pairs.*m.mapFirst).Device(c.Slot, c.Block, i);
        deviceFlags.Second[i] = (c.Pairs.*m.mapSecond).Device(c.Slot, c.Block, i);
        currentFlags.First[i] = (c.Pairs.*m.mapFirst).Current(c.Slot, c.Block, i);
        currentFlags.Second[i] = (c.Pairs.*m.mapSecond).Current(c.Slot, c.Block, i);
    }
    const model::CpEntry& map = c.Record.Entries.at(0);
    auto& pair = c.Pairs.*m.inputFunction;
    pair.Device(c.Slot, c.Block) =
        values::ClassifyInputFunction(m.blockKind, deviceCodes, map.DeviceValue, deviceFlags);
    pair.Current(c.Slot, c.Block) =
        values::ClassifyInputFunction(m.blockKind, currentCodes, map.Value, currentFlags);
}

template <bool Radio>
void InvrtIn(const RowContext& c) {
    const SideTexts texts = TextsOf(*c.Entry, false);
    auto& pair = c.Pairs.*Members<Radio>().invrtIn;
    pair.Device(c.Slot, c.Block) = values::SwitchStateToCheck(texts.device);
    pair.Current(c.Slot, c.Block) = values::SwitchStateToCheck(texts.current);
}

}  // namespace tavex::save::refresh
