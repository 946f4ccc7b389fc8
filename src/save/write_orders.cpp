// The write order of every block kind, as data: which entry each row writes, with which writer, and
// which pairs, marks or type step follow it.
#include <array>

#include "editing/text/look_up_tab.h"
#include "editing/text/setting_text.h"
#include "editors/codecs/blind_setting.h"
#include "editors/codecs/dim_setting.h"
#include "editors/codecs/occupancy.h"
#include "editors/codecs/switch_setting.h"
#include "save/kind_sections.h"
#include "save/pair_refresh.h"
#include "save/switch_refresh.h"

namespace tavex::save {
namespace {

using VT = model::ValueTables;
using L = model::BlockListKind;
namespace r = refresh;
namespace kind = model::block_kind;

// Row builders: a whole value, elements 1 to n of an array from entry k on, a raw command value, and
// a follow-up of its own (k -1: no entry).
constexpr WriteRow Text(int k, RowAction then = nullptr, int item = 0) {
    return {k, Writer::Text, 0, then, item};
}
constexpr WriteRow Elements(int k, int n, RowAction then = nullptr) {
    return {k, Writer::Text, n, then, 0};
}
constexpr WriteRow Raw(int k, RowAction then) {
    return {k, Writer::Raw, 0, then, 0};
}
constexpr WriteRow Step(int k, RowAction then) {
    return {k, Writer::None, 0, then, 0};
}

// Converters by name.
constexpr auto Dim = &codecs::DimSettingToIndex;
constexpr auto DimNul = &codecs::DimSettingNulToIndex;
constexpr auto Switch = &codecs::SwitchSettingToIndex;
constexpr auto SwitchNul = &codecs::SwitchSettingNulToIndex;
constexpr auto Logic = &editing::LookUpTabToLogicIndex;
constexpr auto InputKind = &codecs::LookUpTabToInputKind;
constexpr auto Occupancy = &codecs::OccupancyToIndex;
constexpr auto Check = &editing::SwitchStateToCheck;
constexpr auto AlarmEnd = &codecs::SwitchStateToIndex;
constexpr auto Position = &r::PositionCell;
constexpr auto Automatic = &r::AutomaticCell;

template <auto Tab, auto Kind>
constexpr RowAction LookUp = &r::Both<&r::Code<Tab, Logic>, &r::Code<Kind, InputKind>>;

constexpr std::array kDiuRows{
    Text(0, &r::Code<&VT::DiuPwrUpState, Dim>, 0),
    Text(6, &r::Code<&VT::DiuOvrStpState, DimNul>),
    Elements(7, 5, &r::Code<&VT::DiuDevScene, Dim>),
    Text(1, &r::Code<&VT::DiuPwrUpState, Dim>, 1),
    Text(2),
    Text(3),
    Text(4),
    Text(14),
    Text(15),
    Text(16),
    Text(17),
    Text(5, LookUp<&VT::DiuLookUpTab, &VT::DiuLookUpKind>),
    Text(13),
    Text(18),
    Text(19),
};

constexpr std::array kHeaRows{
    Text(0, &r::Code<&VT::HeaPwrUpState, Dim>, 0),
    Text(1, &r::Code<&VT::HeaPwrUpState, Dim>, 1),
    Text(2),
    Text(3),
    Text(4),
    Text(5, LookUp<&VT::HeaLookUpTab, &VT::HeaLookUpKind>),
    Text(6, &r::Code<&VT::HeaOvrStpState, DimNul>),
    Text(7),
    Elements(8, 5, &r::Code<&VT::HeaDevScene, Dim>),
    Text(14, &r::Code<&VT::HeaInvrtOut, Check>),
    Text(15),
    Step(16, &r::NvType<&VT::HeaNvType, kHeaNvTypes>),
    Text(17),
};

constexpr std::array kLdaRows{
    Text(0, &r::Code<&VT::LdaPwrUpState, Dim>, 0),
    Text(1, &r::Code<&VT::LdaPwrUpState, Dim>, 1),
    Text(2),
    Text(3),
    Text(4),
    Text(5),
    Text(6),
    Text(7),
    Text(8),
    Text(9, LookUp<&VT::LdaLookUpTab, &VT::LdaLookUpKind>),
    Text(10, &r::Code<&VT::LdaOvrStpState, DimNul>),
    Text(11),
    Text(12),
    Elements(13, 5, &r::Code<&VT::LdaDevScene, Dim>),
    Text(19),
    Text(20),
    Text(21),
    Step(22, &r::NvType<&VT::LdaNvType, kLdaNvTypes>),
};

constexpr std::array kLmaRows{
    Text(0, &r::Code<&VT::LmaPwrUpState, Switch>, 0),
    Text(1, &r::Code<&VT::LmaPwrUpState, Switch>, 1),
    Text(2),
    Text(3),
    Text(4),
    Text(5, &r::Code<&VT::LmaLookUpTab, Logic>),
    Text(6, &r::Code<&VT::LmaOvrStpState, SwitchNul>),
    Elements(7, 5, &r::Code<&VT::LmaDevScene, Switch>),
    Text(13, &r::Code<&VT::LmaInvrtOut, Check>),
    Text(14),
    Text(15),
};

constexpr std::array kLmdRows{
    Text(0, &r::Code<&VT::LmdPwrUpState, Dim>, 0),
    Text(1, &r::Code<&VT::LmdOvrStpState, DimNul>),
    Elements(2, 5, &r::Code<&VT::LmdDevScene, Dim>),
    Text(8, &r::Code<&VT::LmdPwrUpState, Dim>, 1),
    Text(9),
    Text(10),
    Text(11),
    Text(12),
    Text(13),
    Text(14),
    Text(15),
    Text(16, LookUp<&VT::LmdLookUpTab, &VT::LmdLookUpKind>),
    Text(17),
    Text(18),
    Text(19),
    Text(20),
};

// The occupancy converters read DeviceValue.
constexpr std::array kOccRows{
    Elements(1, 8, &r::Code<&VT::OccStOccCmd, Occupancy, true>),
    Elements(10, 8, &r::Code<&VT::OccNdOccCmd, Occupancy, true>),
    Text(20),
    Text(21, &r::Code<&VT::OccDefltBhvOcc, Occupancy, true>),
    Text(0, &r::OccMapInput),
    Text(19, &r::OccSwiTog),
};

constexpr std::array kSbaRows{
    Text(0, &r::Code<&VT::SbaSafePos, Position>, 0),
    Text(1),
    Text(2),
    Text(3),
    Text(4),
    Text(5, &r::Code<&VT::SbaSafePos, AlarmEnd>, 2),
    Text(6, &r::Code<&VT::SbaInvrtOut, Check>),
    Text(7, &r::Code<&VT::SbaSafePos, Position>, 1),
    Text(8),
    Text(9, &r::Code<&VT::SbaAutoDrvTime, Check, true>),
    Text(10),
    Text(11),
    Text(12),
    Text(13),
    Text(14),
    Text(15),
    Text(16),
    Text(17),
    Text(18),
};

constexpr std::array kSbdRows{
    Text(0, &r::Code<&VT::SbdSafePos, Position>, 0),
    Text(1),
    Text(2),
    Text(3),
    Text(4),
    Text(5, &r::Code<&VT::SbdSafePos, AlarmEnd>, 2),
    Text(6, &r::Code<&VT::SbdInvrtOut, Check>),
    Text(7, &r::Code<&VT::SbdSafePos, Position>, 1),
    Text(8),
    Text(9),
    Text(10),
    Text(11),
    Text(12),
    Text(13),
    Text(14),
    Text(15),
    Text(16),
    Text(17),
};

constexpr std::array kSbcRows{
    Text(0, &r::Code<&VT::SbcVisorPos, Position>, 0),
    Text(1, &r::Code<&VT::SbcVisorPos, Position>, 1),
    Text(2),
    Text(3),
    Text(4),
    Text(5),
    Text(6),
    Text(7, &r::Code<&VT::SbcVisorPos, Automatic>, 2),
    Elements(8, 5, &r::Code<&VT::SbcDevScene, Position>),
};

constexpr std::array kSceRows{
    Elements(0, 8),
    Text(9),
};

// Push-button and radio blocks share one write order.
template <bool Radio>
constexpr std::array kSwitchRows{
    Text(0, &r::MapInput<Radio>),
    Raw(1, &r::Command<Radio, 0>),
    Raw(2, &r::Command<Radio, 1>),
    Raw(3, &r::Command<Radio, 2>),
    Raw(4, &r::Command<Radio, 3>),
    Raw(5, &r::Command<Radio, 4>),
    Raw(6, &r::Command<Radio, 5>),
    Raw(7, &r::Command<Radio, 6>),
    Raw(8, &r::Command<Radio, 7>),
    Raw(9, &r::Command<Radio, 8>),
    Raw(10, &r::Command<Radio, 9>),
    Step(-1, &r::InputFunction<Radio>),
    Text(11),
    Text(12),
    Text(13),
    Text(14),
    Text(15),
    Text(16),
    Text(17),
    Text(18, &r::InvrtIn<Radio>),
    Raw(19, &r::Command<Radio, 10>),
    Step(20, Radio ? &r::NvType<&VT::SrcNvType, kSwitchNvTypes> : &r::NvType<&VT::SwiNvType, kSwitchNvTypes>),
};

// OCC, SBC and SCE leave the block kind as it is; SWI sets it in every block, just before its input
// function is classified.
constexpr std::array kSections{
    KindSection{"DIU", L::DIU, kind::DIU, kDiuRows},
    KindSection{"HEA", L::HEA, kind::HEA, kHeaRows},
    KindSection{"LDA", L::LDA, kind::LDA, kLdaRows},
    KindSection{"LMA", L::LMA, kind::LMA, kLmaRows},
    KindSection{"LMD", L::LMD, kind::LMD, kLmdRows},
    KindSection{"OCC", L::OCC, 0, kOccRows},
    KindSection{"SBA", L::SBA, kind::SBA, kSbaRows},
    KindSection{"SBC", L::SBC, 0, kSbcRows},
    KindSection{"SBD", L::SBD, kind::SBD, kSbdRows},
    KindSection{"SCE", L::SCE, 0, kSceRows},
    KindSection{"SRC", L::SRC, kind::SRC, kSwitchRows<true>},
    KindSection{"SWI", L::SWI, 0, kSwitchRows<false>},
};

}  // namespace

std::span<const KindSection> KindSections() {
    return kSections;
}

}  // namespace tavex::save
