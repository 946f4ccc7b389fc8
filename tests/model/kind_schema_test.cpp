/*
 * Pins the table that describes the block kinds: which property sits at which entry number k, the
 * name, panel and numbers of a kind, and the order in which its entries are read. Layout turns the
 * rows of a kind into short texts by k, and the first test compares them with layouts written out
 * by hand from shared pieces. The second test checks the single facts and the lookup by name, the
 * third the row order that Layout hides by sorting into k. Code that indexes Entries by a fixed k
 * depends on these layouts.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/device_model.h"
#include "model/kind_schema.h"

namespace tavex::model::test {
namespace {

using schema::Facts;
using L = BlockListKind;

// Entry k of a kind as its layout names it: "name", "name#e" (element e), "nvN:name" (a property
// of network variable N), "nvN:first" and "first" (a first property by position), "-" (an empty
// place). Raw rows carry "raw " in front.
std::vector<std::string> Layout(L kind) {
    const schema::KindFacts& facts = Facts(kind);
    // Places start as "-", so a k that no row fills stays visible in the comparison and does not
    // shift the ones behind it.
    std::vector<std::string> out(static_cast<std::size_t>(facts.entryCount), "-");
    for (const schema::Entry& e : facts.entries) {
        std::string text = e.from == schema::From::OwnFirst ? "first"
                           : e.from == schema::From::VariableFirst
                               ? "nv" + std::to_string(e.variable) + ":first"
                           : e.from == schema::From::Variable
                               ? "nv" + std::to_string(e.variable) + ":" + std::string(e.property)
                               : std::string(e.property);
        // Elements count from 1 here, and 0 means the property is taken whole: element 3 of
        // UCPTinToScn reads "UCPTinToScn#3".
        if (e.element > 0) text += "#" + std::to_string(e.element);
        // Has to come last, so that the mark stands before the variable prefix, as in "raw
        // nv1:UCPTdefltBhvSet".
        if (e.codec == schema::Codec::Raw) text = "raw " + text;
        // Stored by k and not by row position, because the rows of LMD are not in k order.
        out[static_cast<std::size_t>(e.k)] = text;
    }
    return out;
}

// Names n elements and fills up to the given number of places: 5 of 6 gives five names and one "-"
// at the end.
std::vector<std::string> Elements(const std::string& name, int n, int places) {
    std::vector<std::string> out;
    for (int e = 1; e <= n; ++e) out.push_back(name + "#" + std::to_string(e));
    for (int e = n; e < places; ++e) out.push_back("-");
    return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// SWI and SRC share these 21 places. The raw ones are k 1 to 10 and k 19.
const std::vector<std::string> kSwitch = {
    "UCPTmapInput",        "raw UCPTstPshCmd",    "raw UCPTstDrpCmd",    "raw UCPTstHldCmd",
    "raw UCPTstLngHldCmd", "raw UCPTstLngDrpCmd", "raw UCPTndPshCmd",    "raw UCPTndDrpCmd",
    "raw UCPTndHldCmd",    "raw UCPTndLngHldCmd", "raw UCPTndLngDrpCmd", "UCPTshrtPshTm",
    "UCPTlongPshTm",       "nv1:SCPTmaxOut",      "nv1:UCPTminOut",      "nv1:SCPTstepValue",
    "nv1:SCPTminSendTime", "nv1:SCPTmaxSendTime", "nv1:UCPTinvrtIn",     "raw nv1:UCPTdefltBhvSet",
    "nv1:SCPTnvType"};

// SBA and SBD share head and tail, but SBA has UCPTautoDrvTime between them. The nine head entries
// are k 0 to 8 in both, while the tail starts at k 10 in SBA and at k 9 in SBD.
const std::vector<std::string> kSunblindHead = {"UCPTsafePos",     "UCPTmaxWindSpd",   "UCPTwndAlarmSTm",
                                                "UCPTwndAlarmRTm", "UCPTfrstAlarmRTm", "UCPTsafeRstPos",
                                                "SCPTinvrtOut",    "UCPTpwrUpState",   "UCPTminTrnRndTm"};
const std::vector<std::string> kSunblindTail = {"UCPTupDrvTime",   "UCPTdnDrvTime",  "UCPTdrvTmOffset",
                                                "UCPTlamTurnTime", "UCPTlamUpAngle", "UCPTlamDnAngle",
                                                "UCPTdnEndAngle"};
// Fills k 0 to 6 of LMA, HEA and DIU. LMD and LDA hold the same properties in another order and
// spell them out.
const std::vector<std::string> kOpening = {"UCPTpwrUpState", "UCPTcomDnState",  "UCPTonDelay",
                                           "UCPToffDelay",   "UCPTautoOffTime", "UCPTlookUpTab",
                                           "UCPTovrStpState"};
const std::vector<std::string> kScenes = Elements("UCPTdevScene", 5, 6);

// Each kind's k layout, as the record format fixes it.
TEST(KindSchema, EveryKindKeepsItsEntryLayout) {
    const std::map<L, std::vector<std::string>> expected = {
        {L::SWI, kSwitch},
        {L::SRC, kSwitch},
        {L::SCE, Join({Elements("UCPTinToScn", 8, 9), {"UCPTlrnDly"}})},
        {L::OCC, Join({{"UCPTmapInput"},
                       Elements("UCPTstOccCmd", 8, 9),
                       Elements("UCPTndOccCmd", 8, 9),
                       {"UCPTswiTog", "nv1:SCPTmaxSendTime", "nv1:UCPTdefltBhvOcc"}})},
        {L::LMA, Join({kOpening, kScenes, {"SCPTinvrtOut", "nv1:first", "nv2:first"}})},
        {L::SBA,
         Join(
             {kSunblindHead, {"UCPTautoDrvTime"}, kSunblindTail, {"nv1:SCPTmaxRcvTime", "nv2:UCPTfbDelay"}})},
        {L::SBD, Join({kSunblindHead, kSunblindTail, {"nv1:first", "nv2:first"}})},
        {L::SBC, Join({{"UCPTvisorPos", "UCPTheatPos", "UCPTvisorLux", "UCPTheatTemp", "UCPTautoSetTm",
                        "UCPTautoRstTm", "UCPTautoActTm", "UCPTovrStpState"},
                       kScenes})},
        {L::WET, {"first"}},
        {L::LMD, Join({{"UCPTpwrUpState", "UCPTovrStpState"},
                       kScenes,
                       {"UCPTcomDnState", "UCPTonDelay", "UCPToffDelay", "UCPTautoOffTime", "UCPTdimTime",
                        "UCPTupDim", "UCPTdownDim", "UCPTchangeDim", "UCPTlookUpTab", "UCPTupperVoLmt",
                        "UCPTlowerVoLmt", "nv1:first", "nv2:first"}})},
        {L::HEA, Join({kOpening,
                       {"UCPTpwmPeriod"},
                       kScenes,
                       {"SCPTinvrtOut", "nv1:SCPTmaxRcvTime", "nv1:SCPTnvType", "nv2:UCPTfbDelay"}})},
        {L::DIU, Join({kOpening,
                       kScenes,
                       {"SCPTmaxOut", "UCPTdimTime", "UCPTupDim", "UCPTdownDim", "UCPTchangeDim", "nv1:first",
                        "nv2:first"}})},
        {L::LDA, Join({{"UCPTpwrUpState", "UCPTcomDnState", "UCPTonDelay", "UCPToffDelay", "UCPTautoOffTime",
                        "UCPTdimTime", "UCPTupDim", "UCPTdownDim", "UCPTchangeDim", "UCPTlookUpTab",
                        "UCPTovrStpState", "SCPTmaxOut", "UCPTminOut"},
                       kScenes,
                       {"nv1:SCPTmaxRcvTime", "nv2:UCPTfbDelay", "nv5:SCPTmaxSendTime", "nv5:SCPTnvType"}})},
    };
    // Makes a kind without a written layout fail here; the loop below visits just the kinds that
    // are in the map.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kBlockListCount));
    for (const auto& [kind, layout] : expected) {
        SCOPED_TRACE(std::string(Facts(kind).name));
        EXPECT_EQ(Layout(kind), layout);
        // A new record must have room for the empty places too, since entries are addressed by k.
        EXPECT_EQ(BlockRecord::ForKind(kind).Entries.size(), layout.size());
    }
}

// The facts the tree, the panels and the loader take from the table.
TEST(KindSchema, KindTableGivesEachKindsFactsOnce) {
    struct Row {
        L list;
        const char* name;
        const char* panel;
        int blockKind;
        int typeNumber;
        bool nvFields;
    };
    // Several kinds share a panel or a type number: LMA, LMD, DIU and LDA all have 23040. Neither
    // can identify a kind, while the name can. A blockKind of 0 is shared as well, but the other
    // values are unique.
    const Row rows[] = {
        {L::SWI, "SWI", "SWI", 2, 23200, true},  {L::SCE, "SCE", "SCE", 0, 23250, false},
        {L::OCC, "OCC", "OCC", 0, 21060, false}, {L::LMA, "LMA", "LMA", 3, 23040, false},
        {L::SBA, "SBA", "SBA", 4, 20106, false}, {L::SBC, "SBC", "SBC", 0, 20107, false},
        {L::WET, "WET", "WET", 0, 20108, false}, {L::LMD, "LMD", "LMD", 5, 23040, false},
        {L::HEA, "HEA", "LMD", 6, 20104, true},  {L::SBD, "SBD", "SBA", 7, 20106, false},
        {L::SRC, "SRC", "SWI", 8, 23200, true},  {L::DIU, "DIU", "LMD", 9, 23040, false},
        {L::LDA, "LDA", "LMD", 10, 23040, true},
    };
    for (const Row& row : rows) {
        const schema::KindFacts& facts = Facts(row.list);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(facts.name, row.name);
        EXPECT_EQ(facts.panel, row.panel);
        EXPECT_EQ(facts.blockKind, row.blockKind);
        EXPECT_EQ(facts.typeNumber, row.typeNumber);
        // True for SWI, SRC, HEA and LDA, the four kinds whose layout contains SCPTnvType.
        EXPECT_EQ(HasNvFields(row.list), row.nvFields);
        // Compares addresses: the lookup by name must end at the same row as the lookup by kind,
        // not at an equal copy.
        EXPECT_EQ(schema::FactsNamed(row.name), &facts);
    }
    // Names are matched with their case, and an unknown name gives null, which callers have to
    // expect.
    EXPECT_EQ(schema::FactsNamed("lma"), nullptr);
    EXPECT_EQ(schema::FactsNamed("DVC"), nullptr);
}

// LMD reads in its own order; the others read in k order.
TEST(KindSchema, ReadingOrderFollowsTheRows) {
    std::vector<int> lmd;
    for (const schema::Entry& e : Facts(L::LMD).entries) lmd.push_back(e.k);
    // UCPTlookUpTab, k 16, is read right after k 11 and before the override state at k 1. The
    // missing k 7 is the empty sixth scene place.
    EXPECT_EQ(lmd, (std::vector<int>{0, 8, 9, 10, 11, 16, 1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 17, 18, 19, 20}));
    // WET is left out because a single entry has no order.
    for (L kind : {L::LMA, L::HEA, L::DIU, L::LDA, L::SBA, L::SBD, L::SBC, L::OCC, L::SCE, L::SWI}) {
        int last = -1;
        for (const schema::Entry& e : Facts(kind).entries) {
            // Strictly greater also catches a k used twice, while gaps from empty places pass.
            EXPECT_GT(e.k, last) << Facts(kind).name;
            last = e.k;
        }
    }
}

}  // namespace
}  // namespace tavex::model::test
