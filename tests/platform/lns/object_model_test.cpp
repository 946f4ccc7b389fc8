/*
 * Checks the object tree from the server down to single variables: how children are found, what
 * survives reopening, and which error a refused or outdated call gives. Tests of stored values
 * write through the fixture's objects, call Reopen() or create a new server, and fetch the objects
 * again, because pointers from before belong to the closed network. Tests of refusals compare the
 * error and often read the old value back to show that nothing changed. Whether two lookups found
 * the same object is asked with SameObject(), not by comparing pointers.
 */
#include "lns_fixture.h"

namespace tavex::lns::test {
namespace {

TEST_F(LnsTest, CollectionsCountFromOneAndFindNamesWithoutRegardToCase) {
    sub->AppDevices()->Add("Dev2", tmpl);
    auto devices = sub->AppDevices();
    EXPECT_EQ(devices->Count(), 2);
    EXPECT_TRUE(devices->Item(1)->SameObject(*device));
    EXPECT_EQ(devices->Item(2)->Name(), "Dev2");
    EXPECT_TRUE(devices->Item("dEV2")->SameObject(*devices->Item(2)));
    // With two devices the valid positions are 1 and 2; these lie just outside on either side, and
    // a negative one.
    for (int position : {0, 3, -1})
        EXPECT_EQ(LowWordOf([&] { devices->Item(position); }), err::kItemNotFound) << position;
    EXPECT_EQ(LowWordOf([&] { devices->Item("Nope"); }), err::kItemNotFound);
}

TEST_F(LnsTest, ParentChainLeadsFromDeviceCollectionToSystem) {
    // A device's parent is its collection, not the subsystem, so each level of the tree takes two
    // steps up.
    auto collection = std::dynamic_pointer_cast<CollectionBase>(device->Parent());
    ASSERT_TRUE(collection);
    auto subsystem = std::dynamic_pointer_cast<Subsystem>(collection->Parent());
    ASSERT_TRUE(subsystem);
    EXPECT_EQ(subsystem->Name(), "Sub");
    // The first step gives the collection of subsystems, the second the system that owns it.
    auto reached = subsystem->Parent()->Parent();
    auto asSystem = std::dynamic_pointer_cast<System>(reached);
    ASSERT_TRUE(asSystem);
    EXPECT_TRUE(asSystem->SameObject(*system));
    EXPECT_EQ(collection->ClassId(), object_class::kAppDevices);
    EXPECT_EQ(device->ClassId(), object_class::kAppDevice);
}

TEST_F(LnsTest, RemovedObjectsFailOnUse) {
    auto extension = device->Extensions()->Add("K");
    device->Extensions()->Remove("k");
    EXPECT_EQ(device->Extensions()->Count(), 0);
    // The pointer still keeps the C++ object alive, but what it stood for is gone, so a call
    // throws instead of returning the old key.
    EXPECT_EQ(LowWordOf([&] { extension->Key(); }), err::kObjectRemoved);
}

TEST_F(LnsTest, DeviceTakesTheProgramIdOfItsTemplateAndTemplateKnowsItsDevices) {
    // The ID was given only to the template "TPL" in the fixture and never set on the device.
    EXPECT_EQ(device->ProgramId(), "9FFB722220860400");
    auto templates = system->TemplateLibrary()->DeviceTemplates();
    EXPECT_TRUE(templates->ItemByProgramId("9ffb722220860400")->SameObject(*tmpl));
    // Differs from the template's ID in the last digit only, so the lookup must compare the whole
    // ID.
    EXPECT_EQ(LowWordOf([&] { templates->ItemByProgramId("9FFB722220860401"); }), err::kItemNotFound);
    EXPECT_EQ(tmpl->AppDevices()->Count(), 1);
    auto unused = templates->Add("Other", "9FFB722220860401");
    EXPECT_EQ(unused->AppDevices()->Count(), 0);
    templates->Remove("OTHER");
    EXPECT_FALSE(templates->ContainsProgramId("9FFB722220860401"));
}

TEST_F(LnsTest, StateWriteOfUnreachableDeviceFailsWith1026AndKeepsTheState) {
    // Written while the device can still be reached, so there is a known state for the failed
    // write to leave alone.
    device->SetState(device_state::kSoftOffline);
    device->SetReachable(false);
    EXPECT_EQ(LowWordOf([&] { device->SetState(device_state::kConfiguredOnline); }),
              err::kDeviceNotReachable);
    EXPECT_EQ(device->State(), device_state::kSoftOffline);
    // The device is still unreachable, yet the error is kBadArgument: the value is checked before
    // the device is tried.
    EXPECT_EQ(LowWordOf([&] { device->SetState(5); }), err::kBadArgument);
}

TEST_F(LnsTest, TypeChangeOfBoundVariableIsRefusedWith1257) {
    // This property spells out the variable's type as text, so writing it is a third way to change
    // the type, next to the number and the type name.
    auto typeProperty =
        nv->ConfigProperties()->Add("SCPTnvType", PropertyFormat::NvType(),
                                    "PID 0:0:0:0:0:0:0:0, Scope 0, Index 95, NVT_CAT_STRUCT, 2 bytes, "
                                    "A=1, B=0, C=0");
    const std::string setting =
        "PID 0:0:0:0:0:0:0:0, Scope 0, Index 117, NVT_CAT_STRUCT, 4 bytes, A=1, B=0, C=0";
    // One hub is enough to make the variable bound.
    nv->NVHubs()->Add("hub1");
    ASSERT_TRUE(nv->IsBound());
    EXPECT_EQ(LowWordOf([&] { nv->SetSnvtId(117); }), err::kTypeChangeRefused);
    EXPECT_EQ(LowWordOf([&] { nv->TypeSpec()->SetTypeName("SNVT_setting"); }), err::kTypeChangeRefused);
    EXPECT_EQ(LowWordOf([&] { typeProperty->DataPoint(0)->SetValue(setting); }), err::kTypeChangeRefused);
    EXPECT_EQ(nv->SnvtId(), 95);
    // The refused write must not have reached the property's text either, or it would disagree
    // with the variable's type.
    EXPECT_NE(typeProperty->Value().find("Index 95"), std::string::npos);
    // Setting the type it has already is no change.
    EXPECT_EQ(LowWordOf([&] { nv->SetSnvtId(95); }), 0);

    // Without the hub the variable is no longer bound, and the three changes refused above go
    // through.
    nv->NVHubs()->Remove("hub1");
    nv->SetSnvtId(117);
    nv->TypeSpec()->SetTypeName("SNVT_setting");
    typeProperty->SetValue(setting);
    EXPECT_EQ(nv->SnvtId(), 117);
    EXPECT_EQ(nv->TypeSpec()->TypeName(), "SNVT_setting");
}

TEST_F(LnsTest, VariableIsListedWithItsObjectAndIndexedInTheInterface) {
    auto second = block->NetworkVariables()->Add("nviValue", 81, "SNVT_lev_percent");
    EXPECT_EQ(block->NetworkVariables()->Count(), 2);
    // Adding the variable to the object has put it into the device's interface list as well.
    EXPECT_EQ(device->Interface()->NetworkVariables()->Count(), 2);
    EXPECT_EQ(nv->Index(), 0);
    EXPECT_EQ(second->Index(), 1);
    // Index() counts from 0 and collections from 1, so the variable with index 1 is item 2.
    EXPECT_TRUE(device->Interface()->NetworkVariables()->Item(second->Index() + 1)->SameObject(*second));
}

TEST_F(LnsTest, ExtensionValueNeverWrittenFailsWith8004426E) {
    auto item = system->Extensions()->Add("HALVORN_KRB_TAVEX");
    EXPECT_EQ(NumberOf([&] { item->Value(1); }), err::kExtensionValueNotSet);
    // Unlike Value(), this does not throw for an item never written but gives 0.
    EXPECT_EQ(item->ValueNumber(), 0);
    item->SetValue(1, "3");
    EXPECT_EQ(item->Value(1), "3");
    // Each value is tracked by its number: writing value 1 does not make value 2 readable.
    EXPECT_EQ(NumberOf([&] { item->Value(2); }), err::kExtensionValueNotSet);
    EXPECT_NE(item->ValueNumber(), 0);
    EXPECT_EQ(LowWordOf([&] { system->Extensions()->Add("halvorn_krb_tavex"); }), err::kDuplicateName);
    // With this off, an unwritten value reads as empty text instead of failing.
    server->SetUnwrittenExtensionValuesFail(false);
    EXPECT_EQ(item->Value(3), "");
}

TEST_F(LnsTest, ComponentAppsKeepTheirFieldsAndRemoveByPosition) {
    auto apps = tmpl->ComponentApps();
    auto app = apps->Add("Configure", "KRB_TAVEX.LNSPlugInAPI", 7);
    app->SetCommand(13);
    app->SetDescription("PlugIn");
    app->SetDefault(true);
    app->SetVersion("1.1.13");
    app->SetManufacturerId("1047410");
    // The same name and class as the first entry. Component apps may share a name, which
    // extensions may not, so the test tells them apart by position.
    apps->Add("Configure", "Other.PlugIn", 7);
    Reopen();
    apps = system->TemplateLibrary()->DeviceTemplates()->Item("TPL")->ComponentApps();
    ASSERT_EQ(apps->Count(), 2);
    app = apps->Item(1);
    EXPECT_EQ(app->ProgId(), "KRB_TAVEX.LNSPlugInAPI");
    EXPECT_EQ(app->ObjectClass(), 7);
    EXPECT_EQ(app->Command(), 13);
    EXPECT_TRUE(app->Default());
    EXPECT_EQ(app->Version(), "1.1.13");
    apps->Remove(1);
    // Removing the first entry moves the second one up to position 1.
    EXPECT_EQ(apps->Item(1)->ProgId(), "Other.PlugIn");
}

TEST_F(LnsTest, ServerComponentAppsOutliveTheServerObject) {
    server->ComponentApps()->Add("Register", "KRB_TAVEX.LNSPlugInAPI", 3);
    server = ObjectServer::Create();
    // These entries belong to the server and not to a network, but they too can be reached only
    // after Open().
    EXPECT_EQ(LowWordOf([&] { server->ComponentApps(); }), err::kNotOpen);
    server->Open();
    EXPECT_EQ(server->ComponentApps()->Item("register")->ObjectClass(), 3);
}

TEST_F(LnsTest, ClosedNetworkKeepsItsNameButNotItsObjects) {
    network->Close();
    EXPECT_EQ(network->Name(), "Net");
    EXPECT_FALSE(network->IsOpen());
    // Objects fetched before the closing fail as removed, while the network object itself lives on
    // and can be opened again.
    EXPECT_EQ(LowWordOf([&] { device->Name(); }), err::kObjectRemoved);
    EXPECT_EQ(LowWordOf([&] { network->Systems(); }), err::kNotOpen);
    network->Open();
    EXPECT_EQ(network->Systems()->Item(1)->Subsystems()->Item("Sub")->AppDevices()->Count(), 1);
}

TEST_F(LnsTest, NetworkNamesCannotLeaveTheFolder) {
    // Names that would climb out of the folder, add a level to it or look like a path or a
    // database file. They must be accepted as names, but their files must stay directly in the lns
    // folder.
    for (const std::string name : {"../escape", "a/b", "..", "C:\\x", "net.db"}) {
        const auto file = NetworkFileName(name);
        EXPECT_EQ(file.find('/'), std::string::npos) << name;
        EXPECT_EQ(file.find(".."), std::string::npos) << name;
        auto created = server->CreateNetwork(name);
        EXPECT_EQ(created->DatabasePath().parent_path(), home.Root() / "lns") << name;
        created->Close();
    }
    // After reopening, the names come from disk, which shows that the full name is kept although
    // the file cannot bear it.
    server->Close();
    server->Open();
    EXPECT_EQ(server->Networks()->Item("../escape")->Name(), "../escape");
    // Differs from the fixture's "Net" only in case, which counts as the same name.
    EXPECT_EQ(LowWordOf([&] { server->CreateNetwork("net"); }), err::kDuplicateName);
    EXPECT_EQ(LowWordOf([&] { server->CreateNetwork(""); }), err::kBadArgument);
    EXPECT_EQ(LowWordOf([&] { server->CreateNetwork(std::string(100, '/')); }), err::kBadArgument);
}

TEST_F(LnsTest, ServerVersionAndRemoteDefaultComeFromTheDatabase) {
    EXPECT_EQ(server->Version(), "3.20");
    EXPECT_FALSE(server->Remote());
    server->SetVersion("4.00");
    server->StoreRemoteDefault(true);
    // The new server is not opened here: both settings can be read before Open(), unlike the
    // component apps.
    server = ObjectServer::Create();
    EXPECT_EQ(server->Version(), "4.00");
    EXPECT_TRUE(server->Remote());
}

TEST_F(LnsTest, SystemSettingsAndInterfacePersist) {
    // The interface is added to the server, and the system only refers to it; the reference must
    // lead to the same entry after reopening.
    auto ni = server->NetworkInterfaces()->Add("LON1");
    system->SetNetworkInterface(ni);
    system->SetMgmtMode(1);
    system->SetMessageTimeout(200);
    Reopen();
    // An assertion that ends the test, because the next line would otherwise call through a null
    // pointer.
    ASSERT_TRUE(system->NetworkInterface());
    EXPECT_EQ(system->NetworkInterface()->Name(), "LON1");
    EXPECT_EQ(system->MgmtMode(), 1);
    EXPECT_EQ(system->MessageTimeout(), 200);
    EXPECT_EQ(system->State(), 4);
    // A null pointer is allowed and takes the reference away.
    system->SetNetworkInterface(nullptr);
    EXPECT_EQ(system->NetworkInterface(), nullptr);
}

}  // namespace
}  // namespace tavex::lns::test
