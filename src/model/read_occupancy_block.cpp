#include "editors/codecs/occupancy.h"
#include "model/block_source.h"
#include "model/kind_readers.h"
#include "model/model_state.h"

namespace tavex::model {

// k0 input map, k1..k8 first commands, k10..k17 second commands (k9 and k18 stay empty), k19 the
// switch/push-button flags, k20 and k21 of the output network variable.
void ReadOccBlock(int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    const int s = slot, b = block;
    ValueTables& t = Model().Pairs;
    BlockRecord& r = LoadedRecord(BlockListKind::OCC, s, b);
    const BlockSource source(object, true);

    const codecs::OccupancyFlags map =
        codecs::ParseOccMapInput(ReadTextEntry(r.Entries[0], source.Own("UCPTmapInput")));
    for (int i = 0; i < 8; ++i) t.OccMapInput.Current(s, b, i) = map[i];
    // The second half of the map is not parsed; it goes to the device side as the editors left it.
    for (int i = 0; i < 16; ++i) t.OccMapInput.Device(s, b, i) = t.OccMapInput.Current(s, b, i);

    const auto first = source.Own("UCPTstOccCmd");
    for (int e = 1; e <= 8; ++e)
        t.OccStOccCmd.SetBoth(s, b, e - 1, codecs::OccupancyToIndex(ReadTextEntry(r.Entries[e], first, e)));
    const auto second = source.Own("UCPTndOccCmd");
    for (int e = 1; e <= 8; ++e)
        t.OccNdOccCmd.SetBoth(s, b, e - 1,
                              codecs::OccupancyToIndex(ReadTextEntry(r.Entries[9 + e], second, e)));

    const codecs::OccupancyFlags switches =
        codecs::ParseSwiTog(ReadTextEntry(r.Entries[19], source.Own("UCPTswiTog")));
    for (int i = 0; i < 8; ++i) t.OccSwiTog.SetBoth(s, b, i, switches[i]);

    ReadTextEntry(r.Entries[20], source.OfVariable(1, "SCPTmaxSendTime"));
    t.OccDefltBhvOcc.SetBoth(
        s, b,
        codecs::OccupancyToIndex(ReadTextEntry(r.Entries[21], source.OfVariable(1, "UCPTdefltBhvOcc"))));
}

}  // namespace tavex::model
