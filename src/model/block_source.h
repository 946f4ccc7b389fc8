#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "model/device_model.h"

namespace tavex::model {

struct ModelState;

// The LNS objects of one block as the kind readers reach them: the block's own configuration
// properties and those of its network variables (counted from 1). A missing property or network
// variable throws LnsError, which ends the load.
class BlockSource {
  public:
    // withVariables: take the block's network variables too (every kind but SCE, SBC and WET).
    BlockSource(std::shared_ptr<lns::LonMarkObject> object, bool withVariables);

    std::shared_ptr<lns::ConfigProperty> Own(std::string_view name) const;
    std::shared_ptr<lns::ConfigProperty> OwnFirst() const;
    std::shared_ptr<lns::NetworkVariable> Variable(int n) const;
    std::shared_ptr<lns::ConfigProperty> OfVariable(int n, std::string_view name) const;
    std::shared_ptr<lns::ConfigProperty> OfVariableFirst(int n) const;
    // The property a schema row names.
    std::shared_ptr<lns::ConfigProperty> Of(const schema::Entry& row) const;

  private:
    std::shared_ptr<lns::LonMarkObject> object_;
    std::shared_ptr<lns::ConfigProperties> properties_;
    std::shared_ptr<lns::NetworkVariables> variables_;
};

// Puts the property into the entry, shows its name in the progress window and reads its text
// (element 0: the whole value; n: element n, shown as "name (n-1)"). Returns the text read.
const std::string& ReadTextEntry(ModelState& m, CpEntry& entry, std::shared_ptr<lns::ConfigProperty> property,
                                 int element = 0);
// The same for a raw read.
void ReadRawEntry(ModelState& m, CpEntry& entry, std::shared_ptr<lns::ConfigProperty> property);

// Reads the entry a schema row names into its place of the record, as text or raw as the row says.
// Returns the text read (a raw row: the entry's DeviceValue).
const std::string& ReadSchemaEntry(ModelState& m, BlockRecord& record, const BlockSource& source,
                                   const schema::Entry& row);

// Fills the three fields of the block's type-changeable network variable.
void ReadNvFields(BlockRecord& record, const lns::NetworkVariable& variable);

}  // namespace tavex::model
