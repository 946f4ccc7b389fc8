#pragma once
// The shared reader of the lamp and dimmer kinds (LMA, LMD, HEA, DIU, LDA): each kind gives its
// entries in reading order and the pairs its values feed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "editing/text/look_up_tab.h"
#include "editing/text/setting_text.h"
#include "editors/codecs/dim_setting.h"
#include "editors/codecs/switch_setting.h"
#include "model/block_source.h"
#include "model/kind_readers.h"
#include "model/model_state.h"
#include "platform/ui/ui_services.h"

namespace tavex::model {

// What an entry feeds.
enum class OutputFill { None, PowerUp, CommDown, Override, LookUp, Scene, Invert, NvFields };

// Where an entry's property comes from: the block's own property by name (variable 0), the named
// property of network variable n, or (first) the first property of network variable n.
struct OutputEntry {
    int k = -1;  // -1 for the NvFields step, which fills no entry
    std::string_view name;
    int variable = 0;
    bool first = false;
    OutputFill fill = OutputFill::None;
    int place = 0;  // scene place 0..4
};

constexpr OutputEntry Own(int k, std::string_view name, OutputFill fill = OutputFill::None) {
    return {k, name, 0, false, fill, 0};
}
constexpr OutputEntry Scene(int k, int place) {
    return {k, "UCPTdevScene", 0, false, OutputFill::Scene, place};
}
constexpr OutputEntry OfVariable(int k, int n, std::string_view name) {
    return {k, name, n, false, OutputFill::None, 0};
}
constexpr OutputEntry FirstOfVariable(int k, int n) {
    return {k, {}, n, true, OutputFill::None, 0};
}
constexpr OutputEntry NvFieldsOf(int n) {
    return {-1, {}, n, false, OutputFill::NvFields, 0};
}

// The switched outputs (LMA, HEA, DIU) all open with these seven entries at k0..k6.
constexpr std::array<OutputEntry, 7> kSwitchedOutputOpening{
    Own(0, "UCPTpwrUpState", OutputFill::PowerUp),
    Own(1, "UCPTcomDnState", OutputFill::CommDown),
    Own(2, "UCPTonDelay"),
    Own(3, "UCPToffDelay"),
    Own(4, "UCPTautoOffTime"),
    Own(5, "UCPTlookUpTab", OutputFill::LookUp),
    Own(6, "UCPTovrStpState", OutputFill::Override),
};

// The five scene places at k, k+1, ... k+4; the sixth entry after them stays empty.
constexpr std::array<OutputEntry, 5> ScenesFrom(int k) {
    return {Scene(k, 0), Scene(k + 1, 1), Scene(k + 2, 2), Scene(k + 3, 3), Scene(k + 4, 4)};
}

// One reading order made of its parts, in the order given.
template <std::size_t... N>
constexpr std::array<OutputEntry, (N + ...)> JoinEntries(const std::array<OutputEntry, N>&... parts) {
    std::array<OutputEntry, (N + ...)> all{};
    auto next = all.begin();
    ((next = std::copy(parts.begin(), parts.end(), next)), ...);
    return all;
}

// The pairs of one kind; LMA (lamp) uses the switch converters and has no input-kind or NV-type pair.
template <class StateP, class OverrideP, class LookUpP, class SceneP, class NvTypeP = NvTypePair3>
struct OutputPairs {
    bool Lamp = false;
    StateP& PwrUpState;
    OverrideP& OvrStpState;
    LookUpP& LookUpTab;
    LookUpP* LookUpKind = nullptr;
    SceneP& DevScene;
    NvTypeP* NvType = nullptr;
    CodePair5* InvrtOut = nullptr;
};

template <class Pairs>
void ReadOutputBlock(BlockListKind kind, int s, int b, const std::shared_ptr<lns::LonMarkObject>& object,
                     std::span<const OutputEntry> order, Pairs pairs, bool pumpFirst) {
    BlockRecord& r = LoadedRecord(kind, s, b);
    if (pumpFirst) ui::Ui().PumpEvents();
    const BlockSource source(object, true);
    for (const OutputEntry& e : order) {
        if (e.fill == OutputFill::NvFields) {
            ReadNvFields(r, *source.Variable(e.variable));
            if (pairs.NvType) pairs.NvType->SetBoth(s, b, static_cast<std::int16_t>(r.NvSnvtId));
            continue;
        }
        if (e.name == "SCPTnvType") ui::Ui().PumpEvents();
        std::shared_ptr<lns::ConfigProperty> property = e.variable == 0 ? source.Own(e.name)
                                                        : e.first       ? source.OfVariableFirst(e.variable)
                                                                  : source.OfVariable(e.variable, e.name);
        const int element = e.fill == OutputFill::Scene ? e.place + 1 : 0;
        const std::string& text =
            ReadTextEntry(r.Entries[static_cast<std::size_t>(e.k)], std::move(property), element);
        switch (e.fill) {
            case OutputFill::PowerUp:
            case OutputFill::CommDown: {
                const int item = e.fill == OutputFill::PowerUp ? 0 : 1;
                pairs.PwrUpState.SetBoth(
                    s, b, item,
                    pairs.Lamp ? codecs::SwitchSettingToIndex(text) : codecs::DimSettingToIndex(text));
                break;
            }
            case OutputFill::Override:
                pairs.OvrStpState.SetBoth(
                    s, b,
                    pairs.Lamp ? codecs::SwitchSettingNulToIndex(text) : codecs::DimSettingNulToIndex(text));
                break;
            case OutputFill::LookUp:
                pairs.LookUpTab.SetBoth(s, b, editing::LookUpTabToLogicIndex(text));
                if (pairs.LookUpKind) pairs.LookUpKind->SetBoth(s, b, codecs::LookUpTabToInputKind(text));
                break;
            case OutputFill::Scene:
                pairs.DevScene.SetBoth(
                    s, b, e.place,
                    pairs.Lamp ? codecs::SwitchSettingToIndex(text) : codecs::DimSettingToIndex(text));
                break;
            case OutputFill::Invert:
                if (pairs.InvrtOut) pairs.InvrtOut->SetBoth(s, b, editing::SwitchStateToCheck(text));
                break;
            case OutputFill::None:
            case OutputFill::NvFields:
                break;
        }
    }
}

}  // namespace tavex::model
