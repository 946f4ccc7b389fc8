/*
 * Marks the filled entries of a generated device as changed, saves it once and compares the
 * recorded writes with an expected list built from tables. The tables hold rows in a short
 * notation, and Expand turns each row into the text that the fixture's Writes() gives, with names
 * taken from the loaded model. ExpectedWrites lays these rows out by module, section and block, so
 * it can only run after Load. The two lists are compared whole, so a missing, extra or swapped
 * write fails the test.
 */
#include <map>
#include <string>
#include <vector>

#include "save/save_device_model.h"
#include "save_fixture.h"
#include "support/program_states.h"

namespace tavex::save::test {
namespace {

// The write order of each kind, as LNS sees it. "name" is a property of the block, "name#e" its
// element e, "nvN:name" a property of the block's network variable N, "nvN=Member" the type set on
// that variable.
std::vector<std::string> Scenes(const std::string& name, int n) {
    // Elements count from 1 because Writes() adds 1 to the recorded index. Scenes("UCPTinToScn",
    // 2) gives "UCPTinToScn#1" and "UCPTinToScn#2".
    std::vector<std::string> out;
    for (int e = 1; e <= n; ++e) out.push_back(name + "#" + std::to_string(e));
    return out;
}

// Appends the parts in the order given and drops nothing, so a run of scene elements can stand in
// the middle of a kind's list. A name entered twice would be expected as two writes.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// SRC and SWI share this list. kOrder copies it while static objects are initialised, which
// follows the order of definition within a file, so it has to stay above kOrder. The type property
// comes before the type set on the variable itself.
const std::vector<std::string> kSwitchOrder = {
    "UCPTmapInput",        "UCPTstPshCmd",        "UCPTstDrpCmd",    "UCPTstHldCmd",
    "UCPTstLngHldCmd",     "UCPTstLngDrpCmd",     "UCPTndPshCmd",    "UCPTndDrpCmd",
    "UCPTndHldCmd",        "UCPTndLngHldCmd",     "UCPTndLngDrpCmd", "UCPTshrtPshTm",
    "UCPTlongPshTm",       "nv1:SCPTmaxOut",      "nv1:UCPTminOut",  "nv1:SCPTstepValue",
    "nv1:SCPTminSendTime", "nv1:SCPTmaxSendTime", "nv1:UCPTinvrtIn", "nv1:UCPTdefltBhvSet",
    "nv1:SCPTnvType",      "nv1=SnvtId",          "nv1=TypeName"};

// Only the order inside each list counts; the order of the kinds comes from kSectionOrder. That is
// why SBD can stand before SBC here although it is saved after it. Each kind in kSectionOrder
// needs an entry, since at() throws for a missing key. Similar kinds still differ: SBA has
// UCPTautoDrvTime and SBD does not, and DIU writes its scene elements after two rows, HEA after
// eight.
const std::map<BlockListKind, std::vector<std::string>> kOrder = {
    {BlockListKind::DIU, Join({{"UCPTpwrUpState", "UCPTovrStpState"},
                               Scenes("UCPTdevScene", 5),
                               {"UCPTcomDnState", "UCPTonDelay", "UCPToffDelay", "UCPTautoOffTime",
                                "UCPTdimTime", "UCPTupDim", "UCPTdownDim", "UCPTchangeDim", "UCPTlookUpTab",
                                "SCPTmaxOut", "nv1:SCPTmaxRcvTime", "nv2:UCPTfbDelay"}})},
    {BlockListKind::HEA, Join({{"UCPTpwrUpState", "UCPTcomDnState", "UCPTonDelay", "UCPToffDelay",
                                "UCPTautoOffTime", "UCPTlookUpTab", "UCPTovrStpState", "UCPTpwmPeriod"},
                               Scenes("UCPTdevScene", 5),
                               {"SCPTinvrtOut", "nv1:SCPTmaxRcvTime", "nv1:SCPTnvType", "nv1=SnvtId",
                                "nv1=TypeName", "nv2:UCPTfbDelay"}})},
    {BlockListKind::LDA, Join({{"UCPTpwrUpState", "UCPTcomDnState", "UCPTonDelay", "UCPToffDelay",
                                "UCPTautoOffTime", "UCPTdimTime", "UCPTupDim", "UCPTdownDim", "UCPTchangeDim",
                                "UCPTlookUpTab", "UCPTovrStpState", "SCPTmaxOut", "UCPTminOut"},
                               Scenes("UCPTdevScene", 5),
                               {"nv1:SCPTmaxRcvTime", "nv2:UCPTfbDelay", "nv5:SCPTmaxSendTime",
                                "nv5:SCPTnvType", "nv5=SnvtId", "nv5=TypeName"}})},
    {BlockListKind::LMA, Join({{"UCPTpwrUpState", "UCPTcomDnState", "UCPTonDelay", "UCPToffDelay",
                                "UCPTautoOffTime", "UCPTlookUpTab", "UCPTovrStpState"},
                               Scenes("UCPTdevScene", 5),
                               {"SCPTinvrtOut", "nv1:SCPTmaxRcvTime", "nv2:UCPTfbDelay"}})},
    {BlockListKind::LMD,
     Join({{"UCPTpwrUpState", "UCPTovrStpState"},
           Scenes("UCPTdevScene", 5),
           {"UCPTcomDnState", "UCPTonDelay", "UCPToffDelay", "UCPTautoOffTime", "UCPTdimTime", "UCPTupDim",
            "UCPTdownDim", "UCPTchangeDim", "UCPTlookUpTab", "UCPTupperVoLmt", "UCPTlowerVoLmt",
            "nv1:SCPTmaxRcvTime", "nv2:UCPTfbDelay"}})},
    {BlockListKind::OCC,
     Join({Scenes("UCPTstOccCmd", 8),
           Scenes("UCPTndOccCmd", 8),
           {"nv1:SCPTmaxSendTime", "nv1:UCPTdefltBhvOcc", "UCPTmapInput", "UCPTswiTog"}})},
    {BlockListKind::SBA,
     {"UCPTsafePos", "UCPTmaxWindSpd", "UCPTwndAlarmSTm", "UCPTwndAlarmRTm", "UCPTfrstAlarmRTm",
      "UCPTsafeRstPos", "SCPTinvrtOut", "UCPTpwrUpState", "UCPTminTrnRndTm", "UCPTautoDrvTime",
      "UCPTupDrvTime", "UCPTdnDrvTime", "UCPTdrvTmOffset", "UCPTlamTurnTime", "UCPTlamUpAngle",
      "UCPTlamDnAngle", "UCPTdnEndAngle", "nv1:SCPTmaxRcvTime", "nv2:UCPTfbDelay"}},
    {BlockListKind::SBD,
     {"UCPTsafePos", "UCPTmaxWindSpd", "UCPTwndAlarmSTm", "UCPTwndAlarmRTm", "UCPTfrstAlarmRTm",
      "UCPTsafeRstPos", "SCPTinvrtOut", "UCPTpwrUpState", "UCPTminTrnRndTm", "UCPTupDrvTime", "UCPTdnDrvTime",
      "UCPTdrvTmOffset", "UCPTlamTurnTime", "UCPTlamUpAngle", "UCPTlamDnAngle", "UCPTdnEndAngle",
      "nv1:SCPTmaxRcvTime", "nv2:UCPTfbDelay"}},
    {BlockListKind::SBC, Join({{"UCPTvisorPos", "UCPTheatPos", "UCPTvisorLux", "UCPTheatTemp",
                                "UCPTautoSetTm", "UCPTautoRstTm", "UCPTautoActTm", "UCPTovrStpState"},
                               Scenes("UCPTdevScene", 5)})},
    {BlockListKind::SCE, Join({Scenes("UCPTinToScn", 8), {"UCPTlrnDly"}})},
    {BlockListKind::SRC, kSwitchOrder},
    {BlockListKind::SWI, kSwitchOrder},
};

// The sections in the order the save runs them.
const BlockListKind kSectionOrder[] = {BlockListKind::DIU, BlockListKind::HEA, BlockListKind::LDA,
                                       BlockListKind::LMA, BlockListKind::LMD, BlockListKind::OCC,
                                       BlockListKind::SBA, BlockListKind::SBC, BlockListKind::SBD,
                                       BlockListKind::SCE, BlockListKind::SRC, BlockListKind::SWI};

// The name is read from the block's own object, so one table row serves all blocks of a kind,
// whatever their variables are called.
std::string NvName(lns::LonMarkObject& object, int n) {
    return object.NetworkVariables()->Item(n)->Name();
}

// One row of a kind's order as Writes() shows it, for a block whose type stays 95.
std::string Expand(lns::LonMarkObject& object, const std::string& row, bool dataPoints) {
    // Rows with "=" have to be caught before the plain "nv" rows. Otherwise "nv1=TypeName" would
    // pass the next test too and come out as a property name without its value.
    if (row.rfind("nv", 0) == 0 && row.find('=') != std::string::npos) {
        const std::string nv = NvName(object, row[2] - '0');
        const std::string member = row.substr(row.find('=') + 1);
        // The id is fixed because MarkEverythingChanged sets only the change marks, so the save
        // writes back the type the block already has.
        if (member == "SnvtId") return nv + "/SnvtId=95";
        // Without data points no type name is expected. The empty string tells ExpectedWrites to
        // leave the row out.
        return dataPoints ? nv + "/TypeName=SNVT_switch" : "";
    }
    // The variable number is a single digit at index 2 and the property starts at index 4:
    // "nv5:SCPTnvType" gives variable 5 and "SCPTnvType". A number of two digits would be misread.
    if (row.rfind("nv", 0) == 0) return NvName(object, row[2] - '0') + "/" + row.substr(4);
    return object.Name() + "/" + row;
}

std::vector<std::string> ExpectedWrites(bool dataPoints) {
    const model::ModelState& m = tavex::test::Model();
    lns::LonMarkObject& dev = *m.Device.DeviceObject;
    // "Room" is the default device name of Load. A test that passes another name would not match
    // the two state rows.
    std::vector<std::string> out{"Room/State=12"};
    for (const auto& row :
         Join({Scenes("UCPTmapToScene", 5), {"UCPTmaxRndmDly", "nv2:UCPTminFbDly", "nv2:UCPTmaxFbDly"}}))
        out.push_back(Expand(dev, row, dataPoints));
    // Each block is finished before the next one of its kind begins, and all kinds of a module
    // before the next module.
    for (const model::ModuleRecord& module : m.Device.Modules)
        for (BlockListKind kind : kSectionOrder)
            for (const model::BlockRecord& block : module.List(kind))
                for (const std::string& row : kOrder.at(kind)) {
                    std::string write = Expand(*block.LonMarkObject, row, dataPoints);
                    if (!write.empty()) out.push_back(write);
                }
    // WET is not in kSectionOrder, so its single row is added here, after all modules, whichever
    // module holds the block.
    if (m.WeatherBlockPresent) {
        const auto& weather = m.Device.Modules.at(m.WeatherModule).List(BlockListKind::WET).at(0);
        out.push_back(weather.LonMarkObject->Name() + "/SCPTmaxRcvTime");
    }
    out.push_back("Room/State=4");
    return out;
}

// The flag goes to Load and also decides whether type names are expected and which member each
// write must use.
struct OrderCase {
    std::string digits;
    bool dataPoints;
};

// SaveTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class FullDeviceSave : public SaveTest, public ::testing::WithParamInterface<OrderCase> {};

// Every entry of a fully populated device is marked changed: LNS sees each property written once,
// in the fixed order of its kind, module by module, between the two state switches; afterwards
// nothing is left changed.
TEST_P(FullDeviceSave, WritesEveryKindInItsOrder) {
    Load(GetParam().digits, {}, GetParam().dataPoints);
    MarkEverythingChanged();
    // Recording starts after loading and marking, so the list holds only what the save does.
    server->StartRecording();

    const SaveSummary summary = SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                                language::LanguageTexts{tavex::test::Language()});

    EXPECT_EQ(summary.Outcome, SaveOutcome::Saved);
    EXPECT_TRUE(summary.NotWritten.empty());
    EXPECT_EQ(Writes(), ExpectedWrites(GetParam().dataPoints));
    // Writes() leaves out the member for property writes, so it is checked here. With data points
    // a text element goes through "DataPoint.Value"; without them it goes through "ElementValue",
    // and a whole property through "Value".
    const std::string textMember = GetParam().dataPoints ? "DataPoint." : "";
    for (const lns::RecordedWrite& w : server->Recorded()) {
        if (w.member == "SnvtId" || w.member == "TypeName" || w.member == "State") continue;
        const bool raw = w.member.find("RawValue") != std::string::npos;
        const std::string expected = textMember + (raw                                      ? "RawValue"
                                                   : GetParam().dataPoints || w.element < 0 ? "Value"
                                                                                            : "ElementValue");
        EXPECT_EQ(w.member, expected) << w.path;
    }
    EXPECT_EQ(tavex::test::Model().ChangeCount, 0);
    for (const model::ModuleRecord& module : tavex::test::Model().Device.Modules)
        EXPECT_EQ(module.Unsaved, 0);
    // Load cleared the counts, so the last one was shown by the save.
    EXPECT_EQ(view->counts.back(), 0);
    EXPECT_TRUE(home.Ui().shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, FullDeviceSave,
                         ::testing::Values(OrderCase{"248A", true}, OrderCase{"3456", true},
                                           OrderCase{"9700", true}, OrderCase{"248A", false},
                                           OrderCase{"3456", false}),
                         [](const auto& info) {
                             // The suffix keeps the names unique, since 248A and 3456 each run in
                             // both modes: "248A_DataPoints" and "248A_Classic".
                             return info.param.digits + (info.param.dataPoints ? "_DataPoints" : "_Classic");
                         });

}  // namespace
}  // namespace tavex::save::test
