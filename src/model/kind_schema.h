#pragma once
// The block kinds as data: one schema per kind, one row per entry of its record, and one table of
// the facts of every kind. The readers, the save's write orders, the panels' entry positions and the
// tests all take their positions from here, so they cannot disagree.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "model/block_kinds.h"

namespace tavex::model::schema {

// Where an entry's property comes from.
enum class From : std::uint8_t {
    Own,            // the block's property by name
    OwnFirst,       // the block's first property, whatever its name
    Variable,       // the named property of network variable `variable`
    VariableFirst,  // the first property of network variable `variable`, taken by position
};

// How the value is read and written: as text, or as the four raw bytes of a command value.
enum class Codec : std::uint8_t { Text, Raw };

// The item of the kind's value-table pairs that the entry feeds, where the readers of the lamp and
// dimmer kinds fill one.
enum class Pair : std::uint8_t { None, PowerUp, CommDown, Override, LookUp, Scene, Invert };

// The control that edits the entry.
enum class Field : std::uint8_t {
    None,     // edited by no control (the network-variable type, edited through its own step)
    Choice,   // a combo box holding a code of the value-table pair
    Number,   // a number box with its up/down control
    Check,    // a check box ("ST_ON" / "ST_OFF")
    Flags,    // a row of check boxes held as a flag text
    Command,  // a command combo over a raw command value
};

struct Entry {
    int k = -1;
    std::string_view property;  // empty for a first property taken by position
    From from = From::Own;
    int variable = 0;  // network variable, counted from 1 (0: the block's own)
    int element = 0;   // 0: the whole value; e: element e of an array property
    Codec codec = Codec::Text;
    Pair pair = Pair::None;
    Field field = Field::None;
};

// Row builders.
constexpr Entry Own(int k, std::string_view property, Field field, Pair pair = Pair::None) {
    return {k, property, From::Own, 0, 0, Codec::Text, pair, field};
}
constexpr Entry OwnRaw(int k, std::string_view property) {
    return {k, property, From::Own, 0, 0, Codec::Raw, Pair::None, Field::Command};
}
constexpr Entry OwnFirst(int k, Field field) {
    return {k, {}, From::OwnFirst, 0, 0, Codec::Text, Pair::None, field};
}
constexpr Entry OfNv(int k, int variable, std::string_view property, Field field) {
    return {k, property, From::Variable, variable, 0, Codec::Text, Pair::None, field};
}
constexpr Entry OfNvRaw(int k, int variable, std::string_view property) {
    return {k, property, From::Variable, variable, 0, Codec::Raw, Pair::None, Field::Command};
}
constexpr Entry FirstOfNv(int k, int variable, Field field) {
    return {k, {}, From::VariableFirst, variable, 0, Codec::Text, Pair::None, field};
}
// Elements 1 to N of an array property at k, k + 1, ...
template <int N>
constexpr std::array<Entry, N> Elements(int k, std::string_view property, Field field,
                                        Pair pair = Pair::None) {
    std::array<Entry, N> rows{};
    for (int e = 1; e <= N; ++e)
        rows[e - 1] = {k + e - 1, property, From::Own, 0, e, Codec::Text, pair, field};
    return rows;
}

template <std::size_t... N>
constexpr std::array<Entry, (N + ...)> Join(const std::array<Entry, N>&... parts) {
    std::array<Entry, (N + ...)> all{};
    std::size_t next = 0;
    (([&] {
         for (const Entry& e : parts) all[next++] = e;
     }()),
     ...);
    return all;
}

using F = Field;
using P = Pair;

// Push-button and radio inputs share one layout.
inline constexpr auto kSwitchEntries = Join(std::array{Own(0, "UCPTmapInput", F::Flags),
                                                       OwnRaw(1, "UCPTstPshCmd"),
                                                       OwnRaw(2, "UCPTstDrpCmd"),
                                                       OwnRaw(3, "UCPTstHldCmd"),
                                                       OwnRaw(4, "UCPTstLngHldCmd"),
                                                       OwnRaw(5, "UCPTstLngDrpCmd"),
                                                       OwnRaw(6, "UCPTndPshCmd"),
                                                       OwnRaw(7, "UCPTndDrpCmd"),
                                                       OwnRaw(8, "UCPTndHldCmd"),
                                                       OwnRaw(9, "UCPTndLngHldCmd"),
                                                       OwnRaw(10, "UCPTndLngDrpCmd"),
                                                       Own(11, "UCPTshrtPshTm", F::Number),
                                                       Own(12, "UCPTlongPshTm", F::Number),
                                                       OfNv(13, 1, "SCPTmaxOut", F::Number),
                                                       OfNv(14, 1, "UCPTminOut", F::Number),
                                                       OfNv(15, 1, "SCPTstepValue", F::Number),
                                                       OfNv(16, 1, "SCPTminSendTime", F::Number),
                                                       OfNv(17, 1, "SCPTmaxSendTime", F::Number),
                                                       OfNv(18, 1, "UCPTinvrtIn", F::Check),
                                                       OfNvRaw(19, 1, "UCPTdefltBhvSet"),
                                                       OfNv(20, 1, "SCPTnvType", F::None)});

// k8 stays empty.
inline constexpr auto kSceEntries =
    Join(Elements<8>(0, "UCPTinToScn", F::Number), std::array{Own(9, "UCPTlrnDly", F::Number)});

// k9 and k18 stay empty.
inline constexpr auto kOccEntries =
    Join(std::array{Own(0, "UCPTmapInput", F::Flags)}, Elements<8>(1, "UCPTstOccCmd", F::Choice),
         Elements<8>(10, "UCPTndOccCmd", F::Choice),
         std::array{Own(19, "UCPTswiTog", F::Flags), OfNv(20, 1, "SCPTmaxSendTime", F::Number),
                    OfNv(21, 1, "UCPTdefltBhvOcc", F::Choice)});

// The switched outputs (LMA, HEA, DIU) open with these seven entries.
inline constexpr std::array kSwitchedOutputOpening{
    Own(0, "UCPTpwrUpState", F::Choice, P::PowerUp),
    Own(1, "UCPTcomDnState", F::Choice, P::CommDown),
    Own(2, "UCPTonDelay", F::Number),
    Own(3, "UCPToffDelay", F::Number),
    Own(4, "UCPTautoOffTime", F::Number),
    Own(5, "UCPTlookUpTab", F::Choice, P::LookUp),
    Own(6, "UCPTovrStpState", F::Choice, P::Override),
};

// The five scene places from k on; the sixth place after them stays empty.
constexpr std::array<Entry, 5> ScenesFrom(int k) {
    return Elements<5>(k, "UCPTdevScene", F::Choice, P::Scene);
}

// k12 stays empty.
inline constexpr auto kLmaEntries =
    Join(kSwitchedOutputOpening, ScenesFrom(7),
         std::array{Own(13, "SCPTinvrtOut", F::Check, P::Invert), FirstOfNv(14, 1, F::Number),
                    FirstOfNv(15, 2, F::Number)});

inline constexpr std::array kSunblindHead{
    Own(0, "UCPTsafePos", F::Choice),      Own(1, "UCPTmaxWindSpd", F::Number),
    Own(2, "UCPTwndAlarmSTm", F::Number),  Own(3, "UCPTwndAlarmRTm", F::Number),
    Own(4, "UCPTfrstAlarmRTm", F::Number), Own(5, "UCPTsafeRstPos", F::Choice),
    Own(6, "SCPTinvrtOut", F::Check),      Own(7, "UCPTpwrUpState", F::Choice),
    Own(8, "UCPTminTrnRndTm", F::Number),
};
// The seven drive and lamella times from k on.
constexpr std::array<Entry, 7> SunblindTailFrom(int k) {
    return {Own(k, "UCPTupDrvTime", F::Number),       Own(k + 1, "UCPTdnDrvTime", F::Number),
            Own(k + 2, "UCPTdrvTmOffset", F::Number), Own(k + 3, "UCPTlamTurnTime", F::Number),
            Own(k + 4, "UCPTlamUpAngle", F::Number),  Own(k + 5, "UCPTlamDnAngle", F::Number),
            Own(k + 6, "UCPTdnEndAngle", F::Number)};
}

inline constexpr auto kSbaEntries =
    Join(kSunblindHead, std::array{Own(9, "UCPTautoDrvTime", F::Check)}, SunblindTailFrom(10),
         std::array{OfNv(17, 1, "SCPTmaxRcvTime", F::Number), OfNv(18, 2, "UCPTfbDelay", F::Number)});

// No automatic drive time; the two network-variable properties are taken by position.
inline constexpr auto kSbdEntries = Join(
    kSunblindHead, SunblindTailFrom(9), std::array{FirstOfNv(16, 1, F::Number), FirstOfNv(17, 2, F::Number)});

// k13 stays empty.
inline constexpr auto kSbcEntries =
    Join(std::array{Own(0, "UCPTvisorPos", F::Choice), Own(1, "UCPTheatPos", F::Choice),
                    Own(2, "UCPTvisorLux", F::Number), Own(3, "UCPTheatTemp", F::Number),
                    Own(4, "UCPTautoSetTm", F::Number), Own(5, "UCPTautoRstTm", F::Number),
                    Own(6, "UCPTautoActTm", F::Number), Own(7, "UCPTovrStpState", F::Choice)},
         Elements<5>(8, "UCPTdevScene", F::Choice));

inline constexpr std::array kWetEntries{OwnFirst(0, F::Number)};

// LMD keeps the override state at k1 and the communication-down state at k8; its rows stand in
// reading order. k7 stays empty.
inline constexpr auto kLmdEntries =
    Join(std::array{Own(0, "UCPTpwrUpState", F::Choice, P::PowerUp),
                    Own(8, "UCPTcomDnState", F::Choice, P::CommDown), Own(9, "UCPTonDelay", F::Number),
                    Own(10, "UCPToffDelay", F::Number), Own(11, "UCPTautoOffTime", F::Number),
                    Own(16, "UCPTlookUpTab", F::Choice, P::LookUp),
                    Own(1, "UCPTovrStpState", F::Choice, P::Override)},
         ScenesFrom(2),
         std::array{Own(12, "UCPTdimTime", F::Number), Own(13, "UCPTupDim", F::Number),
                    Own(14, "UCPTdownDim", F::Number), Own(15, "UCPTchangeDim", F::Number),
                    Own(17, "UCPTupperVoLmt", F::Number), Own(18, "UCPTlowerVoLmt", F::Number),
                    FirstOfNv(19, 1, F::Number), FirstOfNv(20, 2, F::Number)});

// k13 stays empty; the input's type can change.
inline constexpr auto kHeaEntries =
    Join(kSwitchedOutputOpening, std::array{Own(7, "UCPTpwmPeriod", F::Number)}, ScenesFrom(8),
         std::array{Own(14, "SCPTinvrtOut", F::Check, P::Invert), OfNv(15, 1, "SCPTmaxRcvTime", F::Number),
                    OfNv(16, 1, "SCPTnvType", F::None), OfNv(17, 2, "UCPTfbDelay", F::Number)});

// k12 stays empty.
inline constexpr auto kDiuEntries =
    Join(kSwitchedOutputOpening, ScenesFrom(7),
         std::array{Own(13, "SCPTmaxOut", F::Number), Own(14, "UCPTdimTime", F::Number),
                    Own(15, "UCPTupDim", F::Number), Own(16, "UCPTdownDim", F::Number),
                    Own(17, "UCPTchangeDim", F::Number), FirstOfNv(18, 1, F::Number),
                    FirstOfNv(19, 2, F::Number)});

// k18 stays empty; the type of the fifth network variable can change.
inline constexpr auto kLdaEntries = Join(
    std::array{
        Own(0, "UCPTpwrUpState", F::Choice, P::PowerUp), Own(1, "UCPTcomDnState", F::Choice, P::CommDown),
        Own(2, "UCPTonDelay", F::Number), Own(3, "UCPToffDelay", F::Number),
        Own(4, "UCPTautoOffTime", F::Number), Own(5, "UCPTdimTime", F::Number),
        Own(6, "UCPTupDim", F::Number), Own(7, "UCPTdownDim", F::Number), Own(8, "UCPTchangeDim", F::Number),
        Own(9, "UCPTlookUpTab", F::Choice, P::LookUp), Own(10, "UCPTovrStpState", F::Choice, P::Override),
        Own(11, "SCPTmaxOut", F::Number), Own(12, "UCPTminOut", F::Number)},
    ScenesFrom(13),
    std::array{OfNv(19, 1, "SCPTmaxRcvTime", F::Number), OfNv(20, 2, "UCPTfbDelay", F::Number),
               OfNv(21, 5, "SCPTmaxSendTime", F::Number), OfNv(22, 5, "SCPTnvType", F::None)});

// The facts of one block kind.
struct KindFacts {
    BlockListKind list;
    std::string_view name;   // three-letter code: the tree's node kind
    std::string_view panel;  // the node kind whose panel shows the kind (shared panels)
    int entryCount;          // entries of a record, empty places included
    int blockKind;           // CurrentBlockKind while its panel is active; 0 for none
    int typeNumber;          // LonMark object type number
    int nvVariable;          // the type-changeable network variable whose fields end the record; 0 none
    bool kindBeforePanel;    // a tree click sets CurrentBlockKind before it shows the panel
    std::span<const Entry> entries;  // in reading order
};

namespace bt = block_type_number;
namespace bk = block_kind;
using L = BlockListKind;

// In list order.
inline constexpr std::array<KindFacts, kBlockListCount> kKinds{{
    {L::SWI, "SWI", "SWI", 21, bk::SWI, bt::kSwitch, 1, false, kSwitchEntries},
    {L::SCE, "SCE", "SCE", 10, 0, bt::kScene, 0, false, kSceEntries},
    {L::OCC, "OCC", "OCC", 22, 0, bt::kOccupancy, 0, false, kOccEntries},
    {L::LMA, "LMA", "LMA", 16, bk::LMA, bt::kLamp, 0, false, kLmaEntries},
    {L::SBA, "SBA", "SBA", 19, bk::SBA, bt::kSunblind, 0, false, kSbaEntries},
    {L::SBC, "SBC", "SBC", 14, 0, bt::kSunblindController, 0, false, kSbcEntries},
    {L::WET, "WET", "WET", 1, 0, bt::kWeather, 0, false, kWetEntries},
    {L::LMD, "LMD", "LMD", 21, bk::LMD, bt::kLamp, 0, false, kLmdEntries},
    {L::HEA, "HEA", "LMD", 18, bk::HEA, bt::kHeating, 1, false, kHeaEntries},
    {L::SBD, "SBD", "SBA", 18, bk::SBD, bt::kSunblind, 0, false, kSbdEntries},
    {L::SRC, "SRC", "SWI", 21, bk::SRC, bt::kSwitch, 1, false, kSwitchEntries},
    {L::DIU, "DIU", "LMD", 20, bk::DIU, bt::kLamp, 0, true, kDiuEntries},
    {L::LDA, "LDA", "LMD", 23, bk::LDA, bt::kLamp, 5, true, kLdaEntries},
}};

constexpr const KindFacts& Facts(BlockListKind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

// The facts of a kind by its code; nullptr for any other text.
constexpr const KindFacts* FactsNamed(std::string_view name) {
    for (const KindFacts& facts : kKinds)
        if (facts.name == name) return &facts;
    return nullptr;
}

// The k of a named property (element 0: the whole value, e: element e). Used in a constant
// expression, an unknown name does not compile.
constexpr int K(BlockListKind kind, std::string_view property, int element = 0) {
    for (const Entry& e : Facts(kind).entries)
        if (!e.property.empty() && e.property == property && e.element == element) return e.k;
    throw std::logic_error("no such entry in the kind's schema");
}

// The k of the block's own first property, taken by position.
constexpr int KOwnFirst(BlockListKind kind) {
    for (const Entry& e : Facts(kind).entries)
        if (e.from == From::OwnFirst) return e.k;
    throw std::logic_error("no such entry in the kind's schema");
}

// The k of the first property of network variable n, taken by position.
constexpr int KFirstOf(BlockListKind kind, int variable) {
    for (const Entry& e : Facts(kind).entries)
        if (e.from == From::VariableFirst && e.variable == variable) return e.k;
    throw std::logic_error("no such entry in the kind's schema");
}

// How many elements of an array property the schema holds.
constexpr int ElementCount(BlockListKind kind, std::string_view property) {
    int n = 0;
    for (const Entry& e : Facts(kind).entries)
        if (e.property == property && e.element > 0) ++n;
    return n;
}

// The row of entry k; nullptr for an empty place or a k outside the record.
constexpr const Entry* RowAt(BlockListKind kind, int k) {
    for (const Entry& e : Facts(kind).entries)
        if (e.k == k) return &e;
    return nullptr;
}

// Whether entry k is read and written as raw bytes. Decided without comparing pointers, which GCC
// does not accept in a constant expression when the undefined-behaviour checks are on.
constexpr bool IsRawAt(BlockListKind kind, int k) {
    for (const Entry& e : Facts(kind).entries)
        if (e.k == k) return e.codec == Codec::Raw;
    return false;
}

// Every row inside the record, each k once, the kinds in list order.
constexpr bool SchemasAreSound() {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        const KindFacts& facts = kKinds[i];
        if (static_cast<std::size_t>(facts.list) != i) return false;
        for (std::size_t a = 0; a < facts.entries.size(); ++a) {
            const Entry& e = facts.entries[a];
            if (e.k < 0 || e.k >= facts.entryCount) return false;
            for (std::size_t b = a + 1; b < facts.entries.size(); ++b)
                if (facts.entries[b].k == e.k) return false;
        }
    }
    return true;
}
static_assert(SchemasAreSound());

}  // namespace tavex::model::schema
