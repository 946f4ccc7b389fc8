#pragma once
// The shared reader of the lamp and dimmer kinds (LMA, LMD, HEA, DIU, LDA): the kind schema gives the
// entries in reading order, the kind the pairs its values feed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "model/block_source.h"
#include "model/kind_readers.h"
#include "model/model_state.h"
#include "platform/ui/ui_services.h"
#include "values/dim_setting.h"
#include "values/look_up_tab.h"
#include "values/setting_text.h"
#include "values/switch_setting.h"

namespace tavex::model {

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

// Reads the kind's entries in the order of its schema; the type-changeable network variable's fields
// follow its "SCPTnvType" entry.
template <class Pairs>
void ReadOutputBlock(ModelState& m, BlockListKind kind, int s, int b,
                     const std::shared_ptr<lns::LonMarkObject>& object, Pairs pairs, bool pumpFirst) {
    BlockRecord& r = LoadedRecord(m, kind, s, b);
    if (pumpFirst) ui::Ui().PumpEvents();
    const BlockSource source(object, true);
    for (const schema::Entry& e : schema::Facts(kind).entries) {
        const bool nvType = e.property == "SCPTnvType";
        if (nvType) ui::Ui().PumpEvents();
        const std::string& text = ReadSchemaEntry(m, r, source, e);
        if (nvType) {
            ReadNvFields(r, *source.Variable(e.variable));
            if (pairs.NvType) pairs.NvType->SetBoth(s, b, static_cast<std::int16_t>(r.NvSnvtId));
        }
        switch (e.pair) {
            case schema::Pair::PowerUp:
            case schema::Pair::CommDown: {
                const int item = e.pair == schema::Pair::PowerUp ? 0 : 1;
                pairs.PwrUpState.SetBoth(
                    s, b, item,
                    pairs.Lamp ? values::SwitchSettingToIndex(text) : values::DimSettingToIndex(text));
                break;
            }
            case schema::Pair::Override:
                pairs.OvrStpState.SetBoth(
                    s, b,
                    pairs.Lamp ? values::SwitchSettingNulToIndex(text) : values::DimSettingNulToIndex(text));
                break;
            case schema::Pair::LookUp:
                pairs.LookUpTab.SetBoth(s, b, values::LookUpTabToLogicIndex(text));
                if (pairs.LookUpKind) pairs.LookUpKind->SetBoth(s, b, values::LookUpTabToInputKind(text));
                break;
            case schema::Pair::Scene:
                pairs.DevScene.SetBoth(
                    s, b, e.element - 1,
                    pairs.Lamp ? values::SwitchSettingToIndex(text) : values::DimSettingToIndex(text));
                break;
            case schema::Pair::Invert:
                if (pairs.InvrtOut) pairs.InvrtOut->SetBoth(s, b, values::SwitchStateToCheck(text));
                break;
            case schema::Pair::None:
                break;
        }
    }
}

}  // namespace tavex::model
