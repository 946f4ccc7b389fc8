#include "model/block_source.h"
#include "model/kind_readers.h"
#include "model/model_state.h"
#include "values/occupancy.h"

namespace tavex::model {
namespace {

constexpr auto OCC = BlockListKind::OCC;

}  // namespace

// The input map, the first and second commands, the switch/push-button flags and the two properties
// of the output network variable, in schema order.
void ReadOccBlock(ModelState& m, int slot, int block, const std::shared_ptr<lns::LonMarkObject>& object) {
    const int s = slot, b = block;
    ValueTables& t = m.Pairs;
    BlockRecord& r = LoadedRecord(m, OCC, s, b);
    const BlockSource source(object, true);

    for (const schema::Entry& row : schema::Facts(OCC).entries) {
        const std::string& text = ReadSchemaEntry(m, r, source, row);
        if (row.property == "UCPTmapInput") {
            const values::OccupancyFlags map = values::ParseOccMapInput(text);
            for (int i = 0; i < 8; ++i) t.OccMapInput.Current(s, b, i) = map[i];
            // The second half of the map is not parsed; it goes to the device side as the editors
            // left it.
            for (int i = 0; i < 16; ++i) t.OccMapInput.Device(s, b, i) = t.OccMapInput.Current(s, b, i);
        } else if (row.property == "UCPTstOccCmd") {
            t.OccStOccCmd.SetBoth(s, b, row.element - 1, values::OccupancyToIndex(text));
        } else if (row.property == "UCPTndOccCmd") {
            t.OccNdOccCmd.SetBoth(s, b, row.element - 1, values::OccupancyToIndex(text));
        } else if (row.property == "UCPTswiTog") {
            const values::OccupancyFlags switches = values::ParseSwiTog(text);
            for (int i = 0; i < 8; ++i) t.OccSwiTog.SetBoth(s, b, i, switches[i]);
        } else if (row.property == "UCPTdefltBhvOcc") {
            t.OccDefltBhvOcc.SetBoth(s, b, values::OccupancyToIndex(text));
        }
    }
}

}  // namespace tavex::model
