#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/lns/lns_object.h"

namespace tavex::lns {

// A command that a plug-in offers for objects of one class.
class ComponentApp : public LnsObject {
  public:
    using LnsObject::LnsObject;
    void SetName(const std::string& name);
    std::string ProgId() const;
    std::int16_t ObjectClass() const;
    std::int32_t Command() const;
    void SetCommand(std::int32_t command);
    std::string Description() const;
    void SetDescription(const std::string& text);
    bool Default() const;
    void SetDefault(bool value);
    std::string Version() const;
    void SetVersion(const std::string& text);
    std::string ManufacturerId() const;
    void SetManufacturerId(const std::string& text);
};

// Several applications may bear one name; Item(name) gives the first.
class ComponentApps : public Collection<ComponentApp> {
  public:
    using Collection::Collection;
    std::shared_ptr<ComponentApp> Add(const std::string& name, const std::string& progId,
                                      std::int16_t objectClass);
    void Remove(int position);
    void Remove(std::string_view name);
};

}  // namespace tavex::lns
