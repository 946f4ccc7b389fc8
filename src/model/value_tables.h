#pragma once
#include <cstdint>

#include "model/value_table_pair.h"

namespace tavex::model {

// Shapes of the pairs: element type, blocks per slot and items per block.
using CodePair9 = ValueTablePair<std::int32_t, 9>;    // switch and radio blocks 0..8
using NvTypePair9 = ValueTablePair<std::int16_t, 9>;  // SNVT index of a switch's output
using InputFlagPair9 = ValueTablePair<bool, 9, 9>;    // inputs A..H (item 8 unused)
using OccCodeItemsPair = ValueTablePair<std::int32_t, 2, 9>;
using OccCodePair = ValueTablePair<std::int32_t, 2>;
using OccMapPair = ValueTablePair<bool, 2, 17>;
using OccFlagPair = ValueTablePair<bool, 2, 9>;
using BlindItemsPair = ValueTablePair<std::int32_t, 3, 4>;  // three position/alarm cells, item 3 unused
using BlindCodePair = ValueTablePair<std::int32_t, 3>;
using BlindScenePair = ValueTablePair<std::int32_t, 3, 6>;  // scene places 0..4, place 5 unused
using StatePair5 = ValueTablePair<std::int32_t, 5, 3>;      // power-up (item 0) and comm-down (item 1)
using StatePair3 = ValueTablePair<std::int32_t, 3, 3>;
using CodePair5 = ValueTablePair<std::int32_t, 5>;
using CodePair3 = ValueTablePair<std::int32_t, 3>;
using ScenePair5 = ValueTablePair<std::int32_t, 5, 6>;
using ScenePair3 = ValueTablePair<std::int32_t, 3, 6>;
using NvTypePair5 = ValueTablePair<std::int16_t, 5>;
using NvTypePair3 = ValueTablePair<std::int16_t, 3>;

// Every value-table pair of the block kinds, one member per pair, named as the kinds name them.
struct ValueTables {
    // Push-button inputs: CommandCode of the ten commands and the default behaviour.
    CodePair9 SwiStPshCmd, SwiStDrpCmd, SwiStHldCmd, SwiStLngHldCmd, SwiStLngDrpCmd;
    CodePair9 SwiNdPshCmd, SwiNdDrpCmd, SwiNdHldCmd, SwiNdLngHldCmd, SwiNdLngDrpCmd;
    CodePair9 SwiDefltBhvSet;
    CodePair9 SwiInputFunction;
    CodePair9 SwiInvrtIn;
    NvTypePair9 SwiNvType;
    InputFlagPair9 SwiMapFirst, SwiMapSecond;

    // Radio inputs, the same pairs.
    CodePair9 SrcStPshCmd, SrcStDrpCmd, SrcStHldCmd, SrcStLngHldCmd, SrcStLngDrpCmd;
    CodePair9 SrcNdPshCmd, SrcNdDrpCmd, SrcNdHldCmd, SrcNdLngHldCmd, SrcNdLngDrpCmd;
    CodePair9 SrcDefltBhvSet;
    CodePair9 SrcInputFunction;
    CodePair9 SrcInvrtIn;
    NvTypePair9 SrcNvType;
    InputFlagPair9 SrcMapFirst, SrcMapSecond;

    // Occupancy blocks.
    OccCodeItemsPair OccStOccCmd, OccNdOccCmd;
    OccCodePair OccDefltBhvOcc;
    OccMapPair OccMapInput;
    OccFlagPair OccSwiTog;

    // Sunblind actuators and controllers.
    BlindItemsPair SbaSafePos;
    BlindCodePair SbaAutoDrvTime;
    // Output inverted (1) or not (0); kept by the load and the save, no panel shows them.
    BlindCodePair SbaInvrtOut;
    BlindItemsPair SbdSafePos;
    BlindCodePair SbdInvrtOut;
    BlindItemsPair SbcVisorPos;
    BlindScenePair SbcDevScene;

    // Lamp actuators.
    StatePair5 LmaPwrUpState;
    CodePair5 LmaOvrStpState;
    CodePair5 LmaLookUpTab;
    ScenePair5 LmaDevScene;
    CodePair5 LmaInvrtOut;  // kept by the load and the save, no panel shows it

    // Dimmer kinds.
    StatePair3 LmdPwrUpState;
    CodePair3 LmdOvrStpState;
    CodePair5 LmdLookUpTab, LmdLookUpKind;
    ScenePair3 LmdDevScene;

    StatePair5 HeaPwrUpState;
    CodePair5 HeaOvrStpState;
    CodePair5 HeaLookUpTab, HeaLookUpKind;
    ScenePair5 HeaDevScene;
    NvTypePair5 HeaNvType;
    CodePair5 HeaInvrtOut;  // kept by the load and the save, no panel shows it

    StatePair3 DiuPwrUpState;
    CodePair3 DiuOvrStpState;
    CodePair5 DiuLookUpTab, DiuLookUpKind;
    ScenePair3 DiuDevScene;

    StatePair3 LdaPwrUpState;
    CodePair3 LdaOvrStpState;
    CodePair3 LdaLookUpTab, LdaLookUpKind;
    ScenePair3 LdaDevScene;
    NvTypePair3 LdaNvType;

    // Every table back to zero.
    void Clear();

    // Calls f(pair) for every pair (the save refreshes them, tests check them).
    template <class F>
    void ForEachPair(F&& f) {
        f(SwiStPshCmd);
        f(SwiStDrpCmd);
        f(SwiStHldCmd);
        f(SwiStLngHldCmd);
        f(SwiStLngDrpCmd);
        f(SwiNdPshCmd);
        f(SwiNdDrpCmd);
        f(SwiNdHldCmd);
        f(SwiNdLngHldCmd);
        f(SwiNdLngDrpCmd);
        f(SwiDefltBhvSet);
        f(SwiInputFunction);
        f(SwiInvrtIn);
        f(SwiNvType);
        f(SwiMapFirst);
        f(SwiMapSecond);
        f(SrcStPshCmd);
        f(SrcStDrpCmd);
        f(SrcStHldCmd);
        f(SrcStLngHldCmd);
        f(SrcStLngDrpCmd);
        f(SrcNdPshCmd);
        f(SrcNdDrpCmd);
        f(SrcNdHldCmd);
        f(SrcNdLngHldCmd);
        f(SrcNdLngDrpCmd);
        f(SrcDefltBhvSet);
        f(SrcInputFunction);
        f(SrcInvrtIn);
        f(SrcNvType);
        f(SrcMapFirst);
        f(SrcMapSecond);
        f(OccStOccCmd);
        f(OccNdOccCmd);
        f(OccDefltBhvOcc);
        f(OccMapInput);
        f(OccSwiTog);
        f(SbaSafePos);
        f(SbaAutoDrvTime);
        f(SbaInvrtOut);
        f(SbdSafePos);
        f(SbdInvrtOut);
        f(SbcVisorPos);
        f(SbcDevScene);
        f(LmaPwrUpState);
        f(LmaOvrStpState);
        f(LmaLookUpTab);
        f(LmaDevScene);
        f(LmaInvrtOut);
        f(LmdPwrUpState);
        f(LmdOvrStpState);
        f(LmdLookUpTab);
        f(LmdLookUpKind);
        f(LmdDevScene);
        f(HeaPwrUpState);
        f(HeaOvrStpState);
        f(HeaLookUpTab);
        f(HeaLookUpKind);
        f(HeaDevScene);
        f(HeaNvType);
        f(HeaInvrtOut);
        f(DiuPwrUpState);
        f(DiuOvrStpState);
        f(DiuLookUpTab);
        f(DiuLookUpKind);
        f(DiuDevScene);
        f(LdaPwrUpState);
        f(LdaOvrStpState);
        f(LdaLookUpTab);
        f(LdaLookUpKind);
        f(LdaDevScene);
        f(LdaNvType);
    }
};

}  // namespace tavex::model
