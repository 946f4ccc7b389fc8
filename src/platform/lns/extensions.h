#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/lns/lns_object.h"

namespace tavex::lns {

// One extension record: a key and three values. A value that was never written reads as an
// LnsError with err::kExtensionValueNotSet (unless the server is told otherwise).
class ExtensionItem : public LnsObject {
  public:
    using LnsObject::LnsObject;
    std::string Key() const;
    // which: 1, 2 or 3.
    std::string Value(int which) const;
    void SetValue(int which, const std::string& text);
    bool HasValue(int which) const;
    // The item's own number property ("Value" when called by name): 0 until a value is written,
    // -1 afterwards, unless set explicitly.
    std::int32_t ValueNumber() const;
    void SetValueNumber(std::int32_t value);
};

class Extensions : public Collection<ExtensionItem> {
  public:
    using Collection::Collection;
    // The key must be new (letter case ignored).
    std::shared_ptr<ExtensionItem> Add(const std::string& key);
    void Remove(std::string_view key);
    void Remove(int position);
};

}  // namespace tavex::lns
