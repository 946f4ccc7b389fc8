#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/lns/component_apps.h"
#include "platform/lns/lns_object.h"
#include "platform/lns/property_format.h"

namespace tavex::lns {

class DataPoint;
class NetworkVariable;
class NetworkVariables;

// A configuration property with a declared format. Array elements are counted from 0 here.
// Writes are checked against the format: a text that does not fit throws LnsError
// (err::kValueRejected) and nothing is stored; an accepted text reads back exactly as written.
class ConfigProperty : public LnsObject {
  public:
    using LnsObject::LnsObject;
    PropertyFormat Format() const;
    // Number of elements (1 for a plain property).
    int ElementCount() const;

    // The whole value; for an array the elements joined by "; "; for raw bytes their text form.
    std::string Value() const;
    void SetValue(const std::string& text);
    std::string ElementValue(int index) const;
    void SetElementValue(int index, const std::string& text);

    // Raw bytes: of a RawBytes property its bytes, of any other the bytes of its value text.
    std::int16_t RawLength() const;
    std::vector<std::uint8_t> RawValue() const;
    // Only for RawBytes properties, and only of the declared length.
    void SetRawValue(const std::vector<std::uint8_t>& bytes);

    // The second count the loader stores: the number of elements.
    std::int16_t SecondCount() const;

    // The data point of one element (0 for the whole value of a plain property); second is unused.
    std::shared_ptr<lns::DataPoint> DataPoint(int elementIndex, int second = 0) const;

    // The network variable this property belongs to, or nullptr for a LonMark object's property.
    std::shared_ptr<NetworkVariable> OwnerVariable() const;
};

// The value of one property element, reached through the data-point path.
class DataPoint {
  public:
    DataPoint(std::shared_ptr<ConfigProperty> property, int element);
    std::string Value() const;
    void SetValue(const std::string& text);
    std::vector<std::uint8_t> RawValue() const;
    void SetRawValue(const std::vector<std::uint8_t>& bytes);
    // Re-reads the value from the database; returns 0. Called before whole-value reads.
    std::int32_t Refresh() const;
    const std::shared_ptr<ConfigProperty>& Property() const { return property_; }
    int Element() const { return element_; }

  private:
    std::shared_ptr<ConfigProperty> property_;
    int element_;
};

class ConfigProperties : public Collection<ConfigProperty> {
  public:
    using Collection::Collection;
    // initialValue: the whole value as text (array: elements joined by "; "; raw: "05 64 00 00").
    // An empty initial value is allowed for every format (an unset property).
    std::shared_ptr<ConfigProperty> Add(const std::string& name, const PropertyFormat& format,
                                        const std::string& initialValue);
    std::shared_ptr<ConfigProperty> AddRaw(const std::string& name, const std::vector<std::uint8_t>& bytes);
};

// The type of a network variable as a name ("SNVT_switch").
class TypeSpec : public LnsObject {
  public:
    using LnsObject::LnsObject;
    std::string TypeName() const;
    // A change of a bound variable's type throws LnsError with err::kTypeChangeRefused.
    void SetTypeName(const std::string& name);
};

class NetworkVariable : public LnsObject {
  public:
    using LnsObject::LnsObject;
    // Position in the device interface, counted from 0.
    std::int32_t Index() const;
    std::int16_t SnvtId() const;
    // A change of a bound variable's type throws LnsError with err::kTypeChangeRefused; setting the
    // type it already has always succeeds.
    void SetSnvtId(std::int16_t id);
    std::shared_ptr<lns::TypeSpec> TypeSpec() const;
    // The connection hubs this variable takes part in (its bindings).
    std::shared_ptr<NamedObjects> NVHubs() const;
    bool IsBound() const;
    std::shared_ptr<lns::ConfigProperties> ConfigProperties() const;
};

class NetworkVariables : public Collection<NetworkVariable> {
  public:
    using Collection::Collection;
    // Adding through a LonMark object's collection creates the variable in the device interface and
    // lists it with the object as well.
    std::shared_ptr<NetworkVariable> Add(const std::string& name, std::int16_t snvtId,
                                         const std::string& typeName);
};

class LonMarkObject : public LnsObject {
  public:
    using LnsObject::LnsObject;
    // The second name text (shown after the name when it differs).
    std::string ProgrammaticName() const;
    void SetProgrammaticName(const std::string& text);
    std::int32_t Type() const;
    // The resource scope at which its functional profile was found (3 to 6); 0 until set.
    std::int32_t ResourceScope() const;
    void SetResourceScope(std::int32_t scope);
    std::shared_ptr<lns::ConfigProperties> ConfigProperties() const;
    std::shared_ptr<lns::NetworkVariables> NetworkVariables() const;
    std::shared_ptr<lns::ComponentApps> ComponentApps() const;
};

class LonMarkObjects : public Collection<LonMarkObject> {
  public:
    using Collection::Collection;
    std::shared_ptr<LonMarkObject> Add(const std::string& name, std::int32_t typeNumber);
};

// The interface of a device or of a device template.
class Interface : public LnsObject {
  public:
    using LnsObject::LnsObject;
    std::shared_ptr<lns::LonMarkObjects> LonMarkObjects() const;
    std::shared_ptr<lns::NetworkVariables> NetworkVariables() const;
};

}  // namespace tavex::lns
