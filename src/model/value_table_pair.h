#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tavex::model {

// Two tables of one shape: `current`, which the editors change, and `device`, the value as last read
// from or written to the device. Indexed by module slot (0 to 4), block index in its list and, where
// the pair has one, an item. Every index is checked: an index from outside never reaches past a table.
template <class T, int Blocks = 9, int Items = 1>
class ValueTablePair {
  public:
    static constexpr int kSlots = 5;
    static constexpr int kBlocks = Blocks;
    static constexpr int kItems = Items;

    T& Current(int slot, int block, int item = 0) { return current_[Index(slot, block, item)]; }
    const T& Current(int slot, int block, int item = 0) const { return current_[Index(slot, block, item)]; }
    T& Device(int slot, int block, int item = 0) { return device_[Index(slot, block, item)]; }
    const T& Device(int slot, int block, int item = 0) const { return device_[Index(slot, block, item)]; }

    // What the load and the save do: the converted device value on both sides.
    void SetBoth(int slot, int block, int item, const T& value) {
        const std::size_t i = Index(slot, block, item);
        device_[i] = value;
        current_[i] = value;
    }
    void SetBoth(int slot, int block, const T& value) { SetBoth(slot, block, 0, value); }

    bool Differs(int slot, int block, int item = 0) const {
        const std::size_t i = Index(slot, block, item);
        return !(current_[i] == device_[i]);
    }

    // Copies the current side to the device side for one block (after it was written).
    void CommitBlock(int slot, int block) {
        for (int item = 0; item < Items; ++item) {
            const std::size_t i = Index(slot, block, item);
            device_[i] = current_[i];
        }
    }

    void Clear() {
        current_.fill(T{});
        device_.fill(T{});
    }

    static bool InRange(int slot, int block, int item = 0) {
        return slot >= 0 && slot < kSlots && block >= 0 && block < Blocks && item >= 0 && item < Items;
    }

  private:
    static std::size_t Index(int slot, int block, int item) {
        if (!InRange(slot, block, item))
            throw std::out_of_range("value table index (" + std::to_string(slot) + ", " +
                                    std::to_string(block) + ", " + std::to_string(item) + ")");
        return (static_cast<std::size_t>(slot) * Blocks + block) * Items + item;
    }

    std::array<T, kSlots * Blocks * Items> current_{};
    std::array<T, kSlots * Blocks * Items> device_{};
};

}  // namespace tavex::model
