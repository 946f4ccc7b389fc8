#include "save/nv_type_step.h"

#include <exception>
#include <optional>
#include <string>

#include "model/model_state.h"
#include "platform/lns/lns.h"
#include "platform/ui/ui_services.h"
#include "save/format_type_extension.h"
#include "save/property_writers.h"

namespace tavex::save {
namespace {

std::string NameOr(const std::shared_ptr<lns::LonMarkObject>& object) {
    try {
        return object ? object->Name() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

std::string DeviceName(const model::ModelState& m) {
    const auto& device = m.CurrentAppDevice;
    try {
        return device ? device->Name() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

void ShowBindingMessage(const model::ModelState& m, const std::string& blockName) {
    ui::MessageBoxRequest box;
    box.title =
        "Device '" + DeviceName(m) + "' / Objekt '" + blockName + "' - Fehler beim Ändern des NV-Type";
    box.text = "(2) Fehler: Der NV-Type des Objekts '" + blockName +
               "' konnte nicht geändert werden, da mindestens ein Binding vorhanden ist." + "\r\n\r\n" +
               "Wenn Sie den NV-Type der Netzwerkvariablen ändern möchten, müssen Sie vorher alle Bindings "
               "löschen." +
               "\r\n";
    box.buttons = ui::Buttons::Ok;
    box.icon = ui::Icon::Critical;
    ui::Ui().ShowMessage(box);
}

// The type name that goes with a type of the kind; nullopt for any other type.
std::optional<std::string_view> TypeNameOf(const NvTypeChoice& types, std::int16_t type) {
    if (type == types.FirstType) return types.FirstName;
    if (type == types.SecondType) return types.SecondName;
    return std::nullopt;
}

FailedWrite TypeFailure(const std::string& blockName, std::string member, std::int16_t type,
                        const lns::LnsError* error, const std::exception& e) {
    return {blockName, std::move(member), std::to_string(type), error ? error->Number() : 0u,
            error ? error->Description() : std::string(e.what())};
}

// The variable kept its type although its type entry took the new one: the entry goes back to the
// present type's text in LNS, so the two never contradict each other. The user's choice stays the
// entry's working value, changed, for the next save.
void PutTypeEntryBack(SaveState& s, bool useDataPoints, model::CpEntry& entry, const std::string& presentText,
                      const std::string& blockName, FailedWrites& failures) {
    const std::string chosen = entry.Value;
    entry.Value = presentText;
    entry.Changed = -1;
    const WriteResult back = WriteParameter(s, entry, 0, useDataPoints);
    if (!back.Ok()) failures.Note(back, entry, 0, blockName);
    entry.Value = chosen;
    entry.Changed = -1;
}

}  // namespace

void SaveNvType(SaveState& s, const model::ModelState& m, model::BlockRecord& record, model::CpEntry& entry,
                std::int16_t& current, std::int16_t& device, const NvTypeChoice& types,
                FailedWrites& failures) {
    const bool dirty = entry.Changed == -1;
    // What LNS holds before the write: the type text of the variable's present type.
    const std::string presentText = entry.DeviceValue;
    const WriteResult written = WriteParameter(s, entry, 0, m.UseDataPoints);
    const std::string blockName = NameOr(record.LonMarkObject);

    if (written.Status == WriteStatus::Refused) {
        ShowBindingMessage(m, blockName);
        entry.Value = entry.DeviceValue;
        entry.Changed = 0;
        current = device;
        record.NvSnvtId = device;
        return;
    }
    if (!written.Ok()) {
        failures.Note(written, entry, 0, blockName);
        return;
    }

    const std::int16_t type = current;
    const auto typeName = TypeNameOf(types, type);
    if (!typeName) return;
    // A block whose type stays as it is only confirms it; its failures change nothing worth telling.
    const bool changes = dirty || type != device;
    const auto& appDevice = m.CurrentAppDevice;
    try {
        if (!appDevice || record.NvIndex < 1)
            lns::ThrowLns(lns::err::kItemNotFound, "the block has no network variable to change");
        auto variable = appDevice->Interface()->NetworkVariables()->Item(record.NvIndex);
        const std::int16_t previous = variable->SnvtId();
        variable->SetSnvtId(type);
        device = type;
        current = type;
        record.NvSnvtId = type;
        if (previous != type) {
            try {
                RemoveNvFormatTypeExtension(*appDevice, variable->Index());
            } catch (const std::exception&) {
                // The stale format only affects how other tools display the value; the type is set.
            }
        }
        if (m.UseDataPoints && dirty) {
            try {
                variable->TypeSpec()->SetTypeName(std::string(*typeName));
            } catch (const std::exception& e) {
                failures.Add(
                    TypeFailure(blockName, "TypeName", type, dynamic_cast<const lns::LnsError*>(&e), e));
                entry.Changed = -1;
            }
        }
    } catch (const std::exception& e) {
        if (!changes) return;
        failures.Add(TypeFailure(blockName, "SnvtId", type, dynamic_cast<const lns::LnsError*>(&e), e));
        if (written.Status == WriteStatus::Written)
            PutTypeEntryBack(s, m.UseDataPoints, entry, presentText, blockName, failures);
        entry.Changed = -1;
    }
}

}  // namespace tavex::save
