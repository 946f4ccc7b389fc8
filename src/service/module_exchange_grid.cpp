/*
 * Keeps a slot-to-position mapping consistent click by click and turns it into the order text.
 * Load fills the captions and draws the device's order; Click then toggles one box, works out
 * again which boxes are free and, after a check, rebuilds the order text. Counts, order text and
 * completeness are computed from the check flags at each call, so those flags alone hold the
 * mapping.
 */
#include "service/module_exchange_grid.h"

#include "service/message_fields.h"
#include "service/service_messages.h"
#include "text/hex_digit.h"

namespace tavex::service {

namespace {

int Column(int box) {
    return box / 4;
}
int Row(int box) {
    return box % 4;
}
// The inverse of Column and Row: box 6 lies in column 1, row 2, and 2 + 4 * 1 gives 6 again.
int Box(int row, int column) {
    return row + 4 * column;
}

// Four different digits 0 to 3.
bool IsPermutation(const std::string& order) {
    if (order.size() != 4) return false;
    bool seen[4] = {false, false, false, false};
    for (char c : order) {
        // The range tests come first, so the digit is a valid index by the time seen is read.
        if (c < '0' || c > '3' || seen[c - '0']) return false;
        seen[c - '0'] = true;
    }
    return true;
}

// A missing character or one without a hex value counts as code 0, so a caption can always be
// formed.
int CodeAt(const std::string& codes, std::size_t k) {
    const int value = k < codes.size() ? text::HexDigitValue(codes[k]) : -1;
    return value < 0 ? 0 : value;
}

}  // namespace

std::string ExchangeModuleCaption(const model::MessageTexts& texts, int code, bool plugged) {
    if (code == 0) return texts.Text(plugged ? 3722 : 3720);
    // Cuts the six characters "tavex " that start each model name: "tavex QZ-BI8" becomes
    // "QZ-BI8".
    if (code >= 2 && code <= 10) return DetectedModuleCaption(texts, code, false).substr(6);
    return texts.Text(3721);
}

void ModuleExchangeGrid::Load(const model::MessageTexts& texts, const std::string& moduleDigits,
                              const std::string& pluggedModules, const std::string& moduleOrder) {
    moduleOrder_ = moduleOrder;
    newOrder_ = moduleOrder;
    // A reading of another length leaves the captions as they were, which on a first load means
    // the placeholders.
    if (moduleDigits.size() == 4)
        for (std::size_t k = 0; k < 4; ++k)
            configured_[k] = ExchangeModuleCaption(texts, CodeAt(moduleDigits, k), false);
    if (pluggedModules.size() == 4)
        for (std::size_t k = 0; k < 4; ++k)
            plugged_[k] = ExchangeModuleCaption(texts, CodeAt(pluggedModules, k), true);
    checked_.fill(false);
    enabled_.fill(true);
    if (moduleOrder.size() == 4) {
        changeString_ = moduleOrder;
        changeMarked_ = false;
        ShowMapping(moduleOrder);
    }
    // OK stays off even when a complete mapping was drawn; only a counted click can turn it on.
    okEnabled_ = false;
}

void ModuleExchangeGrid::ShowMapping(const std::string& order) {
    // Only an order that names every position once can be drawn; any other shows the empty grid,
    // every box free, as for an order of another length.
    if (!IsDeliveryOrder(order) && !IsPermutation(order)) {
        checked_.fill(false);
        enabled_.fill(true);
        return;
    }
    checked_.fill(false);
    enabled_.fill(false);
    for (int r = 0; r < 4; ++r) {
        // The digit at index r is the column for row r: "1023" checks boxes 4, 1, 10 and 15.
        const int column = IsDeliveryOrder(order) ? r : order[static_cast<std::size_t>(r)] - '0';
        checked_[Box(r, column)] = true;
        enabled_[Box(r, column)] = true;
    }
}

bool ModuleExchangeGrid::Click(int box) {
    if (box < 0 || box >= kBoxes || !enabled_[box]) return false;
    checked_[box] = !checked_[box];
    const int c = Column(box);
    const int r = Row(box);
    const int n = CountCheckedInColumn(c);
    // The box was its column's only check, so its row and column become free, except where a
    // crossing line still holds a check. From the delivery mapping, unchecking boxes 0 and 5
    // leaves 0, 1, 4 and 5 to choose from.
    if (n == 0) {
        EnableColumnInFreeRows(c);
        EnableRowInFreeColumns(r);
    } else if (n == 1) {
        for (int row = 0; row < 4; ++row) enabled_[Box(row, c)] = row == r;
        // The count above covers the column only; this lock is what keeps a second check out of
        // the row.
        LockRowToChecked(r);
        const std::string order = BuildModuleOrder();
        changeString_ = order;
        changeMarked_ = order != moduleOrder_;
        // A partial order such as "13" shows in the change string but never becomes the new order.
        newOrder_ = order.size() == 4 ? order : moduleOrder_;
    } else {
        checked_[box] = false;
        return false;
    }
    okEnabled_ = IsMappingComplete();
    return true;
}

void ModuleExchangeGrid::ClearAll() {
    checked_.fill(false);
    enabled_.fill(true);
    okEnabled_ = false;
}

// A row without a check adds no digit, so a short text does not tell which rows its digits belong
// to.
std::string ModuleExchangeGrid::BuildModuleOrder() const {
    std::string order;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (checked_[Box(r, c)]) order += static_cast<char>('0' + c);
    return order;
}

bool ModuleExchangeGrid::IsMappingComplete() const {
    // Counting is enough: with at most one check per row and column, four checks fill all of them.
    int n = 0;
    for (bool b : checked_) n += b;
    return n == 4;
}

int ModuleExchangeGrid::CheckedRowInColumn(int column) const {
    int found = 0;
    for (int r = 0; r < 4; ++r)
        if (checked_[Box(r, column)]) found = r + 1;
    return found;
}

bool ModuleExchangeGrid::PositionMatches(int position) const {
    const int k = CheckedRowInColumn(position);
    // The row comes back counted from 1, and 0 must be ruled out before k - 1 is used as an index.
    return k != 0 && plugged_[position] == configured_[k - 1];
}

int ModuleExchangeGrid::CountCheckedInRow(int row) const {
    int n = 0;
    for (int c = 0; c < 4; ++c) n += checked_[Box(row, c)];
    return n;
}

int ModuleExchangeGrid::CountCheckedInColumn(int column) const {
    int n = 0;
    for (int r = 0; r < 4; ++r) n += checked_[Box(r, column)];
    return n;
}

void ModuleExchangeGrid::EnableRowInFreeColumns(int row) {
    for (int c = 0; c < 4; ++c)
        if (!enabled_[Box(row, c)] && CountCheckedInColumn(c) == 0) enabled_[Box(row, c)] = true;
}

void ModuleExchangeGrid::LockRowToChecked(int row) {
    for (int c = 0; c < 4; ++c) enabled_[Box(row, c)] = checked_[Box(row, c)];
}

void ModuleExchangeGrid::EnableColumnInFreeRows(int column) {
    for (int r = 0; r < 4; ++r)
        if (!enabled_[Box(r, column)] && CountCheckedInRow(r) == 0) enabled_[Box(r, column)] = true;
}

}  // namespace tavex::service
