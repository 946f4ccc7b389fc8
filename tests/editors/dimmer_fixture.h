#pragma once
// The dimmer panel on a generated device "59A6": LMD in slot 0, DIU in 1, LDA in 2, HEA in 3.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cstring>
#include <vector>

#include "editors/lmd/dimmer_panel.h"
#include "model_snapshot.h"
#include "panel_fixture.h"
#include "platform/ui/scripted_ui_services.h"
#include "save/save_device_model.h"
#include "support/program_states.h"
#include "values/dim_setting.h"
#include "widgets/up_down_control.h"

namespace tavex::editors::test {

using lmd::DimmerPanel;
using lmd::EntriesOf;
using widgets::IsMarkedChanged;
using widgets::IsMarkedInvalid;

// Where each kind sits on the generated device "59A6": LMD in slot 0, DIU in 1, LDA in 2, HEA in 3.
struct KindPlace {
    BlockListKind kind;
    const char* name;
    int slot;
};
constexpr KindPlace kLmd{BlockListKind::LMD, "LMD", 0};
constexpr KindPlace kDiu{BlockListKind::DIU, "DIU", 1};
constexpr KindPlace kLda{BlockListKind::LDA, "LDA", 2};
constexpr KindPlace kHea{BlockListKind::HEA, "HEA", 3};
constexpr KindPlace kAllKinds[] = {kLmd, kDiu, kLda, kHea};

inline model::CpEntry& Entry(const KindPlace& p, int block, int k) {
    return tavex::test::Model().Modules().at(p.slot).List(p.kind).at(block).Entries.at(k);
}

// Sets a device text in LNS; the next Reload reads it.
inline void SetDeviceText(const KindPlace& p, int block, int k, const std::string& text) {
    model::CpEntry& entry = Entry(p, block, k);
    ASSERT_TRUE(entry.Property) << p.name << " entry " << k;
    const int scene1 = EntriesOf(p.kind).scene1;
    if (k >= scene1 && k < scene1 + 5)
        entry.Property->SetElementValue(k - scene1, text);
    else
        entry.Property->SetValue(text);
}

// Puts a text into the model as if the device held it; the stand-in refuses texts of the wrong form.
inline void SetModelText(const KindPlace& p, int block, int k, const std::string& text) {
    model::CpEntry& entry = Entry(p, block, k);
    entry.Value = entry.DeviceValue = text;
}

// The device side of the power-up cell of a block.
inline std::int32_t& PowerUpDeviceCode(const KindPlace& p, int block) {
    auto& pairs = tavex::test::Model().Pairs;
    switch (p.kind) {
        case BlockListKind::LMD:
            return pairs.LmdPwrUpState.Device(p.slot, block, 0);
        case BlockListKind::HEA:
            return pairs.HeaPwrUpState.Device(p.slot, block, 0);
        case BlockListKind::DIU:
            return pairs.DiuPwrUpState.Device(p.slot, block, 0);
        default:
            return pairs.LdaPwrUpState.Device(p.slot, block, 0);
    }
}

class DimmerPanelTest : public PanelTest {
  protected:
    std::string ProgramId() const override { return "9FFB7259A6860400"; }

    void SetUp() override {
        PanelTest::SetUp();
        auto& texts = tavex::test::Language().UiText;
        const std::pair<int, const char*> more[] = {{9044, "Value"},
                                                    {9054, "Value"},
                                                    {9062, "standard input"},
                                                    {9063, "logic input"},
                                                    {9070, "Priotity for"},
                                                    {9071, "Percent value from"},
                                                    {9026, "Maximum value"},
                                                    {9027, "Minimal value"},
                                                    {3301, "Upper voltage limit"},
                                                    {3302, "Lower voltage limit"},
                                                    {5349, " modified to "}};
        for (const auto& [number, text] : more) texts[number] = text;
        ui = std::make_shared<ui::ScriptedUiServices>();
        ui::SetUi(ui);
        panel = DimmerPanel::Of(window.get());
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        ui::SetUi(nullptr);
        PanelTest::TearDown();
    }

    // A user's pick in a list: the entry becomes current and the combo reports its activation, as a
    // click in the open list or a key on the closed combo does.
    static void Pick(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    void Show(const KindPlace& p, int block) {
        Click(QStringLiteral("%1_%2_%3").arg(p.name).arg(p.slot).arg(block));
    }

    std::shared_ptr<ui::ScriptedUiServices> ui;
    DimmerPanel* panel = nullptr;
};

}  // namespace tavex::editors::test
