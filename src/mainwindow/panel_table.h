#pragma once
#include <QString>
#include <array>

namespace tavex::mainwindow {

// The editor panels of the main window, in the order in which they are laid out.
enum class PanelId { DEV, DVC, LMA, LMD, NOD, OCC, SBA, SBC, SCE, SWI, WET };
inline constexpr int kPanelCount = 11;

struct PanelSpec {
    PanelId id;
    const char* frame;     // object name of the panel frame, e.g. "fraLMD(0)"
    const char* tabStrip;  // object name of its tab strip, e.g. "tbsLMD"
    const char* pageBase;  // base name of its tab pages, e.g. "fraLMDtbs" for "fraLMDtbs(0)"
    int stripLeftTwips;    // where the tab strip sits inside the panel
    int stripTopTwips;
    int pageCount;
    int pageLeftPixels;
};

const std::array<PanelSpec, kPanelCount>& PanelSpecs();
const PanelSpec& Spec(PanelId id);

// The panel that shows a node kind: compared exactly, letter case included; a kind that names no
// panel ("Mod", "NNN", "NOA", anything else) shows the device panel.
PanelId PanelForKind(const QString& kind);

}  // namespace tavex::mainwindow
