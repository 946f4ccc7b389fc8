/*
 * Stores extension records as nodes, with the three values and the number as attributes. A value's
 * presence as an attribute is what marks it as written, and reading, writing and HasValue all
 * share one key mapping. The collection part creates records under unique keys and removes them by
 * key or position.
 */
#include "platform/lns/extensions.h"

#include "platform/lns/lns_error.h"
#include "platform/lns/node.h"

namespace tavex::lns {
namespace {

// Maps 1, 2 and 3 to "v1", "v2" and "v3"; 0 or 4 throws before any attribute is touched.
std::string ValueKey(int which) {
    if (which < 1 || which > 3)
        ThrowLns(err::kBadArgument, "Extension value " + std::to_string(which) + " does not exist");
    return "v" + std::to_string(which);
}

}  // namespace

std::string ExtensionItem::Key() const {
    detail::CheckLive(*node_);
    return node_->name;
}

// Tests for presence, not content: a value written as "" counts as written.
bool ExtensionItem::HasValue(int which) const {
    detail::CheckLive(*node_);
    return detail::Attrs(*node_).count(ValueKey(which)) != 0;
}

std::string ExtensionItem::Value(int which) const {
    detail::CheckLive(*node_);
    const auto key = ValueKey(which);
    detail::CheckFault(*node_, FaultOperation::Read);
    // Searched directly, because a lookup with a fallback could not tell an empty value from one
    // never written.
    const auto& attrs = detail::Attrs(*node_);
    auto it = attrs.find(key);
    if (it != attrs.end()) return it->second;
    // An empty result needs a server whose setting turns the failure off; without a server the
    // read throws.
    if (node_->ctx->server && !node_->ctx->server->unwrittenExtensionValuesFail) return {};
    throw LnsError(err::kExtensionValueNotSet, "Value " + std::to_string(which) + " of extension '" +
                                                   node_->name + "' was never written");
}

void ExtensionItem::SetValue(int which, const std::string& text) {
    detail::CheckLive(*node_);
    const auto key = ValueKey(which);
    detail::CheckFault(*node_, FaultOperation::Write);
    // The number becomes -1 on the first write only if none is stored. On a new item SetValue(2,
    // "x") stores v2 as "x" and moves ValueNumber from 0 to -1, while a number set earlier stays.
    std::vector<std::pair<std::string, std::string>> values{{key, text}};
    if (detail::Attrs(*node_).count("vnum") == 0) values.emplace_back("vnum", "-1");
    detail::SetAttrs(*node_, values);
    // The record counts values from 0, so value 1 is recorded as 0.
    detail::Record(*node_, "Extension.Value", which - 1, text);
}

std::int32_t ExtensionItem::ValueNumber() const {
    detail::CheckLive(*node_);
    return static_cast<std::int32_t>(detail::IntAttr(*node_, "vnum", 0));
}

void ExtensionItem::SetValueNumber(std::int32_t value) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "vnum", std::to_string(value));
}

std::shared_ptr<ExtensionItem> Extensions::Add(const std::string& key) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Add);
    if (key.empty()) ThrowLns(err::kBadArgument, "An extension needs a key");
    if (Contains(key)) ThrowLns(err::kDuplicateName, "The extension '" + key + "' exists already");
    return std::make_shared<ExtensionItem>(
        detail::AddUniqueChild(node_, CollectionName(), detail::kind::kExtension, key, "extension"));
}

void Extensions::Remove(std::string_view key) {
    auto node = ItemNode(key);
    detail::CheckFault(*node, FaultOperation::Remove);
    detail::RemoveChild(node_, CollectionName(), node);
}

// Differs from removal by key just in how the node is found; the fault check is again on the item.
void Extensions::Remove(int position) {
    auto node = ItemNode(position);
    detail::CheckFault(*node, FaultOperation::Remove);
    detail::RemoveChild(node_, CollectionName(), node);
}

}  // namespace tavex::lns
