/*
 * Shows that panels work on the states their host hands them and not on the process-wide ones. A
 * small host owns its own model, language, network and lock, and two panels are created on its
 * pages. The host's decimal separator is a comma while the process's is a point, so the written
 * text reveals which language was used. Edits must then show up in the host's entries, count and
 * lock while the process's change count stays as it was.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <array>
#include <memory>
#include <string_view>

#include "editors/fields/panel_host.h"
#include "editors/lma/lma_panel.h"
#include "editors/lmd/dimmer_kinds.h"
#include "editors/lmd/dimmer_panel.h"
#include "language/language_state.h"
#include "language/message_texts.h"
#include "model/device_state.h"
#include "model/load_device_model.h"
#include "model/model_state.h"
#include "network/network_state.h"
#include "platform/lns/lns.h"
#include "platform/lns/sim/device_generator.h"
#include "platform/lns/sim/device_layout.h"
#include "support/open_sim_network.h"
#include "support/program_states.h"
#include "support/temp_home.h"
#include "widgets/marking.h"
#include "widgets/up_down_setup.h"

namespace tavex::editors::test {
namespace {

// A host that owns what its panel works on, apart from the process's states.
class OwnStateHost : public PanelHost {
  public:
    // The window is the parent of the pages, tab bar and tree and deletes them, so the raw
    // pointers own nothing.
    OwnStateHost() {
        for (QWidget*& page : pages) page = new QWidget(&window);
        for (QWidget*& page : dimmerPages) page = new QWidget(&window);
        tabs = new QTabBar(&window);
        tree = new QWidget(&window);
    }

    QWidget* HostWindow() override { return &window; }
    // Knows two panels with two tabs each; another name or tab index gives null.
    QWidget* PanelPageOf(std::string_view panel, int tab) const override {
        if (tab < 0 || tab >= 2) return nullptr;
        if (panel == "LMA") return pages[static_cast<std::size_t>(tab)];
        if (panel == "LMD") return dimmerPages[static_cast<std::size_t>(tab)];
        return nullptr;
    }
    QWidget* PanelTabBarOf(std::string_view) const override { return tabs; }
    QWidget* DeviceTree() const override { return tree; }
    model::ModelState& DeviceContext() override { return context; }
    const language::LanguageState& LanguageOf() const override { return language; }
    network::NetworkState& NetworkOf() override { return network; }
    widgets::InvalidLockState& InvalidInputLock() override { return lock; }

    // Members are destroyed in reverse order, so these states, declared before the window, outlive
    // it and the panels that refer to them.
    model::ModelState context;
    language::LanguageState language;
    network::NetworkState network;
    widgets::InvalidLockState lock;
    // Goes first, with the panel on it.
    QWidget window;
    std::array<QWidget*, 2> pages{};
    std::array<QWidget*, 2> dimmerPages{};
    QTabBar* tabs = nullptr;
    QWidget* tree = nullptr;
};

// The process's language writes "." while it lives.
struct ProcessPointSeparator {
    // The member initializer of saved runs before this body, so it holds the old separator. The
    // destructor puts it back even when a failed ASSERT ends the test early.
    ProcessPointSeparator() { tavex::test::Language().DecimalSeparator = "."; }
    ~ProcessPointSeparator() { tavex::test::Language().DecimalSeparator = saved; }
    std::string saved = tavex::test::Language().DecimalSeparator;
};

// Typing key by key as a user does: Ctrl+A selects the box's text, then each key.
void TypeKeys(QLineEdit* box, const QString& keys) {
    // The first key replaces the selected text, and the box changes once per key, so a panel also
    // sees the unfinished texts, such as "3" and "3," on the way to "3,2".
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, keys);
}

// The process's own states hold something else: a panel that reached for them would show it.
TEST(PanelHostTest, APanelEditsWithItsHostsContextLanguageAndLock) {
    tavex::test::TempHome home;
    const auto [server, network, system] = tavex::test::OpenSimNetwork("Net");
    auto device = lns::sim::GenerateDevice(*system, "Floor", "Room", "9FFB723456860400");

    OwnStateHost host;
    // Differs from the process's separator on purpose: with the same one, a panel using the wrong
    // language would go unnoticed.
    host.language.DecimalSeparator = ",";
    const ProcessPointSeparator processSeparator;
    model::ModelState& m = host.context;
    // The same loading that the process's model gets elsewhere, done here on the host's own model,
    // whose modules the panels then edit.
    m.CurrentAppDevice = device;
    m.DeviceTemplatePrefix = lns::sim::TemplatePrefix(device->DeviceTemplate()->Name());
    m.UseDataPoints = true;
    model::SetDeviceVariantFlags(m);
    model::LoadDeviceModel(m, language::LanguageTexts{host.language});
    // Selects the block that ShowNode puts on the page; the entry read below comes from the same
    // module 0, block 1.
    m.CurrentModule = 0;
    m.CurrentBlock = 1;

    lma::LmaPanel* panel = lma::LmaPanel::Create(host);
    ASSERT_NE(panel, nullptr);
    lmd::DimmerPanel* dimmer = lmd::DimmerPanel::Create(host);
    ASSERT_NE(dimmer, nullptr);
    widgets::InitUpDownControls(&host.window);
    panel->ShowNode(host, QStringLiteral("LMA"));
    ASSERT_EQ(panel->Shown().context, &m);

    // A baseline rather than an assumed 0, so the later checks hold whatever the process's model
    // has counted before.
    const std::int32_t processCount = tavex::test::Model().ChangeCount;
    model::CpEntry& timeout =
        m.Modules().at(0).List(model::BlockListKind::LMA).at(1).Entries.at(lma::lma_entry::kReceiveTimeout);
    panel->txtLMAtime[3]->setText(QStringLiteral("31"));
    // One decimal is added with the host's comma; the process's language would have given "31.0".
    EXPECT_EQ(timeout.Value, "31,0");
    EXPECT_EQ(m.ChangeCount, 1);
    EXPECT_EQ(tavex::test::Model().ChangeCount, processCount);

    // A minimum typed above its maximum holds the host's lock until it is typed below it again.
    m.CurrentModule = 2;  // the dimmer module of "3456"
    m.CurrentBlock = 0;
    dimmer->ShowNode(host, QStringLiteral("LMD"));
    ASSERT_EQ(dimmer->Shown().context, &m);
    model::CpEntry& lower = m.Modules()
                                .at(2)
                                .List(model::BlockListKind::LMD)
                                .at(0)
                                .Entries.at(lmd::EntriesOf(model::BlockListKind::LMD).lower);
    // Box 30 holds the maximum and box 31 the minimum. 6 over 5 is invalid and sets the lock; 3,2
    // is below 5 and releases it, again read and written with the host's comma.
    TypeKeys(dimmer->txtLMD[30], QStringLiteral("5"));
    TypeKeys(dimmer->txtLMD[31], QStringLiteral("6"));
    EXPECT_EQ(host.lock.InvalidValueLock, 1);
    EXPECT_TRUE(widgets::IsMarkedInvalid(dimmer->txtLMD[31]));
    TypeKeys(dimmer->txtLMD[31], QStringLiteral("3,2"));
    EXPECT_EQ(host.lock.InvalidValueLock, 0);
    EXPECT_FALSE(widgets::IsMarkedInvalid(dimmer->txtLMD[31]));
    EXPECT_EQ(lower.Value, "3,2");
    // Neither panel's edits, the invalid one included, may have reached the process's model.
    EXPECT_EQ(tavex::test::Model().ChangeCount, processCount);
}

}  // namespace
}  // namespace tavex::editors::test
