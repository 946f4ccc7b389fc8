/*
 * Checks that the plug-in's server registration writes its entries under the classes root, removes
 * them again and reports failure through its return value and error text. Each test works in its
 * own TempHome and reads the entries back through the registry.
 */
#include "plugin/server_registration.h"
#include "platform/com/object_factory.h"
#include "platform/env/file_env.h"
#include "platform/registry/registry.h"
#include "plugin/plugin_identity.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

namespace tavex::plugin::test {
namespace {

using registry::Root;

// An absent value reads as "<missing>", which keeps it apart from one that is present but empty.
std::string ClassesText(const std::string& key, const std::string& name) {
    auto value = registry::Registry().ReadValue(Root::ClassesRoot, key, name);
    return value ? value->text : "<missing>";
}

TEST(ServerRegistration, WritesAndRemovesTheClassEntries) {
    tavex::test::TempHome home;
    std::string error;
    ASSERT_TRUE(RegisterPlugInServer("/opt/krb/KRB_TAVEX", error)) << error;
    const std::string classKey = std::string("CLSID\\") + kClassId;
    EXPECT_EQ(ClassesText(kProgId, "LocalServer32"), "/opt/krb/KRB_TAVEX");
    EXPECT_EQ(ClassesText(kProgId, "CLSID"), kClassId);
    EXPECT_EQ(ClassesText(classKey, "ProgID"), kProgId);
    EXPECT_EQ(ClassesText(classKey, "LocalServer32"), "/opt/krb/KRB_TAVEX");
    EXPECT_EQ(ClassesText(std::string("TypeLib\\") + kTypeLibraryId + "\\1.0", ""), "KRB_TAVEX LNS Plug-In ");

    ASSERT_TRUE(UnregisterPlugInServer(error)) << error;
    // Whole keys must be gone, not just the values read above; the interface key is checked only
    // here.
    for (const std::string& key : {std::string(kProgId), classKey, std::string("TypeLib\\") + kTypeLibraryId,
                                   std::string("Interface\\") + kInterfaceId})
        EXPECT_FALSE(registry::Registry().KeyExists(Root::ClassesRoot, key)) << key;
    EXPECT_TRUE(UnregisterPlugInServer(error)) << "removing twice is fine";
    EXPECT_THROW(com::CreateObject(kProgId), com::AutomationError);
}

TEST(ServerRegistration, RefusesARelativePathAndReportsAFailedWrite) {
    tavex::test::TempHome home;
    std::string error;
    EXPECT_FALSE(RegisterPlugInServer("KRB_TAVEX", error));
    EXPECT_FALSE(error.empty());

    // With the rename failing for lack of space, the entries cannot be stored, and the call has to
    // return false.
    registry::Registry::DefaultEnv()->AddFault({env::FileOp::Rename, 1, ENOSPC, true});
    error.clear();
    EXPECT_FALSE(RegisterPlugInServer("/opt/krb/KRB_TAVEX", error));
    // The environment is reached through the class, not through an object of this test, so a fault
    // left behind could hit later tests.
    registry::Registry::DefaultEnv()->ClearFaults();
}

}  // namespace
}  // namespace tavex::plugin::test
