/*
 * Rebuilds the whole device model from the device's LonMark objects. LoadDeviceModel empties the
 * model, then either hands a LoadFrame to the variant load or lets StandardLoad go through the
 * four module slots in order. Each slot's module type decides which kinds of block are searched
 * for, and a start position per list, kept from slot to slot, stops a later module from taking the
 * blocks of an earlier one. A failure leaves the model empty and goes on to the caller.
 */
#include "model/load_device_model.h"

#include <array>
#include <initializer_list>
#include <optional>

#include "model/change_count.h"
#include "model/kind_readers.h"
#include "model/load_frame.h"
#include "model/model_state.h"
#include "model/reload_progress.h"
#include "platform/com/automation_error.h"
#include "platform/lns/object_server.h"
#include "platform/ui/ui_services.h"

namespace tavex::model {
namespace {

using L = BlockListKind;
constexpr int kFirstBlockPosition = 3;  // positions 1 and 2 are the node and device objects

// Where each list's walk starts, as a position in the LonMark-object collection.
class StartIndices {
  public:
    StartIndices() { at_.fill(kFirstBlockPosition); }
    int operator[](L list) const { return at_[static_cast<int>(list)]; }
    void Move(std::initializer_list<L> lists, int position) {
        for (L list : lists) at_[static_cast<int>(list)] = position;
    }
    // Moves a list that no walk has moved yet.
    void MoveIfInitial(L list, int position) {
        // "Not moved yet" is judged by the value 3 alone. A move past a found block gives at least
        // 4, so such a list is never mistaken for an unmoved one.
        if ((*this)[list] == kFirstBlockPosition) Move({list}, position);
    }

  private:
    std::array<int, kBlockListCount> at_{};
};

// End of a walk: the position of the block that reached the cap, or Count + 1.
struct WalkEnd {
    int position = 0;
    bool capped = false;
};

// Shares the objects out among the slots by position. With lamp objects at 3 to 10 and relay
// modules in slots 0 and 1, slot 0 records 3 to 6 and moves LMA to 7, so slot 1 records 7 to 10.
class StandardLoad {
  public:
    explicit StandardLoad(LoadFrame& frame) : frame_(frame) {}

    void Run() {
        frame_.ReadDeviceLevel();
        // Reads the module digits, which ClearDeviceModel has emptied, so the device data must be
        // back in the model before this runs.
        PreScanWeather();
        for (int s = 0; s < 4; ++s) {
            const int type = frame_.BeginSlot(s);
            if (type == module_type::kNone) {
                frame_.CaptionWithoutModule(s, 5345);
            } else if (type == module_type::kUnknown || type > module_type::kDali) {
                // An empty or unknown slot gets a caption and no walk, so the start positions pass
                // unchanged to the next slot.
                frame_.CaptionWithoutModule(s, 5346);
            } else {
                frame_.CaptionOfModule(s, type);
                WalkModule(s, type);
            }
            frame_.State().Modules()[static_cast<std::size_t>(s)].Unsaved = 0;
        }
        frame_.Finish();
    }

  private:
    // The first blind module names the weather block's slot before any walk runs.
    void PreScanWeather() {
        ModelState& m = frame_.State();
        for (int s = 0; s < 4; ++s) {
            const int type = ModuleDigitValue(m, s);
            if (type < 0)
                throw com::AutomationError(0x800A000Du, "KRB_TAVEX",
                                           "Type mismatch: module digit " + std::to_string(s + 1) + " of \"" +
                                               m.ModuleDigits + "\" is not a hexadecimal digit.");
            if (module_type::IsBlind(type)) {
                // WalkWeather needs this flag before it searches, and sets the slot again once it
                // has really found the block.
                weatherCandidate_ = true;
                m.WeatherBlockPresent = true;
                m.WeatherModule = s;
                return;
            }
        }
    }

    // Records up to `cap` objects of the type number, numbering them from 0 in the slot's list. It
    // leaves start_ alone; the caller moves the lists when the walk was capped.
    WalkEnd Walk(int slot, L list, int typeNumber, int cap) {
        int j = 0;
        const int n = frame_.Count();
        for (int a = start_[list]; a <= n; ++a) {
            // Runs for skipped positions too, so the window keeps responding during a long search.
            ui::Ui().PumpEvents();
            const auto object = frame_.FreeItem(a);
            if (!object || object->Type() != typeNumber) continue;
            frame_.RecordBlock(slot, list, j, object);
            // Tested after recording, so the block that reaches the cap is kept. With cap 4 and
            // matches at 3, 4, 5 and 6, the walk returns position 6 with blocks 0 to 3 recorded.
            if (j + 1 == cap) return {a, true};
            ++j;
        }
        return {n + 1, false};
    }

    // Several kinds share a type number: LMA, LMD, DIU and LDA are all lamps, SBA and SBD
    // sunblinds, SWI and SRC switches. Only the position tells them apart, so a capped walk also
    // moves other lists past its blocks. A new kind that shares a type number must be added to
    // these moves.
    void WalkModule(int s, int type) {
        ModelState& m = frame_.State();
        const int switches = m.SixSwitchBlocks ? 6 : 8;
        switch (type) {
            case module_type::kBinaryInput: {
                const WalkEnd swi = Walk(s, L::SWI, block_type_number::kSwitch, switches);
                if (swi.capped) {
                    // With eight switches at 3 to 10, a scene at 11 and occupancy at 12, these
                    // lists go to 11. The scene walk then moves SCE and OCC to 12, and the
                    // occupancy walk moves OCC and the output lists to 13.
                    start_.Move({L::SWI, L::LMA, L::SBA, L::LMD, L::HEA, L::SBD, L::SRC, L::DIU, L::LDA},
                                swi.position + 1);
                    start_.MoveIfInitial(L::SCE, swi.position + 1);
                }
                // Stays at the switch walk when there is no scene block, so the occupancy step
                // always has the end of the walk before it.
                WalkEnd last = swi;
                if (!m.NoSceneBlock) {
                    last = Walk(s, L::SCE, block_type_number::kScene, 1);
                    if (last.capped) {
                        start_.Move({L::SCE}, last.position + 1);
                        start_.MoveIfInitial(L::OCC, last.position + 1);
                    }
                } else {
                    start_.Move({L::LMA, L::SBA, L::LMD, L::HEA, L::SBD, L::SRC, L::DIU, L::LDA},
                                swi.position + 1);
                }
                if (!m.NoOccupancyBlock) {
                    const WalkEnd occ = Walk(s, L::OCC, block_type_number::kOccupancy, 1);
                    if (occ.capped)
                        start_.Move({L::OCC, L::LMA, L::SBA, L::LMD, L::HEA, L::SBD, L::SRC, L::DIU, L::LDA},
                                    occ.position + 1);
                } else {
                    start_.Move({L::LMA, L::SBA, L::LMD, L::HEA, L::SBD, L::SRC, L::DIU, L::LDA},
                                last.position + 1);
                }
                break;
            }
            case module_type::kRelay: {
                const WalkEnd lma = Walk(s, L::LMA, block_type_number::kLamp, 4);
                if (lma.capped)
                    start_.Move({L::LMA, L::SBA, L::LMD, L::HEA, L::SBD, L::SRC, L::DIU, L::LDA},
                                lma.position + 1);
                break;
            }
            case module_type::kBlindAc: {
                const WalkEnd sba = Walk(s, L::SBA, block_type_number::kSunblind, 2);
                if (sba.capped) {
                    start_.Move({L::SBA, L::LMD, L::HEA, L::SBD, L::SRC, L::DIU, L::LDA}, sba.position + 1);
                    // Only the first move is made here. Later SBC has its own position behind the
                    // controllers already read, which must not be overwritten.
                    start_.MoveIfInitial(L::SBC, sba.position + 1);
                }
                const WalkEnd sbc = Walk(s, L::SBC, block_type_number::kSunblindController, 2);
                if (sbc.capped)
                    start_.Move({L::SBC, L::WET, L::LMD, L::HEA, L::SBD, L::SRC, L::DIU, L::LDA},
                                sbc.position + 1);
                // A skipped search comes back as not capped, so no list is moved for it.
                const WalkEnd wet = WalkWeather(s);
                if (wet.capped)
                    start_.Move({L::LMD, L::HEA, L::SBD, L::SRC, L::DIU, L::LDA}, wet.position + 1);
                break;
            }
            case module_type::kDimmer1to10V: {
                const WalkEnd lmd = Walk(s, L::LMD, block_type_number::kLamp, 2);
                if (lmd.capped)
                    start_.Move({L::LMD, L::HEA, L::SBD, L::SRC, L::DIU, L::LDA}, lmd.position + 1);
                break;
            }
            case module_type::kSolidState: {
                const WalkEnd hea = Walk(s, L::HEA, block_type_number::kHeating, 4);
                if (hea.capped) start_.Move({L::HEA, L::SBD, L::SRC, L::DIU, L::LDA}, hea.position + 1);
                break;
            }
            case module_type::kBlindDc: {
                const WalkEnd sbd = Walk(s, L::SBD, block_type_number::kSunblind, 2);
                if (sbd.capped) start_.Move({L::SBD, L::SRC, L::DIU, L::LDA}, sbd.position + 1);
                // If SBC still stands at 3, the walk passes over the sunblinds by their type
                // number.
                const WalkEnd sbc = Walk(s, L::SBC, block_type_number::kSunblindController, 2);
                if (sbc.capped) start_.Move({L::SBC, L::WET, L::SRC, L::DIU, L::LDA}, sbc.position + 1);
                const WalkEnd wet = WalkWeather(s);
                if (wet.capped) start_.Move({L::SRC, L::DIU, L::LDA}, wet.position + 1);
                break;
            }
            case module_type::kRadioInput: {
                const WalkEnd src = Walk(s, L::SRC, block_type_number::kSwitch, switches);
                if (src.capped) start_.Move({L::SRC, L::DIU, L::LDA}, src.position + 1);
                start_.MoveIfInitial(L::SCE, src.position);
                const WalkEnd sce = Walk(s, L::SCE, block_type_number::kScene, 1);
                if (sce.capped) start_.Move({L::SCE}, sce.position + 1);
                start_.MoveIfInitial(L::OCC, sce.position + 1);
                const WalkEnd occ = Walk(s, L::OCC, block_type_number::kOccupancy, 1);
                // SRC stays just behind the last switch; the next radio module's walk passes over
                // the scene and occupancy blocks by type.
                if (occ.capped) start_.Move({L::OCC, L::DIU, L::LDA}, occ.position + 1);
                break;
            }
            case module_type::kUniversalDimmer: {
                const WalkEnd diu = Walk(s, L::DIU, block_type_number::kLamp, 2);
                // LDA has to move along, because its walk looks for the same lamp type number.
                if (diu.capped) start_.Move({L::DIU, L::LDA}, diu.position + 1);
                break;
            }
            case module_type::kDali: {
                const WalkEnd lda = Walk(s, L::LDA, block_type_number::kLamp, 2);
                if (lda.capped) start_.Move({L::LDA}, lda.position + 1);
                break;
            }
            default:
                break;
        }
    }

    // The device's one weather block goes with the first blind module whose walk finds it.
    WalkEnd WalkWeather(int s) {
        // Until the block is found, each blind module searches again. The empty result has
        // position 0, which is no place in the collection, so callers must look at `capped` first.
        if (!weatherCandidate_ || weatherRead_) return {};
        const WalkEnd wet = Walk(s, L::WET, block_type_number::kWeather, 1);
        if (wet.capped) {
            ModelState& m = frame_.State();
            m.WeatherModule = s;
            m.WeatherBlockPresent = true;
            weatherRead_ = true;
        }
        return wet;
    }

    LoadFrame& frame_;
    StartIndices start_;
    bool weatherCandidate_ = false;
    // Keeps a second blind module from recording the block again, since finding it does not move
    // the WET start.
    bool weatherRead_ = false;
};

}  // namespace

void SetDeviceVariantFlags(ModelState& m) {
    const std::string programId = m.CurrentAppDevice ? m.CurrentAppDevice->ProgramId() : std::string();
    // Takes the seventh to tenth characters: "ABCDEF2233" gives "2233", which turns off scene and
    // occupancy blocks. The length test keeps substr from throwing on a short text. With no device
    // the digits are empty and all three flags become false.
    const std::string digits = programId.size() > 6 ? programId.substr(6, 4) : std::string();
    m.NoSceneBlock = digits == "2233";
    m.NoOccupancyBlock = digits == "2233";
    m.SixSwitchBlocks = digits == "248A";
}

// Leaves CurrentAppDevice and the variant flags as they are, because the load that follows still
// needs them. WeatherModule 0 is also a real slot, so WeatherBlockPresent has to be read with it.
void ClearDeviceModel(ModelState& m) {
    m.Device = DeviceRecord{};
    m.Pairs.Clear();
    m.CurrentModule = 0;
    m.CurrentBlock = 0;
    m.CurrentBlockKind = 0;
    m.WeatherModule = 0;
    m.WeatherBlockPresent = false;
    m.ModuleDigits.clear();
    m.ReloadProgressCount = 0;
    m.LonMarkObjectCount = 0;
}

void LoadDeviceModel(ModelState& m, const MessageTexts& texts) {
    // Released on every way out, the rethrow included.
    ui::BusyGuard busy;
    // The device is read as it was when the load began: one look for other programs' changes, not one
    // per property.
    std::optional<lns::ChangeCheckScope> oneLook;
    if (m.CurrentAppDevice) oneLook.emplace(*m.CurrentAppDevice);
    // The load walks with its own positions; the selection (the block the window shows) survives it.
    const std::int32_t module = m.CurrentModule, block = m.CurrentBlock, kind = m.CurrentBlockKind;
    ClearDeviceModel(m);
    try {
        LoadFrame frame(m, texts);
        if (m.DeviceTemplatePrefix == "FF222010")
            LoadDeviceModelVariantA(frame);
        else
            StandardLoad(frame).Run();
        // Put back only after a complete load. After a failure the selection stays at the zeros
        // set by ClearDeviceModel, so it cannot point into lists that are gone.
        m.CurrentModule = module;
        m.CurrentBlock = block;
        m.CurrentBlockKind = kind;
    } catch (...) {
        // A half-read model must not be edited or saved: nothing of it stays.
        CloseReloadProgress(m);
        ClearDeviceModel(m);
        ResetChangeCount(m);
        // Passes on the original exception with its type, after the model has been emptied.
        throw;
    }
}

}  // namespace tavex::model
