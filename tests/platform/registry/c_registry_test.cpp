/*
 * Tests CRegistry, which offers text settings on top of the typed Registry. Most tests write
 * through one of the two and read through the other, so that both are seen to work on the same
 * stored keys. Failures show up as false from writes and deletes and as an empty string from
 * reads. Subkey enumeration keeps its position inside the CRegistry object, so a find-first call
 * must come before the next calls on that same object.
 */
#include <gtest/gtest.h>

#include "platform/env/file_env.h"
#include "platform/registry/c_registry.h"
#include "platform/registry/registry.h"
#include "support/temp_home.h"

namespace tavex::registry {
namespace {

constexpr const char* kPlugInKey = "SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\KRB_TAVEX";

class CRegistryTest : public ::testing::Test {
  protected:
    // Declared before reg so that it is built first and destroyed last: a Registry made without a
    // folder keeps its files under this home.
    test::TempHome home;
    Registry reg;
};

TEST_F(CRegistryTest, ReadsTextValuesOnly) {
    const std::string key = "SOFTWARE\\Halvornwerk\\KRB_TAVEX";
    struct Case {
        std::string name;
        // No value here means that nothing is written, which gives the missing case.
        std::optional<RegValue> stored;
        std::string reads;
    };
    const Case cases[] = {
        {"Application_Path", RegValue::Text("/opt/tavex/app"), "/opt/tavex/app"},
        {"WithNul", RegValue::Text(std::string("AB\0CD", 5)), "AB"},
        {"LeadingNul", RegValue::Text(std::string("\0CD", 3)), ""},
        {"Empty", RegValue::Text(""), ""},
        {"Dword", RegValue::Number(10), ""},
        {"Expandable", RegValue::ExpandText("%HOME%"), ""},
        {"Binary", RegValue::Binary({'A', 'B'}), ""},
        {"Missing", std::nullopt, ""},
    };
    // Stored through Registry because SetMachineSetting takes text alone and could not create the
    // other types.
    for (const auto& c : cases) {
        if (c.stored) {
            ASSERT_TRUE(reg.WriteValue(Root::LocalMachine, key, c.name, *c.stored));
        }
    }
    // A number, expandable text and binary data read the same as a missing value, so a caller
    // cannot tell these apart. Text ends at its first NUL: the five bytes of WithNul read as AB.
    for (const auto& c : cases) EXPECT_EQ(CRegistry().MachineSetting(key, c.name), c.reads) << c.name;
    EXPECT_EQ(CRegistry().MachineSetting("SOFTWARE\\NoSuchKey", "Application_Path"), "");
    // Names compare without regard to case.
    EXPECT_EQ(CRegistry().MachineSetting("software\\HALVORNWERK\\krb_tavex", "application_path"),
              "/opt/tavex/app");
}

TEST_F(CRegistryTest, WritesTextAndCreatesMissingKeys) {
    CRegistry r;
    // Not even the top key exists yet, so the one write below has to create the whole path.
    ASSERT_FALSE(reg.KeyExists(Root::LocalMachine, "SOFTWARE"));
    EXPECT_TRUE(r.SetMachineSetting(kPlugInKey, "ProgramLanguage", "DE"));
    EXPECT_EQ(CRegistry().MachineSetting(kPlugInKey, "ProgramLanguage"), "DE");
    // Read back through Registry, since CRegistry would not reveal the stored type.
    auto stored = reg.ReadValue(Root::LocalMachine, kPlugInKey, "ProgramLanguage");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, RegType::Sz);
    EXPECT_EQ(stored->text, "DE");
    // A text value replaces a DWORD of the same name.
    ASSERT_TRUE(reg.WriteValue(Root::LocalMachine, kPlugInKey, "Version", RegValue::Number(1)));
    EXPECT_TRUE(r.SetMachineSetting(kPlugInKey, "Version", "1.1.13"));
    EXPECT_EQ(r.MachineSetting(kPlugInKey, "Version"), "1.1.13");
    // The empty value name is the key's default value.
    EXPECT_TRUE(r.SetMachineSetting(kPlugInKey, "", "default"));
    EXPECT_EQ(reg.ReadValue(Root::LocalMachine, kPlugInKey, "")->text, "default");
}

TEST_F(CRegistryTest, AFailedWriteIsReported) {
    // The default env is shared by the registries inside CRegistry, so a fault added here reaches
    // them. The last field makes the fault persist, so both writes below fail at their rename and
    // not just the first.
    Registry::DefaultEnv()->AddFault({env::FileOp::Rename, 1, ENOSPC, true});
    EXPECT_FALSE(CRegistry().SetMachineSetting(kPlugInKey, "ProgramLanguage", "EN"));
    EXPECT_FALSE(CRegistry().SetAppSetting("Window", "Left", "10"));
    // Lifted before reading, so that the empty answer shows that nothing was stored and later
    // tests do not meet the fault.
    Registry::DefaultEnv()->ClearFaults();
    EXPECT_EQ(CRegistry().MachineSetting(kPlugInKey, "ProgramLanguage"), "");
}

TEST_F(CRegistryTest, AppSettingsLiveUnderTheCurrentUsersAppletKey) {
    CRegistry r;
    EXPECT_TRUE(r.SetAppSetting("Window", "Left", "10"));
    EXPECT_EQ(r.AppSetting("window", "LEFT"), "10");
    EXPECT_EQ(
        reg.ReadValue(Root::CurrentUser, "SOFTWARE\\LonWorks\\LCA\\Applets\\KRB_TAVEX\\Window", "Left")->text,
        "10");
    // The same path under the local machine root stays empty, so the setting went to the current
    // user.
    EXPECT_EQ(r.MachineSetting("SOFTWARE\\LonWorks\\LCA\\Applets\\KRB_TAVEX\\Window", "Left"), "");
    EXPECT_EQ(r.AppSetting("Other", "Left"), "");
}

TEST_F(CRegistryTest, DeleteMachineKeyRemovesTheWholeTree) {
    CRegistry r;
    // Siblings and nested keys together make the delete go both wide and deep.
    for (const char* sub : {"\\A", "\\B\\B1\\B2", "\\B\\B3", "\\C"})
        ASSERT_TRUE(r.SetMachineSetting(std::string(kPlugInKey) + sub, "v", "x"));
    ASSERT_TRUE(r.SetMachineSetting(kPlugInKey, "Name", "KRB_TAVEX"));
    // A neighbour under the same parent, which must outlive the delete.
    ASSERT_TRUE(r.SetMachineSetting("SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\Other", "Name", "stays"));
    EXPECT_TRUE(r.DeleteMachineKey(kPlugInKey));
    EXPECT_FALSE(reg.KeyExists(Root::LocalMachine, kPlugInKey));
    EXPECT_EQ(r.MachineSetting(std::string(kPlugInKey) + "\\B\\B1\\B2", "v"), "");
    EXPECT_EQ(r.MachineSetting("SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\Other", "Name"), "stays");
    // Deleting a key that is already gone, or that never existed, reports failure.
    EXPECT_FALSE(r.DeleteMachineKey(kPlugInKey));
    EXPECT_FALSE(r.DeleteMachineKey("SOFTWARE\\Never"));
}

TEST_F(CRegistryTest, EnumeratesSubkeysAndKeepsCountingAfterTheLast) {
    CRegistry r;
    // Created out of order on purpose. The answers come sorted without regard to case; a plain
    // byte comparison would put Beta before alpha. Deeper is not listed because just the direct
    // subkeys are.
    for (const char* sub : {"Zeta", "alpha", "Beta\\Deeper"})
        ASSERT_TRUE(r.SetMachineSetting(std::string("SOFTWARE\\Enum\\") + sub, "v", "x"));
    EXPECT_EQ(r.FindFirstMachineKey("SOFTWARE\\Enum"), "alpha");
    EXPECT_EQ(r.GetNextMachineKey(), "Beta");
    EXPECT_EQ(r.GetNextMachineKey(), "Zeta");
    EXPECT_EQ(r.GetNextMachineKey(), "");
    // The empty answer still advanced the index: with a fourth subkey the next index (4) is past it.
    ASSERT_TRUE(r.SetMachineSetting("SOFTWARE\\Enum\\aaa", "v", "x"));
    EXPECT_EQ(r.GetNextMachineKey(), "");
    // Starting again resets the index to 0, and the new key aaa now sorts first.
    EXPECT_EQ(r.FindFirstMachineKey("software\\ENUM"), "aaa");
    EXPECT_EQ(r.FindFirstMachineKey("SOFTWARE\\Missing"), "");
    // After a find-first on a missing key, the next call has nothing to continue with.
    EXPECT_EQ(r.GetNextMachineKey(), "");
    EXPECT_EQ(r.FindFirstMachineKey("SOFTWARE\\Enum\\Zeta"), "");
}

TEST(StripAtNul, CutsAtTheFirstNul) {
    // The length has to be passed, or the string would already end at the NUL before StripAtNul
    // sees it.
    EXPECT_EQ(CRegistry::StripAtNul(std::string("AB\0CD", 5)), "AB");
    EXPECT_EQ(CRegistry::StripAtNul("ABC"), "ABC");
    EXPECT_EQ(CRegistry::StripAtNul(std::string("\0", 1)), "");
    EXPECT_EQ(CRegistry::StripAtNul(""), "");
}

}  // namespace
}  // namespace tavex::registry
