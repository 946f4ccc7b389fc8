#pragma once
// What the two loaders share: the device-level part of a load, the slots' captions and the recording
// of a block found by a walk.
#include <memory>
#include <unordered_set>

#include "model/device_model.h"
#include "model/message_texts.h"

namespace tavex::model {

struct ModelState;

class LoadFrame {
  public:
    // The device's LonMark-object collection; throws when no device is open. The progress window and
    // the captions of slots without a module show `texts`, which must outlive the frame.
    LoadFrame(ModelState& model, const MessageTexts& texts);

    // Progress window, node and device objects with the device-level entries, ModuleDigits.
    void ReadDeviceLevel();

    // The device context the load fills.
    ModelState& State() const { return m_; }

    // The collection's Count, read anew.
    int Count() const;
    // The object at a position (counted from 1), or nullptr when a record of this load already took it:
    // no two records share an object.
    std::shared_ptr<lns::LonMarkObject> FreeItem(int position) const;

    // Module type of slot s (0 for a character that is not a hexadecimal digit); sets CurrentModule,
    // resets the block counter and gives Modules slots 0 to s.
    int BeginSlot(int slot);
    // Caption of a slot without a known module (UI text 5345 or 5346) and its progress step.
    void CaptionWithoutModule(int slot, int textNumber);
    // Caption of a known module type.
    void CaptionOfModule(int slot, int type);

    // Adds record `block` for the object to the list, takes one progress step and runs the kind's reader.
    void RecordBlock(int slot, BlockListKind kind, int block,
                     const std::shared_ptr<lns::LonMarkObject>& object);

    // Closes the progress window and resets ChangeCount.
    void Finish();

  private:
    ModelState& m_;
    const MessageTexts& texts_;
    std::shared_ptr<lns::LonMarkObjects> objects_;
    std::unordered_set<const void*> taken_;
};

// Module digit s+1 of ModuleDigits as hexadecimal: -1 for a missing character or one that is not
// a hexadecimal digit.
int ModuleDigitValue(const ModelState& m, int slot);

// The load proper for the template "FF222010".
void LoadDeviceModelVariantA(LoadFrame& frame);

}  // namespace tavex::model
