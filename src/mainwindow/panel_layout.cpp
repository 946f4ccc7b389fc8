/*
 * Works from the outside in: the tree and window width give the frame, the frame gives the tab
 * strip, and both give the pages. Each result is stored at its panel's id, so it does not depend
 * on the table's row order.
 */
#include "mainwindow/panel_layout.h"

#include <cmath>

namespace tavex::mainwindow {

std::array<PanelGeometry, kPanelCount> ArrangePanels(const LayoutInput& in) {
    auto px = [&](int pixels) { return static_cast<int>(std::lround(pixels * in.twipsPerPixelX)); };
    auto py = [&](int pixels) { return static_cast<int>(std::lround(pixels * in.twipsPerPixelY)); };

    std::array<PanelGeometry, kPanelCount> result;
    for (const PanelSpec& spec : PanelSpecs()) {
        PanelGeometry& g = result[static_cast<int>(spec.id)];
        g.frame.left = in.tree.left + in.tree.width + px(6);
        g.frame.top = in.tree.top;
        g.frame.height = in.tree.height;
        g.frame.width = in.windowWidthTwips - in.tree.width - px(8);

        g.strip.left = spec.stripLeftTwips;
        g.strip.top = spec.stripTopTwips;
        g.strip.height = g.frame.height - py(16);
        g.strip.width = g.frame.width - px(25);

        for (int i = 0; i < spec.pageCount; ++i) {
            // At 15 twips per pixel, a tree height of 6735 and DEV's strip top of 75 give pages at
            // 450, 6045 high.
            g.pages.push_back({px(spec.pageLeftPixels), g.strip.top + py(25), g.frame.width - px(45),
                               g.strip.height - py(30)});
        }
    }
    return result;
}

}  // namespace tavex::mainwindow
