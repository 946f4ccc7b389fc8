/*
 * Checks the pure arithmetic that places the framework window's panels: frame, tab strip and pages
 * as twips rectangles, and the mapping from a tree kind to its panel. ArrangePanels takes the tree
 * width, the window width and the horizontal and vertical twips per pixel, and its result is
 * indexed by PanelId. One table of expected positions feeds the tests at 15 and at 12 twips per
 * pixel, so a new panel needs a row with both sets of numbers.
 */
#include "mainwindow/panel_layout.h"

#include <gtest/gtest.h>

namespace tavex::mainwindow {
namespace {

// Strip positions are the same at both scales, while page positions move with the scale. In the
// table the page top is the strip top plus 25 pixels: for DEV 75 + 25 * 15 = 450 and 75 + 25 * 12
// = 375.
struct PanelRow {
    PanelId id;
    int stripLeft, stripTop;
    int pages;
    int pageLeft15, pageTop15;  // at 15 twips per pixel
    int pageLeft12, pageTop12;  // at 12 twips per pixel
};

// clang-format off
const PanelRow kPanels[] = {
    {PanelId::DEV,  90,  75, 1, 300, 450, 240, 375},
    {PanelId::DVC,  90, 135, 1, 300, 510, 240, 435},
    {PanelId::LMA, 105, 105, 2, 270, 480, 216, 405},
    {PanelId::LMD, 120, 120, 2, 300, 495, 240, 420},
    {PanelId::NOD, 120, 105, 1, 300, 480, 240, 405},
    {PanelId::OCC, 120, 120, 1, 300, 495, 240, 420},
    {PanelId::SBA, 105, 105, 2, 300, 480, 240, 405},
    {PanelId::SBC, 105, 105, 1, 300, 480, 240, 405},
    {PanelId::SCE, 120, 120, 1, 300, 495, 240, 420},
    {PanelId::SWI, 105, 105, 2, 300, 480, 240, 405},
    {PanelId::WET, 120, 120, 1, 300, 495, 240, 420},
};
// clang-format on

TEST(ArrangePanels, At15TwipsPerPixelAnd800PixelsWide) {
    // 12000 twips at 15 per pixel are 800 pixels.
    const auto layout = ArrangePanels({kTreeView1Twips, 12000, 15, 15});
    for (const PanelRow& row : kPanels) {
        SCOPED_TRACE(Spec(row.id).frame);
        const PanelGeometry& g = layout[static_cast<int>(row.id)];
        EXPECT_EQ(g.frame, (TwipsRect{3495, 945, 8475, 6735}));
        EXPECT_EQ(g.strip, (TwipsRect{row.stripLeft, row.stripTop, 8100, 6495}));
        // The loop below runs over the pages that came back, so without this count a missing page
        // would go unnoticed.
        ASSERT_EQ(g.pages.size(), static_cast<size_t>(row.pages));
        for (const TwipsRect& page : g.pages)
            EXPECT_EQ(page, (TwipsRect{row.pageLeft15, row.pageTop15, 7800, 6045}));
    }
}

// The window is again 800 pixels wide, 9600 / 12, but the tree stays 3405 twips. Only the pixel
// gaps shrink: the frame starts at 3405 + 6 * 12 = 3477 and is 9600 - 3405 - 8 * 12 = 6099 wide.
TEST(ArrangePanels, At12TwipsPerPixelTheTreeKeepsItsTwips) {
    const auto layout = ArrangePanels({kTreeView1Twips, 9600, 12, 12});
    for (const PanelRow& row : kPanels) {
        SCOPED_TRACE(Spec(row.id).frame);
        const PanelGeometry& g = layout[static_cast<int>(row.id)];
        EXPECT_EQ(g.frame, (TwipsRect{3477, 945, 6099, 6735}));
        EXPECT_EQ(g.strip, (TwipsRect{row.stripLeft, row.stripTop, 5799, 6543}));
        ASSERT_EQ(g.pages.size(), static_cast<size_t>(row.pages));
        for (const TwipsRect& page : g.pages)
            EXPECT_EQ(page, (TwipsRect{row.pageLeft12, row.pageTop12, 5559, 6183}));
    }
}

// Unequal factors expose a swapped axis: the strip's width 8100 is the value of the 15 twips test,
// its height 6543 that of the 12 twips test.
TEST(ArrangePanels, WidthsUseTheHorizontalAndHeightsTheVerticalFactor) {
    const PanelGeometry g = ArrangePanels({kTreeView1Twips, 12000, 15, 12})[static_cast<int>(PanelId::SWI)];
    EXPECT_EQ(g.frame, (TwipsRect{3495, 945, 8475, 6735}));
    EXPECT_EQ(g.strip, (TwipsRect{105, 105, 8100, 6543}));
    EXPECT_EQ(g.pages[1], (TwipsRect{300, 405, 7800, 6183}));
}

TEST(ArrangePanels, FollowsTheWindowWidth) {
    const auto layout = ArrangePanels({kTreeView1Twips, 15000, 15, 15});
    // The 120 twips are 8 pixels at 15, giving a width of 11475; the left edge does not depend on
    // the window width.
    EXPECT_EQ(layout[0].frame.width, 15000 - 3405 - 120);
    EXPECT_EQ(layout[0].frame.left, 3495);
}

struct KindCase {
    const char* kind;
    PanelId panel;
};

// Several kinds share a panel, such as HEA, LDA and DIU with LMD. The match is case-sensitive:
// "lmd" falls back to the device panel.
TEST(PanelForKind, EveryKindShowsItsPanelAndAnythingElseTheDevicePanel) {
    // clang-format off
    const KindCase cases[] = {
        {"DEV", PanelId::DEV}, {"Mod", PanelId::DEV}, {"NNN", PanelId::DEV}, {"NOA", PanelId::DEV},
        {"", PanelId::DEV},    {"XYZ", PanelId::DEV}, {"lmd", PanelId::DEV}, {"DVC", PanelId::DVC},
        {"NOD", PanelId::NOD}, {"LMA", PanelId::LMA}, {"LMD", PanelId::LMD}, {"HEA", PanelId::LMD},
        {"LDA", PanelId::LMD}, {"DIU", PanelId::LMD}, {"OCC", PanelId::OCC}, {"SBA", PanelId::SBA},
        {"SBD", PanelId::SBA}, {"SBC", PanelId::SBC}, {"SCE", PanelId::SCE}, {"SWI", PanelId::SWI},
        {"SRC", PanelId::SWI}, {"WET", PanelId::WET},
    };
    // clang-format on
    for (const KindCase& c : cases) EXPECT_EQ(PanelForKind(QString::fromLatin1(c.kind)), c.panel) << c.kind;
}

}  // namespace
}  // namespace tavex::mainwindow
