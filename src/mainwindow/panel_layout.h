#pragma once
#include <array>
#include <vector>

#include "mainwindow/panel_table.h"

namespace tavex::mainwindow {

// Positions and sizes in twips, the window's scale.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsRect&) const = default;
};

struct LayoutInput {
    TwipsRect tree;              // TreeView1, never moved or resized
    int windowWidthTwips = 0;    // the window's outer width
    double twipsPerPixelX = 15;  // converts the pixel offsets of the layout
    double twipsPerPixelY = 15;
};

struct PanelGeometry {
    TwipsRect frame;               // in the window
    TwipsRect strip;               // in the panel
    std::vector<TwipsRect> pages;  // in the panel, one per tab
};

// The place of every panel, its tab strip and its tab pages, in the order of PanelSpecs: all panels
// lie on top of each other to the right of the tree, with the tree's top and height.
std::array<PanelGeometry, kPanelCount> ArrangePanels(const LayoutInput& input);

// The tree's place as the window is designed.
inline constexpr TwipsRect kTreeView1Twips{0, 945, 3405, 6735};

}  // namespace tavex::mainwindow
