/*
 * Registers classes in a temporary home, creates them through CreateObject and calls them by
 * member name, with the object either in a library loaded into the process or in a server program.
 * The parameterised tests run the same calls against both kinds, which holds them to the same
 * results and errors. The other tests cover what can go wrong with one kind: unusable or truncated
 * libraries, servers that fail to start, die or send a malformed reply. Registration has to come
 * before creation, and the fixtures shut the servers down when a test ends.
 */
#include <gtest/gtest.h>

#include <elf.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/com/library_image.h"
#include "platform/com/object_factory.h"
#include "platform/registry/registry.h"
#include "support/cut_library.h"
#include "support/temp_home.h"

namespace tavex::com {
namespace {

constexpr const char* kProgId = "Tavex.TestClass";

// Expects `f` to throw an AutomationError with this number whose description contains `part`.
template <class F>
void ExpectError(F&& f, std::uint32_t number, const std::string& part, const std::string& source = "") {
    // Only AutomationError is caught here; another exception type leaves the helper and fails the
    // calling test. An empty `source` means that the source is not compared.
    try {
        f();
        ADD_FAILURE() << "no error, expected " << std::hex << number;
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.Number(), number) << e.Description();
        EXPECT_NE(e.Description().find(part), std::string::npos) << e.Description();
        if (!source.empty()) {
            EXPECT_EQ(e.Source(), source);
        }
    }
}

// The destructor body runs before the members are destroyed, so the servers are stopped while the
// temporary home still exists.
class CreateObjectTest : public ::testing::Test {
  protected:
    ~CreateObjectTest() override { ShutdownLocalServers(); }
    test::TempHome home;
};

TEST_F(CreateObjectTest, FailsClearlyForWhatCannotBeCreated) {
    // Registering does not look at the target: a path that does not exist is accepted here, and
    // the error comes when the object is created.
    ASSERT_TRUE(RegisterInProcServer("Missing.Library", "/nonexistent/libnothing.so"));
    ASSERT_TRUE(RegisterInProcServer("No.Factory", TEST_NOFACTORY_LIB));
    ASSERT_TRUE(RegisterInProcServer("Other.Class", TEST_CLASS_LIB));
    ASSERT_TRUE(RegisterLocalServer("Missing.Program", "/nonexistent/server"));
    // The file exists but is created without execute permission, which sets it apart from the
    // missing program above.
    std::string notExecutable = (home.Root() / "plain.txt").string();
    std::ofstream(notExecutable) << "x";
    ASSERT_TRUE(RegisterLocalServer("NotExecutable.Program", notExecutable));
    // This program starts without trouble and ends without answering, so the first exchange fails.
    // That counts as a failed start and not as a lost connection.
    ASSERT_TRUE(RegisterLocalServer("Quits.AtOnce", "/bin/true"));
    // A key with neither kind of server under it is treated like a class that is not registered.
    ASSERT_TRUE(registry::Registry().CreateKey(registry::Root::ClassesRoot, "Empty.Registration"));

    struct Case {
        std::string progId;
        std::uint32_t number;
        std::string part;
    };
    // "Other.Class" points to a good library whose factory returns null for that name, so the
    // class is what is missing; "No.Factory" points to a library without the factory function,
    // which is a different error. The empty ProgID must appear as a quoted empty text, so that the
    // message still shows what was asked for.
    const Case cases[] = {
        {"Not.Registered", kErrClassNotRegistered, "Not.Registered"},
        {"", kErrClassNotRegistered, "\"\""},
        {"Empty.Registration", kErrClassNotRegistered, "Empty.Registration"},
        {"Missing.Library", kErrModuleNotFound, "/nonexistent/libnothing.so"},
        {"No.Factory", kErrProcNotFound, TEST_NOFACTORY_LIB},
        {"Other.Class", kErrClassNotRegistered, "Other.Class"},
        {"Missing.Program", kErrServerExecFailure, "/nonexistent/server"},
        {"NotExecutable.Program", kErrServerExecFailure, notExecutable},
        {"Quits.AtOnce", kErrServerExecFailure, "/bin/true"},
    };
    for (const auto& c : cases) ExpectError([&] { CreateObject(c.progId); }, c.number, c.part);
}

// Where a copy of the test library can be cut: inside the identification, the ELF header, the
// program header table, half-way through a loaded segment, and at the last byte of the loaded segment
// that ends last.
std::vector<std::pair<std::string, std::uintmax_t>> DamagingCuts(const std::string& library) {
    std::ifstream in(library, std::ios::binary);
    Elf64_Ehdr header{};
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    // Segments need not end in the order they are listed, so the largest end is taken. Keeping one
    // byte less than that, say 4999 of 5000, is the smallest cut that still damages loaded
    // content.
    std::uintmax_t loadedEnd = 0;
    for (const test::LoadedSegment& segment : test::LoadedSegments(library))
        loadedEnd = std::max(loadedEnd, segment.end);
    // The numbers are the bytes kept. The ELF identification has 16 bytes and the 64-bit header
    // 64, so 10 and 40 end inside them. The program header cut keeps one entry of the table: with
    // the table at 64 and entries of 56 bytes, that is 120 bytes.
    return {{"empty", 0},
            {"identification", 10},
            {"header", 40},
            {"program headers", header.e_phoff + header.e_phentsize},
            {"inside a loaded segment", test::MidwayThroughALoadedSegment(library)},
            {"last loaded byte", loadedEnd - 1}};
}

// A truncated library is mapped as far as its headers say, past its end, which would end the process
// at the first touch; it must fail the creation like a missing one instead.
TEST_F(CreateObjectTest, ATruncatedLibraryFailsTheCreationNotTheProcess) {
    // The counter gives each cut its own file, cut0.so onwards, so the path expected in the
    // message belongs to the copy just made.
    int n = 0;
    for (const auto& [where, size] : DamagingCuts(TEST_CLASS_LIB)) {
        SCOPED_TRACE(where);
        const std::string copy =
            test::CopyCut(TEST_CLASS_LIB, home.Root() / ("cut" + std::to_string(n++) + ".so"), size).string();
        ASSERT_TRUE(RegisterInProcServer(kProgId, copy));
        ExpectError([&] { CreateObject(kProgId); }, kErrModuleNotFound, copy);
    }
    // Once mended, the same file loads.
    const std::string whole =
        test::CopyCut(TEST_CLASS_LIB, home.Root() / "cut0.so", std::filesystem::file_size(TEST_CLASS_LIB))
            .string();
    // cut0.so was the empty copy and failed in the loop. Loading it now shows that a failure is
    // not remembered for the path.
    ASSERT_TRUE(RegisterInProcServer(kProgId, whole));
    auto object = CreateObject(kProgId);
    EXPECT_EQ(std::get<std::string>(object->Invoke("Version", InvokeKind::PropertyGet, {})), "1.1.13");
}

TEST_F(CreateObjectTest, ALibraryThatCannotBeReadIsNoLibrary) {
    env::FileEnv env;
    // An empty text means that no problem was found. Checking the intact library first shows that
    // the refusal after it comes from the injected EIO and not from the file.
    EXPECT_EQ(LibraryImageProblem(env, TEST_CLASS_LIB), "");
    env.AddFault({env::FileOp::Read, 1, EIO});
    EXPECT_NE(LibraryImageProblem(env, TEST_CLASS_LIB).find("cannot read"), std::string::npos);
    EXPECT_NE(LibraryImageProblem(env, home.Root().string()), "") << "a folder";
}

TEST_F(CreateObjectTest, RegistrationNamesOneKindOfServer) {
    registry::Registry reg;
    ASSERT_TRUE(RegisterLocalServer(kProgId, "/opt/x/server"));
    // The other spelling must land on the same key and remove the LocalServer32 value. If both
    // values stayed, the class would have two servers to choose from.
    ASSERT_TRUE(RegisterInProcServer("tavex.testclass", TEST_CLASS_LIB));
    EXPECT_EQ(reg.ReadValue(registry::Root::ClassesRoot, kProgId, "InprocServer32")->text, TEST_CLASS_LIB);
    EXPECT_FALSE(reg.ReadValue(registry::Root::ClassesRoot, kProgId, "LocalServer32"));
    // A backslash separates registry keys, so this name would create a key inside another one. The
    // relative path below is refused too, as its meaning would change with the working directory.
    EXPECT_FALSE(RegisterInProcServer("Bad\\Name", TEST_CLASS_LIB));
    EXPECT_FALSE(RegisterLocalServer("Relative.Path", "bin/server"));
    EXPECT_TRUE(UnregisterClass("TAVEX.TESTCLASS"));
    EXPECT_FALSE(reg.KeyExists(registry::Root::ClassesRoot, kProgId));
    // The key is already gone, and removing nothing is reported as false.
    EXPECT_FALSE(UnregisterClass(kProgId));
}

// The same calls against an in-process object and one in a local server.
enum class Kind { InProc, Local };

class LateBoundTest : public ::testing::TestWithParam<Kind> {
  protected:
    // The checks are EXPECT and not ASSERT because a fatal assertion returns from its function,
    // which a constructor does not allow.
    LateBoundTest() {
        if (GetParam() == Kind::InProc)
            EXPECT_TRUE(RegisterInProcServer(kProgId, TEST_CLASS_LIB));
        else
            EXPECT_TRUE(RegisterLocalServer(kProgId, TEST_SERVER));
    }
    ~LateBoundTest() override { ShutdownLocalServers(); }
    test::TempHome home;
};

TEST_P(LateBoundTest, CallsMembersByNameInAnyCase) {
    // The ProgID is spelled differently from the registration, so the lookup of the class ignores
    // case just as the lookup of members does.
    auto obj = CreateObject("TAVEX.testclass");
    ASSERT_TRUE(obj);
    EXPECT_EQ(VariantToText(obj->Invoke("name", InvokeKind::PropertyGet, {})), "initial");
    obj->Invoke("NAME", InvokeKind::PropertyLet, {std::string("Grüße")});
    EXPECT_EQ(VariantToText(obj->Invoke("Name", InvokeKind::PropertyGet, {})), "Grüße");
    // The text "40" is converted to a number, so 2 + 40 gives 42. The call also raises the
    // object's counter, which the next check reads as 1; another Add before it would change that
    // value.
    EXPECT_EQ(obj->Invoke("add", InvokeKind::Method, {std::int64_t{2}, std::string("40")}),
              Variant(std::int64_t{42}));
    EXPECT_EQ(obj->Invoke("COUNTER", InvokeKind::Method, {}), Variant(std::int64_t{1}));
    // When a property with an index is set, the index comes first and the new value last.
    obj->Invoke("item", InvokeKind::PropertyLet, {std::int64_t{2}, std::string("two")});
    EXPECT_EQ(VariantToText(obj->Invoke("Item", InvokeKind::PropertyGet, {std::int64_t{2}})), "two");
    const std::vector<Variant> values = {std::monostate{}, true, 2.25, std::string("A\0B", 3),
                                         Bytes{0, 0xFF}};
    // Variants compare equal only if they hold the same type, so this also catches a value that
    // changes its type on the way through the server.
    for (const Variant& v : values) EXPECT_EQ(obj->Invoke("echo", InvokeKind::Method, {v}), v);
    // A second object has its own state.
    auto other = CreateObject(kProgId);
    EXPECT_EQ(VariantToText(other->Invoke("Name", InvokeKind::PropertyGet, {})), "initial");
}

TEST_P(LateBoundTest, ErrorsReachTheCallerWithNumberSourceAndDescription) {
    auto obj = CreateObject(kProgId);
    struct Case {
        std::string member;
        InvokeKind kind;
        std::vector<Variant> args;
        std::uint32_t number;
        std::string source;
        std::string description;
    };
    // A user error number is 0x800A0000 plus the class's own number: 20003 is 0x4E23 and gives
    // 0x800A4E23. RaiseBare throws the plain 20006 and must still arrive as 0x800A4E26. Errors
    // found by the member table, and plain C++ exceptions, carry the ProgID as their source.
    const Case cases[] = {
        {"Raise", InvokeKind::Method, {std::int64_t{20003}}, 0x800A4E23u, "KRB_TAVEX", "Error 20003"},
        {"RaiseBare",
         InvokeKind::Method,
         {std::int64_t{20006}},
         0x800A4E26u,
         "KRB_TAVEX",
         "Bare error 20006"},
        {"Version",
         InvokeKind::PropertyLet,
         {std::string("2")},
         0x800A4E22u,
         "KRB_TAVEX",
         "Attempt to write to read-only property"},
        {"Throw", InvokeKind::Method, {}, kErrFail, kProgId, "plain failure"},
        {"NoSuchMember",
         InvokeKind::Method,
         {},
         kErrUnknownMember,
         kProgId,
         "Unknown member \"NoSuchMember\""},
        {"Add",
         InvokeKind::Method,
         {std::int64_t{1}},
         kErrBadArgCount,
         kProgId,
         "Wrong number of arguments for \"Add\""},
        {"Item",
         InvokeKind::PropertyGet,
         {std::int64_t{7}},
         MakeUserErrorNumber(9),
         kProgId,
         "Subscript out of range"},
    };
    // The cases share one object, so a failed call that harmed it would also show in the cases
    // after it.
    for (const auto& c : cases) {
        try {
            obj->Invoke(c.member, c.kind, c.args);
            ADD_FAILURE() << c.member << ": no error";
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.Number(), c.number) << c.member;
            EXPECT_EQ(e.Source(), c.source) << c.member;
            EXPECT_EQ(e.Description(), c.description) << c.member;
        }
    }
    // The host prints the plug-in's own numbers as 20000..20006.
    try {
        obj->Invoke("Raise", InvokeKind::Method, {std::int64_t{20000}});
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.UserNumber(), 20000);
    }
    // The object still works after its errors.
    EXPECT_EQ(obj->Invoke("Add", InvokeKind::Method, {std::int64_t{1}, std::int64_t{1}}),
              Variant(std::int64_t{2}));
}

// The name function makes the test names end in InProc or Local instead of an index, so a failure
// shows which kind of server it concerns.
INSTANTIATE_TEST_SUITE_P(Both, LateBoundTest, ::testing::Values(Kind::InProc, Kind::Local),
                         [](const auto& info) { return info.param == Kind::InProc ? "InProc" : "Local"; });

// The home belongs to the base class and is therefore set up before this constructor writes the
// registration into it.
class LocalServerTest : public CreateObjectTest {
  protected:
    LocalServerTest() { EXPECT_TRUE(RegisterLocalServer(kProgId, TEST_SERVER)); }
};

TEST_F(LocalServerTest, OutputOfTheServerDoesNotDisturbTheChannel) {
    auto obj = CreateObject(kProgId);
    // Print writes a line to stdout inside the server. If that reached the channel, the caller
    // would read it in place of the reply, and this call or the next would fail.
    EXPECT_EQ(obj->Invoke("Print", InvokeKind::Method, {}), Variant(true));
    EXPECT_EQ(VariantToText(obj->Invoke("Name", InvokeKind::PropertyGet, {})), "initial");
    // Objects are not passed across.
    ExpectError([&] { obj->Invoke("Self", InvokeKind::Method, {}); }, kErrTypeMismatch, "Objects");
}

TEST_F(LocalServerTest, ADeadServerIsReportedAndStartedAnewOnTheNextCreation) {
    auto obj = CreateObject(kProgId);
    // Both objects live in the same server process, so the crash caused through the first one
    // disconnects the second as well. Its message gives exit status 3, the value that Crash passes
    // to _exit.
    auto other = CreateObject(kProgId);
    ExpectError([&] { obj->Invoke("Crash", InvokeKind::Method, {}); }, kErrDisconnected, TEST_SERVER);
    ExpectError([&] { other->Invoke("Name", InvokeKind::PropertyGet, {}); }, kErrDisconnected,
                "exit status 3");
    // Creating an object starts a new server, with fresh state; the proxies of the dead one are
    // not connected to it.
    auto fresh = CreateObject(kProgId);
    EXPECT_EQ(VariantToText(fresh->Invoke("Name", InvokeKind::PropertyGet, {})), "initial");
    obj.reset();  // releasing a proxy of a dead server is quiet
}

TEST_F(LocalServerTest, AMalformedReplyIsAnErrorNotACrash) {
    auto obj = CreateObject(kProgId);
    // Garbage puts a broken line on the channel ahead of its real reply. After that, replies can
    // no longer be matched to requests, as the real one is still waiting to be read, so the
    // connection is given up and the next call reports it as disconnected.
    ExpectError([&] { obj->Invoke("Garbage", InvokeKind::Method, {}); }, kErrBadReply, "Malformed reply");
    ExpectError([&] { obj->Invoke("Name", InvokeKind::PropertyGet, {}); }, kErrDisconnected, TEST_SERVER);
}

TEST_F(LocalServerTest, AServerThatEndsOnItsLastReleaseIsStartedAgain) {
    // The variable must be set before the first creation, because the server takes over the
    // environment when it starts.
    setenv("TAVEX_TEST_EXIT_ON_LAST_RELEASE", "1", 1);
    // `obj` is released at the end of each round, which ends the server. The next round must
    // notice this and start another one instead of writing to the old channel.
    for (int i = 0; i < 3; ++i) {
        auto obj = CreateObject(kProgId);
        EXPECT_EQ(obj->Invoke("Add", InvokeKind::Method, {std::int64_t{i}, std::int64_t{1}}),
                  Variant(std::int64_t{i + 1}));
    }
    // The test process keeps its environment, so servers started by later tests would otherwise
    // end early too.
    unsetenv("TAVEX_TEST_EXIT_ON_LAST_RELEASE");
}

}  // namespace
}  // namespace tavex::com
