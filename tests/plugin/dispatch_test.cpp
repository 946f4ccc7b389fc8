/*
 * Follows a command from the text of its object path to the main window. The first tests take the
 * path functions alone: SplitFirst cuts off one component, SplitObjectPath gives the whole list,
 * and GetPathComponent picks from that list. The fixture tests then send commands and check what
 * the window receives, which error number a refusal carries, and that the progress display is
 * closed again. The last ones call ResolveObject directly with a split path and an object class.
 */
#include "language/language_state.h"
#include "plugin/apps_extension.h"
#include "plugin/object_path.h"
#include "plugin/resolve_object.h"
#include "plugin_fixture.h"

namespace tavex::plugin::test {
namespace {

TEST(SplitFirst, CutsAtTheFirstSeparatorAndTrimsOnlyTheRest) {
    struct Case {
        const char *text, *separator, *part, *rest;
    };
    const Case cases[] = {
        {"a/b/c", "/", "a", "b/c"},   {" a / b ", "/", " a ", "b"},
        {"abc", "/", "abc", ""},      {"", "/", "", ""},
        {"/x", "/", "", "x"},         {"HV222010[1]", "[", "HV222010", "1]"},
        {"1.1.13", ".", "1", "1.13"}, {"a::b", "::", "a", "b"},
        {"a/", "/", "a", ""},
    };
    for (const Case& c : cases) {
        // Starts with old text to show that rest is overwritten even when the separator is not
        // found, as for "abc".
        std::string rest = "old";
        EXPECT_EQ(SplitFirst(c.text, c.separator, rest), c.part) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

TEST(SplitObjectPath, StopsAtTheFirstEmptyComponent) {
    // The results match repeated SplitFirst calls. " Sub / Dev " gives " Sub " untouched and the
    // trimmed rest "Dev", so the first component alone keeps its leading blanks. "a//b" gives "a"
    // and the rest "/b", whose first part is empty, and there the split ends.
    const std::pair<const char*, PathComponents> cases[] = {
        {"a/b/c", {"a", "b", "c"}},
        {"/a/b", {}},
        {"a//b", {"a"}},
        {"", {}},
        {" Sub / Dev ", {" Sub ", "Dev"}},
        {"Sub/ Dev/", {"Sub", "Dev"}},
        {"Sub/x: Dev", {"Sub", "x: Dev"}},
    };
    for (const auto& [path, components] : cases) EXPECT_EQ(SplitObjectPath(path), components) << path;
}

// Paths of more than a megabyte, of many components and of long blank runs, split as short ones do
// (their cost per byte is in bench/object_path.cpp).
TEST(SplitObjectPath, LongPathsSplitLikeShortOnes) {
    // 440000 times three characters make 1320000 bytes. The final slash adds no empty component.
    std::string components;
    for (int i = 0; i < 440000; ++i) components += "ab/";
    const PathComponents split = SplitObjectPath(components);
    ASSERT_EQ(split.size(), 440000u);
    EXPECT_EQ(split.front(), "ab");
    EXPECT_EQ(split.back(), "ab");
    // The blanks before b go with the trimming of the rest, while those after it stand before a
    // slash and stay.
    const std::string blanks = "a/" + std::string(700000, ' ') + "b" + std::string(700000, ' ') + "/c";
    EXPECT_EQ(SplitObjectPath(blanks), (PathComponents{"a", "b" + std::string(700000, ' '), "c"}));
}

TEST(GetPathComponent, CountsFromOneAndStripsTheTypePrefix) {
    const PathComponents a = SplitObjectPath("A/x:Y");
    // A prefix with nothing after its colon is not stripped: the component comes back as "x:"
    // rather than as an empty string.
    const PathComponents b = SplitObjectPath("A/x:");
    EXPECT_EQ(GetPathComponent(a, 2, true), "Y");
    EXPECT_EQ(GetPathComponent(a, 2, false), "x:Y");
    EXPECT_EQ(GetPathComponent(b, 2, true), "x:");
    EXPECT_EQ(GetPathComponent(a, 1, true), "A");
    for (int outside : {0, -1, 3, 1000}) EXPECT_EQ(GetPathComponent(a, outside, true), "") << outside;
}

TEST_F(PluginTest, DeviceCommandReachesTheMainWindow) {
    BuildDeviceNetwork();
    OpenNet();
    Send(13, 7, "Sub/Dev");
    ASSERT_EQ(window->ReceivedCommands().size(), 1u);
    const auto& received = window->ReceivedCommands()[0];
    EXPECT_EQ(received.deviceName, "Dev");
    EXPECT_EQ(received.command.DevTemplateName, kTemplateName);
    EXPECT_EQ(received.command.ProgramId, kProgramId);
    EXPECT_EQ(received.command.CommandId, 13);
    EXPECT_FALSE(home.Ui().progressOpen);
}

TEST_F(PluginTest, DispatchErrors) {
    struct Case {
        std::int64_t command, objectClass;
        const char* path;
        std::int64_t number;
        const char* description;
    };
    // In the last two rows the path names something that exists in the network, so the refusal
    // comes from the class or the command and not from the lookup.
    const Case cases[] = {
        {13, 7, "Dev", 20005, "Object not found"},
        {13, 7, "Sub/Nobody", 20005, "Object not found"},
        {13, 7, "Other/Dev", 20005, "Object not found"},
        {13, 7, "", 20005, "Object not found"},
        {13, 8, "Sub", 20004, "Object type not supported for this command"},
        {14, 7, "Sub/Dev", 20003, "Command not supported"},
    };
    BuildDeviceNetwork();
    OpenNet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto error = CatchError([&] { Send(c.command, c.objectClass, c.path); });
        EXPECT_EQ(error.UserNumber(), c.number);
        EXPECT_EQ(error.Source(), "KRB_TAVEX");
        EXPECT_EQ(error.Description(), c.description);
        EXPECT_FALSE(home.Ui().progressOpen);
    }
    EXPECT_TRUE(window->ReceivedCommands().empty());
}

TEST_F(PluginTest, EmptyCommandTableSupportsNoCommand) {
    BuildNetwork();
    OpenNet();
    // Without this the server would fail on the unwritten extension values, and the test would see
    // that error instead of an empty table.
    net.ObjectServer->SetUnwrittenExtensionValuesFail(false);
    // Even 13 is refused when nothing is registered, and the blank record of an empty table must
    // not match 0 or any other number here.
    for (std::int64_t command : {13, 0, -1, 52})
        EXPECT_EQ(UserNumber([&] { Send(command, 7, "Sub/Dev"); }), 20003) << command;
}

TEST_F(PluginTest, ErrorOfTheDeviceCommandPassesUnchanged) {
    BuildDeviceNetwork();
    OpenNet();
    // The number, source and description thrown here must arrive as they are, not replaced by one
    // of the dispatcher's own 200xx errors.
    window->SetDeviceCommandHandler([](const lns::AppDevice&, const CommandRecord&) {
        throw com::AutomationError(0x80041234u, "LcaObjectServerLib", "The device is not reachable");
    });
    const auto error = CatchError([&] { Send(13, 7, "Sub/Dev"); });
    EXPECT_EQ(error.Number(), 0x80041234u);
    EXPECT_EQ(error.Source(), "LcaObjectServerLib");
    EXPECT_EQ(error.Description(), "The device is not reachable");

    window->SetDeviceCommandHandler(
        [](const lns::AppDevice&, const CommandRecord&) { lns::ThrowLns(1026, "Device not reachable"); });
    EXPECT_EQ(CatchError([&] { Send(13, 7, "Sub/Dev"); }).Number(), lns::MakeLnsErrorNumber(1026));
}

TEST_F(PluginTest, AFailedRegistrationRaises20000AndClosesTheStatus) {
    // The routine reports failure by returning false; the error that the caller sees is raised
    // from that.
    commands.registerCommands = [] { return false; };
    const auto error = CatchError([&] { Send(50, 0, "/ignored"); });
    EXPECT_EQ(error.UserNumber(), 20000);
    EXPECT_EQ(error.Description(), "Unable to register supported commands");
    EXPECT_FALSE(home.Ui().progressOpen);
}

TEST_F(PluginTest, RegistrationCommandsRunTheirRoutinesWithoutAPath) {
    bool registerResult = false;
    int deregistered = 0;
    // Captures the flag by reference, so changing registerResult below turns the same routine from
    // failing to succeeding.
    commands.registerCommands = [&] { return registerResult; };
    commands.deregisterCommands = [&] { ++deregistered; };
    EXPECT_EQ(UserNumber([&] { Send(50, 7, "x"); }), 20000);
    registerResult = true;
    Send(50, 7, "x");
    Send(51, 12345, "no/such/path");  // no network open: the path is never looked at
    EXPECT_EQ(deregistered, 1);
    EXPECT_FALSE(home.Ui().progressOpen);
}

TEST_F(PluginTest, ResolveObjectCoversTheObjectClasses) {
    auto system = BuildDeviceNetwork();
    system->Subsystems()->Item("Sub")->Routers()->Add("R1");
    OpenNet();
    struct Case {
        int objectClass;
        const char* path;
        const char* name;  // nullptr: nothing
    };
    // The number of components has to suit the class: a device with a third component gives
    // nothing. Type prefixes are dropped from each component, so "x:Sub/y: Dev" finds Dev in Sub.
    // Classes 1 and 3 need no path, and 36 takes a template name in place of a device path.
    const Case cases[] = {
        {0, "Sub/Dev", nullptr},
        {1, "", "Net"},
        {3, "", "Net"},
        {5, "Sub", "Sub"},
        {5, "subsystem:Sub", "Sub"},
        {7, "Sub/Dev", "Dev"},
        {7, "x:Sub/y: Dev", "Dev"},
        {7, "Sub/Dev/extra", nullptr},
        {9, "Sub/R1", "R1"},
        {19, "Sub/Dev/Interface", "Interface"},
        {28, "Sub/Dev/NodeObject", "NodeObject"},
        {28, "Sub/Dev/NoSuchObject", nullptr},
        {29, "Sub/Dev", "LonMarkObjects"},
        {36, kTemplateName, kTemplateName},
        {36, "HV000000", nullptr},
        {11, "Sub/Dev", nullptr},
        {53, "Sub/Dev", nullptr},
        {-1, "Sub/Dev", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.objectClass << " " << c.path);
        auto object = ResolveObject(net, SplitObjectPath(c.path), c.objectClass);
        if (!c.name) {
            // An unknown class, a missing object and an unsuitable path all give an empty result
            // rather than an exception.
            EXPECT_FALSE(object);
            continue;
        }
        ASSERT_TRUE(object);
        EXPECT_EQ(object->Name(), c.name);
    }
    // Collections and single objects of the system; the subsystem's collections belong to the last
    // component.
    for (int objectClass : {2, 4, 13, 17, 18, 21, 29, 33, 35, 37, 39, 41, 43, 44, 52})
        EXPECT_TRUE(ResolveObject(net, SplitObjectPath("Sub/Dev"), objectClass)) << objectClass;
    for (int subsystemCollection : {6, 8, 10}) {
        EXPECT_TRUE(ResolveObject(net, SplitObjectPath("Sub"), subsystemCollection)) << subsystemCollection;
        EXPECT_FALSE(ResolveObject(net, SplitObjectPath("Sub/Dev"), subsystemCollection))
            << subsystemCollection;
    }
}

TEST_F(PluginTest, ResolveObjectWithoutAnOpenNetworkGivesNothing) {
    for (int objectClass : {1, 3, 7, 21, 52})
        EXPECT_FALSE(ResolveObject(net, SplitObjectPath("Sub/Dev"), objectClass));
}

}  // namespace
}  // namespace tavex::plugin::test
