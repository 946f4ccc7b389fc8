/*
 * Calls the plug-in's automation object by member name through the fixture's Get, Let and Send,
 * then checks what arrived in the recording main window, its object server and the shared network,
 * language and model states. The fixture creates the object on the first such call, so whatever a
 * test sets up before that call is in place when the constructor runs. Network tests build their
 * network through window->LcaOS(), the same server the plug-in uses, and then let NetworkName,
 * which does the opening. Refused calls are compared by user number, and in places by source and
 * text.
 */
#include "language/language_state.h"
#include "model/model_state.h"
#include "platform/env/file_env.h"
#include "plugin/open_network.h"
#include "plugin_fixture.h"

namespace tavex::plugin::test {
namespace {

using com::Variant;

TEST_F(PluginTest, IdentityPropertiesAreReadOnly) {
    const std::pair<const char*, const char*> identity[] = {
        {"Name", "KRB_TAVEX"},           {"Version", "1.1.13"}, {"ManufacturerID", "1047410"},
        {"ManufacturerName", "0xFFB72"}, {"LcaVersion", "3.0"},
    };
    for (const auto& [member, value] : identity) {
        SCOPED_TRACE(member);
        const auto error = CatchError([&] { Let(member, std::string("other")); });
        EXPECT_EQ(error.UserNumber(), 20002);
        EXPECT_EQ(error.Source(), "KRB_TAVEX");
        EXPECT_EQ(error.Description(), "Attempt to write to read-only property");
        // Reading back after the refused write shows that the value was left as it was.
        EXPECT_EQ(com::VariantToText(Get(member)), value);
    }
}

TEST_F(PluginTest, DevelopmentProgramIdKeepsOnlySixteenCharacters) {
    // A wrong length stores an empty text, neither a shortened one nor the previous value: the
    // 17-character case follows a valid ID and still reads back empty. Length counts characters,
    // not bytes; in UTF-8 the last ID has 3 two-byte letters and 13 digits, so 19 bytes.
    const std::pair<std::string, std::string> cases[] = {
        {"9FFB72222086040", ""},                   // 15
        {"9FFB722220860400", "9FFB722220860400"},  // 16
        {"9FFB7222208604000", ""},                 // 17
        {"ÄÖÜ9FFB722220860", "ÄÖÜ9FFB722220860"},  // 16 characters in more bytes
    };
    for (const auto& [given, kept] : cases) {
        Let("DevelopmentProgramId", given);
        EXPECT_EQ(com::VariantToText(Get("DevelopmentProgramId")), kept) << given;
    }
}

TEST_F(PluginTest, GeometryIsInPixelsOverTheWindowsTwips) {
    // The two factors differ so that mixed-up axes show: widths and lefts use 15 (300 * 15 =
    // 4500), heights and tops use 12 (400 * 12 = 4800).
    window->SetTwipsPerPixel(15, 12);
    Let("Height", std::int64_t{400});
    Let("Width", std::int64_t{300});
    Let("Left", std::int64_t{-10});
    Let("Top", std::int64_t{20});
    EXPECT_EQ(window->Height(), 4800);
    EXPECT_EQ(window->Width(), 4500);
    EXPECT_EQ(window->Left(), -150);
    EXPECT_EQ(window->Top(), 240);

    window->SetHeight(4807);  // 400.58 pixels
    window->SetWidth(4507);   // 300.47 pixels
    // Reading rounds to the nearest pixel. Truncation would give 400 for the height, and rounding
    // up would give 301 for the width.
    EXPECT_EQ(std::get<std::int64_t>(Get("Height")), 401);
    EXPECT_EQ(std::get<std::int64_t>(Get("Width")), 300);
}

TEST_F(PluginTest, SizingFollowsBorderStyleThenWindowState) {
    struct Case {
        int border, state;
        std::int64_t sizeError, moveError;  // 0: accepted
    };
    // The maximized fixed dialog shows the order of the checks: sizing fails with 20002 for the
    // border before the state is looked at, while moving ignores the border and fails with 20006
    // for the state.
    const Case cases[] = {
        {border_style::kSizable, window_state::kNormal, 0, 0},
        {border_style::kSizable, window_state::kMaximized, 20006, 20006},
        {border_style::kSizable, window_state::kMinimized, 20006, 20006},
        {border_style::kFixedDialog, window_state::kMaximized, 20002, 20006},
        {border_style::kFixedSingle, window_state::kNormal, 20002, 0},
        {border_style::kFixedToolWindow, window_state::kNormal, 20002, 0},
        {border_style::kNone, window_state::kNormal, 0, 0},
        {border_style::kSizableToolWindow, window_state::kNormal, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "border " << c.border << " state " << c.state);
        window->SetBorderStyle(c.border);
        window->SetWindowState(c.state);
        // Reset for each case, so that 3000 left by an accepted case cannot be mistaken for a new
        // result.
        window->SetHeight(1500);
        for (const char* size : {"Height", "Width"}) {
            if (c.sizeError)
                EXPECT_EQ(UserNumber([&] { Let(size, std::int64_t{200}); }), c.sizeError) << size;
            else
                Let(size, std::int64_t{200});
        }
        for (const char* move : {"Left", "Top"}) {
            if (c.moveError)
                EXPECT_EQ(UserNumber([&] { Let(move, std::int64_t{5}); }), c.moveError) << move;
            else
                Let(move, std::int64_t{5});
        }
        // An accepted 200 pixels become 3000 twips, at 15 twips per pixel; a refused let must
        // leave the 1500 untouched.
        EXPECT_EQ(window->Height(), c.sizeError ? 1500 : 3000);
    }
    window->SetWindowState(window_state::kMaximized);
    EXPECT_EQ(CatchError([&] { Let("Top", std::int64_t{1}); }).Description(),
              "Plug-in can't be moved or sized while minimized or maximized");
}

TEST_F(PluginTest, MinimizedWhileInvisibleSetsTheStateAndFails) {
    // The let raises an error and still takes effect: the window is minimized and the property
    // reads back true. A caller must not take this error to mean that nothing changed.
    const auto error = CatchError([&] { Let("Minimized", true); });
    EXPECT_EQ(error.UserNumber(), 20006);
    EXPECT_EQ(
        error.Description(),
        "Can not modify the minimzed property when invisble. The property will be applied the next time "
        "the plug-in is made visible");
    EXPECT_EQ(window->WindowState(), window_state::kMinimized);
    EXPECT_EQ(Get("Minimized"), Variant{true});

    Let("Visible", true);
    EXPECT_TRUE(window->Visible());
    Let("Minimized", false);
    EXPECT_EQ(window->WindowState(), window_state::kNormal);

    // A window that refuses the state is not reported while it is visible.
    window->SetWindowStateFails(true);
    Let("Minimized", true);
    EXPECT_EQ(Get("Minimized"), Variant{false});
}

TEST(UseDataPoints, IsDecidedByCharactersOfTheVersionText) {
    // Single characters decide, not the numeric value: 4.00 is false although it is above 3.20.
    // The rows fit a first character of at least 3 together with a third of at least 2. A letter
    // in first place gives false, but a letter in third place gives no value at all.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"3.20", true}, {"3.24", true}, {"3.10", false}, {"2.99", false}, {"4.00", false},
        {"5.30", true}, {"", false},    {"3", false},    {"x.99", false}, {"3.x0", std::nullopt},
    };
    for (const auto& [version, expected] : cases)
        EXPECT_EQ(UseDataPointsForVersion(version), expected) << version;
}

TEST_F(PluginTest, NetworkNameOpensServerNetworkAndSystem) {
    // Starts at 0 so that the 200 expected below can only come from the opening.
    BuildNetwork("Net")->SetMessageTimeout(0);
    window->LcaOS()->SetVersion("3.00");
    window->LcaOS()->SetStartupOption(true);
    OpenNet("net");  // the collection finds names without regard to case

    EXPECT_TRUE(net.NetworkOpen);
    EXPECT_TRUE(net.ServerOpen);
    EXPECT_FALSE(modelState.UseDataPoints);
    // The name kept is the network's own spelling, not the "net" that was passed in.
    EXPECT_EQ(net.CurrentNetworkName, "Net");
    EXPECT_EQ(Get("NetworkName"), Variant{std::string("Net")});
    ASSERT_TRUE(net.CurrentSystem);
    EXPECT_TRUE(net.CurrentSystem->IsOpen());
    EXPECT_EQ(net.CurrentSystem->MessageTimeout(), 200);
    EXPECT_FALSE(window->LcaOS()->StartupOption());
}

TEST_F(PluginTest, SameNetworkNameOpensOnceAndAgainAfterAFailure) {
    BuildNetwork("Net");
    auto server = window->LcaOS();
    // The last argument is how often the fault fires: 1 for a single time, -1 for every time.
    server->AddFault({lns::FaultOperation::Open, "Net", 0x80040FA1u, 1});
    const auto error = CatchError([&] { OpenNet("Net"); });
    EXPECT_EQ(error.UserNumber(), 20006);
    EXPECT_EQ(error.Source(), "KRB_TAVEX");
    EXPECT_EQ(error.Description(), "Network could not be opened:  Net");
    EXPECT_FALSE(net.NetworkOpen);
    // The failure leaves no current name behind, so the same name below is opened again instead of
    // being taken as already open.
    EXPECT_EQ(net.CurrentNetworkName, "");

    OpenNet("Net");  // tried again: the fault has fired once
    EXPECT_TRUE(net.NetworkOpen);

    // Now every opening fails: the same name opens nothing, another spelling opens anew.
    server->AddFault({lns::FaultOperation::Open, "Net", 0x80040FA1u, -1});
    OpenNet("Net");
    EXPECT_TRUE(net.NetworkOpen);
    // The comparison with the current name is by exact spelling, although the collection finds the
    // same network for both. "NET" therefore starts a new opening, which meets the fault, and the
    // network that was open before does not stay open.
    EXPECT_EQ(UserNumber([&] { OpenNet("NET"); }), 20006);
    EXPECT_FALSE(net.NetworkOpen);
}

TEST_F(PluginTest, MissingNetworkGives20006WithTheName) {
    BuildNetwork("Net");
    // The network exists here; the opening fails because this version text gives no answer on data
    // points.
    window->LcaOS()->SetVersion("3.x0");
    EXPECT_EQ(CatchError([&] { OpenNet("Net"); }).Description(), "Network could not be opened:  Net");
    window->LcaOS()->SetVersion("3.20");
    EXPECT_EQ(CatchError([&] { OpenNet("Nowhere"); }).Description(), "Network could not be opened:  Nowhere");
    // The message is text 1507, a space and the name. This replacement yields one space before the
    // name, where the English text yields two.
    languageState.UiText[1507] = "Netz nicht offen:";
    EXPECT_EQ(CatchError([&] { OpenNet("Nowhere"); }).Description(), "Netz nicht offen: Nowhere");
}

// With the remote flag set, only the exact name "Internet" takes the Internet branch.
class InterfaceBranchTest : public PluginTest, public testing::WithParamInterface<const char*> {};

TEST_P(InterfaceBranchTest, RemoteOptionsAndSystemSettingsFollowTheBranch) {
    const std::string interfaceName = GetParam();
    const bool internet = interfaceName == "Internet";
    // A value other than 0, so that the reset in the Internet branch and the untouched value in
    // the other can be told apart.
    BuildNetwork("Net")->SetInternetTimeout(7);
    auto server = window->LcaOS();
    // Added for both names, so a missing remote interface in the Internet branch is not the result
    // of a failed lookup.
    server->NetworkInterfaces()->Add(interfaceName);
    server->SetRemote(true);
    // Both 0x10 and 0x20 are set beforehand. The Internet branch keeps 0x10 and clears 0x20 (0x31
    // becomes 0x11), the other does the reverse (0x21), and bit 0x01 survives in both.
    server->SetRemoteOptions(0x31);

    Let("NetworkInterfaceName", interfaceName);
    OpenNet("Net");

    EXPECT_TRUE(server->Remote());
    EXPECT_EQ(server->RemoteOptions(), internet ? 0x11u : 0x21u);
    auto remoteInterface = server->RemoteInterface();
    if (internet) {
        EXPECT_FALSE(remoteInterface);
    } else {
        ASSERT_TRUE(remoteInterface);
        EXPECT_EQ(remoteInterface->Name(), interfaceName);
    }
    const lns::System& current = *net.CurrentSystem;
    EXPECT_EQ(current.InternetTimeout(), internet ? 0 : 7);
    EXPECT_FALSE(current.InternetConnected());
    EXPECT_EQ(current.MessageTimeout(), 200);
}

INSTANTIATE_TEST_SUITE_P(ExactName, InterfaceBranchTest, testing::Values("Internet", "internet"));

TEST_F(PluginTest, InterfaceNameAgainstRemoteFlagSwitchesTheServerMode) {
    BuildNetwork("Net");
    auto server = window->LcaOS();
    server->NetworkInterfaces()->Add("LON1");
    server->SetRemote(false);
    // Naming an interface is enough to turn a local server remote at the next opening; Remote
    // itself is not let here.
    Let("NetworkInterfaceName", std::string("LON1"));
    OpenNet();
    EXPECT_TRUE(server->Remote());
    // The remote options belong to a server that was remote before the opening.
    EXPECT_EQ(server->RemoteOptions() & 0x30u, 0u);
    ASSERT_TRUE(server->RemoteInterface());
    EXPECT_EQ(server->RemoteInterface()->Name(), "LON1");
    EXPECT_EQ(Get("Remote"), Variant{true});
}

TEST_F(PluginTest, RemoteLetReopensAnOpenServer) {
    BuildNetwork("Net");
    OpenNet();
    auto server = window->LcaOS();
    Let("Remote", true);
    EXPECT_TRUE(server->Remote());
    EXPECT_TRUE(server->IsOpen());
    EXPECT_TRUE(net.ServerOpen);

    // Closed directly on the server, not through the plug-in. Letting Remote then changes the mode
    // without opening the server, and ServerOpen ends up false.
    server->Close();
    Let("Remote", false);
    EXPECT_FALSE(server->IsOpen());
    EXPECT_FALSE(net.ServerOpen);
    EXPECT_EQ(Get("Remote"), Variant{false});
}

TEST_F(PluginTest, ObjectsShareTheWindowAndTheLastReleaseEndsThePlugIn) {
    Plugin();
    auto second = std::make_shared<LNSPlugInAPI>(Context());
    EXPECT_EQ(net.DirectorCount, 2);
    EXPECT_EQ(net.ObjectServer, window->LcaOS());
    // One object is still counted, so the plug-in must not end yet.
    second.reset();
    EXPECT_EQ(window->EndPlugInCalls(), 0);
    ReleasePlugin();
    EXPECT_EQ(net.DirectorCount, 0);
    EXPECT_EQ(window->EndPlugInCalls(), 1);
}

TEST_F(PluginTest, ReleasingTheLastObjectWhileVisibleKeepsThePlugIn) {
    // Visibility is what makes the difference to the test above: the count still falls to 0, but
    // EndPlugIn is not called.
    Let("Visible", true);
    ReleasePlugin();
    EXPECT_EQ(net.DirectorCount, 0);
    EXPECT_EQ(window->EndPlugInCalls(), 0);
}

TEST_F(PluginTest, CreationFailsWithoutLanguageTable) {
    std::filesystem::remove(home.Root() / "app" / "Languages.ini");
    EXPECT_THROW(LNSPlugInAPI{Context()}, com::AutomationError);
    // A constructor that throws gets no destructor call, so a count raised before the failure
    // would never be taken back.
    EXPECT_EQ(net.DirectorCount, 0);
    EXPECT_FALSE(mainWindow.Loaded());
}

TEST_F(PluginTest, CreationSetsTheDecimalSeparatorAndTakesTheServerOnce) {
    languageState.DecimalSeparator = "x";
    Plugin();
    EXPECT_EQ(languageState.DecimalSeparator, ",");
    int resourceFolderCalls = 0;
    // Installed after the first object exists, so a call counted here could only come from
    // creating the second.
    commands.setResourceFolder = [&] { ++resourceFolderCalls; };
    LNSPlugInAPI second(Context());
    EXPECT_EQ(resourceFolderCalls, 0);
}

TEST_F(PluginTest, ValuesAreConvertedAsALateBoundCallerDoes) {
    Let("Visible", std::string("True"));
    EXPECT_TRUE(window->Visible());
    Let("Visible", std::int64_t{0});
    EXPECT_FALSE(window->Visible());
    // Numbers that do not fit are refused, not cut down: 1 << 40 is beyond 32 bits, and 70000 is
    // beyond 16 bits, where cutting would silently turn it into 4464.
    EXPECT_THROW(Let("Height", std::int64_t{1} << 40), com::AutomationError);
    EXPECT_THROW(Send(13, 70000, "a/b"), com::AutomationError);
    EXPECT_THROW(Let("Visible", std::string("maybe")), com::AutomationError);
}

}  // namespace
}  // namespace tavex::plugin::test
