#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/device_model.h"
#include "save/property_writers.h"

namespace tavex::save {

// One value the save could not bring into LNS; its entry stays changed.
struct FailedWrite {
    std::string Object;    // the LonMark object (block) or device object the property belongs to
    std::string Property;  // the property's name, with " [n]" for element n
    std::string Value;     // the text (or raw bytes) that was to be written
    std::uint32_t ErrorNumber = 0;
    std::string ErrorDescription;
};

// Collects the failures of one save, to be reported once at its end.
class FailedWrites {
  public:
    // Notes a write that did not succeed (Refused or Failed); successful results are ignored.
    void Note(const WriteResult& result, const model::CpEntry& entry, int index, std::string_view object,
              bool raw = false);
    void Add(FailedWrite failure) { list_.push_back(std::move(failure)); }

    const std::vector<FailedWrite>& List() const { return list_; }
    bool Empty() const { return list_.empty(); }

    // The one message of the save's end: title and text naming every value that was not written.
    std::string Title(std::string_view deviceName) const;
    std::string Text() const;

  private:
    std::vector<FailedWrite> list_;
};

}  // namespace tavex::save
