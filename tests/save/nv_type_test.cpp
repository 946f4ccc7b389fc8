#include <algorithm>
#include <functional>

#include "save/format_type_extension.h"
#include "save/save_device_model.h"
#include "save_fixture.h"
#include "support/program_states.h"

namespace tavex::save::test {
namespace {

// One block kind whose output type the user may change, with block 0 of slot 0 as the subject.
struct TypeCase {
    const char* name;
    std::string digits;
    BlockListKind kind;
    int k;         // the "SCPTnvType" entry
    int variable;  // the block's network variable that changes type
    std::int16_t newType;
    std::string newTypeName;
    std::function<model::NvTypePair3*(model::ValueTables&)> pair3;
    std::function<model::NvTypePair5*(model::ValueTables&)> pair5;
    std::function<model::NvTypePair9*(model::ValueTables&)> pair9;
};

std::int16_t& Current(const TypeCase& c) {
    auto& t = tavex::test::Model().Pairs;
    if (c.pair3) return c.pair3(t)->Current(0, 0);
    if (c.pair5) return c.pair5(t)->Current(0, 0);
    return c.pair9(t)->Current(0, 0);
}
std::int16_t Device(const TypeCase& c) {
    auto& t = tavex::test::Model().Pairs;
    if (c.pair3) return c.pair3(t)->Device(0, 0);
    if (c.pair5) return c.pair5(t)->Device(0, 0);
    return c.pair9(t)->Device(0, 0);
}

const TypeCase kCases[] = {
    {"HEA",
     "6000",
     BlockListKind::HEA,
     16,
     1,
     81,
     "SNVT_lev_percent",
     {},
     [](auto& t) { return &t.HeaNvType; },
     {}},
    {"LDA",
     "A000",
     BlockListKind::LDA,
     22,
     5,
     83,
     "SNVT_state",
     [](auto& t) { return &t.LdaNvType; },
     {},
     {}},
    {"SWI",
     "2000",
     BlockListKind::SWI,
     20,
     1,
     117,
     "SNVT_setting",
     {},
     {},
     [](auto& t) { return &t.SwiNvType; }},
    {"SRC",
     "8000",
     BlockListKind::SRC,
     20,
     1,
     117,
     "SNVT_setting",
     {},
     {},
     [](auto& t) { return &t.SrcNvType; }},
};

class TypeChange : public SaveTest, public ::testing::WithParamInterface<std::tuple<TypeCase, bool>> {
  protected:
    const TypeCase& Case() const { return std::get<0>(GetParam()); }
    bool DataPoints() const { return std::get<1>(GetParam()); }

    void SetUp() override {
        SaveTest::SetUp();
        Load(Case().digits, {}, DataPoints());
        // Stored display formats of block 0's and block 1's variables.
        device->Extensions()->Add(FormatKey(0));
        device->Extensions()->Add(FormatKey(1));
    }
    std::shared_ptr<lns::NetworkVariable> Variable(int block) const {
        return Block(0, Case().kind, block).LonMarkObject->NetworkVariables()->Item(Case().variable);
    }
    std::string FormatKey(int block) const {
        return "Echelon#FormatTypeSpecifier#NV#" + std::to_string(Variable(block)->Index());
    }
    bool HasFormat(int block) const { return device->Extensions()->Contains(FormatKey(block)); }

    // What the panel leaves after the user picked the new type.
    model::CpEntry& PickNewType() {
        Current(Case()) = Case().newType;
        return Change(0, Case().kind, 0, Case().k, std::string(lns::sim::NvTypeText(Case().newType)));
    }
};

TEST_P(TypeChange, WrittenTypeIsSetAndOnlyThatVariablesFormatRemoved) {
    PickNewType();

    const SaveSummary summary = SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                                language::LanguageTexts{tavex::test::Language()});

    EXPECT_TRUE(summary.NotWritten.empty());
    EXPECT_EQ(Variable(0)->SnvtId(), Case().newType);
    EXPECT_EQ(Variable(0)->TypeSpec()->TypeName(), DataPoints() ? Case().newTypeName : "SNVT_switch");
    EXPECT_EQ(Current(Case()), Case().newType);
    EXPECT_EQ(Device(Case()), Case().newType);
    EXPECT_EQ(Block(0, Case().kind, 0).NvSnvtId, Case().newType);
    EXPECT_FALSE(HasFormat(0));
    EXPECT_TRUE(HasFormat(1));
    EXPECT_EQ(Variable(1)->SnvtId(), 95);
    EXPECT_TRUE(home.Ui().shown.empty());
}

// A bound variable keeps its type: the user is told once, the panel's choice and the entry go back
// to the device's type, nothing is left counted, and the rest of the save goes on.
TEST_P(TypeChange, RefusedChangeIsToldAndUndone) {
    Variable(0)->NVHubs()->Add("Hub 1");
    model::CpEntry& type = PickNewType();
    model::CpEntry& later = Change(0, Case().kind, 1, Case().k - 1, "");  // the following block's entry
    later.Value = later.DeviceValue;
    home.Ui().answers.push_back(ui::Answer::Ok);

    const SaveSummary summary = SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                                language::LanguageTexts{tavex::test::Language()});

    ASSERT_EQ(home.Ui().shown.size(), 1u);
    const std::string block = Block(0, Case().kind, 0).LonMarkObject->Name();
    EXPECT_EQ(home.Ui().shown[0].title,
              "Device 'Room' / Objekt '" + block + "' - Fehler beim Ändern des NV-Type");
    EXPECT_EQ(home.Ui().shown[0].text,
              "(2) Fehler: Der NV-Type des Objekts '" + block +
                  "' konnte nicht geändert werden, da mindestens ein Binding vorhanden "
                  "ist.\r\n\r\nWenn Sie den NV-Type der Netzwerkvariablen ändern möchten, "
                  "müssen Sie vorher alle Bindings löschen.\r\n");
    EXPECT_EQ(home.Ui().shown[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(summary.NotWritten.empty());
    EXPECT_EQ(Current(Case()), 95);
    EXPECT_EQ(Device(Case()), 95);
    EXPECT_EQ(type.Changed, 0);
    EXPECT_EQ(type.Value, lns::sim::NvTypeText(95));
    EXPECT_EQ(type.Property->Value(), lns::sim::NvTypeText(95));
    EXPECT_EQ(Variable(0)->SnvtId(), 95);
    EXPECT_TRUE(HasFormat(0));
    EXPECT_EQ(later.Changed, 0);
    EXPECT_EQ(tavex::test::Model().ChangeCount, 0);
}

// The type changes only with its type entry: a type entry that LNS did not take leaves the variable,
// its format and the pair's device side alone, and stays counted and reported.
TEST_P(TypeChange, FailedTypeEntryChangesNoType) {
    model::CpEntry& type = PickNewType();
    server->AddFault({lns::FaultOperation::Write, type.Property->Path(), lns::MakeLnsErrorNumber(4711), -1});
    home.Ui().answers.push_back(ui::Answer::Ok);

    const SaveSummary summary = SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                                language::LanguageTexts{tavex::test::Language()});

    ASSERT_EQ(summary.NotWritten.size(), 1u);
    EXPECT_EQ(summary.NotWritten[0].Property, "SCPTnvType");
    EXPECT_EQ(Variable(0)->SnvtId(), 95);
    EXPECT_TRUE(HasFormat(0));
    EXPECT_EQ(Current(Case()), Case().newType);
    EXPECT_EQ(Device(Case()), 95);
    EXPECT_EQ(type.Changed, -1);
    EXPECT_EQ(tavex::test::Model().ChangeCount, 1);
    EXPECT_EQ(Module(0).Unsaved, -1);
}

// The type entry was written but the variable refused its new type: LNS gets the present type's text
// back, the failure is reported, and the user's choice stays changed and counted.
TEST_P(TypeChange, FailedTypeAssignmentPutsTheTypeEntryBack) {
    model::CpEntry& type = PickNewType();
    server->AddFault(
        {lns::FaultOperation::TypeChange, Variable(0)->Path(), lns::MakeLnsErrorNumber(4711), -1});
    home.Ui().answers.push_back(ui::Answer::Ok);

    const SaveSummary summary = SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                                                language::LanguageTexts{tavex::test::Language()});

    ASSERT_EQ(summary.NotWritten.size(), 1u);
    EXPECT_EQ(summary.NotWritten[0].Property, "SnvtId");
    EXPECT_EQ(Variable(0)->SnvtId(), 95);
    EXPECT_EQ(type.Property->Value(), lns::sim::NvTypeText(95))
        << "no type text that contradicts the variable";
    EXPECT_EQ(type.DeviceValue, lns::sim::NvTypeText(95));
    EXPECT_EQ(type.Value, lns::sim::NvTypeText(Case().newType));
    EXPECT_EQ(type.Changed, -1);
    EXPECT_EQ(Current(Case()), Case().newType);
    EXPECT_EQ(Device(Case()), 95);
    EXPECT_EQ(tavex::test::Model().ChangeCount, 1);
    EXPECT_EQ(Module(0).Unsaved, -1);
}

// Picking another type and then the device's type again is no change: nothing of the variable is
// touched but the confirmation of its type.
TEST_P(TypeChange, PickedAndDiscardedTypeChangesNothing) {
    model::CpEntry& type = PickNewType();
    Current(Case()) = 95;
    type.Value = type.DeviceValue;
    type.Changed = 0;
    server->StartRecording();

    SaveDeviceModel(tavex::test::Save(), tavex::test::Model(),
                    language::LanguageTexts{tavex::test::Language()});

    EXPECT_TRUE(HasFormat(0));
    EXPECT_EQ(Variable(0)->SnvtId(), 95);
    for (const std::string& w : Writes()) EXPECT_EQ(w.find("TypeName"), std::string::npos) << w;
    EXPECT_NE(std::find(Writes().begin(), Writes().end(), Variable(0)->Name() + "/SnvtId=95"),
              Writes().end());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TypeChange,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_DataPoints" : "_Classic");
                         });

// Only the one variable's format goes, whatever the letter case; a key that merely starts the same
// way belongs to another variable.
TEST_F(SaveTest, FormatOfOneVariableIsRemovedAndNoOther) {
    Load("3000");
    auto extensions = device->Extensions();
    extensions->Add("ECHELON#FORMATTYPESPECIFIER#NV#12");
    extensions->Add("other");
    extensions->Add("echelon#FormatTypeSpecifier#NV#1");

    RemoveNvFormatTypeExtension(*device, 1);
    ASSERT_EQ(extensions->Count(), 2);
    EXPECT_TRUE(extensions->Contains("ECHELON#FORMATTYPESPECIFIER#NV#12"));
    EXPECT_TRUE(extensions->Contains("other"));
    RemoveNvFormatTypeExtension(*device, 3);
    EXPECT_EQ(extensions->Count(), 2);
}

}  // namespace
}  // namespace tavex::save::test
