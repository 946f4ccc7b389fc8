#pragma once
#include <QString>
#include <optional>

#include "mainwindow/panel_table.h"
#include "model/device_model.h"

namespace tavex::mainwindow {

// How a click on a block node of one kind behaves.
struct BlockClickKind {
    const char* kind;           // "SWI", "SRC", ...
    model::BlockListKind list;  // the kind's list in the ModuleRecord
    int blockKind;              // CurrentBlockKind to set; 0 leaves it unchanged
    bool blockKindBeforePanel;  // DIU and LDA set it before the panel is shown
};

// The block kinds a click handles; nullptr for any other kind (device, node, module, placeholder).
const BlockClickKind* BlockClickKindOf(const QString& kind);

// Slot and block of a block or placeholder key: the fifth and the last character as digits.
// nullopt when the key is not of that form.
struct KeyPosition {
    int slot;
    int block;
};
std::optional<KeyPosition> BlockKeyPosition(const QString& key);
// Slot of a module key ("Modul_2"): its last character; nullopt when that is no digit.
std::optional<int> ModuleKeySlot(const QString& key);

}  // namespace tavex::mainwindow
