/*
 * Fetches the LNS properties of one function block and reads their values into the block's record.
 * A schema row drives it: BlockSource::Of finds the property the row names, and ReadSchemaEntry
 * passes it to the text or raw reader, which stores it in the entry, shows its name as load
 * progress and then reads the value.
 */
#include "model/block_source.h"

#include <utility>

#include "model/model_state.h"
#include "model/read_parameter.h"
#include "model/reload_progress.h"

namespace tavex::model {

// properties_ is built from object_, not from the parameter, which has been moved from by then;
// this needs object_ declared first.
BlockSource::BlockSource(std::shared_ptr<lns::LonMarkObject> object, bool withVariables)
    : object_(std::move(object)), properties_(object_->ConfigProperties()) {
    if (withVariables) variables_ = object_->NetworkVariables();
}

std::shared_ptr<lns::ConfigProperty> BlockSource::Own(std::string_view name) const {
    return properties_->Item(name);
}

std::shared_ptr<lns::ConfigProperty> BlockSource::OwnFirst() const {
    return properties_->Item(1);
}

std::shared_ptr<lns::NetworkVariable> BlockSource::Variable(int n) const {
    // Without the list taken in the constructor it is fetched anew on each call.
    const auto variables = variables_ ? variables_ : object_->NetworkVariables();
    return variables->Item(n);
}

std::shared_ptr<lns::ConfigProperty> BlockSource::OfVariable(int n, std::string_view name) const {
    return Variable(n)->ConfigProperties()->Item(name);
}

std::shared_ptr<lns::ConfigProperty> BlockSource::OfVariableFirst(int n) const {
    return Variable(n)->ConfigProperties()->Item(1);
}

std::shared_ptr<lns::ConfigProperty> BlockSource::Of(const schema::Entry& row) const {
    switch (row.from) {
        case schema::From::Own:
            return Own(row.property);
        case schema::From::OwnFirst:
            return OwnFirst();
        case schema::From::Variable:
            return OfVariable(row.variable, row.property);
        case schema::From::VariableFirst:
            return OfVariableFirst(row.variable);
    }
    return nullptr;
}

const std::string& ReadSchemaEntry(ModelState& m, BlockRecord& record, const BlockSource& source,
                                   const schema::Entry& row) {
    // An index outside the record's entries throws std::out_of_range, so Entries must already have
    // the size of its kind.
    CpEntry& entry = record.Entries.at(static_cast<std::size_t>(row.k));
    if (row.codec == schema::Codec::Raw) {
        ReadRawEntry(m, entry, source.Of(row));
        return entry.DeviceValue;
    }
    return ReadTextEntry(m, entry, source.Of(row), row.element);
}

const std::string& ReadTextEntry(ModelState& m, CpEntry& entry, std::shared_ptr<lns::ConfigProperty> property,
                                 int element) {
    entry.Property = std::move(property);
    // Elements count from 1 but are shown from 0: element 3 appears as "name (2)".
    if (element > 0)
        SetReloadPropertyName(m, entry.Property->Name(), element);
    else
        SetReloadPropertyName(m, entry.Property->Name());
    ReadParameter(entry, element, m.UseDataPoints);
    return entry.DeviceValue;
}

void ReadRawEntry(ModelState& m, CpEntry& entry, std::shared_ptr<lns::ConfigProperty> property) {
    entry.Property = std::move(property);
    SetReloadPropertyName(m, entry.Property->Name());
    ReadRawParameter(entry);
}

void ReadNvFields(BlockRecord& record, const lns::NetworkVariable& variable) {
    // Index 0 is stored as 1, which keeps it apart from the field's default 0.
    record.NvIndex = variable.Index() + 1;
    record.NvSnvtId = variable.SnvtId();
    record.NvHubCount = variable.NVHubs()->Count();
}

}  // namespace tavex::model
