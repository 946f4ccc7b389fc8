// The write order of every block kind, as data: which entry each row writes, with which writer, and
// which pairs, marks or type step follow it.
#include <array>
#include <string_view>

#include "model/kind_schema.h"
#include "save/kind_sections.h"
#include "save/pair_refresh.h"
#include "save/switch_refresh.h"
#include "values/blind_setting.h"
#include "values/dim_setting.h"
#include "values/look_up_tab.h"
#include "values/occupancy.h"
#include "values/setting_text.h"
#include "values/switch_setting.h"

namespace tavex::save {
namespace {

using VT = model::ValueTables;
using L = model::BlockListKind;
namespace r = refresh;

// Row builders of one kind, by the names of its schema: a whole value (written raw where the schema
// reads it raw), elements 1 to n of an array, the first property of a network variable, and a
// follow-up of its own (no entry, or an entry it handles itself).
template <L Kind>
struct Of {
    // Takes the writer from the schema, so a row cannot disagree with it about which entries are
    // raw. The 0 is the element count of a value written whole; `item` tells the follow-up which
    // cell of a shared pair to fill.
    static constexpr WriteRow Writing(int k, RowAction then, int item) {
        return {k, model::schema::IsRawAt(Kind, k) ? Writer::Raw : Writer::Text, 0, then, item};
    }
    // The entry is found by its property name. The tables are constexpr, so this lookup runs at
    // compile time and costs the save nothing.
    static constexpr WriteRow Text(std::string_view property, RowAction then = nullptr, int item = 0) {
        return Writing(model::schema::K(Kind, property), then, item);
    }
    // Has no follow-up, so writing such a row refreshes no pair.
    static constexpr WriteRow First(int variable) {
        return Writing(model::schema::KFirstOf(Kind, variable), nullptr, 0);
    }
    // The row starts at the entry of element 1 and takes the number of elements from the schema,
    // so the tables below state no lengths. Elements always use the text writer, since
    // WriteRawParameter accepts only index 0.
    static constexpr WriteRow Elements(std::string_view property, RowAction then = nullptr) {
        return {model::schema::K(Kind, property, 1), Writer::Text,
                model::schema::ElementCount(Kind, property), then, 0};
    }
    // Names an entry but no writer: the follow-up gets the entry and must do any writing itself.
    static constexpr WriteRow Step(std::string_view property, RowAction then) {
        return {model::schema::K(Kind, property), Writer::None, 0, then, 0};
    }
    // The -1 means that no entry belongs to the row, so its follow-up must not use the context's
    // Entry. InputFunction keeps to this by reading the record and the pairs.
    static constexpr WriteRow Step(RowAction then) { return {-1, Writer::None, 0, then, 0}; }
};

// Converters by name.
constexpr auto Dim = &values::DimSettingToIndex;
// The override-stop rows (UCPTovrStpState) of the dimming kinds use this converter instead of Dim;
// LMA makes the same distinction with SwitchNul and Switch.
constexpr auto DimNul = &values::DimSettingNulToIndex;
constexpr auto Switch = &values::SwitchSettingToIndex;
constexpr auto SwitchNul = &values::SwitchSettingNulToIndex;
// Logic and InputKind read the same look-up text and each take a different code from it.
constexpr auto Logic = &values::LookUpTabToLogicIndex;
constexpr auto InputKind = &values::LookUpTabToInputKind;
constexpr auto Occupancy = &values::OccupancyToIndex;
// Check and AlarmEnd both start from a switch state. AlarmEnd is kept apart because its result
// goes into the sunblind safe-position pair, next to position codes.
constexpr auto Check = &values::SwitchStateToCheck;
constexpr auto AlarmEnd = &values::SwitchStateToIndex;
constexpr auto Position = &r::PositionCell;
constexpr auto Automatic = &r::AutomaticCell;

// One written look-up text feeds two pairs: `Tab` through Logic and `Kind` through InputKind. Both
// belong to the same row, so they are refreshed from the same entry.
template <auto Tab, auto Kind>
constexpr RowAction LookUp = &r::Both<&r::Code<Tab, Logic>, &r::Code<Kind, InputKind>>;

using Diu = Of<L::DIU>;
// The power-up and UCPTcomDnState rows share the pair DiuPwrUpState and are told apart only by
// item 0 and 1. Exchanging the items would put each code in the other's cell. HEA, LDA, LMA and
// LMD follow the same pattern.
constexpr std::array kDiuRows{
    Diu::Text("UCPTpwrUpState", &r::Code<&VT::DiuPwrUpState, Dim>, 0),
    Diu::Text("UCPTovrStpState", &r::Code<&VT::DiuOvrStpState, DimNul>),
    Diu::Elements("UCPTdevScene", &r::Code<&VT::DiuDevScene, Dim>),
    Diu::Text("UCPTcomDnState", &r::Code<&VT::DiuPwrUpState, Dim>, 1),
    Diu::Text("UCPTonDelay"),
    Diu::Text("UCPToffDelay"),
    Diu::Text("UCPTautoOffTime"),
    Diu::Text("UCPTdimTime"),
    Diu::Text("UCPTupDim"),
    Diu::Text("UCPTdownDim"),
    Diu::Text("UCPTchangeDim"),
    Diu::Text("UCPTlookUpTab", LookUp<&VT::DiuLookUpTab, &VT::DiuLookUpKind>),
    Diu::Text("SCPTmaxOut"),
    Diu::First(1),
    Diu::First(2),
};

using Hea = Of<L::HEA>;
// SCPTnvType is a Step because the type change is not a plain value write; NvType gets this kind's
// own list of types, kHeaNvTypes.
constexpr std::array kHeaRows{
    Hea::Text("UCPTpwrUpState", &r::Code<&VT::HeaPwrUpState, Dim>, 0),
    Hea::Text("UCPTcomDnState", &r::Code<&VT::HeaPwrUpState, Dim>, 1),
    Hea::Text("UCPTonDelay"),
    Hea::Text("UCPToffDelay"),
    Hea::Text("UCPTautoOffTime"),
    Hea::Text("UCPTlookUpTab", LookUp<&VT::HeaLookUpTab, &VT::HeaLookUpKind>),
    Hea::Text("UCPTovrStpState", &r::Code<&VT::HeaOvrStpState, DimNul>),
    Hea::Text("UCPTpwmPeriod"),
    Hea::Elements("UCPTdevScene", &r::Code<&VT::HeaDevScene, Dim>),
    Hea::Text("SCPTinvrtOut", &r::Code<&VT::HeaInvrtOut, Check>),
    Hea::Text("SCPTmaxRcvTime"),
    Hea::Step("SCPTnvType", &r::NvType<&VT::HeaNvType, kHeaNvTypes>),
    Hea::Text("UCPTfbDelay"),
};

using Lda = Of<L::LDA>;
// Rows without a follow-up, such as the delays and dim times, have no pair to refresh; for them
// the writer's update of the entry is enough.
constexpr std::array kLdaRows{
    Lda::Text("UCPTpwrUpState", &r::Code<&VT::LdaPwrUpState, Dim>, 0),
    Lda::Text("UCPTcomDnState", &r::Code<&VT::LdaPwrUpState, Dim>, 1),
    Lda::Text("UCPTonDelay"),
    Lda::Text("UCPToffDelay"),
    Lda::Text("UCPTautoOffTime"),
    Lda::Text("UCPTdimTime"),
    Lda::Text("UCPTupDim"),
    Lda::Text("UCPTdownDim"),
    Lda::Text("UCPTchangeDim"),
    Lda::Text("UCPTlookUpTab", LookUp<&VT::LdaLookUpTab, &VT::LdaLookUpKind>),
    Lda::Text("UCPTovrStpState", &r::Code<&VT::LdaOvrStpState, DimNul>),
    Lda::Text("SCPTmaxOut"),
    Lda::Text("UCPTminOut"),
    Lda::Elements("UCPTdevScene", &r::Code<&VT::LdaDevScene, Dim>),
    Lda::Text("SCPTmaxRcvTime"),
    Lda::Text("UCPTfbDelay"),
    Lda::Text("SCPTmaxSendTime"),
    Lda::Step("SCPTnvType", &r::NvType<&VT::LdaNvType, kLdaNvTypes>),
};

using Lma = Of<L::LMA>;
// Uses the Switch converters where the dimming kinds use Dim, and refreshes only the logic code of
// the look-up text, with no input-kind pair.
constexpr std::array kLmaRows{
    Lma::Text("UCPTpwrUpState", &r::Code<&VT::LmaPwrUpState, Switch>, 0),
    Lma::Text("UCPTcomDnState", &r::Code<&VT::LmaPwrUpState, Switch>, 1),
    Lma::Text("UCPTonDelay"),
    Lma::Text("UCPToffDelay"),
    Lma::Text("UCPTautoOffTime"),
    Lma::Text("UCPTlookUpTab", &r::Code<&VT::LmaLookUpTab, Logic>),
    Lma::Text("UCPTovrStpState", &r::Code<&VT::LmaOvrStpState, SwitchNul>),
    Lma::Elements("UCPTdevScene", &r::Code<&VT::LmaDevScene, Switch>),
    Lma::Text("SCPTinvrtOut", &r::Code<&VT::LmaInvrtOut, Check>),
    Lma::First(1),
    Lma::First(2),
};

using Lmd = Of<L::LMD>;
// Both voltage limits and the two First rows are written without a follow-up, while UCPTlookUpTab
// refreshes two pairs.
constexpr std::array kLmdRows{
    Lmd::Text("UCPTpwrUpState", &r::Code<&VT::LmdPwrUpState, Dim>, 0),
    Lmd::Text("UCPTovrStpState", &r::Code<&VT::LmdOvrStpState, DimNul>),
    Lmd::Elements("UCPTdevScene", &r::Code<&VT::LmdDevScene, Dim>),
    Lmd::Text("UCPTcomDnState", &r::Code<&VT::LmdPwrUpState, Dim>, 1),
    Lmd::Text("UCPTonDelay"),
    Lmd::Text("UCPToffDelay"),
    Lmd::Text("UCPTautoOffTime"),
    Lmd::Text("UCPTdimTime"),
    Lmd::Text("UCPTupDim"),
    Lmd::Text("UCPTdownDim"),
    Lmd::Text("UCPTchangeDim"),
    Lmd::Text("UCPTlookUpTab", LookUp<&VT::LmdLookUpTab, &VT::LmdLookUpKind>),
    Lmd::Text("UCPTupperVoLmt"),
    Lmd::Text("UCPTlowerVoLmt"),
    Lmd::First(1),
    Lmd::First(2),
};

// The occupancy converters read DeviceValue.
using Occ = Of<L::OCC>;
// The `true` argument selects the device text for Code. The last two rows have follow-ups of their
// own, because one text there holds eight flags for each side instead of a single code.
constexpr std::array kOccRows{
    Occ::Elements("UCPTstOccCmd", &r::Code<&VT::OccStOccCmd, Occupancy, true>),
    Occ::Elements("UCPTndOccCmd", &r::Code<&VT::OccNdOccCmd, Occupancy, true>),
    Occ::Text("SCPTmaxSendTime"),
    Occ::Text("UCPTdefltBhvOcc", &r::Code<&VT::OccDefltBhvOcc, Occupancy, true>),
    Occ::Text("UCPTmapInput", &r::OccMapInput),
    Occ::Text("UCPTswiTog", &r::OccSwiTog),
};

// The head both sunblind actuators write first.
template <L Kind, auto SafePos, auto InvrtOut>
constexpr std::array<WriteRow, 9> kSunblindHeadRows{
    Of<Kind>::Text("UCPTsafePos", &r::Code<SafePos, Position>, 0),
    Of<Kind>::Text("UCPTmaxWindSpd"),
    Of<Kind>::Text("UCPTwndAlarmSTm"),
    Of<Kind>::Text("UCPTwndAlarmRTm"),
    Of<Kind>::Text("UCPTfrstAlarmRTm"),
    Of<Kind>::Text("UCPTsafeRstPos", &r::Code<SafePos, AlarmEnd>, 2),
    Of<Kind>::Text("SCPTinvrtOut", &r::Code<InvrtOut, Check>),
    Of<Kind>::Text("UCPTpwrUpState", &r::Code<SafePos, Position>, 1),
    Of<Kind>::Text("UCPTminTrnRndTm"),
};
// Kept apart from the head so that SBA can put its UCPTautoDrvTime row between the two. None of
// these rows has a follow-up.
template <L Kind>
constexpr std::array<WriteRow, 7> kSunblindTailRows{
    Of<Kind>::Text("UCPTupDrvTime"),   Of<Kind>::Text("UCPTdnDrvTime"),  Of<Kind>::Text("UCPTdrvTmOffset"),
    Of<Kind>::Text("UCPTlamTurnTime"), Of<Kind>::Text("UCPTlamUpAngle"), Of<Kind>::Text("UCPTlamDnAngle"),
    Of<Kind>::Text("UCPTdnEndAngle"),
};

// Joins row arrays into one at compile time, in argument order, which becomes the write order. The
// result's length is the sum of the parts' lengths.
template <std::size_t... N>
constexpr std::array<WriteRow, (N + ...)> JoinRows(const std::array<WriteRow, N>&... parts) {
    // The braces give every row a value first, which a constant expression may require; the loop
    // then overwrites all of them.
    std::array<WriteRow, (N + ...)> all{};
    // Shared by all parts through the capture by reference, so each part continues where the one
    // before it ended.
    std::size_t next = 0;
    (([&] {
         // The fold over the comma operator runs the lambda once per part, strictly from left to
         // right.
         for (const WriteRow& row : parts) all[next++] = row;
     }()),
     ...);
    return all;
}

using Sba = Of<L::SBA>;
// 9 head rows, 1 own row, 7 tail rows and 2 closing rows make 19. The head fills three cells of
// SbaSafePos: item 0 from UCPTsafePos, 1 from UCPTpwrUpState and 2 from UCPTsafeRstPos.
constexpr auto kSbaRows =
    JoinRows(kSunblindHeadRows<L::SBA, &VT::SbaSafePos, &VT::SbaInvrtOut>,
             std::array{Sba::Text("UCPTautoDrvTime", &r::Code<&VT::SbaAutoDrvTime, Check, true>)},
             kSunblindTailRows<L::SBA>, std::array{Sba::Text("SCPTmaxRcvTime"), Sba::Text("UCPTfbDelay")});

using Sbd = Of<L::SBD>;
// The same head and tail with nothing between them, then two network-variable rows: 9 + 7 + 2 =
// 18.
constexpr auto kSbdRows = JoinRows(kSunblindHeadRows<L::SBD, &VT::SbdSafePos, &VT::SbdInvrtOut>,
                                   kSunblindTailRows<L::SBD>, std::array{Sbd::First(1), Sbd::First(2)});

using Sbc = Of<L::SBC>;
// Three rows share the pair SbcVisorPos: items 0 and 1 are converted as positions, item 2, the
// override stop, by Automatic.
constexpr std::array kSbcRows{
    Sbc::Text("UCPTvisorPos", &r::Code<&VT::SbcVisorPos, Position>, 0),
    Sbc::Text("UCPTheatPos", &r::Code<&VT::SbcVisorPos, Position>, 1),
    Sbc::Text("UCPTvisorLux"),
    Sbc::Text("UCPTheatTemp"),
    Sbc::Text("UCPTautoSetTm"),
    Sbc::Text("UCPTautoRstTm"),
    Sbc::Text("UCPTautoActTm"),
    Sbc::Text("UCPTovrStpState", &r::Code<&VT::SbcVisorPos, Automatic>, 2),
    Sbc::Elements("UCPTdevScene", &r::Code<&VT::SbcDevScene, Position>),
};

using Sce = Of<L::SCE>;
// Both rows are only written; no pair follows them.
constexpr std::array kSceRows{
    Sce::Elements("UCPTinToScn"),
    Sce::Text("UCPTlrnDly"),
};

// Push-button and radio blocks share one write order; the command rows are written raw.
template <bool Radio>
using Switch_ = Of<Radio ? L::SRC : L::SWI>;
// The order matters here. InputFunction classifies the block from the map flags and command codes
// in the pairs, so it stands after the map row and the ten command rows; placed earlier it would
// work from codes of before the save. The number given to Command must match the position in
// SwitchMembers::commands: UCPTndPshCmd is 5, UCPTdefltBhvSet is 10.
template <bool Radio>
constexpr std::array kSwitchRows{
    Switch_<Radio>::Text("UCPTmapInput", &r::MapInput<Radio>),
    Switch_<Radio>::Text("UCPTstPshCmd", &r::Command<Radio, 0>),
    Switch_<Radio>::Text("UCPTstDrpCmd", &r::Command<Radio, 1>),
    Switch_<Radio>::Text("UCPTstHldCmd", &r::Command<Radio, 2>),
    Switch_<Radio>::Text("UCPTstLngHldCmd", &r::Command<Radio, 3>),
    Switch_<Radio>::Text("UCPTstLngDrpCmd", &r::Command<Radio, 4>),
    Switch_<Radio>::Text("UCPTndPshCmd", &r::Command<Radio, 5>),
    Switch_<Radio>::Text("UCPTndDrpCmd", &r::Command<Radio, 6>),
    Switch_<Radio>::Text("UCPTndHldCmd", &r::Command<Radio, 7>),
    Switch_<Radio>::Text("UCPTndLngHldCmd", &r::Command<Radio, 8>),
    Switch_<Radio>::Text("UCPTndLngDrpCmd", &r::Command<Radio, 9>),
    Switch_<Radio>::Step(&r::InputFunction<Radio>),
    Switch_<Radio>::Text("UCPTshrtPshTm"),
    Switch_<Radio>::Text("UCPTlongPshTm"),
    Switch_<Radio>::Text("SCPTmaxOut"),
    Switch_<Radio>::Text("UCPTminOut"),
    Switch_<Radio>::Text("SCPTstepValue"),
    Switch_<Radio>::Text("SCPTminSendTime"),
    Switch_<Radio>::Text("SCPTmaxSendTime"),
    Switch_<Radio>::Text("UCPTinvrtIn", &r::InvrtIn<Radio>),
    Switch_<Radio>::Text("UCPTdefltBhvSet", &r::Command<Radio, 10>),
    Switch_<Radio>::Step("SCPTnvType", Radio ? &r::NvType<&VT::SrcNvType, kSwitchNvTypes>
                                             : &r::NvType<&VT::SwiNvType, kSwitchNvTypes>),
};

// A section takes its list from the kind table.
constexpr KindSection Section(L list, std::span<const WriteRow> rows) {
    // The section only refers to its rows. That holds because every table passed in is a
    // namespace-scope constant that lives as long as the program.
    return {model::schema::Facts(list).name.data(), list, rows};
}

// SaveModules walks this list from front to back for each slot it saves, so the order here is the
// order in which the kinds are written. A kind without a section here is not visited by that loop.
constexpr std::array kSections{
    Section(L::DIU, kDiuRows), Section(L::HEA, kHeaRows),          Section(L::LDA, kLdaRows),
    Section(L::LMA, kLmaRows), Section(L::LMD, kLmdRows),          Section(L::OCC, kOccRows),
    Section(L::SBA, kSbaRows), Section(L::SBC, kSbcRows),          Section(L::SBD, kSbdRows),
    Section(L::SCE, kSceRows), Section(L::SRC, kSwitchRows<true>), Section(L::SWI, kSwitchRows<false>),
};

}  // namespace

// The span points at the static table, so callers may keep it; they cannot change the rows through
// it.
std::span<const KindSection> KindSections() {
    return kSections;
}

}  // namespace tavex::save
