/*
 * Reads and writes configuration property values, kept as text or raw bytes in the attributes of a
 * node. The node's "format" attribute decides how many elements there are, under which keys they
 * lie and which texts are accepted. Value operations first check that the node is live and has no
 * fault for that operation, then use the file-local helpers; a write is recorded only after it was
 * stored. With a damaged format, reads fall back to plain text while writes are refused. A
 * DataPoint holds no value itself: it works on its property's node.
 */
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/lns/interface.h"
#include "platform/lns/lns_error.h"
#include "platform/lns/node.h"

namespace tavex::lns {
namespace {

using detail::Node;

// The parsed stored format. A network holds few distinct format texts and a load asks for each
// property's format several times, so parsed texts are remembered (a bounded number of them).
std::optional<PropertyFormat> StoredFormat(const Node& node) {
    // Together with std::equal_to<> below, is_transparent lets find take the string_view directly,
    // without building a string for each lookup.
    struct TextHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    // One map per thread needs no lock. A text that fails to parse is remembered too, as nullopt,
    // so a damaged format is not parsed again at each read.
    thread_local std::unordered_map<std::string, std::optional<PropertyFormat>, TextHash, std::equal_to<>>
        parsed;
    const auto& attrs = detail::Attrs(node);
    const auto it = attrs.find("format");
    // A missing attribute is treated as the empty text. The view points into the node's attribute,
    // not into the map, so it stays valid when the map is cleared below.
    const std::string_view text = it == attrs.end() ? std::string_view{} : std::string_view{it->second};
    if (const auto known = parsed.find(text); known != parsed.end()) return known->second;
    // Results are returned by value, so clearing leaves no caller with a dangling reference. With
    // 256 texts held, the next new one empties the map and becomes its single entry.
    if (parsed.size() >= 256) parsed.clear();
    return parsed.emplace(std::string(text), ParsePropertyFormat(text)).first->second;
}

PropertyFormat FormatOf(const Node& node) {
    // A damaged stored format reads as plain text, so the stored value can still be shown.
    return StoredFormat(node).value_or(PropertyFormat::Text());
}

// What a write checks against: a stored format that cannot be read refuses every write, since any
// text would pass as plain text.
PropertyFormat WritableFormatOf(const Node& node) {
    auto format = StoredFormat(node);
    if (!format)
        ThrowLns(err::kValueRejected, node.name + " cannot be written: its stored format \"" +
                                          detail::Attr(node, "format") + "\" cannot be read");
    return *format;
}

// Gives "e0", "e1" and so on. ConfigProperties::Add builds the same keys by itself, so the two
// must stay alike or new properties could not be read back.
std::string ElementKey(int index) {
    return "e" + std::to_string(index);
}

void CheckIndex(const Node& node, const PropertyFormat& format, int index) {
    // With 3 elements, 0 to 2 pass, while -1 and 3 are refused.
    if (index < 0 || index >= format.elements)
        ThrowLns(err::kItemNotFound, node.name + ": no element " + std::to_string(index) +
                                         " (elements 0 to " + std::to_string(format.elements - 1) + ")");
}

std::string StoredElement(const Node& node, const PropertyFormat& format, int index) {
    // Raw bytes are one value under "raw", shown in text form whatever the index.
    if (format.kind == FormatKind::RawBytes) {
        const auto raw = detail::Attr(node, "raw");
        return RawBytesToText(std::vector<std::uint8_t>(raw.begin(), raw.end()));
    }
    // A single element lies under "value", not "e0"; StoreText and Add keep to the same rule.
    return format.elements == 1 ? detail::Attr(node, "value") : detail::Attr(node, ElementKey(index));
}

void Refuse(const Node& node, std::string_view text, const std::string& reason) {
    ThrowLns(err::kValueRejected,
             "The value '" + std::string(text) + "' does not fit " + node.name + ": " + reason);
}

// A network-variable type property of a bound variable must not change the type.
void CheckTypeChange(const Node& node, const PropertyFormat& format, const std::string& oldText,
                     const std::string& newText) {
    if (format.kind != FormatKind::NvTypeSpec) return;
    auto owner = node.parent.lock();
    if (!owner || owner->kind != detail::kind::kVariable) return;
    if (detail::Children(*owner, "NVHubs").empty()) return;
    // A new text that does not parse as a type is not refused here; callers have already run
    // CheckValueText on it.
    const auto next = ParseNvTypeSpecText(newText);
    const auto previous = ParseNvTypeSpecText(oldText);
    // When the old text names no type, the variable's own "snvt" counts as the current one. If
    // that is 39, a new text with index 39 passes and one with index 8 is refused.
    const long current = previous ? previous->index : detail::IntAttr(*owner, "snvt", 0);
    if (next && next->index != current)
        throw LnsError(MakeLnsErrorNumber(err::kTypeChangeRefused),
                       "The type of network variable '" + owner->name + "' cannot change while it is bound");
}

// Checks and stores one element (index) or, for index -1, the whole value.
void StoreText(Node& node, int index, const std::string& text) {
    const auto format = WritableFormatOf(node);
    if (format.kind == FormatKind::RawBytes) {
        // For raw bytes, -1 and 0 both mean the whole value, so only higher indexes need the
        // check.
        if (index > 0) CheckIndex(node, format, index);
        auto bytes = ParseRawBytesText(text);
        if (!bytes || bytes->size() != static_cast<std::size_t>(format.count))
            Refuse(node, text, "not " + std::to_string(format.count) + " bytes");
        detail::SetAttr(node, "raw", std::string(bytes->begin(), bytes->end()));
        return;
    }
    if (index < 0 && format.elements > 1) {
        const auto elements = SplitElements(text);
        if (elements.size() != static_cast<std::size_t>(format.elements))
            Refuse(node, text, std::to_string(format.elements) + " elements needed");
        // New values are gathered first and stored in one call after the last check. If the third
        // of three elements does not fit, the first two are not written either.
        std::vector<std::pair<std::string, std::string>> values;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (auto reason = CheckValueText(format, elements[i])) Refuse(node, elements[i], *reason);
            CheckTypeChange(node, format, StoredElement(node, format, static_cast<int>(i)), elements[i]);
            values.emplace_back(ElementKey(static_cast<int>(i)), elements[i]);
        }
        detail::SetAttrs(node, values);
        return;
    }
    // With a single element, the whole value and element 0 are the same thing, so -1 becomes 0.
    const int element = index < 0 ? 0 : index;
    CheckIndex(node, format, element);
    if (auto reason = CheckValueText(format, text)) Refuse(node, text, *reason);
    CheckTypeChange(node, format, StoredElement(node, format, element), text);
    detail::SetAttr(node, format.elements == 1 ? "value" : ElementKey(element), text);
}

std::vector<std::uint8_t> RawOf(const Node& node) {
    // For a property that is not raw, the bytes are the characters of element 0: a stored "12"
    // gives 0x31 and 0x32. StoreRaw has no such counterpart and refuses these properties.
    const auto format = FormatOf(node);
    const auto stored =
        format.kind == FormatKind::RawBytes ? detail::Attr(node, "raw") : StoredElement(node, format, 0);
    return {stored.begin(), stored.end()};
}

void StoreRaw(Node& node, const std::vector<std::uint8_t>& bytes) {
    const auto format = WritableFormatOf(node);
    if (format.kind != FormatKind::RawBytes)
        ThrowLns(err::kValueRejected, node.name + " does not hold raw bytes");
    if (bytes.size() != static_cast<std::size_t>(format.count))
        Refuse(node, RawBytesToText(bytes), "not " + std::to_string(format.count) + " bytes");
    detail::SetAttr(node, "raw", std::string(bytes.begin(), bytes.end()));
}

}  // namespace

PropertyFormat ConfigProperty::Format() const {
    detail::CheckLive(*node_);
    return FormatOf(*node_);
}

int ConfigProperty::ElementCount() const {
    return Format().elements;
}

std::string ConfigProperty::Value() const {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Read);
    const auto format = FormatOf(*node_);
    // These formats have one stored value, which is returned as it is, without joining.
    if (format.elements == 1 || format.kind == FormatKind::RawBytes) return StoredElement(*node_, format, 0);
    std::vector<std::string> elements;
    for (int i = 0; i < format.elements; ++i) elements.push_back(StoredElement(*node_, format, i));
    return JoinElements(elements);
}

void ConfigProperty::SetValue(const std::string& text) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Write);
    StoreText(*node_, -1, text);
    detail::Record(*node_, "Value", -1, text);
}

std::string ConfigProperty::ElementValue(int index) const {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Read);
    const auto format = FormatOf(*node_);
    CheckIndex(*node_, format, index);
    return StoredElement(*node_, format, index);
}

void ConfigProperty::SetElementValue(int index, const std::string& text) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Write);
    // This check must come before StoreText, which takes -1 to mean the whole value: without it,
    // SetElementValue(-1, text) would replace all elements.
    CheckIndex(*node_, FormatOf(*node_), index);
    StoreText(*node_, index, text);
    detail::Record(*node_, "ElementValue", index, text);
}

std::int16_t ConfigProperty::RawLength() const {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Read);
    const auto size = RawOf(*node_).size();
    // The length is capped because the result has 16 bits: 40000 bytes give 32767, where a bare
    // cast would give -25536.
    return static_cast<std::int16_t>(std::min<std::size_t>(size, 32767));
}

std::vector<std::uint8_t> ConfigProperty::RawValue() const {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Read);
    return RawOf(*node_);
}

void ConfigProperty::SetRawValue(const std::vector<std::uint8_t>& bytes) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::RawWrite);
    StoreRaw(*node_, bytes);
    detail::Record(*node_, "RawValue", -1, RawBytesToText(bytes));
}

std::int16_t ConfigProperty::SecondCount() const {
    return static_cast<std::int16_t>(ElementCount());
}

std::shared_ptr<lns::DataPoint> ConfigProperty::DataPoint(int elementIndex, int /*second*/) const {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::DataPoint);
    // The index is checked once, here, so the -1 that StoreText reads as the whole value does not
    // reach the new data point.
    CheckIndex(*node_, FormatOf(*node_), elementIndex);
    // The data point gets a new property object on the same node, so it does not depend on the
    // lifetime of this one.
    return std::make_shared<lns::DataPoint>(std::make_shared<ConfigProperty>(node_), elementIndex);
}

std::shared_ptr<NetworkVariable> ConfigProperty::OwnerVariable() const {
    detail::CheckLive(*node_);
    // The parent link is weak: an owner that is gone gives nullptr, as does a parent that is not a
    // variable.
    auto owner = node_->parent.lock();
    if (!owner || owner->kind != detail::kind::kVariable) return nullptr;
    return std::make_shared<NetworkVariable>(owner);
}

DataPoint::DataPoint(std::shared_ptr<ConfigProperty> property, int element)
    : property_(std::move(property)), element_(element) {}

std::string DataPoint::Value() const {
    auto& node = *property_->Node();
    detail::CheckLive(node);
    detail::CheckFault(node, FaultOperation::Read);
    return StoredElement(node, FormatOf(node), element_);
}

void DataPoint::SetValue(const std::string& text) {
    auto& node = *property_->Node();
    detail::CheckLive(node);
    detail::CheckFault(node, FaultOperation::Write);
    StoreText(node, element_, text);
    // A single element is recorded with index -1, the same index that ConfigProperty::SetValue
    // uses.
    detail::Record(node, "DataPoint.Value", FormatOf(node).elements == 1 ? -1 : element_, text);
}

std::vector<std::uint8_t> DataPoint::RawValue() const {
    return property_->RawValue();
}

void DataPoint::SetRawValue(const std::vector<std::uint8_t>& bytes) {
    auto& node = *property_->Node();
    detail::CheckLive(node);
    detail::CheckFault(node, FaultOperation::RawWrite);
    StoreRaw(node, bytes);
    detail::Record(node, "DataPoint.RawValue", -1, RawBytesToText(bytes));
}

std::int32_t DataPoint::Refresh() const {
    // Nothing needs fetching, since each read takes the value from the node anew; only a dead node
    // makes this fail.
    detail::CheckLive(*property_->Node());
    return 0;
}

std::shared_ptr<ConfigProperty> ConfigProperties::Add(const std::string& name, const PropertyFormat& format,
                                                      const std::string& initialValue) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Add);
    if (name.empty()) ThrowLns(err::kBadArgument, "A property needs a name");
    const auto formatText = format.ToText();
    // The format is stored as text and parsed again at each later use, so a text that cannot be
    // read back is refused before the node exists.
    if (!ParsePropertyFormat(formatText) || format.elements < 1)
        ThrowLns(err::kBadArgument, "Unusable format for " + name + ": " + formatText);
    std::vector<std::pair<std::string, std::string>> attrs{{"format", formatText}};
    auto check = [&](const std::string& text) {
        if (text.empty()) return;  // an unset property
        if (auto reason = CheckValueText(format, text))
            ThrowLns(err::kValueRejected, "The value '" + text + "' does not fit " + name + ": " + *reason);
    };
    if (format.kind == FormatKind::RawBytes) {
        // Without an initial value, a raw property starts as count zero bytes, so its stored
        // length fits the format from the start.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(format.count), 0);
        if (!initialValue.empty()) {
            check(initialValue);
            bytes = *ParseRawBytesText(initialValue);
        }
        attrs.emplace_back("raw", std::string(bytes.begin(), bytes.end()));
    } else if (format.elements > 1) {
        // An empty initial value gives that many empty elements, each of which passes the check as
        // unset. Otherwise the count must match exactly.
        auto elements = initialValue.empty()
                            ? std::vector<std::string>(static_cast<std::size_t>(format.elements))
                            : SplitElements(initialValue);
        if (elements.size() != static_cast<std::size_t>(format.elements))
            ThrowLns(err::kValueRejected, name + ": " + std::to_string(format.elements) + " elements needed");
        for (std::size_t i = 0; i < elements.size(); ++i) {
            check(elements[i]);
            attrs.emplace_back("e" + std::to_string(i), elements[i]);
        }
    } else {
        check(initialValue);
        attrs.emplace_back("value", initialValue);
    }
    return std::make_shared<ConfigProperty>(
        detail::AddChild(node_, CollectionName(), detail::kind::kProperty, name, attrs));
}

std::shared_ptr<ConfigProperty> ConfigProperties::AddRaw(const std::string& name,
                                                         const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) ThrowLns(err::kBadArgument, "A raw property needs at least one byte");
    // The bytes go through their text form so that Add applies its usual checks; Add then parses
    // them back for storage.
    return Add(name, PropertyFormat::Raw(static_cast<int>(bytes.size())), RawBytesToText(bytes));
}

}  // namespace tavex::lns
