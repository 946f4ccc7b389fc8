// The loader of the four-switch device template "FF222010": each binary-input module has four switch
// blocks of the first type, and its other four, of the second type, lie eight positions further on.
#include "model/kind_readers.h"
#include "model/load_frame.h"
#include "model/model_state.h"
#include "platform/ui/ui_services.h"

namespace tavex::model {
namespace {

constexpr int kFirstBlockPosition = 3;
constexpr int kSecondGroupOffset = 8;

class VariantALoad {
  public:
    explicit VariantALoad(LoadFrame& frame) : frame_(frame) {}

    void Run() {
        frame_.ReadDeviceLevel();
        for (int s = 0; s < 4; ++s) {
            const int type = frame_.BeginSlot(s);
            if (type == module_type::kNone) {
                frame_.CaptionWithoutModule(s, 5345);
            } else if (type == module_type::kBinaryInput) {
                frame_.CaptionOfModule(s, type);
                WalkSwitches(s);
                WalkOne(s, BlockListKind::SCE, block_type_number::kScene, sceneStart_, true);
                WalkOne(s, BlockListKind::OCC, block_type_number::kOccupancy, occupancyStart_, false);
            } else {
                // This loader reads no block of any other module: the slot is an unrecognised module,
                // so that nothing looks in it for the blocks of its kind.
                frame_.State().Modules()[static_cast<std::size_t>(s)].ModuleType = module_type::kUnknown;
                frame_.CaptionWithoutModule(s, 5346);
            }
            frame_.State().Modules()[static_cast<std::size_t>(s)].Unsaved = 0;
        }
        frame_.Finish();
    }

  private:
    static void MoveIfInitial(int& start, int position) {
        if (start == kFirstBlockPosition) start = position;
    }

    void WalkSwitches(int s) {
        int j = 0;
        const int n = frame_.Count();
        for (int a = secondGroup_ ? secondGroupStart_ : switchStart_; a <= n; ++a) {
            ui::Ui().PumpEvents();
            const int position = secondGroup_ ? a + kSecondGroupOffset : a;
            // The second group lies beyond the end when a module lacks it: the walk ends there.
            if (position > n) break;
            const auto object = frame_.FreeItem(position);
            if (!object || object->Type() != switchType_) continue;
            frame_.RecordBlock(s, BlockListKind::SWI, j, object);
            // Blocks of this template count as bound always.
            ++LoadedRecord(frame_.State(), BlockListKind::SWI, s, j).NvHubCount;
            if (j + 1 == 4) {
                secondGroup_ = true;
                switchType_ = block_type_number::kSwitchSecond;
                switchStart_ = a + 1;
                MoveIfInitial(secondGroupStart_, a + 1);
                MoveIfInitial(sceneStart_, a + 1);
            }
            if (j + 1 == 8) {
                secondGroup_ = false;
                switchType_ = block_type_number::kSwitch;
                secondGroupStart_ = a + kSecondGroupOffset + 1;
                MoveIfInitial(occupancyStart_, a + 1);
                return;
            }
            ++j;
        }
    }

    // The scene or occupancy walk: one block from its start index.
    void WalkOne(int s, BlockListKind list, int typeNumber, int& start, bool scene) {
        const int n = frame_.Count();
        for (int a = start; a <= n; ++a) {
            ui::Ui().PumpEvents();
            const auto object = frame_.FreeItem(a);
            if (!object || object->Type() != typeNumber) continue;
            frame_.RecordBlock(s, list, 0, object);
            start = a + 1;
            if (scene) MoveIfInitial(occupancyStart_, a + 1);
            return;
        }
    }

    LoadFrame& frame_;
    int switchStart_ = kFirstBlockPosition;
    int secondGroupStart_ = kFirstBlockPosition;
    int sceneStart_ = kFirstBlockPosition;
    int occupancyStart_ = kFirstBlockPosition;
    int switchType_ = block_type_number::kSwitch;
    bool secondGroup_ = false;
};

}  // namespace

void LoadDeviceModelVariantA(LoadFrame& frame) {
    VariantALoad(frame).Run();
}

}  // namespace tavex::model
