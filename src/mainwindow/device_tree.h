#pragma once
#include <QString>
#include <vector>

#include "model/device_model.h"

namespace tavex::mainwindow {

// What the device panel and the tree show for a module slot of one ModuleType.
struct ModuleRow {
    int picture;                  // picture role (module_pictures.h); 0: no picture
    int tooltipHead;              // UiText number of the tooltip's head
    const char* model;            // model name; nullptr: UiText `labelText` stands for it
    int labelText;                // UiText number of the model label of empty and unrecognised slots
    const char* order;            // order number, "-" for empty and unrecognised slots
    const char* placeholderKind;  // "NOA" or "NNN" for slots without blocks, else nullptr
};

// The row of a module type: 0 empty, 2 to 10 known modules, anything else unrecognised.
const ModuleRow& ModuleRowOf(int moduleType);

// One run of block nodes under a module node: `count` blocks of `kind` counted from 0.
struct BlockRun {
    model::BlockListKind kind;
    int count;
};

// The block nodes of a module type in tree order, with the device-variant flags applied.
std::vector<BlockRun> BlockRunsOf(int moduleType, bool sixSwitchBlocks, bool noSceneBlock,
                                  bool noOccupancyBlock);

// Three-letter code of a block list ("SWI", "SCE", ...).
QString KindCode(model::BlockListKind kind);

}  // namespace tavex::mainwindow
