#pragma once
#include <array>
#include <string>

#include "model/message_texts.h"

namespace tavex::service {

// The 4 x 4 grid of the module exchange dialog without its widgets. Box i lies in column i / 4 (the
// physical position) and row i % 4 (the configured slot); a checked box means: the slot is served
// by the module at that position. The click rules keep at most one check per row and column, every
// checked box enabled, and an unchecked box enabled only while its row and its column are free.
class ModuleExchangeGrid {
  public:
    static constexpr int kBoxes = 16;
    // The caption of a position or row label whose reading has not four characters.
    static constexpr const char* kPlaceholder = "tavex QZ-x/y mn";

    // Loads the dialog's state: configured types (ModuleDigits), plugged types and the device's order;
    // `texts` give the captions.
    // An order of four characters that is the delivery form or a permutation of 0 to 3 is shown as a
    // mapping; any other order gives the empty grid with every box enabled.
    void Load(const model::MessageTexts& texts, const std::string& moduleDigits,
              const std::string& pluggedModules, const std::string& moduleOrder);

    // Shows an order: all boxes unchecked and disabled, then the mapping checked and enabled.
    void ShowMapping(const std::string& order);

    // A user's click on box i; nothing while the box is disabled. Returns whether the click counted
    // (a click that would put a second check in a column is undone).
    bool Click(int box);
    // Empties the grid: every box unchecked and enabled, OK disabled.
    void ClearAll();

    bool Checked(int box) const { return checked_.at(box); }
    bool Enabled(int box) const { return enabled_.at(box); }
    bool OkEnabled() const { return okEnabled_; }
    // The order text the grid gives, one digit per row that holds a check.
    std::string BuildModuleOrder() const;
    bool IsMappingComplete() const;
    // 1 + the row of the column's checked box (the last one), or 0.
    int CheckedRowInColumn(int column) const;

    // The order chosen so far; the device's order until the grid gives four digits.
    const std::string& NewModuleOrder() const { return newOrder_; }
    // The order text of the grid and whether it differs from the device's order.
    const std::string& ChangeString() const { return changeString_; }
    bool ChangeStringMarked() const { return changeMarked_; }

    // Captions of the position labels (plugged) and of the row labels (configured).
    const std::string& PluggedCaption(int position) const { return plugged_.at(position); }
    const std::string& ConfiguredCaption(int slot) const { return configured_.at(slot); }
    // Whether a position label is drawn normal (true) or yellow: a slot is assigned to it and its
    // module's caption equals the configured caption of that slot.
    bool PositionMatches(int position) const;

  private:
    int CountCheckedInRow(int row) const;
    int CountCheckedInColumn(int column) const;
    void EnableRowInFreeColumns(int row);
    void LockRowToChecked(int row);
    void EnableColumnInFreeRows(int column);

    std::array<bool, kBoxes> checked_{};
    std::array<bool, kBoxes> enabled_{};
    bool okEnabled_ = false;
    std::string moduleOrder_;
    std::string newOrder_;
    std::string changeString_ = "FFFF";
    bool changeMarked_ = false;
    std::array<std::string, 4> plugged_{kPlaceholder, kPlaceholder, kPlaceholder, kPlaceholder};
    std::array<std::string, 4> configured_{kPlaceholder, kPlaceholder, kPlaceholder, kPlaceholder};
};

// The caption of a module type in the exchange dialog: "QZ-BI8" and so on; 0 "unused" (configured)
// or "(not connected)" (plugged); 1 and 11 to 15 "(unknown)".
std::string ExchangeModuleCaption(const model::MessageTexts& texts, int code, bool plugged);

}  // namespace tavex::service
