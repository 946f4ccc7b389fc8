#include "mainwindow/panel_table.h"

namespace tavex::mainwindow {

namespace {

// clang-format off
constexpr std::array<PanelSpec, kPanelCount> kPanels = {{
    // id           frame        strip     pages        strip left, top  pages  page left (px)
    {PanelId::DEV, "fraDEV(0)", "tbsDEV", "fraDEVtbs",  90,  75,         1,     20},
    {PanelId::DVC, "fraDVC",    "tbsDVC", "fraDVCtbs",  90, 135,         1,     20},
    {PanelId::LMA, "fraLMA",    "tbsLMA", "fraLMAtbs", 105, 105,         2,     18},
    {PanelId::LMD, "fraLMD(0)", "tbsLMD", "fraLMDtbs", 120, 120,         2,     20},
    {PanelId::NOD, "fraNOD",    "tbsNOD", "fraNODtbs", 120, 105,         1,     20},
    {PanelId::OCC, "fraOCC(0)", "tbsOCC", "fraOCCtbs", 120, 120,         1,     20},
    {PanelId::SBA, "fraSBA(0)", "tbsSBA", "fraSBAtbs", 105, 105,         2,     20},
    {PanelId::SBC, "fraSBC",    "tbsSBC", "fraSBCtbs", 105, 105,         1,     20},
    {PanelId::SCE, "fraSCE(0)", "tbsSCE", "fraSCEtbs", 120, 120,         1,     20},
    {PanelId::SWI, "fraSWI",    "tbsSWI", "fraSWItbs", 105, 105,         2,     20},
    {PanelId::WET, "fraWET",    "tbsWET", "fraWETtbs", 120, 120,         1,     20},
}};

struct KindPanel {
    const char* kind;
    PanelId panel;
};

constexpr KindPanel kKinds[] = {
    {"DEV", PanelId::DEV}, {"DVC", PanelId::DVC}, {"DIU", PanelId::LMD}, {"HEA", PanelId::LMD},
    {"LDA", PanelId::LMD}, {"LMA", PanelId::LMA}, {"LMD", PanelId::LMD}, {"NOD", PanelId::NOD},
    {"OCC", PanelId::OCC}, {"SBA", PanelId::SBA}, {"SBC", PanelId::SBC}, {"SBD", PanelId::SBA},
    {"SCE", PanelId::SCE}, {"SRC", PanelId::SWI}, {"SWI", PanelId::SWI}, {"WET", PanelId::WET},
};
// clang-format on

}  // namespace

const std::array<PanelSpec, kPanelCount>& PanelSpecs() {
    return kPanels;
}

const PanelSpec& Spec(PanelId id) {
    return kPanels[static_cast<int>(id)];
}

PanelId PanelForKind(const QString& kind) {
    for (const KindPanel& k : kKinds)
        if (kind == QLatin1String(k.kind)) return k.panel;
    return PanelId::DEV;
}

}  // namespace tavex::mainwindow
