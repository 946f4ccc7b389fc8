/*
 * Opens the push-button panel of the main window on a loaded device and gives tests short ways to
 * reach its blocks, entries and error boxes. Block, Entry, Working and the two device setters go
 * through Kind(), so the derived fixture turns them to radio blocks by overriding that and the
 * program ID. The setters write the device's property while Working reads the entry's own bytes,
 * so a test calls Reload and then shows the block between the two.
 */
#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <vector>

#include "editors/fields/input_error.h"
#include "editors/swi/swi_panel.h"
#include "panel_fixture.h"
#include "support/program_states.h"

namespace tavex::editors::test {

// A binary input module in slot 0, so the SWI blocks are SWI_0_0 to SWI_0_7.
class SwiPanelTest : public PanelTest {
  protected:
    std::string ProgramId() const override { return "9FFB722456860400"; }

    void SetUp() override {
        PanelTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the lines below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        const std::pair<int, const char*> texts[] = {
            {9040, "Down"},     {9041, "Up"},         {9042, "Stop"},     {9043, "Down end angle"},
            {9044, "Value"},    {9045, "Ref. drive"}, {9046, "Invalid"},  {9029, "Switch 1"},
            {9030, "Switch 2"}, {9031, "Dim 2"},      {9032, "Dim 1"},    {9033, "Blind end angle"},
            {9034, "Blind"},    {9035, "Edge"},       {9036, "Set value"}};
        for (const auto& [number, text] : texts) tavex::test::Language().UiText[number] = text;
        panel = swi::SwiPanel::Of(window.get());
        ASSERT_NE(panel, nullptr);
        // Input-error boxes are answered with Ok, and InputErrors finds them again by the same
        // text.
        home.Ui().standingAnswers[kInputErrorText] = ui::Answer::Ok;
    }

    // The input-error boxes shown so far.
    int InputErrors() {
        int n = 0;
        for (const ui::MessageBoxRequest& box : home.Ui().shown) n += box.text == kInputErrorText;
        return n;
    }

    using Bytes = std::vector<std::uint8_t>;

    // The kind whose blocks the fixture's module carries.
    virtual BlockListKind Kind() const { return BlockListKind::SWI; }
    model::BlockRecord& Block(int block) const {
        return tavex::test::Model().Modules().at(0).List(Kind()).at(block);
    }
    model::CpEntry& Entry(int block, int k) const { return Block(block).Entries.at(k); }
    // A missing property is a fatal failure, but ASSERT leaves just this helper and the calling
    // test runs on.
    void SetDeviceBytes(int block, int k, const Bytes& bytes) {
        model::CpEntry& entry = Entry(block, k);
        ASSERT_TRUE(entry.Property) << "entry " << k;
        entry.Property->SetRawValue(bytes);
    }
    void SetDeviceText(int block, int k, const std::string& text) {
        model::CpEntry& entry = Entry(block, k);
        ASSERT_TRUE(entry.Property) << "entry " << k;
        entry.Property->SetValue(text);
    }
    Bytes Working(int block, int k) const { return Entry(block, k).RawValue; }
    void ShowSwi(int block) { Click(QStringLiteral("SWI_0_%1").arg(block)); }
    static std::int16_t Unsaved() { return tavex::test::Model().Modules().at(0).Unsaved; }

    swi::SwiPanel* panel = nullptr;
};

// A radio input module in slot 0: its SRC blocks are shown on the same panel.
class SrcOnSwiPanelTest : public SwiPanelTest {
  protected:
    std::string ProgramId() const override { return "9FFB728456860400"; }
    BlockListKind Kind() const override { return BlockListKind::SRC; }
    void ShowSrc(int block) { Click(QStringLiteral("SRC_0_%1").arg(block)); }
};

}  // namespace tavex::editors::test
