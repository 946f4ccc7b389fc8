// One network used by several programs at once, and network files that are damaged, read-only,
// moved or no network database at all.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include <map>
#include <thread>

#include "full_disk_vfs.h"
#include "lns_fixture.h"
#include "platform/env/file_env.h"
#include "platform/lns/database.h"
#include "support/other_program.h"

namespace tavex::lns::test {
namespace {

// The fixture's device as another program opens it.
struct OtherProgram {
    OtherProgram() : server(ObjectServer::Create()) {
        server->Open();
        network = server->Networks()->Item("Net");
        network->Open();
        system = network->Systems()->Item(1);
        device = system->Subsystems()->Item("Sub")->AppDevices()->Item("Dev");
        block = device->Interface()->LonMarkObjects()->Item("SWI_1");
    }
    std::shared_ptr<ObjectServer> server;
    std::shared_ptr<Network> network;
    std::shared_ptr<System> system;
    std::shared_ptr<AppDevice> device;
    std::shared_ptr<LonMarkObject> block;
};

constexpr int kLoopWrites = 150;
constexpr int kAppends = 60;

// What the other programs of these tests do.
int OtherProgramMain(const std::string& role, const std::string& arg) {
    if (role == "change-values") {
        OtherProgram other;
        other.block->ConfigProperties()->Item("UCPTa")->SetValue("42");
        other.device->SetState(device_state::kSoftOffline);
        other.system->Extensions()->Item("KEY")->SetValue(1, "new");
        auto devices = other.system->Subsystems()->Item("Sub")->AppDevices();
        devices->Remove("Gone");
        devices->Add("New");
        return 0;
    }
    if (role == "set-value") {
        OtherProgram other;
        other.block->ConfigProperties()->Item("UCPTa")->SetValue(arg);
        return 0;
    }
    if (role == "write-loop") {
        OtherProgram other;
        auto property = other.block->ConfigProperties()->Item(arg);
        const auto file = other.network->DatabasePath().string();
        int failed = 0;
        for (int i = 1; i <= kLoopWrites; ++i) {
            try {
                property->SetValue(std::to_string(i));
            } catch (const LnsError& e) {
                if (e.Description().find(file) == std::string::npos) return 2;
                ++failed;
            }
        }
        // The program got most of its turns.
        return failed < kLoopWrites / 2 ? 0 : 1;
    }
    if (role == "hold-write") {
        // Keeps a write open until told to let go.
        sqlite3* db = nullptr;
        if (sqlite3_open(arg.c_str(), &db) != SQLITE_OK) return 2;
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return 3;
        { std::ofstream held(arg + ".held"); }
        for (int i = 0; i < 6000 && !std::filesystem::exists(arg + ".release"); ++i) usleep(10000);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return 0;
    }
    if (role == "add-extension") {
        // Waits for the go, then adds the extension: 0 added, 1 refused as taken.
        OtherProgram other;
        auto extensions = other.system->Extensions();
        (void)extensions->Count();
        { std::ofstream ready(arg + ".ready" + std::to_string(::getpid())); }
        for (int i = 0; i < 6000 && !std::filesystem::exists(arg + ".go"); ++i) usleep(1000);
        try {
            extensions->Add("RACE");
            return 0;
        } catch (const LnsError& e) {
            return e.Code() == err::kDuplicateName ? 1 : 2;
        }
    }
    if (role == "append-loop") {
        // Appends its entries to a list value, each read and write under one write lock.
        OtherProgram other;
        auto item = other.system->Extensions()->Item("LIST");
        for (int i = 1; i <= kAppends; ++i)
            other.system->Transaction(
                [&] { item->SetValue(1, item->Value(1) + ";" + arg + std::to_string(i)); });
        return 0;
    }
    return 96;
}

const bool kOtherProgram = tavex::test::OtherProgramRoles(&OtherProgramMain);

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string DescriptionOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const LnsError& e) {
        return e.Description();
    }
    return "";
}

TEST_F(LnsTest, WritesOfAnotherProgramAreReadByAProgramThatHasTheNetworkOpen) {
    auto property = AddProperty("UCPTa", PropertyFormat::Number(0, 100, 0), "1");
    auto extension = system->Extensions()->Add("KEY");
    extension->SetValue(1, "old");
    sub->AppDevices()->Add("Gone", tmpl);
    auto gone = sub->AppDevices()->Item("Gone");
    // Everything is read once, so the values sit in memory.
    ASSERT_EQ(property->Value(), "1");
    ASSERT_EQ(device->State(), device_state::kConfiguredOnline);
    ASSERT_EQ(sub->AppDevices()->Count(), 2);
    ASSERT_EQ(extension->Value(1), "old");

    ASSERT_EQ(tavex::test::RunOtherProgram("change-values"), 0);

    EXPECT_EQ(property->Value(), "42");
    EXPECT_EQ(device->State(), device_state::kSoftOffline);
    EXPECT_EQ(extension->Value(1), "new");
    EXPECT_EQ(sub->AppDevices()->Count(), 2);
    EXPECT_TRUE(sub->AppDevices()->Contains("New"));
    EXPECT_EQ(LowWordOf([&] { gone->Name(); }), err::kObjectRemoved);
    // Handles taken before the change still name the same objects.
    EXPECT_TRUE(sub->AppDevices()->Item("Dev")->SameObject(*device));
    EXPECT_TRUE(block->ConfigProperties()->Item("UCPTa")->SameObject(*property));
}

// Two programs write one network in a loop: every write either lands or fails with an error that
// names the file, and both programs get through.
TEST_F(LnsTest, TwoProgramsWritingOneNetworkBothFinish) {
    AddProperty("UCPTa", PropertyFormat::Number(0, 1000, 0), "0");
    AddProperty("UCPTb", PropertyFormat::Number(0, 1000, 0), "0");
    const pid_t a = tavex::test::StartOtherProgram("write-loop", "UCPTa");
    const pid_t b = tavex::test::StartOtherProgram("write-loop", "UCPTb");
    EXPECT_EQ(tavex::test::WaitForOtherProgram(a), 0);
    EXPECT_EQ(tavex::test::WaitForOtherProgram(b), 0);
    EXPECT_EQ(block->ConfigProperties()->Item("UCPTa")->Value(), std::to_string(kLoopWrites));
    EXPECT_EQ(block->ConfigProperties()->Item("UCPTb")->Value(), std::to_string(kLoopWrites));
}

// Two programs add one extension at the same moment, round after round: one gets it, the other is
// refused, and the network holds it once.
TEST_F(LnsTest, TwoProgramsAddingOneExtensionAtOnceAddItOnce) {
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (system->Extensions()->Contains("RACE")) system->Extensions()->Remove(std::string_view("RACE"));
        const std::string barrier = (home.Root() / ("race" + std::to_string(round))).string();
        const pid_t a = tavex::test::StartOtherProgram("add-extension", barrier);
        const pid_t b = tavex::test::StartOtherProgram("add-extension", barrier);
        for (int i = 0; i < 6000; ++i) {
            int ready = 0;
            for (const auto& entry : std::filesystem::directory_iterator(home.Root()))
                ready +=
                    entry.path().filename().string().rfind("race" + std::to_string(round) + ".ready", 0) == 0;
            if (ready == 2) break;
            usleep(1000);
        }
        { std::ofstream go(barrier + ".go"); }
        const int first = tavex::test::WaitForOtherProgram(a);
        const int second = tavex::test::WaitForOtherProgram(b);
        EXPECT_EQ(first + second, 1) << first << " " << second;
        int held = 0;
        for (const auto& item : system->Extensions()->Items()) held += item->Key() == "RACE";
        EXPECT_EQ(held, 1);
    }
}

// Two programs read, extend and write one value in a loop, each under the write lock: no entry
// of either is lost.
TEST_F(LnsTest, ReadAndWriteUnderOneTransactionLoseNoUpdateOfAnotherProgram) {
    system->Extensions()->Add("LIST")->SetValue(1, "start");
    const pid_t a = tavex::test::StartOtherProgram("append-loop", "a");
    const pid_t b = tavex::test::StartOtherProgram("append-loop", "b");
    EXPECT_EQ(tavex::test::WaitForOtherProgram(a), 0);
    EXPECT_EQ(tavex::test::WaitForOtherProgram(b), 0);
    const std::string list = system->Extensions()->Item("LIST")->Value(1) + ";";
    for (const char* tag : {"a", "b"})
        for (int i = 1; i <= kAppends; ++i)
            EXPECT_NE(list.find(std::string(";") + tag + std::to_string(i) + ";"), std::string::npos)
                << tag << i;
}

// A throw inside a transaction undoes all of it; a stored fault that fired there stays used.
TEST_F(LnsTest, ATransactionThatThrowsLeavesNothingAndItsFaultUsed) {
    network->AddStoredFault({FaultOperation::Write, "", MakeLnsErrorNumber(4242), 1});
    auto item = system->Extensions()->Add("KEY");
    EXPECT_EQ(LowWordOf([&] {
                  system->Transaction([&] {
                      system->Extensions()->Add("OTHER");
                      item->SetValue(1, "x");
                  });
              }),
              4242);
    EXPECT_FALSE(system->Extensions()->Contains("OTHER"));
    EXPECT_FALSE(item->HasValue(1));
    system->Transaction([&] { item->SetValue(1, "y"); });
    EXPECT_EQ(item->Value(1), "y");
    Reopen();
    EXPECT_EQ(system->Extensions()->Item("KEY")->Value(1), "y");
    EXPECT_FALSE(system->Extensions()->Contains("OTHER"));
}

// Another program keeps its write open longer than a write waits: the write fails with a clear
// error and changes nothing; once the other is done, it goes through.
TEST_F(LnsTest, AWriteWaitsBoundedForAnotherProgramsWrite) {
    auto property = AddProperty("UCPTa", PropertyFormat::Number(0, 100, 0), "1");
    const auto file = network->DatabasePath();
    const auto savedWait = detail::Database::WriteWait();
    detail::Database::SetWriteWait(std::chrono::milliseconds(100));
    const pid_t holder = tavex::test::StartOtherProgram("hold-write", file.string());
    for (int i = 0; i < 6000 && !std::filesystem::exists(file.string() + ".held"); ++i) usleep(10000);
    ASSERT_TRUE(std::filesystem::exists(file.string() + ".held"));
    const auto description = DescriptionOf([&] { property->SetValue("2"); });
    EXPECT_NE(description.find(file.string()), std::string::npos) << description;
    EXPECT_NE(description.find("another program"), std::string::npos) << description;
    { std::ofstream release(file.string() + ".release"); }
    EXPECT_EQ(tavex::test::WaitForOtherProgram(holder), 0);
    detail::Database::SetWriteWait(savedWait);
    EXPECT_EQ(property->Value(), "1");
    property->SetValue("3");
    EXPECT_EQ(property->Value(), "3");
}

// Within one scope (a host call, a load) a network is looked at for other programs' changes once:
// what they commit meanwhile shows from the next scope on. A write still looks first, so writing the
// value this program read lands even though another program has changed it since.
TEST_F(LnsTest, WithinAChangeCheckScopeOtherProgramsChangesShowFromTheNextScope) {
    auto property = AddProperty("UCPTa", PropertyFormat::Number(0, 100, 0), "1");
    {
        ChangeCheckScope oneLook(*server);
        ASSERT_EQ(property->Value(), "1");
        ASSERT_EQ(tavex::test::RunOtherProgram("set-value", "42"), 0);
        EXPECT_EQ(property->Value(), "1");
        property->SetValue("1");
    }
    EXPECT_EQ(property->Value(), "1");
    EXPECT_EQ(OtherProgram().block->ConfigProperties()->Item("UCPTa")->Value(), "1");
    ASSERT_EQ(tavex::test::RunOtherProgram("set-value", "43"), 0);
    ChangeCheckScope next(*device);
    EXPECT_EQ(property->Value(), "43");
}

enum class Damage { Garbage, Truncated, ForeignDatabase, EmptyFile, ForeignWithNetworkTables };

class DamagedNetwork : public LnsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedNetwork, IsRefusedAtOpenNamingTheFileAndLeftAsItIs) {
    for (int i = 0; i < 40; ++i)
        AddProperty("P" + std::to_string(i), PropertyFormat::Text(), std::string(300, 'x'));
    const auto file = network->DatabasePath();
    network->Close();
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        switch (GetParam()) {
            case Damage::Garbage:
                f.seekp(4096 * 3);
                f << std::string(4096 * 2, '\x5A');
                break;
            case Damage::Truncated:
                f.close();
                std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
                break;
            case Damage::ForeignDatabase: {
                f.close();
                std::filesystem::remove(file);
                sqlite3* db = nullptr;
                sqlite3_open(file.c_str(), &db);
                sqlite3_exec(db, "CREATE TABLE notes(text)", nullptr, nullptr, nullptr);
                sqlite3_close(db);
                break;
            }
            case Damage::EmptyFile:
                f.close();
                std::filesystem::resize_file(file, 0);
                break;
            case Damage::ForeignWithNetworkTables: {
                // Another program's database whose tables happen to carry the same names.
                f.close();
                std::filesystem::remove(file);
                sqlite3* db = nullptr;
                sqlite3_open(file.c_str(), &db);
                sqlite3_exec(db,
                             "CREATE TABLE objects(id INTEGER PRIMARY KEY, parent, coll, kind, name);"
                             "CREATE TABLE attrs(id, key, value);"
                             "INSERT INTO objects VALUES(1, 0, 'Systems', 'system', 'Theirs');",
                             nullptr, nullptr, nullptr);
                sqlite3_close(db);
                break;
            }
        }
    }
    // What lies in the folder for this network: nothing of it may change.
    const auto networkFiles = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().rfind(file.filename().string(), 0) == 0)
                files[entry.path().filename().string()] = FileBytes(entry.path());
        return files;
    };
    const auto filesBefore = networkFiles();
    const auto before = FileBytes(file);
    server = ObjectServer::Create();
    server->Open();
    auto damaged = server->Networks()->Item("Net");
    const auto description = DescriptionOf([&] { damaged->Open(); });
    EXPECT_NE(description.find(file.string()), std::string::npos) << description;
    EXPECT_FALSE(damaged->IsOpen());
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(networkFiles(), filesBefore);
    if (GetParam() == Damage::EmptyFile || GetParam() == Damage::ForeignDatabase ||
        GetParam() == Damage::ForeignWithNetworkTables) {
        EXPECT_NE(description.find("is not a network database"), std::string::npos) << description;
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedNetwork,
                         ::testing::Values(Damage::Garbage, Damage::Truncated, Damage::ForeignDatabase,
                                           Damage::EmptyFile, Damage::ForeignWithNetworkTables));

// A network database made before databases were marked opens as before and is marked then; opened
// read-only it stays as it is.
TEST_F(LnsTest, ANetworkDatabaseFromBeforeTheMarkOpensAndIsMarked) {
    auto property = AddProperty("UCPTa", PropertyFormat::Number(0, 100, 0), "7");
    const auto file = network->DatabasePath();
    network->Close();
    const auto query = [&](const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return result;
    };
    query("PRAGMA application_id = 0");
    query("DROP INDEX device_addresses");
    ASSERT_EQ(query("PRAGMA application_id"), "0");

    auto readOnly = ObjectServer::Create();
    readOnly->Open();
    auto viewed = readOnly->Networks()->Item("Net");
    viewed->OpenReadOnly();
    EXPECT_EQ(viewed->Systems()->Item(1)->Subsystems()->Item("Sub")->AppDevices()->Item("Dev")->NeuronId(),
              "04A1B2C3D4E5");
    viewed->Close();
    EXPECT_EQ(query("PRAGMA application_id"), "0");

    Reopen();
    EXPECT_EQ(block->ConfigProperties()->Item("UCPTa")->Value(), "7");
    network->Close();
    EXPECT_NE(query("PRAGMA application_id"), "0");
    EXPECT_EQ(query("SELECT name FROM sqlite_master WHERE name = 'device_addresses'"), "device_addresses");
}

// An installation whose network folder the user cannot write is viewed read-only: the server and the
// network open, values read, writes fail naming the file, and nothing in the folder changes.
TEST_F(LnsTest, AnInstallationWhoseFolderCannotBeWrittenIsViewedReadOnly) {
    auto property = AddProperty("UCPTa", PropertyFormat::Number(0, 100, 0), "7");
    const auto file = network->DatabasePath();
    const auto folder = file.parent_path();
    network->Close();
    server.reset();
    const auto folderFiles = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files[entry.path().filename().string()] = FileBytes(entry.path());
        return files;
    };
    const auto before = folderFiles();
    // No write permission for anyone, which holds even for a user the system lets write.
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    std::string description;
    {
        Reopen();
        EXPECT_TRUE(network->IsReadOnly());
        EXPECT_EQ(block->ConfigProperties()->Item("UCPTa")->Value(), "7");
        EXPECT_EQ(device->NeuronId(), "04A1B2C3D4E5");
        description = DescriptionOf([&] { block->ConfigProperties()->Item("UCPTa")->SetValue("8"); });
        network->Close();
        server.reset();
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_NE(description.find(file.string()), std::string::npos) << description;
    EXPECT_EQ(folderFiles(), before);
}

// The names of the subsystem's devices.
std::vector<std::string> DeviceNames(const Subsystem& sub) {
    std::vector<std::string> names;
    for (const auto& device : sub.AppDevices()->Items()) names.push_back(device->Name());
    return names;
}

// A network this user may only read, which nobody else holds open, is read as its file holds it.
// When its owner then removes and adds devices, the viewer's next look finds the network as the
// owner left it: the new devices with their interfaces, no object of a removed one, and the devices
// that stayed under the same handles. So whether the owner's program changed the file in place or
// replaced it by another.
TEST_F(LnsTest, AReadOnlyViewerSeesTheNetworkAsItsOwnerChangedIt) {
    sub->AppDevices()->Add("Gone", tmpl);
    const auto file = network->DatabasePath();
    const auto folder = file.parent_path();
    network->Close();
    server.reset();
    const auto writable = [&](bool yes) {
        // No write permission for anyone holds even for a user the system lets write.
        std::filesystem::permissions(
            folder,
            std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                std::filesystem::perms::others_write,
            yes ? std::filesystem::perm_options::add : std::filesystem::perm_options::remove);
    };
    // The owner's program removes one device and adds another with a block of its own.
    const auto ownerChanges = [&](const std::string& removed, const std::string& added) {
        writable(true);
        auto owner = ObjectServer::Create();
        owner->Open();
        auto ownerNetwork = owner->Networks()->Item("Net");
        ownerNetwork->Open();
        auto ownerSystem = ownerNetwork->Systems()->Item(1);
        auto devices = ownerSystem->Subsystems()->Item("Sub")->AppDevices();
        devices->Remove(removed);
        auto device = devices->Add(added, ownerSystem->TemplateLibrary()->DeviceTemplates()->Item("TPL"));
        device->Interface()->LonMarkObjects()->Add("SWI_" + added, 23200);
        ownerNetwork->Close();
        owner->Close();
    };

    writable(false);
    auto viewer = ObjectServer::Create();
    viewer->Open();
    auto viewed = viewer->Networks()->Item("Net");
    viewed->OpenReadOnly();
    auto viewedSub = viewed->Systems()->Item(1)->Subsystems()->Item("Sub");
    ASSERT_EQ(DeviceNames(*viewedSub), (std::vector<std::string>{"Dev", "Gone"}));
    ASSERT_FALSE(std::filesystem::exists(file.string() + "-shm")) << "read as the file holds it";
    auto dev = viewedSub->AppDevices()->Item("Dev");
    auto gone = viewedSub->AppDevices()->Item("Gone");
    ASSERT_EQ(gone->Interface()->LonMarkObjects()->Count(), 0);

    // Changed in place.
    ownerChanges("Gone", "New");
    writable(false);
    {
        ChangeCheckScope look(*viewer);
        EXPECT_EQ(DeviceNames(*viewedSub), (std::vector<std::string>{"Dev", "New"}));
        EXPECT_EQ(LowWordOf([&] { (void)gone->NeuronId(); }), err::kObjectRemoved);
        EXPECT_EQ(viewedSub->AppDevices()->Item("New")->Interface()->LonMarkObjects()->Item(1)->Name(),
                  "SWI_New");
        EXPECT_EQ(dev->NeuronId(), "04A1B2C3D4E5");
    }

    // Replaced by a new file, as an atomic rename leaves it.
    auto newer = viewedSub->AppDevices()->Item("New");
    ownerChanges("New", "Newer");
    std::filesystem::copy_file(file, file.string() + ".copy");
    std::filesystem::rename(file.string() + ".copy", file);
    writable(false);
    int raised = 0;
    viewer->SetNotificationHandler([&raised] { ++raised; });
    viewer->PollNotifications();
    EXPECT_EQ(raised, 1) << "the owner's change is noticed";
    {
        ChangeCheckScope look(*viewer);
        EXPECT_EQ(DeviceNames(*viewedSub), (std::vector<std::string>{"Dev", "Newer"}));
        EXPECT_EQ(LowWordOf([&] { (void)newer->NeuronId(); }), err::kObjectRemoved);
        EXPECT_EQ(viewedSub->AppDevices()->Item("Newer")->Interface()->LonMarkObjects()->Item(1)->Name(),
                  "SWI_Newer");
        EXPECT_EQ(dev->NeuronId(), "04A1B2C3D4E5");
    }
    EXPECT_TRUE(viewed->IsReadOnly());
    viewed->Close();
    writable(true);
}

// A full disk is named as such, with the file, whether a write finds no room or the database's
// shared-memory file cannot grow.
TEST_F(LnsTest, AFullDiskIsNamedAsSuch) {
    AddProperty("UCPTa", PropertyFormat::Number(0, 100, 0), "7");
    const auto file = network->DatabasePath();
    auto property = block->ConfigProperties()->Item("UCPTa");
    std::string writing, opening;
    {
        FullDiskVfs disk;
        Reopen();  // on the full-disk file system, while it still has room
        property = block->ConfigProperties()->Item("UCPTa");
        disk.SetFull(true);
        writing = DescriptionOf([&] { property->SetValue("8"); });
        network->Close();
        server.reset();
        opening = DescriptionOf([&] { Reopen(); });
        disk.SetFull(false);
        if (network) network->Close();
        server.reset();
    }
    EXPECT_NE(writing.find(file.string()), std::string::npos) << writing;
    EXPECT_NE(writing.find("the disk is full"), std::string::npos) << writing;
    EXPECT_NE(opening.find("the disk is full"), std::string::npos) << opening;
    Reopen();
    EXPECT_EQ(block->ConfigProperties()->Item("UCPTa")->Value(), "7");
}

TEST_F(LnsTest, AReadOnlyNetworkIsReadAndEveryWriteFailsNamingTheFile) {
    auto property = AddProperty("UCPTa", PropertyFormat::Number(0, 100, 0), "7");
    const auto file = network->DatabasePath();
    network->Close();
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const auto before = FileBytes(file);
    Reopen();
    EXPECT_TRUE(network->IsReadOnly());
    property = block->ConfigProperties()->Item("UCPTa");
    EXPECT_EQ(property->Value(), "7");
    EXPECT_EQ(device->NeuronId(), "04A1B2C3D4E5");
    for (const auto& write : std::vector<std::function<void()>>{
             [&] { property->SetValue("8"); },
             [&] { property->DataPoint(0)->SetValue("8"); },
             [&] { device->SetState(device_state::kSoftOffline); },
             [&] { sub->AppDevices()->Add("More"); },
             [&] { system->Transaction([&] { property->SetValue("8"); }); },
         }) {
        const auto description = DescriptionOf(write);
        EXPECT_NE(description.find(file.string()), std::string::npos) << description;
    }
    std::string read;
    system->Transaction([&] { read = property->Value(); });
    EXPECT_EQ(read, "7") << "a transaction that only reads works";
    EXPECT_EQ(property->Value(), "7");
    EXPECT_EQ(device->State(), device_state::kConfiguredOnline);
    // What a client sets for its own session stays in memory.
    system->SetMessageTimeout(200);
    EXPECT_EQ(system->MessageTimeout(), 200);
    network->Close();
    EXPECT_EQ(FileBytes(file), before);
    std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

TEST_F(LnsTest, AFileMovedOrRemovedUnderAWriterIsNoticedBeforeTheNextWrite) {
    auto property = AddProperty("UCPTa", PropertyFormat::Number(0, 100, 0), "1");
    const auto file = network->DatabasePath();
    std::filesystem::rename(file, file.string() + ".moved");
    const auto description = DescriptionOf([&] { property->SetValue("2"); });
    EXPECT_NE(description.find(file.string()), std::string::npos) << description;
    EXPECT_NE(description.find("moved or removed"), std::string::npos) << description;
    std::filesystem::rename(file.string() + ".moved", file);
}

// The temporary files of the "last checked" stamp beside a network's database.
std::vector<std::string> StampTemporaries(const std::filesystem::path& file) {
    std::vector<std::string> names;
    const std::string prefix = "." + detail::StampFile(file).filename().string() + ".";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".tmp")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A writer of the stamp killed part way leaves its temporary file; the next stamp written removes
// such files, but not while another writer holds the stamp's lock, and not a file of another name.
TEST_F(LnsTest, TheStampsWriteRemovesTheTemporariesKilledWritersLeft) {
    const auto file = network->DatabasePath();
    const std::string prefix = "." + detail::StampFile(file).filename().string() + ".";
    for (const char* n : {"4242", "17"}) std::ofstream(file.parent_path() / (prefix + n + ".tmp")) << "half";
    std::ofstream(file.parent_path() / (prefix + "notmine.tmp")) << "other";
    AddProperty("UCPTa", PropertyFormat::Number(0, 100, 0), "7");
    Reopen();  // the file changed since its stamp: it is checked and stamped again
    EXPECT_EQ(StampTemporaries(file), std::vector<std::string>{prefix + "notmine.tmp"});
    EXPECT_TRUE(std::filesystem::exists(detail::StampFile(file)));

    const auto live = file.parent_path() / (prefix + "99.tmp");
    std::thread closing;
    {
        env::IoStatus status;
        const env::Fd lock = env::FileEnv::Default()->Lock(detail::StampLockFile(file), status);
        ASSERT_TRUE(lock) << status.Text();
        std::ofstream(live) << "being written";
        closing = std::thread([this] { network->Close(); });  // stamps the file as it closes
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(std::filesystem::exists(live)) << "another writer's file, while it holds the lock";
        std::filesystem::remove(live);  // as that writer's rename takes it
    }
    closing.join();
    EXPECT_EQ(StampTemporaries(file), std::vector<std::string>{prefix + "notmine.tmp"});
}

TEST_F(LnsTest, ClosingANetworkLeavesItsLogEmpty) {
    auto property = AddProperty("UCPTa", PropertyFormat::Number(0, 100, 0), "1");
    for (int i = 0; i < 20; ++i) property->SetValue(std::to_string(i));
    const std::filesystem::path wal = network->DatabasePath().string() + "-wal";
    // Another program keeps the network open, so the log is not simply removed.
    OtherProgram other;
    ASSERT_TRUE(std::filesystem::exists(wal));
    network->Close();
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    EXPECT_EQ(other.block->ConfigProperties()->Item("UCPTa")->Value(), "19");
}

}  // namespace
}  // namespace tavex::lns::test
