/*
 * Carries one load of the device model. ReadDeviceLevel must come first, because BeginSlot takes
 * each slot's type from the module digits it stores. BeginSlot must then precede the captions and
 * records of its slot, which index Modules without a check. RecordBlock adds a block and runs its
 * reader, and taken_ ties it to FreeItem, so that a walk passes over objects already recorded.
 */
#include "model/load_frame.h"

#include "model/block_source.h"
#include "model/change_count.h"
#include "model/kind_readers.h"
#include "model/model_state.h"
#include "model/reload_progress.h"
#include "platform/ui/ui_services.h"
#include "text/hex_digit.h"

namespace tavex::model {

LoadFrame::LoadFrame(ModelState& model, const MessageTexts& texts) : m_(model), texts_(texts) {
    const auto& device = m_.CurrentAppDevice;
    if (!device) lns::ThrowLns(lns::err::kBadArgument, "No device is open.");
    objects_ = device->Interface()->LonMarkObjects();
}

void LoadFrame::ReadDeviceLevel() {
    ModelState& m = m_;
    m.LonMarkObjectCount = objects_->Count();
    OpenReloadProgress(m, m.LonMarkObjectCount + 1, texts_);
    ui::Ui().PumpEvents();

    auto node = objects_->Item(1);
    taken_.insert(node->Node().get());
    m.Device.NodeObject = BlockRecord{};
    m.Device.NodeObject.Entries.resize(1);
    m.Device.NodeObject.LonMarkObject = node;
    SetReloadObjectName(m_, node->Name());
    SetReloadPropertyName(m_, "");
    StepReloadProgress(m_);
    ui::Ui().PumpEvents();
    ui::Ui().PumpEvents();

    auto deviceObject = objects_->Item(2);
    taken_.insert(deviceObject->Node().get());
    m.Device.DeviceObject = deviceObject;
    const auto properties = deviceObject->ConfigProperties();
    const auto variables = deviceObject->NetworkVariables();
    SetReloadObjectName(m_, deviceObject->Name());
    StepReloadProgress(m_);

    for (int v = 0; v < 5; ++v)
        ReadTextEntry(m_, m.Device.MapToScene[v], properties->Item("UCPTmapToScene"), v + 1);
    ReadTextEntry(m_, m.Device.MaxRndmDly, properties->Item("UCPTmaxRndmDly"));
    ReadTextEntry(m_, m.Device.MinFbDly, variables->Item(2)->ConfigProperties()->Item("UCPTminFbDly"));
    ReadTextEntry(m_, m.Device.MaxFbDly, variables->Item(2)->ConfigProperties()->Item("UCPTmaxFbDly"));

    // Characters 7 to 10 start at offset 6, so "ABCDEF2233" gives "2233". The length test keeps
    // substr from throwing on a short ID; one of eight characters yields just two digits.
    const std::string programId = m.CurrentAppDevice->ProgramId();
    m.ModuleDigits = programId.size() > 6 ? programId.substr(6, 4) : std::string();
}

int LoadFrame::Count() const {
    return objects_->Count();
}

std::shared_ptr<lns::LonMarkObject> LoadFrame::FreeItem(int position) const {
    auto object = objects_->Item(position);
    return taken_.contains(object->Node().get()) ? nullptr : object;
}

int ModuleDigitValue(const ModelState& m, int slot) {
    const std::string& digits = m.ModuleDigits;
    if (slot < 0 || static_cast<std::size_t>(slot) >= digits.size()) return -1;
    return text::HexDigitValue(digits[static_cast<std::size_t>(slot)]);
}

int LoadFrame::BeginSlot(int slot) {
    ModelState& m = m_;
    // A missing or non-hexadecimal digit comes back as -1 and becomes type 0. With the digits
    // "2233", slot 2 gives type 3.
    const int type = std::max(ModuleDigitValue(m, slot), 0);
    // Slots must be begun in ascending order: resizing for a lower slot would drop those after it.
    m.Modules().resize(static_cast<std::size_t>(slot) + 1);
    m.Modules()[static_cast<std::size_t>(slot)].ModuleType = type;
    return type;
}

void LoadFrame::CaptionWithoutModule(int slot, int textNumber) {
    m_.Modules()[static_cast<std::size_t>(slot)].Caption =
        texts_.Text(textNumber) + " [Mod. " + std::to_string(slot + 1) + "]";
    SetReloadObjectName(m_, "");
    StepReloadProgress(m_);
}

// The first six characters of the model name are cut off; substr throws if the name has fewer.
void LoadFrame::CaptionOfModule(int slot, int type) {
    m_.Modules()[static_cast<std::size_t>(slot)].Caption =
        std::string(module_type::ModelName(type).substr(6)) + " [Mod. " + std::to_string(slot + 1) + "]";
}

void LoadFrame::RecordBlock(int slot, BlockListKind kind, int block,
                            const std::shared_ptr<lns::LonMarkObject>& object) {
    SetReloadObjectName(m_, object->Name());
    auto& list = m_.Modules()[static_cast<std::size_t>(slot)].List(kind);
    // Cuts or pads the list to `block` records, so that the new one lands at exactly that index.
    list.resize(static_cast<std::size_t>(block));
    list.push_back(BlockRecord::ForKind(kind));
    list.back().LonMarkObject = object;
    taken_.insert(object->Node().get());
    StepReloadProgress(m_);
    // The reader comes last because it looks its record up by slot and block, so the record must
    // already be in the list.
    ReaderOf(kind)(m_, slot, block, object);
}

void LoadFrame::Finish() {
    CloseReloadProgress(m_);
    ResetChangeCount(m_);
}

}  // namespace tavex::model
