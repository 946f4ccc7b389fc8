// The generated values against the stand-in's own write checks: every default written back is
// accepted, what an editor writes is accepted, and malformed texts are refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "sim_network.h"

namespace tavex::lns::sim::test {
namespace {

// Writes each property's current value back to it and expects no refusal. Properties are counted
// from one but elements from zero, so the two loops have different bounds. Failures inside the
// loop carry the property name through SCOPED_TRACE, as the expectations themselves do not say
// which property they were checking.
void WriteEveryValueBack(lns::ConfigProperties& properties) {
    for (int i = 1; i <= properties.Count(); ++i) {
        auto property = properties.Item(i);
        SCOPED_TRACE(property->Name());
        // The raw format is tested before the element count, so such a property goes through its
        // bytes whatever count it reports.
        if (property->Format().kind == lns::FormatKind::RawBytes) {
            EXPECT_NO_THROW(property->SetRawValue(property->RawValue()));
        } else if (property->ElementCount() > 1) {
            for (int e = 0; e < property->ElementCount(); ++e)
                EXPECT_NO_THROW(property->SetElementValue(e, property->ElementValue(e)));
        } else {
            // A default without any text is reported here on its own, apart from the question
            // whether the write check would accept it.
            EXPECT_FALSE(property->Value().empty());
            EXPECT_NO_THROW(property->SetValue(property->Value()));
        }
    }
}

class Defaults : public SimNetwork, public ::testing::WithParamInterface<const char*> {};

// Covers the properties of each object and then those of each of its network variables. The nested
// traces name the object first and the property second, which is needed because the same property
// name can occur in several objects.
TEST_P(Defaults, PassTheWriteChecks) {
    auto device = Generate(GetParam());
    auto objects = device->Interface()->LonMarkObjects();
    for (int a = 1; a <= objects->Count(); ++a) {
        auto object = objects->Item(a);
        SCOPED_TRACE(object->Name());
        WriteEveryValueBack(*object->ConfigProperties());
        auto variables = object->NetworkVariables();
        for (int n = 1; n <= variables->Count(); ++n)
            WriteEveryValueBack(*variables->Item(n)->ConfigProperties());
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, Defaults,
                         ::testing::Values("9FFB722345860400", "9FFB72678A860400", "9FFB729A00860400"));

// One write and its expected outcome. An accepted text must also be what is read back; for a
// refused one the value from before the write must remain.
struct WriteCase {
    const char* object;
    int nv;  // 0: the object's own property
    const char* property;
    int element;  // -1: the whole value
    const char* text;
    bool accepted;
};

// One device of every written kind, shared by all cases: SWI, SCE, OCC, SBA, SBC, WET, HEA, LDA.
class EditorWrites : public ::testing::TestWithParam<WriteCase> {
  protected:
    // Members are destroyed in reverse order, so the device goes first, then the server, and the
    // temporary home last. Keep home at the top, so that it outlives the objects opened after it.
    // The system is needed only while the device is generated and is therefore a local of the
    // constructor.
    struct Shared {
        tavex::test::TempHome home;
        std::shared_ptr<lns::ObjectServer> server;
        std::shared_ptr<lns::AppDevice> device;
        Shared() {
            std::shared_ptr<lns::System> system;
            std::tie(server, std::ignore, system) = tavex::test::OpenSimNetwork("Writes");
            device = GenerateDevice(*system, "Floor", "Room", "9FFB72246A860400");
        }
    };
    // The network is built once for the suite rather than once per case. The price is that a value
    // written by one case is still there for the next, so no case may count on finding a default.
    static void SetUpTestSuite() { shared_ = std::make_unique<Shared>(); }
    static void TearDownTestSuite() { shared_.reset(); }
    static inline std::unique_ptr<Shared> shared_;
};

TEST_P(EditorWrites, AreCheckedAgainstTheFormat) {
    const WriteCase& c = GetParam();
    auto object = shared_->device->Interface()->LonMarkObjects()->Item(c.object);
    auto properties =
        c.nv == 0 ? object->ConfigProperties() : object->NetworkVariables()->Item(c.nv)->ConfigProperties();
    auto property = properties->Item(c.property);
    auto read = [&] { return c.element < 0 ? property->Value() : property->ElementValue(c.element); };
    // Taken from the device because earlier cases may have changed it. Run in table order, "10.5"
    // for UCPTshrtPshTm is refused while "2,6" from the case before is stored, and "2,6" must
    // still be there afterwards.
    const std::string before = read();
    auto write = [&] {
        if (c.element < 0)
            property->SetValue(c.text);
        else
            property->SetElementValue(c.element, c.text);
    };
    if (c.accepted) {
        // ASSERT ends the test when the write throws, so the read-back is compared only after a
        // write that went through. The text must come back exactly as written: "2,6" stays "2,6"
        // and does not become "2.6".
        ASSERT_NO_THROW(write());
        EXPECT_EQ(read(), c.text);
    } else {
        try {
            // FAIL leaves the test if the write returns normally. An exception of another type is
            // not caught here and makes the test fail through the framework.
            write();
            FAIL() << "accepted " << c.text;
        } catch (const lns::LnsError& e) {
            EXPECT_EQ(e.Code(), lns::err::kValueRejected);
        }
        EXPECT_EQ(read(), before);
    }
}

// Several entries come in pairs on both sides of a limit: 1023 and 1024 for UCPTwndAlarmRTm, -180
// and -181 for UCPTlamUpAngle, 255 and 256 for an element of UCPTmapToScene. Others vary the form:
// a decimal comma passes like a point, "st_on" fails where "ST_ON" passes, and lists need their
// full count, so UCPTmapInput takes sixteen numbers but not eight. The framework numbers the cases
// by position, so an entry inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Values, EditorWrites,
    ::testing::Values(
        WriteCase{"M1_SWI_1", 0, "UCPTshrtPshTm", -1, "2.6", true},
        WriteCase{"M1_SWI_1", 0, "UCPTshrtPshTm", -1, "2,6", true},
        WriteCase{"M1_SWI_1", 0, "UCPTshrtPshTm", -1, "10.5", false},
        WriteCase{"M1_SWI_1", 0, "UCPTlongPshTm", -1, "120", true},
        WriteCase{"M1_SWI_1", 0, "UCPTmapInput", -1, "1 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0", true},
        WriteCase{"M1_SWI_1", 0, "UCPTmapInput", -1, "1 0 0 0 0 0 0 0", false},
        WriteCase{"M1_SWI_1", 1, "SCPTmaxOut", -1, "12.5", true},
        WriteCase{"M1_SWI_1", 1, "SCPTmaxOut", -1, "100.5", false},
        WriteCase{"M1_SWI_1", 1, "SCPTminSendTime", -1, "6553.0", true},
        WriteCase{"M1_SWI_1", 1, "UCPTinvrtIn", -1, "ST_ON", true},
        WriteCase{"M1_SWI_1", 1, "UCPTinvrtIn", -1, "st_on", false},
        WriteCase{"M1_SWI_1", 1, "SCPTnvType", -1,
                  "PID 0:0:0:0:0:0:0:0, Scope 0, Index 117, NVT_CAT_STRUCT, 4 bytes, A=1, B=0, C=0", true},
        WriteCase{"M1_SWI_1", 1, "SCPTnvType", -1, "Index 117", false},
        WriteCase{"M1_SCE_1", 0, "UCPTinToScn", 7, "12", true},
        WriteCase{"M1_SCE_1", 0, "UCPTlrnDly", -1, "0,1", true},
        WriteCase{"M1_OCC_1", 0, "UCPTstOccCmd", 0, "OC_BYPASS", true},
        WriteCase{"M1_OCC_1", 0, "UCPTstOccCmd", 0, "OC_AWAY", false},
        WriteCase{"M1_OCC_1", 0, "UCPTswiTog", -1, "1 0 0 0 0 0 0 1", true},
        WriteCase{"M1_OCC_1", 1, "UCPTdefltBhvOcc", -1, "OC_NO_FUNC", true},
        WriteCase{"M2_SBA_1", 0, "UCPTsafePos", -1, "SET_STATE 100.0 -180.00", true},
        WriteCase{"M2_SBA_1", 0, "UCPTlamUpAngle", -1, "-180", true},
        WriteCase{"M2_SBA_1", 0, "UCPTlamUpAngle", -1, "-181", false},
        WriteCase{"M2_SBA_1", 0, "UCPTmaxWindSpd", -1, "12.5", true},
        WriteCase{"M2_SBA_1", 0, "UCPTwndAlarmRTm", -1, "1023", true},
        WriteCase{"M2_SBA_1", 0, "UCPTwndAlarmRTm", -1, "1024", false},
        WriteCase{"M2_SBA_1", 1, "SCPTmaxRcvTime", -1, "120.0", true},
        WriteCase{"M2_SBC_2", 0, "UCPTheatTemp", -1, "-40", true},
        WriteCase{"M2_SBC_2", 0, "UCPTvisorLux", -1, "65534", true},
        WriteCase{"M2_SBC_2", 0, "UCPTvisorLux", -1, "70000", false},
        WriteCase{"M2_SBC_2", 0, "UCPTovrStpState", -1, "SET_NUL 0.0 0.00", true},
        WriteCase{"M2_WET_1", 0, "SCPTmaxRcvTime", -1, "6553", true},
        WriteCase{"M3_HEA_2", 0, "UCPTpwrUpState", -1, "SET_ON 0.0 0.00", true},
        WriteCase{"M3_HEA_2", 0, "UCPTpwrUpState", -1, "SET_STATE 50,0 -45,00", true},
        WriteCase{"M3_HEA_2", 0, "UCPTpwrUpState", -1, "SET_BRIGHT 0.0 0.00", false},
        WriteCase{"M3_HEA_2", 0, "UCPTdevScene", 4, "SET_NO_FUNC 0.0 0.00", true},
        WriteCase{"M3_HEA_2", 0, "UCPTlookUpTab", -1, "0 0 0 1 1 0", true},
        WriteCase{"M3_HEA_2", 0, "UCPTlookUpTab", -1, "0 0 0 1 1", false},
        WriteCase{"M3_HEA_2", 0, "SCPTinvrtOut", -1, "ST_OFF", true},
        WriteCase{"M3_HEA_1", 0, "UCPTpwmPeriod", -1, "6553", true},
        WriteCase{"M3_HEA_1", 1, "SCPTnvType", -1,
                  "PID 0:0:0:0:0:0:0:0, Scope 0, Index 81, NVT_CAT_SIGNED_LONG, 2 bytes, A=5, B=-3, C=0",
                  true},
        WriteCase{"M4_LDA_1", 0, "UCPTminOut", -1, "10.0", true},
        WriteCase{"M4_LDA_1", 0, "UCPTdimTime", -1, "60,0", true},
        WriteCase{"M4_LDA_1", 0, "UCPTdimTime", -1, "1.25", false},
        WriteCase{"M4_LDA_1", 0, "UCPTdimTime", -1, "", false},
        WriteCase{"DeviceObject", 0, "UCPTmapToScene", 2, "255", true},
        WriteCase{"DeviceObject", 0, "UCPTmapToScene", 2, "256", false},
        WriteCase{"DeviceObject", 2, "UCPTmaxFbDly", -1, "6553", true},
        WriteCase{"DeviceObject", 2, "UCPTminFbDly", -1, "120.0", true}));

// Four bytes are accepted and read as text in two-digit hexadecimal groups. The three bytes tried
// next are the beginning of the stored four, so the last check would notice a refused write that
// had still cut the value short.
TEST_F(SimNetwork, CommandBytesAreWrittenOfTheirLengthOnly) {
    auto device = Generate("9FFB722000860400");
    auto property =
        device->Interface()->LonMarkObjects()->Item("M1_SWI_1")->ConfigProperties()->Item("UCPTstPshCmd");
    EXPECT_NO_THROW(property->SetRawValue({0x05, 0x64, 0x00, 0x00}));
    EXPECT_EQ(property->Value(), "05 64 00 00");
    EXPECT_THROW(property->SetRawValue({0x05, 0x64, 0x00}), lns::LnsError);
    EXPECT_EQ(property->RawValue(), (std::vector<std::uint8_t>{0x05, 0x64, 0x00, 0x00}));
}

}  // namespace
}  // namespace tavex::lns::sim::test
