#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "model/model_state.h"
#include "support/program_states.h"

namespace tavex::editors::test {

static_assert(std::is_trivially_copyable_v<model::ValueTables>);

// What a show or a refused edit must leave as it found it: every entry's texts and flag, the modules' unsaved
// flags, the count and both sides of every pair.
struct Snapshot {
    std::vector<std::string> texts;
    std::vector<std::int16_t> flags;
    std::vector<std::int16_t> unsaved;
    std::int32_t count = 0;
    std::vector<unsigned char> pairs;

    static Snapshot Take() {
        Snapshot s;
        const model::ModelState& m = tavex::test::Model();
        auto add = [&s](const model::CpEntry& e) {
            s.texts.push_back(e.Value);
            s.texts.push_back(e.DeviceValue);
            s.flags.push_back(e.Changed);
        };
        for (const model::CpEntry& e : m.Device.MapToScene) add(e);
        for (const model::CpEntry* e : {&m.Device.MaxRndmDly, &m.Device.MinFbDly, &m.Device.MaxFbDly})
            add(*e);
        for (const model::ModuleRecord& module : m.Device.Modules) {
            s.unsaved.push_back(module.Unsaved);
            for (const auto& list : module.Lists)
                for (const model::BlockRecord& block : list)
                    for (const model::CpEntry& e : block.Entries) add(e);
        }
        s.count = m.ChangeCount;
        s.pairs.resize(sizeof(model::ValueTables));
        std::memcpy(s.pairs.data(), &m.Pairs, sizeof(model::ValueTables));
        return s;
    }
    bool operator==(const Snapshot&) const = default;
};

}  // namespace tavex::editors::test
