// The generated devices against what the plug-in's load reads: object order and type numbers,
// every property by name and place, and the walks of the load finding every block in its slot.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "loader_walk.h"
#include "platform/lns/sim/device_layout.h"
#include "sim_network.h"

namespace tavex::lns::sim::test {
namespace {

// Run-length shorthand for neighbouring objects of one type, which the test expands again: {23200,
// 8} stands for eight objects of type 23200 in a row.
struct TypeRun {
    int type;
    int count;
};

// One device to generate and the type numbers its LonMark objects must have, from position 1 to
// the last. The list has to cover the complete device, because the test compares whole vectors.
struct OrderCase {
    const char* programId;
    const char* templateName;    // "" for the default
    std::vector<TypeRun> types;  // node and device object first
};

// Built on SimNetwork, so each case generates its device in a freshly opened network.
class ObjectOrder : public SimNetwork, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ObjectOrder, TypeNumbersInSlotOrder) {
    const OrderCase& c = GetParam();
    auto device = Generate(c.programId, "Room", WithTemplate(c.templateName));
    std::vector<int> expected;
    // Appends count copies of the type, so {0, 1}, {23100, 1}, {23200, 8} becomes 0, 23100 and
    // eight times 23200, the expected types of positions 1 to 10.
    for (const TypeRun& run : c.types) expected.insert(expected.end(), run.count, run.type);

    auto objects = device->Interface()->LonMarkObjects();
    std::vector<int> actual;
    // Item counts from 1, so the loop includes Count() itself and actual[0] belongs to object 1.
    for (int a = 1; a <= objects->Count(); ++a) actual.push_back(objects->Item(a)->Type());
    // Fails on a missing, extra or displaced object. Order matters as much as the numbers, because
    // the load's walks run from start positions and several kinds share a number.
    EXPECT_EQ(actual, expected);
}

// Characters 7 to 10 of a program id are the module digits of slots 0 to 3; 2345 gives the switch,
// LMA, SBA and LMD modules in that order. In the FF222010 cases a module's 23201 group must begin
// twelve places after its 23200 group. With one module these are positions 15 to 18 and 3 to 6, so
// six spares, the scene and the occupancy object fill 7 to 14. With four modules the last groups
// are at 27 to 30 and 39 to 42, with four scene and occupancy pairs between.
INSTANTIATE_TEST_SUITE_P(
    Devices, ObjectOrder,
    ::testing::Values(
        OrderCase{"9FFB722345860400",
                  "",
                  {{0, 1},
                   {23100, 1},
                   {23200, 8},
                   {23250, 1},
                   {21060, 1},
                   {23040, 4},
                   {20106, 2},
                   {20107, 2},
                   {20108, 1},
                   {23040, 2}}},
        OrderCase{"9FFB722233860400", "", {{0, 1}, {23100, 1}, {23200, 16}, {23040, 8}}},
        OrderCase{"9FFB72248A860400",
                  "",
                  {{0, 1},
                   {23100, 1},
                   {23200, 6},
                   {23250, 1},
                   {21060, 1},
                   {20106, 2},
                   {20107, 2},
                   {20108, 1},
                   {23200, 6},
                   {23250, 1},
                   {21060, 1},
                   {23040, 2}}},
        OrderCase{"9FFB729A00860400", "", {{0, 1}, {23100, 1}, {23040, 4}}},
        OrderCase{"9FFB724774860400",
                  "",
                  {{0, 1},
                   {23100, 1},
                   {20106, 2},
                   {20107, 2},
                   {20108, 1},
                   {20106, 2},
                   {20107, 2},
                   {20106, 2},
                   {20107, 2},
                   {20106, 2},
                   {20107, 2}}},
        OrderCase{"9FFB722B10860400", "", {{0, 1}, {23100, 1}, {23200, 8}, {23250, 1}, {21060, 1}}},
        OrderCase{"9FFB722220860401",
                  "FF222010",
                  {{0, 1},
                   {23100, 1},
                   {23200, 12},
                   {23201, 12},
                   {23250, 1},
                   {21060, 1},
                   {23250, 1},
                   {21060, 1},
                   {23250, 1},
                   {21060, 1}}},
        // Fewer or more modules than three: the places before the second groups are
        // filled, with spare objects where the scene and occupancy blocks do not suffice.
        OrderCase{"9FFB722000860401",
                  "FF222010",
                  {{0, 1}, {23100, 1}, {23200, 4}, {23299, 6}, {23250, 1}, {21060, 1}, {23201, 4}}},
        OrderCase{
            "9FFB722200860401",
            "FF222010",
            {{0, 1}, {23100, 1}, {23200, 8}, {23250, 1}, {21060, 1}, {23250, 1}, {21060, 1}, {23201, 8}}},
        OrderCase{"9FFB722222860401",
                  "FF222010",
                  {{0, 1},
                   {23100, 1},
                   {23200, 12},
                   {23201, 12},
                   {23200, 4},
                   {23250, 1},
                   {21060, 1},
                   {23250, 1},
                   {21060, 1},
                   {23250, 1},
                   {21060, 1},
                   {23250, 1},
                   {21060, 1},
                   {23201, 4}}}));

// Where the load takes an entry from: the block's own collection, or network variable n's.
enum class Place { Block, BlockFirst, Nv, NvFirst };

// One read the load makes on a block object. nv is the 1-based number of the block's network
// variable and counts only for the two Nv places. With elements at 0 the plain value is enough; 5
// makes the test read indexes 0 to 4 as well.
struct Entry {
    const char* property;  // by name; ignored for the "first" places
    Place place = Place::Block;
    int nv = 0;
    int elements = 0;  // array elements the load reads (1..n)
};

// Entries made from a name alone keep the defaults: the block's own collection, no network
// variable and no array elements.
std::vector<Entry> Named(std::initializer_list<const char*> names) {
    std::vector<Entry> out;
    for (const char* n : names) out.push_back({n});
    return out;
}

// Appends to its own copy of a, so calls can be nested and a shared table such as kDimmerHead
// stays unchanged when several kinds build on it.
std::vector<Entry> Concat(std::vector<Entry> a, const std::vector<Entry>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Used for both SWI and SRC. The commands and push times are looked up on the block, the output
// limits, send times and type on its network variable 1; each lookup goes only to the collection
// named here.
const std::vector<Entry> kSwitch =
    Concat(Named({"UCPTmapInput", "UCPTstPshCmd", "UCPTstDrpCmd", "UCPTstHldCmd", "UCPTstLngHldCmd",
                  "UCPTstLngDrpCmd", "UCPTndPshCmd", "UCPTndDrpCmd", "UCPTndHldCmd", "UCPTndLngHldCmd",
                  "UCPTndLngDrpCmd", "UCPTshrtPshTm", "UCPTlongPshTm"}),
           {{"SCPTmaxOut", Place::Nv, 1},
            {"UCPTminOut", Place::Nv, 1},
            {"SCPTstepValue", Place::Nv, 1},
            {"SCPTminSendTime", Place::Nv, 1},
            {"SCPTmaxSendTime", Place::Nv, 1},
            {"UCPTinvrtIn", Place::Nv, 1},
            {"UCPTdefltBhvSet", Place::Nv, 1},
            {"SCPTnvType", Place::Nv, 1}});

// Common part of LMA, LMD, HEA, DIU and LDA, so a change here changes the check of all five kinds.
const std::vector<Entry> kDimmerHead = {
    {"UCPTpwrUpState"},  {"UCPTcomDnState"}, {"UCPTonDelay"},     {"UCPToffDelay"},
    {"UCPTautoOffTime"}, {"UCPTlookUpTab"},  {"UCPTovrStpState"}, {"UCPTdevScene", Place::Block, 0, 5}};
// Added for LMD, DIU and LDA; LMA and HEA are checked without them.
const std::vector<Entry> kDimTimes = Named({"UCPTdimTime", "UCPTupDim", "UCPTdownDim", "UCPTchangeDim"});
// Read by position: property 1 of network variables 1 and 2. Each of the two needs at least one
// property, whatever its name.
const std::vector<Entry> kFirstOfNv1And2 = {{"", Place::NvFirst, 1}, {"", Place::NvFirst, 2}};
// Common part of SBA and SBD. SBA adds UCPTautoDrvTime and names the properties of its variables,
// while SBD takes the first property of variables 1 and 2.
const std::vector<Entry> kSunblind = Named(
    {"UCPTsafePos", "UCPTmaxWindSpd", "UCPTwndAlarmSTm", "UCPTwndAlarmRTm", "UCPTfrstAlarmRTm",
     "UCPTsafeRstPos", "SCPTinvrtOut", "UCPTpwrUpState", "UCPTminTrnRndTm", "UCPTupDrvTime", "UCPTdnDrvTime",
     "UCPTdrvTmOffset", "UCPTlamTurnTime", "UCPTlamUpAngle", "UCPTlamDnAngle", "UCPTdnEndAngle"});

// Every entry the load reads, per object kind.
const std::vector<Entry>& EntriesOf(const std::string& kind) {
    // Built on the first call, which comes from a running test, so the namespace-scope tables it
    // copies are already initialised. NOD and SPR are listed with nothing to read so that the
    // lookup accepts them.
    static const std::map<std::string, std::vector<Entry>> kEntries = {
        {"NOD", {}},
        {"DEV",
         {{"UCPTmapToScene", Place::Block, 0, 5},
          {"UCPTmaxRndmDly"},
          {"UCPTminFbDly", Place::Nv, 2},
          {"UCPTmaxFbDly", Place::Nv, 2}}},
        {"SWI", kSwitch},
        {"SRC", kSwitch},
        {"SCE", {{"UCPTinToScn", Place::Block, 0, 8}, {"UCPTlrnDly"}}},
        {"OCC",
         {{"UCPTmapInput"},
          {"UCPTstOccCmd", Place::Block, 0, 8},
          {"UCPTndOccCmd", Place::Block, 0, 8},
          {"UCPTswiTog"},
          {"SCPTmaxSendTime", Place::Nv, 1},
          {"UCPTdefltBhvOcc", Place::Nv, 1}}},
        {"LMA", Concat(Concat(kDimmerHead, Named({"SCPTinvrtOut"})), kFirstOfNv1And2)},
        {"LMD", Concat(Concat(Concat(kDimmerHead, kDimTimes), Named({"UCPTupperVoLmt", "UCPTlowerVoLmt"})),
                       kFirstOfNv1And2)},
        {"HEA", Concat(Concat(kDimmerHead, Named({"UCPTpwmPeriod", "SCPTinvrtOut"})),
                       {{"SCPTmaxRcvTime", Place::Nv, 1},
                        {"SCPTnvType", Place::Nv, 1},
                        {"UCPTfbDelay", Place::Nv, 2}})},
        {"DIU", Concat(Concat(Concat(kDimmerHead, Named({"SCPTmaxOut"})), kDimTimes), kFirstOfNv1And2)},
        {"LDA", Concat(Concat(Concat(kDimmerHead, kDimTimes), Named({"SCPTmaxOut", "UCPTminOut"})),
                       {{"SCPTmaxRcvTime", Place::Nv, 1},
                        {"UCPTfbDelay", Place::Nv, 2},
                        {"SCPTmaxSendTime", Place::Nv, 5},
                        {"SCPTnvType", Place::Nv, 5}})},
        {"SBA", Concat(Concat(kSunblind, Named({"UCPTautoDrvTime"})),
                       {{"SCPTmaxRcvTime", Place::Nv, 1}, {"UCPTfbDelay", Place::Nv, 2}})},
        {"SBD", Concat(kSunblind, kFirstOfNv1And2)},
        {"SBC", Concat(Named({"UCPTvisorPos", "UCPTheatPos", "UCPTvisorLux", "UCPTheatTemp", "UCPTautoSetTm",
                              "UCPTautoRstTm", "UCPTautoActTm", "UCPTovrStpState"}),
                       {{"UCPTdevScene", Place::Block, 0, 5}})},
        {"WET", {{"", Place::BlockFirst}}},
        {"SPR", {}},
    };
    // Throws for a kind without a row, such as the empty string KindOfObject returns for an
    // unexpected name, so a new object kind fails the test instead of going unchecked.
    return kEntries.at(kind);
}

// Picks the collection first, the object's own or that of network variable nv, and then the
// property by name or as number 1. Lookup errors are left to the caller, which expects none.
std::shared_ptr<lns::ConfigProperty> PropertyAt(lns::LonMarkObject& object, const Entry& entry) {
    switch (entry.place) {
        case Place::Block:
            return object.ConfigProperties()->Item(entry.property);
        case Place::BlockFirst:
            return object.ConfigProperties()->Item(1);
        case Place::Nv:
            return object.NetworkVariables()->Item(entry.nv)->ConfigProperties()->Item(entry.property);
        case Place::NvFirst:
            return object.NetworkVariables()->Item(entry.nv)->ConfigProperties()->Item(1);
    }
    // Reached only if place holds none of the four enumerators. With no default in the switch,
    // compilers can warn when an enumerator is added and not handled.
    return nullptr;
}

// The parameter is the program id and the template name, which is empty for the default template.
class EveryEntry : public SimNetwork,
                   public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(EveryEntry, IsThereAndReadable) {
    auto device = Generate(GetParam().first, "Room", WithTemplate(GetParam().second));
    auto objects = device->Interface()->LonMarkObjects();
    for (int a = 1; a <= objects->Count(); ++a) {
        auto object = objects->Item(a);
        // The kind comes from the name, since the type number is ambiguous: 23200 is both SWI and
        // SRC, and 23040 is LMA, LMD, DIU or LDA.
        const std::string kind = KindOfObject(object->Name());
        SCOPED_TRACE(object->Name());
        for (const Entry& entry : EntriesOf(kind)) {
            SCOPED_TRACE(entry.property);
            std::shared_ptr<lns::ConfigProperty> property;
            // This has to be an ASSERT: the next lines dereference property, which stays null if
            // the lookup threw. A failure ends the test for this device, so later entries and
            // objects are not looked at; the two traces tell which object and entry it was.
            ASSERT_NO_THROW(property = PropertyAt(*object, entry));
            EXPECT_NO_THROW(property->Value());
            // With elements at 0 this asks for nothing and the loop below does not run. For
            // UCPTinToScn the count must be 8 or more, and indexes 0 to 7 are read.
            EXPECT_GE(property->ElementCount(), entry.elements);
            for (int e = 0; e < entry.elements; ++e) EXPECT_NO_THROW(property->ElementValue(e));
        }
    }
}

// The digits 2345, 678A and 9A00 together bring in each module type from 2 to 10, and with them
// the block kinds of the table except the spare. The one-module FF222010 device adds the spares.
INSTANTIATE_TEST_SUITE_P(
    Devices, EveryEntry,
    ::testing::Values(std::pair{"9FFB722345860400", ""}, std::pair{"9FFB72678A860400", ""},
                      std::pair{"9FFB729A00860400", ""}, std::pair{"9FFB72248A860400", ""},
                      std::pair{"9FFB722220860401", "FF222010"}, std::pair{"9FFB722000860401", "FF222010"},
                      std::pair{"9FFB722222860401", "FF222010"}));

TEST_F(SimNetwork, SwitchCommandsAreFourRawBytes) {
    auto device = Generate("9FFB722345860400");
    auto block = device->Interface()->LonMarkObjects()->Item("M1_SWI_2");
    for (const char* name : {"UCPTstPshCmd", "UCPTndLngDrpCmd"}) {
        SCOPED_TRACE(name);
        auto property = block->ConfigProperties()->Item(name);
        // The reported length and the bytes handed out come from separate calls, so both are
        // checked.
        EXPECT_EQ(property->RawLength(), 4);
        EXPECT_EQ(property->RawValue().size(), 4u);
    }
    // This entry belongs to the block's network variable 1, as in kSwitch, so it is not looked up
    // on the block itself.
    auto output = block->NetworkVariables()->Item(1)->ConfigProperties()->Item("UCPTdefltBhvSet");
    EXPECT_EQ(output->RawLength(), 4);
}

// The type entry of a type-changeable network variable names the variable's own type.
TEST_F(SimNetwork, TypeEntriesMatchTheirVariables) {
    // The module digits are 286A: SWI in slot 0, SRC in slot 1, HEA in slot 2 and LDA in slot 3,
    // hence the names M1 to M4 below.
    auto device = Generate("9FFB72286A860400");
    // The number is the variable that carries SCPTnvType, as in EntriesOf: 1 for SWI, SRC and HEA,
    // but 5 for LDA.
    const std::vector<std::pair<std::string, int>> kVariables = {
        {"M1_SWI_1", 1}, {"M2_SRC_8", 1}, {"M3_HEA_4", 1}, {"M4_LDA_2", 5}};
    for (const auto& [objectName, nv] : kVariables) {
        SCOPED_TRACE(objectName);
        auto variable = device->Interface()->LonMarkObjects()->Item(objectName)->NetworkVariables()->Item(nv);
        auto parts = lns::ParseNvTypeSpecText(variable->ConfigProperties()->Item("SCPTnvType")->Value());
        // parts is dereferenced next, so a text that does not parse has to stop the test here.
        ASSERT_TRUE(parts.has_value());
        EXPECT_EQ(parts->index, variable->SnvtId());
        // The fixed number catches an entry and a variable that agree on a wrong type, which the
        // comparison above would let pass.
        EXPECT_EQ(variable->SnvtId(), 95);
    }
}

// The expected outcome of the walks on one device. Slots count from 0 but object names count
// modules from 1, so {2, "SBA", 2} means M3_SBA_1 and M3_SBA_2. weatherModule is the 0-based slot
// whose walk found the WET block, or -1 if there is none.
struct WalkCase {
    const char* programId;
    const char* templateName;
    std::vector<std::tuple<int, const char*, int>> lists;  // slot, list, blocks found
    int weatherModule;
};

class LoadWalk : public SimNetwork, public ::testing::WithParamInterface<WalkCase> {};

// Every list the load walks ends with exactly the module's own blocks, in order, and every block
// object of the device is taken by some walk.
TEST_P(LoadWalk, FindsEveryBlockInItsSlot) {
    const WalkCase& c = GetParam();
    auto device = Generate(c.programId, "Room", WithTemplate(c.templateName));
    auto objects = device->Interface()->LonMarkObjects();
    // Four characters from offset 6, one digit per slot: 9FFB722345860400 yields 2345.
    const std::string digits = std::string(c.programId).substr(6, 4);
    // The walk compares the prefix with FF222010 for equality, so the FF222010[1] case gets the
    // four-switch walk only if TemplatePrefix drops the bracket.
    const WalkResult walk = WalkLikeTheLoad(*objects, digits, TemplatePrefix(c.templateName));

    // Holds the names the case expects. The two loops further down use it in both directions: for
    // names a walk found beyond it, and for objects of the device it does not cover.
    std::set<std::string> taken;
    for (const auto& [slot, list, count] : c.lists) {
        SCOPED_TRACE(std::to_string(slot) + " " + list);
        std::vector<std::string> expected;
        for (int j = 1; j <= count; ++j)
            expected.push_back("M" + std::to_string(slot + 1) + "_" + list + "_" + std::to_string(j));
        // Order counts as well as membership: a walk that starts too late, or runs on into another
        // module's blocks of the same type, gives a different list. A list the walk never made
        // reads as empty.
        EXPECT_EQ(walk.List(slot, list), expected);
        taken.insert(expected.begin(), expected.end());
    }
    // Also covers lists the case does not mention. An additional list passes only if it is empty.
    for (const auto& [key, names] : walk.lists)
        for (const auto& name : names) EXPECT_TRUE(taken.count(name)) << "unexpected " << name;
    // Objects 1 and 2 are the node and device objects, which belong to no list, so the blocks
    // begin at 3.
    for (int a = 3; a <= objects->Count(); ++a) {
        const std::string name = objects->Item(a)->Name();
        // Spares only hold positions and may be left over. An object of another kind left over
        // here would be a block the load never reaches.
        if (KindOfObject(name) != "SPR") {
            EXPECT_TRUE(taken.count(name)) << a;
        }
    }
    EXPECT_EQ(walk.weatherModule, c.weatherModule);
}

// The rows cover different difficulties: 2233 has switch modules without scene and occupancy
// blocks, 248A and 789A mix SRC into other modules, 4477 has a WET block only in slot 0 although
// four modules have SBC blocks, and 0202 leaves slots 0 and 2 empty, so its names begin with M2
// and M4.
INSTANTIATE_TEST_SUITE_P(
    Devices, LoadWalk,
    ::testing::Values(
        WalkCase{"9FFB722345860400",
                 "",
                 {{0, "SWI", 8},
                  {0, "SCE", 1},
                  {0, "OCC", 1},
                  {1, "LMA", 4},
                  {2, "SBA", 2},
                  {2, "SBC", 2},
                  {2, "WET", 1},
                  {3, "LMD", 2}},
                 2},
        WalkCase{"9FFB722233860400", "", {{0, "SWI", 8}, {1, "SWI", 8}, {2, "LMA", 4}, {3, "LMA", 4}}, -1},
        WalkCase{"9FFB72248A860400",
                 "",
                 {{0, "SWI", 6},
                  {0, "SCE", 1},
                  {0, "OCC", 1},
                  {1, "SBA", 2},
                  {1, "SBC", 2},
                  {1, "WET", 1},
                  {2, "SRC", 6},
                  {2, "SCE", 1},
                  {2, "OCC", 1},
                  {3, "LDA", 2}},
                 1},
        WalkCase{"9FFB729A00860400", "", {{0, "DIU", 2}, {1, "LDA", 2}}, -1},
        WalkCase{"9FFB723456860400",
                 "",
                 {{0, "LMA", 4}, {1, "SBA", 2}, {1, "SBC", 2}, {1, "WET", 1}, {2, "LMD", 2}, {3, "HEA", 4}},
                 1},
        WalkCase{"9FFB72789A860400",
                 "",
                 {{0, "SBD", 2},
                  {0, "SBC", 2},
                  {0, "WET", 1},
                  {1, "SRC", 8},
                  {1, "SCE", 1},
                  {1, "OCC", 1},
                  {2, "DIU", 2},
                  {3, "LDA", 2}},
                 0},
        WalkCase{"9FFB724477860400",
                 "",
                 {{0, "SBA", 2},
                  {0, "SBC", 2},
                  {0, "WET", 1},
                  {1, "SBA", 2},
                  {1, "SBC", 2},
                  {2, "SBD", 2},
                  {2, "SBC", 2},
                  {3, "SBD", 2},
                  {3, "SBC", 2}},
                 0},
        WalkCase{"9FFB722220860401",
                 "FF222010[1]",
                 {{0, "SWI", 8},
                  {0, "SCE", 1},
                  {0, "OCC", 1},
                  {1, "SWI", 8},
                  {1, "SCE", 1},
                  {1, "OCC", 1},
                  {2, "SWI", 8},
                  {2, "SCE", 1},
                  {2, "OCC", 1}},
                 -1},
        WalkCase{"9FFB722000860401", "FF222010", {{0, "SWI", 8}, {0, "SCE", 1}, {0, "OCC", 1}}, -1},
        WalkCase{"9FFB722200860401",
                 "FF222010",
                 {{0, "SWI", 8}, {0, "SCE", 1}, {0, "OCC", 1}, {1, "SWI", 8}, {1, "SCE", 1}, {1, "OCC", 1}},
                 -1},
        WalkCase{"9FFB720202860401",
                 "FF222010",
                 {{1, "SWI", 8}, {1, "SCE", 1}, {1, "OCC", 1}, {3, "SWI", 8}, {3, "SCE", 1}, {3, "OCC", 1}},
                 -1},
        WalkCase{"9FFB722222860401",
                 "FF222010",
                 {{0, "SWI", 8},
                  {0, "SCE", 1},
                  {0, "OCC", 1},
                  {1, "SWI", 8},
                  {1, "SCE", 1},
                  {1, "OCC", 1},
                  {2, "SWI", 8},
                  {2, "SCE", 1},
                  {2, "OCC", 1},
                  {3, "SWI", 8},
                  {3, "SCE", 1},
                  {3, "OCC", 1}},
                 -1}));

}  // namespace
}  // namespace tavex::lns::sim::test
